#pragma once
// The task language's categories in one table: each row names a category,
// the written forms that stand for it, its start handler and its finish
// step. A task's kind is looked up once, when the task is made; the running
// engine tests kinds, never category text.

#include <cstdint>
#include <string>
#include <string_view>

class Task;

enum class TaskKind : std::uint8_t {
    Unknown,  // a category no row knows
    DummyTask,
    Dummy,
    Action,
    Function,
    Freeze,
    ItemRestriction,
    ModifySelfFriend,
    Luncher,
    Delay,
    FreeFlow,
    FinishMainFlow,
    WaitForAction,
    DisableEvents,
    DestroyEvents,
    EnableEvents,
    CheckTaskEnable,
    Conditional,
    Var,
    DynamicText,
    WriteLog,
    Disfraz,
    ShowVisibilityLog,
    Inventory,
    InvDrag,
    Panel,
    Screen,
    XFilesText,
    MenuScene,
    MenuInventory,
    FinishGame,
    JumpFriend,
    Mask,
    Item,
    Movie,
    Scene,
    Sound,
    MouseState,
    RequestAd,
    ShowAd,
    HintButton,
    AddPreviousHintActions,
    SetupButton,
    PauseGame,
    FrameRate,
    VelmoraShowMask,
    LinkYoutube,
    Map,
    ExitApplication,
    TestMode,
    ScoreTimer,
    Data,
    Walk,
    CheckEvent,
    Dialog,
    Move,
    Pool,
    Align,
    CharacterPosition,
    Proximity,
    Visibility,
    SortRule,
    Zoom,
    Position,
    Watch,
    Character,
    Expresion,
};

// A written form that stands for a row's category. It applies when the
// written category is `written` and, when `whenAction` is set, the written
// action equals it; `newAction`, when set, replaces the action.
struct TaskAlias {
    const char* written = nullptr;
    const char* whenAction = nullptr;
    const char* newAction = nullptr;
};

struct TaskKindRow {
    TaskKind kind;
    const char* name;  // the category text a task keeps for logs and saved games
    TaskAlias aliases[3];
    // Exec<Category>, run by Execute. None: a task of this row cannot run.
    void (*start)(Task&) = nullptr;
    // The category's wrap-up in FinishTask, after the end wait and before the
    // general facing step.
    void (*finish)(Task&) = nullptr;
};

// The row of a kind (Unknown has a row without a name).
const TaskKindRow& KindRow(TaskKind kind);
// The kind whose row bears exactly this category name (aliases do not count).
TaskKind KindOfCategory(std::string_view category);

// The category and action a written pair stands for, after the aliases, and
// its kind. A pair no row knows keeps its text and is of kind Unknown.
struct TaskCategory {
    std::string Category;
    std::string Action;
    TaskKind Kind = TaskKind::Unknown;
};
TaskCategory RewriteTaskCategory(const std::string& category, const std::string& action);

// Every row, in kind order (for tests and tools).
struct TaskKindRows {
    const TaskKindRow* begin() const;
    const TaskKindRow* end() const;
};
TaskKindRows AllTaskKindRows();
