// The record writers and readers of StateSerializer: the lines the format
// fixes, reading by field name, what a reader settles after its fields, and
// lines that do not read.

#include <gmock/gmock.h>

#include "SaveWorld.h"
#include "engine/Flags.h"
#include "save/PropertyOrder.h"
#include "save/RecordCodec.h"
#include "save/RecordTables.h"
#include "tasks/ClipCondition.h"
#include "world/Inventario.h"

namespace {

using SS = StateSerializer;
using ::testing::HasSubstr;

// The entries are copied into strings because callers pass temporaries, as in
// Lines(SS::EncodeItem(item)), which are gone once the call's statement ends. A record that ends
// in CR LF gives one entry more than it has lines, the last one empty; code that joins the lines
// again has to drop it first.
std::vector<std::string> Lines(const std::string& record) {
    std::vector<std::string> lines;
    for (std::string_view l : SS::SplitRecordLines(record)) lines.emplace_back(l);
    return lines;
}

// The position of a field in the build's own order is also its line in a record this build wrote,
// counted from 0. A name not in the list gives the size of the list, which in a record of one line
// per field is the index of the empty entry after the last CR LF, so spell names as the section
// does.
int LineOf(SaveSection section, const std::string& name) {
    const auto& names = BuiltFieldNames(section);
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

// Works on records in the build's own field order. One made by RecordWithoutFrozen is shifted by a
// line from Frozen on.
std::string LineNamed(SaveSection section, const std::string& record, const std::string& name) {
    return Lines(record).at(LineOf(section, name));
}

// The record with the line of one field replaced.
std::string WithLine(SaveSection section, const std::string& record, const std::string& name,
                     const std::string& line) {
    // Works on a copy of the lines, so one good record can be spoiled many times, and calls can be
    // chained to replace several fields.
    std::vector<std::string> lines = Lines(record);
    lines.at(LineOf(section, name)) = line;
    // Drops the empty entry behind the last CR LF; kept, it would come out of the loop below as an
    // extra blank line.
    lines.pop_back();
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// A small world shared by the tests: two scenes, two items in the door scene, and an event list of
// the candle with one task. The order of creation in SetUp matters, because tests spell out the
// saved indexes: window is E_%2, candle I_&1 and glove I_&2.
struct Records : SaveWorld {
    Scene* door = nullptr;
    Scene* window = nullptr;
    Item* candle = nullptr;
    Item* glove = nullptr;
    Friend* list = nullptr;
    Task* task = nullptr;

    void SetUp() override {
        SaveWorld::SetUp();
        // Inventario is global and outlives the fixture, while its Items point to objects a single
        // test made. It is therefore reset on both sides of a test, and in TearDown before the
        // base class cleans up.
        ResetInventario();
        SetSaveKeyLists();
        door = NewScene("CUARTO_DOOR");
        window = NewScene("CUARTO_WINDOW");
        candle = NewItem("CANDLE", door);
        glove = NewItem("GLOVE", door);
        list = NewFriend(candle, "MOUSE");
        candle->Friends.push_back(list);
        task = NewTask(list, "START");
        // Comes after the objects are made. Tests that add items, event lists or sort rules to be
        // read back by reference call it again, and some then set one entry of a map to 0 to play
        // a build from which that object is gone.
        IdentityMaps();
    }
    void TearDown() override {
        ResetInventario();
        SaveWorld::TearDown();
    }
    // The saved field order of a build whose lists differ from this one's.
    static void SavedOrder(const std::string& text) {
        // The three steps run in this order: the text is parsed, the positions are mapped from it,
        // and the maps the readers use are bound last. The result is global, so it governs the
        // decoding calls that follow without being passed to them.
        ParsePropertyOrder(text);
        MapAllPropertyPositions();
        SS::BindFieldMaps();
    }
    // The record of item as a build without the Frozen field saved it
    // (every later field one line earlier), that build's field order put in
    // force.
    static std::string RecordWithoutFrozen(Item& item) {
        std::vector<std::string> names = BuiltFieldNames(SaveSection::Item);
        std::vector<std::string> lines = Lines(SS::EncodeItem(item));
        // Taken once and used for both erasures, so that names and lines stay in step. An item
        // record goes from 73 lines to 72, and the name at position n still belongs to line n.
        const int frozen = LineOf(SaveSection::Item, "Frozen");
        names.erase(names.begin() + frozen);
        lines.erase(lines.begin() + frozen);
        lines.pop_back();
        std::string record;
        for (const std::string& l : lines) record += l + "\r\n";
        // Gives the same form as a hand-written order: the section, an at sign, the names parted
        // by bars, and a closing #. This side effect is why a caller needs no SavedOrder call of
        // its own.
        SavedOrder(JoinPropertyOrder("ITEM", names) + "#");
        return record;
    }
};

// The numbers are the field counts of the sections, so adding or removing a field means changing
// its number here.
TEST_F(Records, EachRecordIsOneLineAFieldEndingInCrLf) {
    const struct {
        std::string record;
        size_t lines;
    } cases[] = {
        {SS::SaveEngineState(), 160}, {SS::SaveInventoryState(), 27}, {SS::EncodeItem(*candle), 73},
        {SS::EncodeTask(*task), 71},  {SS::EncodeFriend(*list), 14},  {SS::EncodeScene(*door), 18},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = Lines(c.record);
        EXPECT_EQ(lines.size(), c.lines + 1);
        EXPECT_EQ(lines.back(), "") << "the last line ends with CR LF too";
        // Counts bare newlines as well, so a value that carried one into the record would show up
        // here even if the split into lines still came out right.
        EXPECT_EQ(std::count(c.record.begin(), c.record.end(), '\n'), static_cast<long>(c.lines));
    }
    const std::string engine = SS::SaveEngineState();
    // Looked up by position and not by name, which pins these two fields to the head of the
    // record. U_% is how an undefined value is written, as distinct from a zero, N_%0.
    EXPECT_EQ(Lines(engine)[0], "U_%") << "ScreenHeight";
    EXPECT_EQ(Lines(engine)[1], "U_%") << "ScreenWidth";
}

// A line is a tag letter, _% and the value. Inside a list the entries are parted by _# and use _&
// in place of _%, so A_%U_&_#S_& is a list of an undefined entry and an empty text.
TEST_F(Records, LinesThatTheFormatFixes) {
    using S = SaveSection;
    Engine.curScene = window;
    const std::string inventory = SS::SaveInventoryState();
    SceneGroup* group = NewSceneGroup("ROOM", "CUARTO_DOOR");
    // The true given here is the last entry of the CallDelayIntros line below: entry 0 is
    // undefined, entry 1 is f for the door scene the group began with, entry 2 is t for the window
    // scene.
    group->AddScene("CUARTO_WINDOW", "", true);
    Engine.DialogAdmin = std::make_shared<BlockAdmin>();
    const struct {
        S section;
        std::string record;
        const char* field;
        const char* line;
    } cases[] = {
        {S::Inventario, inventory, "Items", "A_%"},
        {S::Inventario, inventory, "FirstIndex", "N_%0"},
        {S::Inventario, inventory, "ConMsgInvBorde", "N_%0"},
        {S::Inventario, inventory, "AnularDragBoxOnPress", "B_%f"},
        {S::Item, SS::EncodeItem(*candle), "Messages", "A_%U_&_#S_&"},
        {S::Item, SS::EncodeItem(*candle), "MouseBlocked", "B_%f"},
        {S::Scene, SS::EncodeScene(*door), "CurCharacterItem", "U_%"},
        {S::Scene, SS::EncodeScene(*door), "Personaje", "U_%"},
        {S::Scene, SS::EncodeScene(*door), "CurCharacter", "U_%"},
        {S::Scene, SS::EncodeScene(*door), "mcBlockWalk", "U_%"},
        {S::SceneGroup, SS::EncodeSceneGroup(*group), "CallDelayIntros", "A_%U_&_#B_&f_#B_&t"},
        {S::BlockAdmin, SS::SaveBlockAdmin(*Engine.DialogAdmin), "OptionFrame1", "N_%1"},
        {S::BlockAdmin, SS::SaveBlockAdmin(*Engine.DialogAdmin), "OptionFrame2", "N_%2"},
        {S::Engine, SS::SaveEngineState(), "curScene", "E_%2"},
        {S::Task, SS::EncodeTask(*task), "AsyncItem", "U_%"},
        {S::Task, SS::EncodeTask(*task), "TargetMovieCharacter", "U_%"},
        {S::Task, SS::EncodeTask(*task), "TargetCharacterMovieName", "S_%"},
    };
    for (const auto& c : cases) EXPECT_EQ(LineNamed(c.section, c.record, c.field), c.line) << c.field;

    // The glove has the higher index but stands first, so the line shows that the list's own order
    // is saved: I_&2 comes before I_&1.
    Inventario.Items = {glove, candle};
    EXPECT_EQ(LineNamed(S::Inventario, SS::SaveInventoryState(), "Items"), "A_%I_&2_#I_&1");
}

TEST_F(Records, TheEngineAndTheInventoryReadBackIntoTheirOwnLists) {
    Engine.Actions = {"CANDLE_TAKEN", "MID_DRAWER_OPEN"};
    Engine.nActions = 2;
    Engine.curScene = window;
    Inventario.Items = {glove, candle};
    Inventario.nItems = 2;
    const std::string engine = SS::SaveEngineState(), inventory = SS::SaveInventoryState();
    EXPECT_EQ(LineNamed(SaveSection::Engine, engine, "Actions"), "A_%S_&CANDLE_TAKEN_#S_&MID_DRAWER_OPEN");

    // The state is emptied and the scene changed between saving and loading, so the values checked
    // below can come from nothing but the records.
    Engine.Actions.clear();
    Engine.nActions = 0;
    Engine.curScene = door;
    Inventario.Items.clear();
    Inventario.nItems = 0;
    SS::LoadEngineState(engine);
    SS::LoadInventoryState(inventory);
    EXPECT_EQ(Engine.Actions, (std::vector<std::string>{"CANDLE_TAKEN", "MID_DRAWER_OPEN"}));
    EXPECT_EQ(Engine.curScene, window) << "the scene of the saved index";
    EXPECT_EQ(Inventario.Items, (std::vector<Item*>{glove, candle}));
    EXPECT_EQ(Inventario.nItems, 2);
}

// A condition tested before a load answers for the loaded flags after it.
TEST_F(Records, AClipConditionAnswersForTheLoadedFlags) {
    // Made before the load and asked on both sides of it, so it is the same object that has to
    // change its answer.
    const ClipCondition taken("mcCandle", "HAVE@CANDLE_TAKEN");
    Engine.Actions = {"CANDLE_TAKEN"};
    Engine.nActions = 1;
    const std::string saved = SS::SaveEngineState();
    Engine.Actions.clear();
    Engine.nActions = 0;
    // More than a check: it makes the condition work out an answer while the flags are empty. An
    // answer kept from here past the load would fail the last expectation.
    EXPECT_FALSE(taken.CheckHaveCondition(nullptr));

    SS::LoadEngineState(saved);
    EXPECT_TRUE(taken.CheckHaveCondition(nullptr)) << "the load replaced the flags";
}

TEST_F(Records, AnOlderRecordIsReadByFieldName) {
    SortRule* rule = door->AddSortRule("TABLE");
    // Enabled and Strict start as the opposite of what the record holds, so true can only come
    // from reading. ProcessAllItems starts true because no line will set it.
    rule->Enabled = false;
    rule->Strict = false;
    rule->ProcessAllItems = true;
    // The older build knew no ProcessAllItems and had a field before Strict.
    SavedOrder("SORT_RULE@Activated|Enabled|HasFrontCompuesto|Gone|Strict#");
    const std::string older = "B_%t\r\nB_%t\r\nB_%t\r\nS_%gone\r\nB_%t\r\n";
    SS::DecodeSortRule(older, *rule);
    EXPECT_TRUE(rule->Activated);
    EXPECT_TRUE(rule->Enabled);
    EXPECT_TRUE(rule->HasFrontCompuesto);
    EXPECT_TRUE(rule->Strict) << "read from the line after the one it no longer has";
    EXPECT_TRUE(rule->ProcessAllItems) << "the saved game lacks it: it keeps the build's value";
    EXPECT_TRUE(TraceLogLines().empty());

    // An item record without Frozen: every later field is one line earlier.
    glove->InvMultipleCount = 4;
    // Set on the source although its line is cut out: the candle must keep its own false. The
    // other two values belong to later fields and show that the shift by one line is made up for.
    glove->Frozen = true;
    glove->FaceToFaceAction = "WALK_CHARACTER_LEFT";
    // The argument is evaluated before DecodeItem starts, so the older field order is already in
    // force when the reader runs.
    SS::DecodeItem(RecordWithoutFrozen(*glove), *candle);
    EXPECT_FALSE(candle->Frozen);
    EXPECT_EQ(candle->InvMultipleCount, 4);
    EXPECT_EQ(candle->FaceToFaceAction, "WALK_CHARACTER_LEFT");
}

// The load's check keeps what it read of each line for the record's reader:
// through the field map of an older build, every field is read from the
// check's values as from the record's text.
TEST_F(Records, AnOlderRecordThatTheLoadCheckedIsReadByFieldName) {
    // The values cover several kinds of line: a whole number, flags, a fraction and texts.
    glove->InvMultipleCount = 4;
    glove->HitFrontVisibility = true;
    glove->HasMouseEvents = false;
    glove->StartX = 12.5;
    glove->Owner = "CUARTO_DOOR";
    glove->FaceToFaceAction = "WALK_CHARACTER_LEFT";
    const std::string record = RecordWithoutFrozen(*glove);

    Item byText(nullptr, "CANDLE", "W"), byCheck(nullptr, "CANDLE", "W");
    // Read before anything is kept, so this item is filled from the text itself and serves as the
    // measure for the other one.
    SS::DecodeItem(record, byText);
    record_codec::KeepCheckedRecords(true);
    // An empty result means the check found nothing wrong. Keeping is on for this call alone; what
    // was kept stays available after it is switched off, until ForgetCheckedRecords.
    ASSERT_EQ(CheckRecord(ItemRecord(), SaveSection::Item, record), "");
    record_codec::KeepCheckedRecords(false);
    SS::DecodeItem(record, byCheck);
    record_codec::ForgetCheckedRecords();
    for (const RecordField<Item>& f : ItemRecord())
        EXPECT_EQ(SS::EncodeValue(f.Get(byCheck)), SS::EncodeValue(f.Get(byText))) << f.Name;
    // Fixed values are checked too, since two readers that went wrong in the same way would still
    // agree in the loop above.
    EXPECT_TRUE(byCheck.HitFrontVisibility);
    EXPECT_EQ(byCheck.StartX, 12.5);
    EXPECT_THAT(TraceLogLines(), ::testing::IsEmpty());
}

// The counts are set wrong on purpose, such as 9 for two actions, and must be worked out again
// from the lists. Actions and Items count from entry 0, so two entries give 2. DynamicVars,
// ItemsEnabled and FreeFlows leave entry 0 unused, so three entries give 2.
TEST_F(Records, CountsFollowTheListsRead) {
    Engine.Actions = {"A", "B"};
    Engine.nActions = 9;
    Engine.DynamicVars = {"", "SOLUTION_INDEX_PADLOCK"};
    // One value more than there are variables; the reader cuts the list to the length of
    // DynamicVars, which is 2 with the unused first entry.
    Engine.DynamicVarsValue = {"", "3", "stale"};
    Engine.nDynamicVars = 5;
    Engine.ItemsEnabled = {"", "CANDLE", ""};
    Engine.nItemsEnabled = 0;
    Friend* gone = NewFriend(glove, "DROP");
    IdentityMaps();
    Engine.FreeFlows = {nullptr, gone, list};
    Engine.nFreeFlows = 2;
    Inventario.Items = {glove, candle};
    Inventario.nItems = 7;
    const std::string engine = SS::SaveEngineState(), inventory = SS::SaveInventoryState();
    // Done after saving and before loading, so the records still hold both indexes and it is the
    // reader that finds them mapped to 0. The entries are taken out of the lists rather than left
    // as null, and the counts shrink with them.
    Engine.FriendIndexMap[gone->Index] = 0;  // the event list is gone from the build
    Engine.ItemIndexMap[glove->Index] = 0;   // and so is the glove
    SS::LoadEngineState(engine);
    SS::LoadInventoryState(inventory);
    EXPECT_EQ(Engine.nActions, 2);
    EXPECT_EQ(Engine.nDynamicVars, 1);
    EXPECT_EQ(Engine.DynamicVarsValue, (std::vector<std::string>{"", "3"})) << "one value per variable";
    EXPECT_EQ(Engine.nItemsEnabled, 2) << "an empty entry counts";
    EXPECT_EQ(Engine.FreeFlows, (std::vector<Friend*>{nullptr, list}));
    EXPECT_EQ(Engine.nFreeFlows, 1);
    EXPECT_EQ(Inventario.Items, (std::vector<Item*>{candle})) << "an item the build lacks is dropped";
    EXPECT_EQ(Inventario.nItems, 1);

    task->AfterNames = {"A", "B"};
    task->AfterCount = 1;
    SS::DecodeTask(SS::EncodeTask(*task), *task);
    EXPECT_EQ(task->AfterCount, 2);
}

// The set-up fixes the ranges: 28 boxes allow 0 to 27, the scene has 10 rows and 20 columns, the
// path has 2 points and the dialog 1 block. What stands for none depends on the field: -1 for
// BoxDragged and curWalking, 0 for the grid and block numbers.
TEST_F(Records, AnIndexOutsideWhatItIndexesReadsAsNone) {
    using S = SaveSection;
    Inventario.Boxes.assign(28, nullptr);
    door->nRows = 10;
    door->nCols = 20;
    Engine.curScene = door;
    MovieCharacter* hero = NewCharacter("mcHero", door);
    hero->fPath1 = {1, 2};
    hero->fPath2 = {3, 4};
    Engine.DialogAdmin = std::make_shared<BlockAdmin>();
    NewBlock("B1");
    const struct {
        S section;
        const char* field;
        const char* line;
        // A function and not a value, because it has to look at the state after the load, long
        // after the table was built.
        std::function<bool()> none;
    } cases[] = {
        {S::Inventario, "BoxDragged", "N_%28", [] { return Inventario.BoxDragged == -1; }},
        {S::Inventario, "BoxDragged", "N_%-2", [] { return Inventario.BoxDragged == -1; }},
        {S::Item, "BoxIndex", "N_%40", [&] { return !candle->BoxIndex; }},
        {S::Engine, "StartRow", "N_%10", [] { return Engine.StartRow == 0; }},
        {S::Engine, "EndCol", "N_%-1", [] { return Engine.EndCol == 0; }},
        {S::MovieCharacter, "curWalking", "N_%2", [&] { return hero->curWalking == -1; }},
        {S::BlockAdmin, "curBlockIndex", "N_%2", [] { return Engine.DialogAdmin->curBlockIndex == 0; }},
        {S::BlockAdmin, "prevBlock", "N_%7", [] { return Engine.DialogAdmin->prevBlock == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ClearTraceLog();
        // The record is encoded afresh from the current state with one line replaced, so the rest
        // of it is what this build writes.
        switch (c.section) {
            case S::Inventario:
                SS::LoadInventoryState(WithLine(c.section, SS::SaveInventoryState(), c.field, c.line));
                break;
            case S::Item:
                SS::DecodeItem(WithLine(c.section, SS::EncodeItem(*candle), c.field, c.line), *candle);
                break;
            case S::Engine:
                SS::LoadEngineState(WithLine(c.section, SS::SaveEngineState(), c.field, c.line));
                break;
            case S::MovieCharacter:
                SS::DecodeMovieCharacter(
                    WithLine(c.section, SS::EncodeMovieCharacter(*hero), c.field, c.line), *hero);
                break;
            // Stands for BlockAdmin, the one section of the table without a label. A row for a
            // further section needs its own case, or its line would go into a BlockAdmin record.
            default:
                SS::LoadBlockAdmin(
                    WithLine(c.section, SS::SaveBlockAdmin(*Engine.DialogAdmin), c.field, c.line),
                    *Engine.DialogAdmin);
        }
        EXPECT_TRUE(c.none());
        EXPECT_THAT(TraceText(), HasSubstr(std::string("field ") + c.field));
    }
    // Inside the range the value stands.
    ClearTraceLog();
    // 27 is the last of the 28 boxes and 1 the last of the two path points, so these are the
    // highest values that must pass, and pass without a log entry.
    SS::LoadInventoryState(WithLine(S::Inventario, SS::SaveInventoryState(), "BoxDragged", "N_%27"));
    SS::DecodeMovieCharacter(
        WithLine(S::MovieCharacter, SS::EncodeMovieCharacter(*hero), "curWalking", "N_%1"), *hero);
    EXPECT_EQ(Inventario.BoxDragged, 27);
    EXPECT_EQ(hero->curWalking, 1);
    EXPECT_TRUE(TraceLogLines().empty());
}

// Two ways for a reference to end as null: the saved index is known but maps to 0, which is
// ordinary after a change of build and stays silent, or the index lies beyond the saved list,
// which means a damaged record and is logged.
TEST_F(Records, AReferenceBeyondItsSavedListIsLoggedAndOneToARemovedObjectIsNot) {
    Voice* voice = NewVoice("HERO");
    candle->Voice = voice;
    candle->SortRule = door->AddSortRule("TABLE");
    IdentityMaps();
    const std::string good = SS::EncodeItem(*candle);
    Engine.SortRuleIndexMap[candle->SortRule->Index] = 0;  // the rule is gone from the build
    SS::DecodeItem(good, *glove);
    EXPECT_EQ(glove->SortRule, nullptr);
    EXPECT_EQ(glove->Voice, voice);
    EXPECT_TRUE(TraceLogLines().empty()) << TraceText();

    // A voice line carries an index and a name. The name HERO does exist, yet the index decides: 7
    // is beyond the single voice, so the field reads as none.
    std::string damaged = WithLine(SaveSection::Item, good, "Voice", "V_%7_%HERO");
    damaged = WithLine(SaveSection::Item, damaged, "MovieCharacter", "O_%3");
    SS::DecodeItem(damaged, *glove);
    EXPECT_EQ(glove->Voice, nullptr);
    EXPECT_THAT(TraceText(),
                HasSubstr("ITEM field Voice of item GLOVE refers to number 7 of 1; read as none"));
    EXPECT_THAT(TraceText(), HasSubstr("ITEM field MovieCharacter of item GLOVE refers to number 3 of 0"));
}

TEST_F(Records, ALineThatDoesNotReadLeavesItsFieldAndTheRestIsRead) {
    candle->Frozen = true;
    candle->InvMultipleCount = 3;
    candle->Tipo = "I";
    candle->curGraphFrame = "Open";
    candle->Voice = nullptr;
    candle->StartX = 5;
    candle->SortRule = door->AddSortRule("TABLE");
    // Maps the new sort rule, so that its good line resolves in the cases that spoil another field
    // and expect a single log entry.
    IdentityMaps();
    candle->WalkItemBases = {glove};
    candle->Messages = {"", "vela", "candle"};
    const std::string good = SS::EncodeItem(*candle);
    const struct {
        const char* field;
        const char* line;
    } cases[] = {
        {"Frozen", "Q_%x"},               // no tag of the format
        {"Frozen", "S_%f"},               // a text for a flag
        {"InvMultipleCount", "N_%abc"},   // no number
        {"InvMultipleCount", "N_%1.5"},   // no whole number
        {"StartX", "N_%12abc"},           // no number, even for a fraction
        {"SortRule", "L_%x"},             // an index that is no number
        {"Tipo", "B_%t"},                 // a flag for a text
        {"curGraphFrame", ""},            // an empty line
        {"Voice", "I_%1"},                // a reference of another kind
        {"WalkItemBases", "I_%x"},        // an index that is no number
        {"WalkItemBases", "A_%S_&x"},     // a text among items
        {"Messages", "A_%U_&_#N_&1"},     // a number among texts
        {"Messages", "A_%U_&_#A_&S_&x"},  // a list inside a list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ClearTraceLog();
        std::string record = WithLine(SaveSection::Item, good, c.field, c.line);
        // A second, readable change in the same record shows that reading carries on past the
        // spoiled line.
        record = WithLine(SaveSection::Item, record, "FaceToFaceAction", "S_%WALK_CHARACTER_RIGHT");
        Item target(nullptr, "CANDLE", "W");
        // Given a rule so that the SortRule case can tell a field left alone from one set to null.
        target.SortRule = candle->SortRule;
        // Fields differ in type, so they are compared through their encoded text, taken from the
        // same target before and after decoding.
        const std::string before =
            SS::EncodeValue(ItemRecord()[LineOf(SaveSection::Item, c.field)].Get(target));
        SS::DecodeItem(record, target);
        EXPECT_EQ(SS::EncodeValue(ItemRecord()[LineOf(SaveSection::Item, c.field)].Get(target)), before);
        EXPECT_EQ(target.FaceToFaceAction, "WALK_CHARACTER_RIGHT") << "the load goes on";
        // One entry exactly: the spoiled field is reported and no other. It is an ASSERT because
        // the next line reads entry 0.
        ASSERT_EQ(TraceLogLines().size(), 1u);
        EXPECT_THAT(TraceLogLines()[0], HasSubstr(std::string("ITEM field ") + c.field + " of item CANDLE"));
    }
}

TEST_F(Records, RunStateOfTasksVoicesAndMiniGames) {
    // A DELAY task keeps the event list it launches; the record holds that list.
    Item* delay = NewItem("DELAY_CUARTO_DOOR", door);
    // The task knows this list by name, while the record holds its index as F_% and a number. The
    // name must therefore lead to a real list when saving, and the index back to the name when
    // loading.
    Friend* intro = NewFriend(delay, "DELAY_CUARTO_DOOR_INTRO");
    delay->Friends.push_back(intro);
    task->ItemName = "DELAY_CUARTO_DOOR";
    task->FriendToLunch = "DELAY_CUARTO_DOOR_INTRO";
    task->TimerState = "E";
    task->TimerCounter = 95;
    // Item and ItemName point to different items on purpose, so the name that comes back cannot
    // have been taken from the item.
    task->Item = glove;
    task->ItemName = "DELAY_CUARTO_DOOR";
    IdentityMaps();
    const std::string record = SS::EncodeTask(*task);
    EXPECT_EQ(LineNamed(SaveSection::Task, record, "FriendToLunch"), "F_%" + std::to_string(intro->Index));
    Task read("START", "DUMMY_TASK", "", TaskValue{std::string()}, nullptr, "");
    Engine.ItemIndexMap[glove->Index] = 0;  // the glove is gone from the build
    SS::DecodeTask(record, read);
    EXPECT_EQ(read.FriendToLunch, "DELAY_CUARTO_DOOR_INTRO");
    EXPECT_EQ(read.TimerState, "E");
    EXPECT_EQ(read.TimerCounter, 95);
    EXPECT_EQ(read.Item, nullptr);
    EXPECT_EQ(read.ItemName, "DELAY_CUARTO_DOOR") << "its name comes back all the same";

    Voice* voice = NewVoice("HERO");
    Dialog* line = NewDialog("HELLO_1");
    voice->PlayingSound = true;
    voice->CurDialog = line;
    voice->CurIDSound = "HELLO_1.mp3";
    voice->CurSoundPosition = 1250;
    Voice voiceRead;
    SS::DecodeVoice(SS::EncodeVoice(*voice), voiceRead);
    EXPECT_TRUE(voiceRead.PlayingSound);
    EXPECT_EQ(voiceRead.CurDialog, line);
    EXPECT_EQ(voiceRead.CurIDSound, "HELLO_1.mp3");
    EXPECT_EQ(voiceRead.CurSoundPosition, 1250);
    EXPECT_EQ(LineNamed(SaveSection::Voice, SS::EncodeVoice(Voice()), "CurSoundPosition"), "U_%")
        << "before the first line";

    Minigame paused("PUZZLE", nullptr), read2("PUZZLE", nullptr);
    paused.State = Minigame::StatePaused;
    SS::DecodeMinigame(SS::EncodeMinigame(paused), read2);
    // The bare number is what saved games hold. Comparing with StatePaused would still pass if the
    // constant changed, although games already saved would then read differently.
    EXPECT_EQ(read2.State, 103);

    MovieCharacter* hero = NewCharacter("mcHero", door);
    hero->swWalking = true;
    hero->PathPoints = {{10, 20}, {30, 40}, {50, 60}};
    // The record carries the route as arrays, not as PathPoints. They have to be filled before
    // encoding and turned back with ArraysToPath after decoding, or the route would not come
    // through.
    hero->PathToArrays();
    // Lies within the three-point route, so the range check on curWalking lets it stand.
    hero->curWalking = 1;
    MovieCharacter heroRead("mcHero", nullptr);
    SS::DecodeMovieCharacter(SS::EncodeMovieCharacter(*hero), heroRead);
    heroRead.ArraysToPath();
    EXPECT_EQ(heroRead.PathPoints, hero->PathPoints);
    EXPECT_EQ(heroRead.curWalking, 1);
}

}  // namespace
