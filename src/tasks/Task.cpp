/*
 * Builds a task from its script arguments and fills in its options. The constructor turns the one
 * value into the fields its kind reads, and the Add and Set methods then add translations,
 * conditions, predecessors and menu options. Messages and menu options count from 1, with slot 0
 * left blank. InSkipDelay and InSkipItem compare the lists split here with Engine.curFlowFriend,
 * so their answer depends on the flow now running.
 */
#include "tasks/Task.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/TaskMessage.h"

namespace {

std::string NumberText(double n) {
    // Whole numbers print without a fraction: 3.0 gives "3" and 2.5 gives "2.5". The 1e15 bound
    // keeps the cast to long long in range; 1e15 itself prints as "1e+15".
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15) {
        return std::to_string(static_cast<long long>(n));
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", n);
    return buf;
}

std::string ValueText(const TaskValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* n = std::get_if<double>(&v)) return NumberText(*n);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return "";
}

// A text that is not a number reads as 0.
double ValueNumber(const TaskValue& v) {
    if (const auto* n = std::get_if<double>(&v)) return std::isfinite(*n) ? *n : 0;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const auto* s = std::get_if<std::string>(&v)) {
        const char* begin = s->c_str();
        char* end = nullptr;
        double d = std::strtod(begin, &end);
        while (end && (*end == ' ' || *end == '\t')) ++end;
        // The whole text must be a number, apart from blanks around it: "12 " gives 12, while
        // "12px" and an empty text give 0.
        if (end == begin || (end && *end != '\0') || !std::isfinite(d)) return 0;
        return d;
    }
    return 0;
}

void PutMessage(CompactList<std::string, 1>& messages, int n, const std::string& text) {
    // Grows the list up to slot n: storing message 1 in an empty list makes two slots, the first
    // one blank.
    if (static_cast<int>(messages.size()) <= n) messages.resize(n + 1);
    messages[n] = text;
}

bool MarksTerrainRefresh(TaskKind kind, const std::string& action) {
    // For items the action decides, since many of them leave the outline as it is; the kinds
    // tested at the end count whatever their action.
    if (kind == TaskKind::Item) {
        for (const char* a : {"RESIZE_DIRECT", "RESIZE_TWEEN", "GOTOANDSTOP", "GOTOANDPLAY", "GOTOANDPLAYMC",
                              "GOTOANDSTOPMC", "VISIBLE", "RESTORE_VISUAL_PROPERTIES", "SINCRO"}) {
            if (action == a) return true;
        }
        return false;
    }
    return kind == TaskKind::Move || kind == TaskKind::Position || kind == TaskKind::Walk ||
           kind == TaskKind::Character;
}

}  // namespace

Task::Task(const std::string& id, const std::string& category, const std::string& action,
           const TaskValue& value, Friend* parentFriend, const std::string& predecessor)
    : ID(id),
      Category(category),
      Kind(KindOfCategory(category)),
      Action(action),
      val(value),
      ParentFriend(parentFriend) {
    // Without a predecessor the task is launched by itself; "START" and "START_INV" mark a start
    // task; another text is the name of a task to wait for.
    if (predecessor.empty()) {
        LaunchMode = "LUNCH";
    } else if (predecessor == "START" || predecessor == "START_INV") {
        IsStartTask = true;
    } else {
        AfterNames.push_back(predecessor);
        AfterCount = 1;
    }

    // Done for every kind, so a value of "POSITIVE" or "NEGATIVE" sets the orientation whatever
    // the category.
    if (IsText(val, "POSITIVE") || IsText(val, "NEGATIVE")) Orientation = ValueText(val);

    const std::string text = ValueText(val);
    if (Kind == TaskKind::Delay) {
        FriendToLunch.reset();
        // The value is in seconds and may have a fraction; the frame count is rounded, not cut
        // off.
        DelayFrames = static_cast<int>(std::lround(ValueNumber(val) * DelayFramesPerSecond));
    }
    // A panel has its duration in the action text: "5" gives 5, and a text that is no number gives
    // 0.
    if (Kind == TaskKind::Panel) Panel().PanelDuration = static_cast<int>(ValueNumber(TaskValue(Action)));
    if (Kind == TaskKind::DestroyEvents) ItemName = text;
    if (Kind == TaskKind::Position) Position = text;
    if (Kind == TaskKind::Item && Action == "INFO") {
        // The constructor's text is message 1, so the first AddTranslation stores message 2.
        nMessages = 1;
        PutMessage(Messages, 1, text);
    }
    if (Kind == TaskKind::Panel) {
        Panel().PanelText = text;
        nMessages = 1;
        PutMessage(Messages, 1, text);
        UnblockMouseOnStart = true;
        Panel().PanelCloseMode = false;
    }
    if (Kind == TaskKind::XFilesText) {
        Panel().XFilesText = text;
        // Defaults for the hold and the fade that ProcessXFiles runs through after the last
        // letter.
        Panel().XFilesHoldFrames = 40;
        TextoXFilesCurDelay = 0;
        nMessages = 1;
        PutMessage(Messages, 1, text);
        DeltaAlpha = 10;
    }
    // The value doubles as the operation of the categories that read one;
    // the others' records stay unmade (ACTION and MODIFY_SELF_FRIEND read the
    // value itself while their own field is unset).
    if (Kind == TaskKind::Inventory) Inventory().InventoryOperation.follow(val);
    if (Kind == TaskKind::Item || Kind == TaskKind::Movie) {
        Movie().MovieVisible.follow(val);
        Movie().FriendName.follow(val);
    }
    if (Kind == TaskKind::Item) {
        Movie().ItemAction = Action;
        Movie().ItemValue.follow(val);
    }
    if (Kind == TaskKind::Dialog) Panel().BlockName = text;
    if (Kind == TaskKind::Expresion) Expresion = text;
    if (Kind == TaskKind::MouseState) MouseState().MouseStateValue.follow(val);
    if (Kind == TaskKind::Character && (Action == "ACTIVATE" || Action == "STOP_WALK" ||
                                        Action == "PROXIMITY_DISABLED" || Action == "PROXIMITY_ENABLED")) {
        CharacterMovieName = text;
    }
    if (Kind == TaskKind::FinishGame) SceneChange().EndFrame = text;
    if (MarksTerrainRefresh(Kind, Action)) pRefreshTerrain = true;
    if (Kind == TaskKind::Walk) WaitTerrainUntilFinish = true;
}

int Task::OptionRecordsHeld() const {
    return options_.count() + tween.held() + seldom.held();
}

void Task::AddTranslation(const std::string& text) {
    ++nMessages;
    PutMessage(Messages, nMessages, text);
    // The first text stands until the one for the current language arrives. With LanguageIndex 3,
    // message 2 is only stored and message 3 replaces the shown text; if there is no message 3,
    // the first remains.
    if (nMessages == Engine.LanguageIndex || nMessages == 1) {
        if (Kind == TaskKind::Panel) Panel().PanelText = text;
        if (Kind == TaskKind::XFilesText) Panel().XFilesText = text;
    }
}

ConditionBranch* Task::AddCondition(const std::string& conditionText, const std::string& target) {
    Conditions.push_back(std::make_shared<ConditionBranch>(conditionText, target));
    ++nConditions;
    // The branch stays owned by Conditions; the pointer is for filling it in.
    return Conditions.back().get();
}

void Task::AddAfterAnyTask(const std::string& name) {
    AfterAnyNames.push_back(name);
    ++AfterAnyCount;
    // Replaces the "LUNCH" the constructor sets without a predecessor, since the task now has
    // something to wait for.
    LaunchMode = "NORMAL";
}

TaskMessage* Task::AddMenuOption(const std::string& text, const std::string& value) {
    // The blank slot makes an option's index equal to its number, so MenuOptionCount is one less
    // than the list's size.
    if (MenuOptions.empty()) MenuOptions.emplace_back();  // slot 0
    MenuOptions.push_back(std::make_shared<TaskMessage>(text, value));
    ++MenuOptionCount;
    return MenuOptions.back().get();
}

namespace {
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(';', start);
        // Empty parts are kept: "a;;b" gives "a", "" and "b", and "a;" ends with an empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

bool Listed(const std::optional<std::vector<std::string>>& list, const std::string& name) {
    // A list never set matches no name.
    if (!list) return false;
    for (const std::string& entry : *list) {
        if (entry == name) return true;
    }
    return false;
}
}  // namespace

void Task::SetSkipDuringDelays(const std::string& text) {
    // The first text that is not empty stays; a later call only splits that one again. While the
    // text is empty no list is made, and InSkipDelay answers false.
    if (Watch().SkipDuringDelays.empty()) Watch().SkipDuringDelays = text;
    if (!Watch().SkipDuringDelays.empty()) Watch().SkipDelayList = SplitList(Watch().SkipDuringDelays);
}

// Keeps its first text in the same way; the entries are item IDs, not flow names.
void Task::SetSkipDuringItems(const std::string& text) {
    if (Watch().SkipDuringItems.empty()) Watch().SkipDuringItems = text;
    if (!Watch().SkipDuringItems.empty()) Watch().SkipItemList = SplitList(Watch().SkipDuringItems);
}

bool Task::InSkipDelay() const {
    const Friend* flow = Engine.curFlowFriend;
    return flow && Listed(Watch().SkipDelayList, flow->Name);
}

bool Task::InSkipItem() const {
    const Friend* flow = Engine.curFlowFriend;
    // A flow that belongs to no item is never skipped by this list.
    return flow && flow->Item && Listed(Watch().SkipItemList, flow->Item->ID);
}
