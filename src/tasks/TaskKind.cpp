/*
 * Turns the category text of a written task into a TaskKind and pairs that kind with its start and
 * finish handlers. One constant table, kRows, holds it all: KindRow reads it by index, while
 * KindOfCategory and RewriteTaskCategory go through a hash map built from it on first use.
 * Rewriting settles the aliases, so the handlers below see final action names such as CHANGE. The
 * short handlers at the top serve rows whose work is a few calls, and the finish steps among them
 * mostly release the pointer through which Engine knows the running task.
 */
#include "tasks/TaskKind.h"

#include <iterator>
#include <string>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "runtime/Clip.h"
#include "tasks/AppTasks.h"
#include "tasks/CharacterTasks.h"
#include "tasks/CheckEventTasks.h"
#include "tasks/Conditions.h"
#include "tasks/ControlTasks.h"
#include "tasks/DialogTasks.h"
#include "tasks/EndJumpMaskTasks.h"
#include "tasks/InventoryTasks.h"
#include "tasks/ItemTasks.h"
#include "tasks/MenuTasks.h"
#include "tasks/MouseStateTasks.h"
#include "tasks/MoveTasks.h"
#include "tasks/MovieTasks.h"
#include "tasks/PanelTasks.h"
#include "tasks/ReplyPool.h"
#include "tasks/SceneTasks.h"
#include "tasks/SoundTasks.h"
#include "tasks/Task.h"
#include "tasks/VariableTasks.h"
#include "tasks/WalkTasks.h"

namespace {

// The refresh is called before the task finishes, so whatever follows in the list starts after
// that call has returned.
void ExecDisfraz(Task& t) {
    RefreshClipConditions("TASK_PERFORM_DISFRAZ", true);
    t.FinishTask();
}

// The depth-order trace writes nothing; the task finishes so that its list
// does not stay blocked.
void ExecShowVisibilityLog(Task& t) {
    t.FinishTask();
}

// Arms the task's check and makes no FinishTask call of its own, unlike the two handlers above.
void ExecCheckTaskEnable(Task& t) {
    t.ArmCheck();
}

// Dropping the Engine pointer here keeps it from referring to a task that has already ended;
// FinishMenuInventory does the same for its own menu.
void FinishMenuScene(Task&) {
    HideSceneMenu();
    Engine.MenuSceneTask = nullptr;
}

void FinishMenuInventory(Task&) {
    HideInventoryMenu();
    Engine.MenuInvTask = nullptr;
}

// SceneChangeTask is released only by the four actions that change the scene. Other SCENE actions,
// such as CHANGE_MUSIC, leave it alone, so a music task that ends during a scene change does not
// clear the pointer of the change still running.
void FinishScene(Task& t) {
    const std::string& a = t.Action;
    if (a == "CHANGE" || a == "CHANGE_PREVIOUS" || a == "CHANGE_ACTIVATED" || a == "CHANGE_FAMILY") {
        Engine.SceneChangeTask = nullptr;
    }
}

// ScreenTask stays set while the screen is hidden and the state restored, and is cleared after
// both calls. Code reached from those two calls can therefore still see which screen task is
// ending.
void FinishScreen(Task& t) {
    HideAutoHideScreen();
    RestoreAfterScreen(t);
    Engine.ScreenTask = nullptr;
    ShowSystemPointer();
}

// Raises a flag instead of sorting here. StepTowardTarget raises the same one, so several tasks in
// a frame can ask for the check without repeating it.
void FinishPosition(Task& t) {
    if (t.UpdateDepthOrder) Engine.CheckVisibilityEnterFrame = true;
}

using K = TaskKind;

// One row per kind, in the order of TaskKind.
constexpr TaskKindRow kRows[] = {
    {K::Unknown, "", {}},
    {K::DummyTask, "DUMMY_TASK", {}},
    {K::Dummy, "DUMMY", {}, ExecDummy},
    {K::Action, "ACTION", {}, ExecAction},
    {K::Function, "FUNCTION", {}, ExecFunction},
    {K::Freeze, "FREEZE", {}, ExecFreeze},
    {K::ItemRestriction, "ITEM_RESTRICTION", {}, ExecItemRestriction},
    {K::ModifySelfFriend, "MODIFY_SELF_FRIEND", {}, ExecModifySelfFriend},
    {K::Luncher, "LUNCHER", {}, ExecLuncher},
    {K::Delay, "DELAY", {}, ExecDelay},
    {K::FreeFlow, "FREE_FLOW", {}, ExecFreeFlow},
    {K::FinishMainFlow, "FINISH_MAIN_FLOW", {}, ExecFinishMainFlow},
    {K::WaitForAction, "WAIT_FOR_ACTION", {}, ExecWaitForAction},
    {K::DisableEvents, "DISABLE_EVENTS", {}, ExecDisableEvents},
    {K::DestroyEvents, "DESTROY_EVENTS", {}, ExecDisableEvents},
    {K::EnableEvents, "ENABLE_EVENTS", {}, ExecEnableEvents},
    {K::CheckTaskEnable, "CHECKTASK_ENABLE", {}, ExecCheckTaskEnable},
    {K::Conditional, "CONDITIONAL", {}, ExecConditional},
    {K::Var, "VAR", {}, ExecVar},
    {K::DynamicText, "DYNAMIC_TEXT", {}, ExecDynamicText},
    {K::WriteLog, "WRITE_LOG", {}, ExecWriteLog},
    {K::Disfraz, "DISFRAZ", {}, ExecDisfraz},
    {K::ShowVisibilityLog, "SHOW_VISIBILITY_LOG", {}, ExecShowVisibilityLog},
    {K::Inventory, "INVENTORY", {{"INV", "SLOTS_VISIBLE", "VISIBLE"}, {"INV"}}, ExecInventory},
    {K::InvDrag, "INV_DRAG", {}, ExecInvDrag},
    {K::Panel, "PANEL", {}, ExecPanel},
    {K::Screen, "SCREEN", {}, ExecScreen, FinishScreen},
    {K::XFilesText, "XFILESTEXT", {}, ExecXFilesText},
    {K::MenuScene, "MENUSCENE", {}, ExecMenuScene, FinishMenuScene},
    {K::MenuInventory, "MENU_INVENTORY", {{"MENUINV"}}, ExecMenuInventory, FinishMenuInventory},
    {K::FinishGame, "FINISH_GAME", {{"CHANGE_SCENE"}}, ExecFinishGame},
    {K::JumpFriend, "JUMP_FRIEND", {}, ExecJumpFriend},
    {K::Mask, "MASK", {}, ExecMask},
    {K::Item, "ITEM", {{"MOVIE_ITEM"}, {"ITEM_PROPERTY"}}, ExecItem},
    {K::Movie, "MOVIE", {}, ExecMovie},
    {K::Scene,
     "SCENE",
     {{"CHANGE_SCENE_SOUND", nullptr, "CHANGE_MUSIC"},
      {"SCENE", "", "CHANGE"},
      {"RESUME_SCENE_SOUND", "", "RESUME_MUSIC"}},
     ExecScene,
     FinishScene},
    {K::Sound, "SOUND", {}, ExecSound},
    {K::MouseState, "MOUSE_STATE", {}, ExecMouseState},
    {K::RequestAd, "REQUEST_AD", {}, ExecRequestAd},
    {K::ShowAd, "SHOW_AD", {}, ExecShowAd, FinishShowAd},
    {K::HintButton, "HINT_BUTTON", {}, ExecHintButton},
    {K::AddPreviousHintActions, "ADD_PREVIOUS_HINT_ACTIONS", {}, ExecAddPreviousHintActions},
    {K::SetupButton, "SETUP_BUTTON", {}, ExecSetupButton},
    {K::PauseGame, "PAUSE_GAME", {}, ExecPauseGame},
    {K::FrameRate, "FRAME_RATE", {}, ExecFrameRate},
    {K::VelmoraShowMask, "VELMORA_SHOW_MASK", {}, ExecVelmoraShowMask},
    {K::LinkYoutube, "LINK_YOUTUBE", {}, ExecLinkYoutube},
    {K::Map, "MAP", {}, ExecMap},
    {K::ExitApplication, "EXIT_APPLICATION", {}, ExecExitApplication},
    {K::TestMode, "TEST_MODE", {}, ExecTestMode},
    {K::ScoreTimer, "SCORE_TIMER", {}, ExecScoreTimer},
    {K::Data, "DATA", {}, ExecData},
    {K::Walk, "WALK", {}, ExecWalk, FinishWalk},
    {K::CheckEvent, "CHECK_EVENT", {}, ExecCheckEvent},
    {K::Dialog, "DIALOG", {{"TALK", "DIALOG", ""}}, ExecDialog, FinishDialog},
    {K::Move, "MOVE", {}, ExecMove, FinishMove},
    {K::Pool, "POOL", {}, ExecPool},
    {K::Align, "ALIGN", {}, ExecAlign},
    {K::CharacterPosition, "CHARACTER_POSITION", {}, ExecCharacterPosition},
    {K::Proximity, "PROXIMITY", {}, ExecProximity},
    {K::Visibility, "VISIBILITY", {}, ExecVisibility},
    {K::SortRule, "SORT_RULE", {}, ExecSortRule},
    {K::Zoom, "ZOOM", {}, ExecZoom},
    {K::Position, "POSITION", {{"CHAR_DIRECTION", ""}}, ExecPosition, FinishPosition},
    {K::Watch, "WATCH", {}, ExecWatch},
    {K::Character, "CHARACTER", {}, ExecCharacter},
    {K::Expresion, "EXPRESION", {}, ExecExpresion},
};

// Proves at build time that a row's index equals its kind's number, which KindRow relies on. The
// loop catches swapped, doubled or skipped rows.
constexpr bool RowsInKindOrder() {
    for (size_t k = 0; k < std::size(kRows); ++k) {
        if (static_cast<size_t>(kRows[k].kind) != k) return false;
    }
    // Catches rows missing at the end, which the loop cannot notice. Expresion is named as the
    // last kind, so a kind appended after it must take its place here.
    return static_cast<size_t>(TaskKind::Expresion) + 1 == std::size(kRows);
}
static_assert(RowsInKindOrder(), "one row per TaskKind, in the enum's order");

// Every category name and every alias's written name, to its row.
const std::unordered_map<std::string_view, const TaskKindRow*>& RowsByWrittenName() {
    // Built once, on the first call. The string_view keys and the row pointers refer to literals
    // and to kRows, which live as long as the program, so nothing in the map can dangle.
    static const std::unordered_map<std::string_view, const TaskKindRow*> map = [] {
        std::unordered_map<std::string_view, const TaskKindRow*> m;
        for (const TaskKindRow& row : kRows) {
            // The nameless Unknown row is left out, so an empty category is not found. emplace
            // keeps the first entry for a key: SCENE, both a name and an alias of the same row,
            // does no harm, but a written form shared by two rows would reach only the earlier
            // one.
            if (*row.name) m.emplace(row.name, &row);
            for (const TaskAlias& alias : row.aliases) {
                // Rows with fewer than three aliases end in default entries whose written form is
                // null.
                if (alias.written) m.emplace(alias.written, &row);
            }
        }
        return m;
    }();
    return map;
}

}  // namespace

const TaskKindRow& KindRow(TaskKind kind) {
    const auto k = static_cast<size_t>(kind);
    // A number beyond the table, for instance from a bad cast, gets the Unknown row, which has no
    // name and no handlers.
    return k < std::size(kRows) ? kRows[k] : kRows[0];
}

TaskKind KindOfCategory(std::string_view category) {
    const auto& map = RowsByWrittenName();
    auto it = map.find(category);
    // The map also finds aliases, so the name is compared again: TALK leads to the DIALOG row but
    // yields Unknown here.
    return it != map.end() && category == it->second->name ? it->second->kind : TaskKind::Unknown;
}

// The first fitting alias wins, so within a row a form tied to an action must stand before the
// general one. INV with SLOTS_VISIBLE becomes INVENTORY with VISIBLE; INV with another action
// skips that alias and takes the second, which keeps the action.
TaskCategory RewriteTaskCategory(const std::string& category, const std::string& action) {
    const auto& map = RowsByWrittenName();
    auto it = map.find(category);
    if (it == map.end()) return {category, action, TaskKind::Unknown};
    const TaskKindRow& row = *it->second;
    for (const TaskAlias& alias : row.aliases) {
        if (!alias.written || category != alias.written) continue;
        // Null accepts whatever action is written, while an empty string demands an empty action.
        // SCENE without an action thus becomes CHANGE, and CHAR_DIRECTION with an action does not
        // fit.
        if (alias.whenAction && action != alias.whenAction) continue;
        // Null keeps the written action, while an empty string erases it: TALK with DIALOG becomes
        // DIALOG with no action.
        return {row.name, alias.newAction ? alias.newAction : action, row.kind};
    }
    // A written form whose action does not fit stands for nothing.
    if (category != row.name) return {category, action, TaskKind::Unknown};
    // Reached by a proper category name that needs no rewriting, such as SCENE with CHANGE_FAMILY.
    return {category, action, row.kind};
}

const TaskKindRow* TaskKindRows::begin() const {
    return std::begin(kRows);
}
const TaskKindRow* TaskKindRows::end() const {
    return std::end(kRows);
}
// The returned object is empty; its begin and end point straight into kRows, so a loop over it
// copies no rows and starts with Unknown.
TaskKindRows AllTaskKindRows() {
    return {};
}
