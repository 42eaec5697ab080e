/*
 * Checks what a Task holds after construction and after direct writes to it, with no scene, list
 * or scheduler involved. The constructor derives the start mode from the predecessor and copies
 * the value into different fields depending on category and action. Options sit in records that
 * are made on first write, while translations, conditions and menu options are appended in order.
 * Engine.LanguageIndex is global and affects which text a panel shows, so the engine is reset
 * around each case.
 */
#include "tasks/Task.h"

#include <gtest/gtest.h>

#include "world/TaskMessage.h"

namespace {

class TaskTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
    // The parent list is null, so these tasks can be inspected but belong to no flow. The default
    // predecessor PREV makes an ordinary follower, for cases that do not care how the task starts.
    static Task Make(const std::string& category, const std::string& action, TaskValue value,
                     const std::string& predecessor = "PREV") {
        return Task("T", category, action, value, nullptr, predecessor);
    }
};

// An empty predecessor gives the launch mode LUNCH and nothing to wait for. START and START_INV
// mark a start task, also with nothing to wait for. Another name, such as OPEN_DOOR, counts as one
// task to wait for.
TEST_F(TaskTest, PredecessorDecidesHowTheTaskStarts) {
    struct Case {
        const char* predecessor;
        const char* launchMode;
        bool start;
        int afterCount;
    } cases[] = {
        {"", "LUNCH", false, 0},
        {"START", "NORMAL", true, 0},
        {"START_INV", "NORMAL", true, 0},
        {"OPEN_DOOR", "NORMAL", false, 1},
    };
    for (const Case& c : cases) {
        Task t = Make("ITEM", "VISIBLE", true, c.predecessor);
        EXPECT_EQ(t.LaunchMode, c.launchMode) << c.predecessor;
        EXPECT_EQ(t.IsStartTask, c.start) << c.predecessor;
        EXPECT_EQ(t.AfterCount, c.afterCount) << c.predecessor;
    }
    Task lunch = Make("ITEM", "VISIBLE", true, "");
    // Adding an any-of predecessor to a LUNCH task turns it into a NORMAL one; the names keep the
    // order in which they were added.
    lunch.AddAfterAnyTask("A");
    lunch.AddAfterAnyTask("B");
    EXPECT_EQ(lunch.LaunchMode, "NORMAL");
    EXPECT_EQ(lunch.AfterAnyCount, 2);
    EXPECT_EQ(lunch.AfterAnyNames, (std::vector<std::string>{"A", "B"}));
}

TEST_F(TaskTest, ConstructorCopiesTheValueByCategory) {
    // The delay is 15 frames per unit, so 2 gives 30, whether it comes as a number or as text.
    // Text that is no number gives 0 rather than an error.
    EXPECT_EQ(Make("DELAY", "", 2.0).DelayFrames, 30);
    EXPECT_EQ(Make("DELAY", "", std::string("2")).DelayFrames, 30);
    EXPECT_EQ(Make("DELAY", "", std::string("0")).DelayFrames, 0);
    EXPECT_EQ(Make("DELAY", "", std::string("soon")).DelayFrames, 0);
    EXPECT_FALSE(Make("DELAY", "", 1.0).FriendToLunch.has_value());

    // A text value is taken as the orientation for ITEM as well as for WALK, while a boolean
    // leaves the field without a value.
    EXPECT_EQ(Make("WALK", "MOUSE", std::string("NEGATIVE")).Orientation, "NEGATIVE");
    EXPECT_EQ(Make("ITEM", "VISIBLE", std::string("POSITIVE")).Orientation, "POSITIVE");
    EXPECT_FALSE(Make("ITEM", "VISIBLE", true).Orientation.has_value());

    // For a PANEL the action text is the duration and the value is the text to show. That text is
    // also message 1, so translations are numbered from 2.
    Task panel = Make("PANEL", "50", std::string("Hola"));
    EXPECT_EQ(panel.Panel().PanelDuration, 50);
    EXPECT_EQ(panel.Panel().PanelText, "Hola");
    EXPECT_EQ(panel.nMessages, 1);
    EXPECT_TRUE(panel.UnblockMouseOnStart);

    Task xfiles = Make("XFILESTEXT", "", std::string("Texto"));
    EXPECT_EQ(xfiles.Panel().XFilesHoldFrames, 40);
    EXPECT_EQ(xfiles.DeltaAlpha, 10);
    EXPECT_EQ(xfiles.Messages[1], "Texto");

    EXPECT_EQ(Make("DESTROY_EVENTS", "", std::string("DOOR")).ItemName, "DOOR");
    EXPECT_EQ(Make("POSITION", "", std::string("BACK")).Position, "BACK");
    EXPECT_EQ(Make("DIALOG", "", std::string("BLOCK1")).Panel().BlockName, "BLOCK1");
    EXPECT_EQ(Make("CHARACTER", "ACTIVATE", std::string("mcCat")).CharacterMovieName, "mcCat");
    // The action matters as well as the category: ACTIVATE stores the value as the clip name,
    // WALK_ALIAS leaves that name empty.
    EXPECT_EQ(Make("CHARACTER", "WALK_ALIAS", std::string("mcCat")).CharacterMovieName, "");
    EXPECT_EQ(Make("FINISH_GAME", "", std::string("Ganaste")).SceneChange().EndFrame, "Ganaste");
    // One text lands in several fields at once, and it is up to the code that runs the action to
    // read the one it needs.
    Task item = Make("ITEM", "GOTOANDSTOP", std::string("Open"));
    EXPECT_EQ(item.Movie().ItemAction, "GOTOANDSTOP");
    EXPECT_TRUE(IsText(item.Movie().ItemValue, "Open"));
    EXPECT_TRUE(IsText(item.SceneName, "Open"));
    EXPECT_TRUE(IsText(item.Movie().FriendName, "Open"));
}

// The value fills the options of the categories that read it; the other
// categories' option records stay unmade.
TEST_F(TaskTest, ATaskMakesOnlyTheOptionRecordsItsCategoryUses) {
    // ITEM with GOTOANDSTOP counts one record although the text fills two options, because
    // ItemValue and FriendName share the Movie record. DELAY and SOUND keep their values in the
    // task itself and count none.
    const struct {
        const char* category;
        const char* action;
        int records;
    } cases[] = {
        {"DELAY", "", 0},     {"ACTION", "ADD", 0},       {"MODIFY_SELF_FRIEND", "ROLLMSG", 0},
        {"SOUND", "", 0},     {"ITEM", "GOTOANDSTOP", 1}, {"MOVIE", "VISIBLE", 1},
        {"INVENTORY", "", 1}, {"PANEL", "", 1},           {"MOVE", "DIRECT", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Make(c.category, c.action, std::string("Open")).OptionRecordsHeld(), c.records)
            << c.category;
    EXPECT_TRUE(IsText(Make("INVENTORY", "", std::string("ADD")).Inventory().InventoryOperation, "ADD"));
    EXPECT_EQ(Make("MOVIE", "VISIBLE", false).Movie().MovieVisible, TaskValue(false));
}

// Records are made in whatever order a task first writes them; each keeps
// its values and its place, and reading through a const task makes none.
TEST_F(TaskTest, OptionRecordsMadeInAnyOrderKeepTheirValues) {
    Task t = Make("DELAY", "", 1.0);
    // The const reference selects the reading accessors, which answer with defaults such as NORMAL
    // when a record is absent. The same call on the non-const task would make the record and raise
    // the count.
    const Task& read = t;
    EXPECT_EQ(read.Walk().WalkPace, "NORMAL");
    EXPECT_EQ(t.OptionRecordsHeld(), 0);
    // This reference is held while three more records are made. It stays usable only because
    // making a record does not move the earlier ones.
    WatchOptions& watch = t.Watch();
    watch.EnableFlag = "OPEN";
    t.StartFinish().ResetTaskOnStart = "AFTER";
    t.Panel().PanelText = "BEFORE";
    t.Walk().TargetItemName = "BETWEEN";
    // The four are Watch, StartFinish, Panel and Walk; the earlier read of Walk through the const
    // reference added nothing.
    EXPECT_EQ(t.OptionRecordsHeld(), 4);
    EXPECT_EQ(&t.Watch(), &watch) << "a record stays where it was made";
    EXPECT_EQ(read.Watch().EnableFlag, "OPEN");
    EXPECT_EQ(read.StartFinish().ResetTaskOnStart, "AFTER");
    EXPECT_EQ(read.Panel().PanelText, "BEFORE");
    EXPECT_EQ(read.Walk().TargetItemName, "BETWEEN");
    EXPECT_EQ(read.Movie().PlayMode, "ASYNC");
    EXPECT_EQ(t.OptionRecordsHeld(), 4);
}

// The scene name reads as the value until a different one is written; the
// value stays as it was.
TEST_F(TaskTest, SceneNameReadsTheValueUntilAnotherIsWritten) {
    Task t = Make("SCENE", "CHANGE", std::string("CUARTO_DOOR"));
    EXPECT_TRUE(IsText(t.SceneName, "CUARTO_DOOR"));
    t.SceneName = std::string("CUARTO_DOOR");
    EXPECT_FALSE(t.SceneName.held()) << "the value itself is not copied";
    t.SceneName = std::string("CUARTO_ROOM");
    EXPECT_TRUE(IsText(t.SceneName, "CUARTO_ROOM"));
    EXPECT_TRUE(IsText(t.val, "CUARTO_DOOR"));
    // Going back to the value's own text after a different name was held must not leave
    // CUARTO_ROOM showing through.
    t.SceneName = std::string("CUARTO_DOOR");
    EXPECT_TRUE(IsText(t.SceneName, "CUARTO_DOOR"));
}

// Within ITEM the action decides: changing visibility or frame marks the walk grid for refresh,
// while ALPHA and BRING_FORWARD do not. Of these rows only WALK also holds the refresh back until
// the task has finished.
TEST_F(TaskTest, WalkGridRefreshMarks) {
    struct Case {
        const char* category;
        const char* action;
        bool refresh;
        bool waitUntilFinish;
    } cases[] = {
        {"ITEM", "VISIBLE", true, false},        {"ITEM", "GOTOANDPLAYMC", true, false},
        {"ITEM", "SINCRO", true, false},         {"ITEM", "ALPHA", false, false},
        {"ITEM", "BRING_FORWARD", false, false}, {"WALK", "MOUSE", true, true},
        {"MOVE", "DIRECT", true, false},         {"POSITION", "", true, false},
        {"CHARACTER", "ACTIVATE", true, false},  {"SOUND", "SINCRONO", false, false},
    };
    for (const Case& c : cases) {
        Task t = Make(c.category, c.action, std::string("x"));
        EXPECT_EQ(t.RefreshTerrain(), c.refresh) << c.category << " " << c.action;
        EXPECT_EQ(t.WaitTerrainUntilFinish, c.waitUntilFinish) << c.category << " " << c.action;
        // The state is 1 in each row, with or without a refresh, so it does not give the answer;
        // RefreshTerrain() does.
        EXPECT_EQ(t.RefreshTerrainState, 1);
    }
    Task t = Make("ITEM", "GOTOANDSTOP", std::string("x"));
    t.SetRefreshTerrain(false);
    EXPECT_FALSE(t.RefreshTerrain());
    EXPECT_EQ(t.RefreshTerrainState, 2);
    t.SetCanStop(true);
    EXPECT_TRUE(t.CanStop());
    // A 2 does not mean the same in both fields: above it goes with a refresh switched off, here
    // with stopping switched on. Ask the accessors rather than comparing the numbers.
    EXPECT_EQ(t.CanStopMode, 2);
}

TEST_F(TaskTest, PanelShowsTheCurrentLanguagesTextOrTheBaseText) {
    struct Case {
        int language;
        const char* shown;
    } cases[] = {{1, "Hola"}, {2, "Hello"}, {3, "Ola"}, {7, "Hola"}};
    // Language 2 shows message 2, Hello. Language 7 has no message among the three, so the base
    // text stays. The language is set before the panel is built and its translations are added.
    for (const Case& c : cases) {
        Engine.LanguageIndex = c.language;
        Task panel = Make("PANEL", "0", std::string("Hola"));
        panel.AddTranslation("Hello");
        panel.AddTranslation("Ola");
        EXPECT_EQ(panel.Panel().PanelText, c.shown) << "language " << c.language;
        EXPECT_EQ(panel.nMessages, 3);
        EXPECT_EQ(panel.Messages[3], "Ola");
    }
    // Other categories only keep the list; their first translation is text 1.
    Engine.LanguageIndex = 2;
    Task sound = Make("SOUND", "ASINCRONO", std::string("click"));
    sound.AddTranslation("first");
    EXPECT_EQ(sound.nMessages, 1);
    EXPECT_EQ(sound.Messages[1], "first");
}

TEST_F(TaskTest, BranchesAndMenuOptionsKeepTheirOrder) {
    Task cond = Make("CONDITIONAL", "", std::string());
    // The returned pointer has to stay valid when a second condition is added, since callers fill
    // further fields through it.
    ConditionBranch* first = cond.AddCondition("HAVE@KEY", "OPEN");
    cond.AddCondition("ELSE", "NOTHING")->ItemName = "DOOR";
    ASSERT_EQ(cond.nConditions, 2);
    EXPECT_EQ(cond.Conditions[0].get(), first);
    EXPECT_EQ(first->ConditionText, "HAVE@KEY");
    EXPECT_EQ(first->Value, "OPEN");
    EXPECT_EQ(first->DeltaX, 20);
    EXPECT_FALSE(first->MovieName.has_value());
    EXPECT_EQ(cond.Conditions[1]->ItemName, "DOOR");

    Task menu = Make("MENUSCENE", "", std::string());
    menu.AddMenuOption("Mirar", "LOOK");
    menu.AddMenuOption("Usar", "DRAG_ACTION");
    ASSERT_EQ(menu.MenuOptionCount, 2);
    // Menu options count from 1 with an empty slot 0, unlike conditions, which count from 0. With
    // two options the last one is at index 2.
    EXPECT_EQ(menu.MenuOptions[0], nullptr);
    EXPECT_EQ(menu.MenuOptions[2]->Value, "DRAG_ACTION");
}

}  // namespace
