/*
 * Runs SCREEN tasks in a small scene and checks what opening and closing a screen does to the
 * task, the clips and the variables. A test adds tasks to a list, calls Link once they are in
 * place, starts the list with Run and taps clips on the host. Closing a screen finishes its task,
 * and Settle then lets the flow go on to what follows. A VAR task placed after the screen leaves
 * its name in DONE, which shows that the flow got past it.
 */
#include "screens/TaskScreens.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "screens/ScreenWorld.h"

namespace {

struct TaskScreens : ::testing::Test, ScreenWorld {
    Friend* list = nullptr;
    void SetUp() override {
        HideTimers();
        HideScreens();
        list = scene->MouseItem->AddFriend("LOOK");
    }
    // The last argument names the task this one follows, or "START" for the head of the list. Clip
    // and frame are set on the task after it is added, so call this before Run. An empty frame is
    // for screens that need no particular picture.
    Task* Screen(const std::string& name, const std::string& clip, const std::string& frame,
                 const std::string& after) {
        Task* t = list->AddTask(name, "SCREEN", "", std::string(), after);
        t->MovieName = clip;
        t->FrameLabel = frame;
        return t;
    }
    // Writes its own name into DONE when the flow reaches it, so Var("DONE") reads "(unset)" until
    // then and "AFTER" once a mark of that name has run.
    Task* Mark(const std::string& name, const std::string& after) {
        Task* t = list->AddTask(name, "VAR", "SET", std::string("DONE"), after);
        t->VarValue = name;
        return t;
    }
    rt::Clip* Pad() { return host->Child("mcIngresoCodigo"); }
    // The result is dereferenced at once by the tests, so the name has to be that of a child of
    // the keypad.
    rt::Clip* Key(const std::string& name) { return Pad()->childByName(name).get(); }
    std::string Typed() { return Pad()->childByName("txtCodigo")->textField()->text(); }
    // The fallback text keeps a variable that was not set apart from one that holds an empty
    // string.
    std::string Var(const char* name) { return GetDynamicVar(name).value_or("(unset)"); }
};

TEST_F(TaskScreens, KeypadTakesAtMostItsDigitsAndAcceptsWhatWasTyped) {
    Task* ask = Screen("ASK", "mcIngresoCodigo", "", "START");
    // EntryCode is text but acts as the digit limit, here three. The taps give 7, 70, empty after
    // the clear key, 4, 42, 429, and the final 1 changes nothing.
    ask->Seldom().EntryCode = "3";
    Mark("AFTER", "ASK");
    Link();
    ::Run(list);
    ASSERT_TRUE(Pad()->visible());
    EXPECT_EQ(Var(PlayerCodeVariable), "UNDEFINED");
    for (const char* k :
         {"btnNum7", "btnNum0", "btnLimpiarTablero", "btnNum4", "btnNum2", "btnNum9", "btnNum1"})
        TapClip(*Key(k));
    EXPECT_EQ(Typed(), "429") << "a fourth digit is refused";
    TapClip(*Key("btnLimpiarTablero"));
    TapClip(*Key("btnNum4"));
    TapClip(*Key("btnNum2"));
    TapClip(*Key("btnAceptarTablero"));
    EXPECT_EQ(ask->State, Task::StateDone);
    EXPECT_EQ(Engine.CodigoIngresado, "42");
    EXPECT_EQ(Var(PlayerCodeVariable), "42");
    // Accepting finishes the task within the tap, but the mark behind it is checked after Settle,
    // when the flow has had time to move on.
    Settle();
    EXPECT_EQ(Var("DONE"), "AFTER");
    EXPECT_FALSE(Pad()->visible()) << "the screen hides with its task";
}

TEST_F(TaskScreens, AScreenShowsTheSystemPointerAsItOpensAndAsItCloses) {
    Task* show = Screen("SHOW", "mcScreen", "Paper", "START");
    Link();
    // Hidden before opening and hidden again before closing, so a visible pointer afterwards must
    // come from that one step and not from the step before.
    host->stage.setSystemPointerVisible(false);
    ::Run(list);
    EXPECT_TRUE(host->stage.systemPointerVisible());
    host->stage.setSystemPointerVisible(false);
    show->FinishTask();
    EXPECT_TRUE(host->stage.systemPointerVisible());
}

TEST_F(TaskScreens, TheTypedCodeIsTakenLiterally) {
    // A variable named like the typed text must not stand in for it.
    SetDynamicVar("42", "SECRET");
    Task* ask = Screen("ASK", "mcIngresoCodigo", "", "START");
    Link();
    ::Run(list);
    TapClip(*Key("btnNum4"));
    TapClip(*Key("btnNum2"));
    TapClip(*Key("btnAceptarTablero"));
    ASSERT_EQ(ask->State, Task::StateDone);
    EXPECT_EQ(Var(PlayerCodeVariable), "42");
    // Replacing a name in angle brackets happens once: the player's code gives 42, and that 42 is
    // not looked up in turn, which would give SECRET.
    EXPECT_EQ(ResolveText(std::string("<") + PlayerCodeVariable + ">"), "42");
}

TEST_F(TaskScreens, ClosingTheKeypadLeavesTheCodeUndefined) {
    Task* ask = Screen("ASK", "mcIngresoCodigo", "", "START");
    Link();
    ::Run(list);
    // A digit is typed first to show that closing throws it away, while the task still counts as
    // done.
    TapClip(*Key("btnNum5"));
    TapClip(*Key("mcCloseScreen"));
    EXPECT_EQ(ask->State, Task::StateDone);
    EXPECT_EQ(Var(PlayerCodeVariable), "UNDEFINED");
}

TEST_F(TaskScreens, PictureScreenShowsItsFrameUntilClosed) {
    Task* look = Screen("LOOK_PAPER", "mcScreen", "Paper", "START");
    Mark("AFTER", "LOOK_PAPER");
    Link();
    ::Run(list);
    rt::Clip* screen = host->Child("mcScreen");
    ASSERT_TRUE(screen->visible());
    EXPECT_EQ(screen->currentFrameLabel(), "Paper");
    EXPECT_TRUE(host->Child("mcFondo")->visible());
    Tap(20, 480);  // outside the close button: nothing
    Settle();
    EXPECT_NE(look->State, Task::StateDone);
    TapClip(*screen->childByName("mcCloseScreen"));
    EXPECT_EQ(look->State, Task::StateDone);
    Settle();
    EXPECT_EQ(Var("DONE"), "AFTER");
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(host->Child("mcFondo")->visible());
}

TEST_F(TaskScreens, ASecondScreenFinishesTheTaskOfTheFirst) {
    Task* first = Screen("FIRST", "mcScreen", "Paper", "START");
    Link();
    ::Run(list);
    // The second task sits in a list of its own that is not run. ShowScreenTask opens it directly,
    // so the first task can be finished only by the new screen taking its place.
    Friend* other = scene->MouseItem->AddFriend("OTHER");
    Task* second = other->AddTask("SECOND", "SCREEN", "", std::string(), "START");
    second->MovieName = "mcPerdiste";
    Link();
    ShowScreenTask(*second);
    EXPECT_EQ(first->State, Task::StateDone);
    EXPECT_FALSE(host->Child("mcScreen")->visible());
    EXPECT_TRUE(host->Child("mcPerdiste")->visible());
    EXPECT_EQ(Engine.curMovieScreen, host->Child("mcPerdiste"));
}

TEST_F(TaskScreens, LoseScreenPlaysItsSoundOnlyDuringPlay) {
    int stops = 0;
    std::vector<std::string> played;
    // The hooks stand in for the real sounds and capture the locals of this test by reference.
    ScreenSounds().StopAllAudio = [&] { ++stops; };
    ScreenSounds().PlayEffect = [&](const std::string& n) {
        played.push_back(n);
        return std::shared_ptr<rt::SoundChannel>();
    };
    Engine.GameState = Engine.GameStatePaused;
    ShowLoseScreen("");
    EXPECT_TRUE(played.empty());
    Engine.GameState = Engine.GameStatePlaying;
    ShowLoseScreen("");
    // Two calls but one stop: the call made while paused neither stopped nor played anything.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(played, std::vector<std::string>{"Pierde"});
    // The hooks outlive the test body, so they are cleared before the counters they refer to go
    // out of scope.
    ScreenSounds() = {};
}

TEST_F(TaskScreens, ScreenWithFramesClosesByItself) {
    Task* look = Screen("LOOK", "mcScreen", "", "START");
    look->Panel().ScreenFrames = 50;
    Link();
    ::Run(list);
    int steps = 0;
    // The limit of 100 turns a screen that does not close into a failed count instead of an
    // endless loop. With 50 frames the task is done on the 51st pass.
    while (look->State != Task::StateDone && steps < 100) {
        ProcessFlows();
        ++steps;
    }
    EXPECT_EQ(steps, 51);
}

TEST_F(TaskScreens, TheBarHidesWhileAScreenShowsAndComesBackAsItWas) {
    AddInventoryBar();
    rt::Clip* bar = host->Child("mcFondoInventario");
    // Both starting states are needed: with the bar shown beforehand alone, code that simply shows
    // it on closing would pass too. Each round uses a new list because the task of the earlier one
    // is already done.
    for (bool shownBefore : {true, false}) {
        Inventario.SetInventoryVisible(shownBefore);
        Friend* look = scene->MouseItem->AddFriend(shownBefore ? "LOOK_SHOWN" : "LOOK_HIDDEN");
        Task* t = look->AddTask("LOOK", "SCREEN", "", std::string(), "START");
        t->MovieName = "mcScreen";
        Link();
        ::Run(look);
        EXPECT_FALSE(bar->visible()) << shownBefore;
        TapClip(*host->Child("mcScreen")->childByName("mcCloseScreen"));
        EXPECT_EQ(t->State, Task::StateDone);
        EXPECT_EQ(bar->visible(), shownBefore);
        EXPECT_EQ(Inventario.Box(27)->visible(), shownBefore);
        Settle();
    }
}

}  // namespace
