// The save step machine in the running game: what a failed save leaves, and
// the autosave.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/Main.h"
#include "config/MainConfig.h"
#include "engine/BeginFinish.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/PlayerCommands.h"
#include "engine/TraceLog.h"
#include "frontend/SaveScriptCommands.h"
#include "runtime/AppLifecycle.h"
#include "runtime/Clock.h"
#include "runtime/Stage.h"
#include "save/CodeStore.h"
#include "save/SaveKeyLists.h"
#include "save/SaveMachine.h"
#include "save/SavedGamePlay.h"
#include "save/SettingsFiles.h"
#include "scenes/RoomPlay.h"
#include "screens/Notice.h"
#include "world/Scene.h"

namespace fs = std::filesystem;
using saved_game_play::ReadAll;

namespace {

// Starts a test inside a running game that already has one good save, so a test can compare a
// later save with it. The notices are reset last, so those of the setup do not count. A failed
// ASSERT in SetUp keeps the test body from running.
struct SaveInGame : RoomPlay {
    void SetUp() override {
        RoomPlay::SetUp();
        AddSavePlayerCommands(player->commands());
        ASSERT_EQ(Play("new_game.txt"), 0) << Why();
        ASSERT_EQ(PlayText("save\n", "first save"), 0) << Why();
        ResetNotices();
    }
    std::string Slot() const { return dir + "/Thimbral/Player1"; }
    std::string SlotText() const { return ReadAll(Slot() + "/slot1.txt"); }
    bool Quit() const { return services->app && services->app->exitRequested(); }
    // True only if the exit panel exists, is visible, and its Continue row is there and visible
    // too. A missing clip counts as not shown.
    static bool PanelRowsShown() {
        rt::Clip* panel = RootChild("mcExit");
        rt::ClipPtr cont = panel ? panel->childByName("mcContinue") : nullptr;
        return panel && panel->visible() && cont && cont->visible();
    }
    static bool NoticeSaid(const std::string& part) {
        for (const std::string& n : TakeShownNotices())
            if (n.find(part) != std::string::npos) return true;
        return false;
    }
};

// Moves the slot file aside and puts a folder under its name, so no file can be written there. The
// good save survives as slot1_aside.txt until UndoSpoils puts it back.
void SlotFileAFolder(SaveInGame& g) {
    fs::rename(g.Slot() + "/slot1.txt", g.Slot() + "/slot1_aside.txt");
    fs::create_directories(g.Slot() + "/slot1.txt");
}
// Undoes whichever spoil was applied: each part first looks for its own traces, apart from the
// code stores, which are cut back in any case. Player1 itself is restored before slot1.txt,
// because the second path lies inside the first.
void UndoSpoils(SaveInGame& g) {
    if (fs::is_regular_file(g.Slot())) {
        fs::remove(g.Slot());
        fs::rename(g.Slot() + "_aside", g.Slot());
    }
    if (fs::is_directory(g.Slot() + "/slot1.txt")) {
        fs::remove_all(g.Slot() + "/slot1.txt");
        fs::rename(g.Slot() + "/slot1_aside.txt", g.Slot() + "/slot1.txt");
    }
    Engine.nCodeStores = 0;
    // Entry 0 stays while the count goes to 0. This drops every later store, not just BROKEN_LOCK.
    Engine.CodeStores.resize(1);
    if (rt::ClipPtr c = Engine.curScene->Movie->childByName("instance900"))
        Engine.curScene->Movie->removeChild(c);
}

// Each way a save can fail, after a first save and some play.
struct Spoil {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the game
    // through the fixture argument or the global Engine.
    void (*apply)(SaveInGame&);
};
const Spoil kSpoils[] = {
    {"the slot file cannot be written", [](SaveInGame& g) { SlotFileAFolder(g); }},
    {"the slot folder cannot be made",
     [](SaveInGame& g) {
         // A regular file now holds the name Player1, so a folder of that name cannot be created.
         // The real folder waits beside it as Player1_aside.
         fs::rename(g.Slot(), g.Slot() + "_aside");
         saved_game_play::WriteAll(g.Slot(), "not a folder");
     }},
    {"a puzzle store throws",
     [](SaveInGame&) {
         // The save calls back into the stores, so this exception comes up in the middle of its
         // work.
         AddCodeStore("BROKEN_LOCK")->Save = []() -> std::string { throw std::runtime_error("no state"); };
     }},
    {"a clip under a scene clip has no name a load finds",
     [](SaveInGame&) {
         // UndoSpoils finds this clip again by the same name, so the two must be changed together.
         rt::ClipPtr unnamed = rt::Clip::create(rt::ClipKind::Button, "instance900");
         Engine.curScene->Movie->addChild(unnamed);
     }},
};

// Runs a whole save or load; the number of calls it took.
template <class Call>
int WholeRun(Call call) {
    // The first call happens in the loop's initializer, hence the start at 1: a run that ends
    // within it returns 1, and one that needs two further calls returns 3. Only the first call
    // gets the player's name, the later ones an empty text. The limit of 100000 keeps a run that
    // never ends from hanging the test.
    int calls = 1;
    for (call(Engine.PlayerName);
         calls < 100000 && (Engine.SavingGame ? Engine.SavingState != Engine.SavingStateEnd
                                              : Engine.LoadingGame && Engine.LoadingState != 31);
         ++calls)
        call("");
    // Clears the progress by hand, so the next run starts from the beginning. The states become -1
    // and their ends -2, which keeps them unequal.
    Engine.SavingGame = Engine.LoadingGame = false;
    Engine.SavingState = Engine.LoadingState = -1;
    Engine.SavingStateEnd = Engine.LoadingStateEnd = -2;
    return calls;
}

// The room a text or a list holds beyond an empty one.
size_t RoomOf(const std::string& text) {
    // An empty std::string may have room inside the object itself, 15 characters in libstdc++, and
    // that is not counted. There a text with capacity 1000 gives 985, and one that was given back
    // gives 0.
    return text.capacity() - std::string().capacity();
}
template <class T>
size_t RoomOf(const std::vector<T>& list) {
    // clear() keeps a vector's capacity, so a list that was emptied but not released still counts.
    return list.capacity();
}

}  // namespace

// Runs the spoils one after another in the same game. As each save fails, the slot keeps the text
// of the first save throughout, and UndoSpoils has to bring the game back to a sound state before
// the next round.
TEST_F(SaveInGame, ASaveAndExitThatFailsStaysInTheGameWithThePreviousSave) {
    for (const Spoil& spoil : kSpoils) {
        SCOPED_TRACE(spoil.what);
        // Play before the save gives it something new to write; a save with no play since the last
        // one writes nothing and so could not fail. The walk ends at the door again, ready for the
        // next round.
        ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap ARROW_CABINET\nidle 20\n", "play"), 0) << Why();
        // Read before the spoil is applied, since two of the spoils move the slot file out of
        // reach.
        const std::string before = SlotText();
        const int savedVersion = Engine.NewVersionSaved;
        const double savedTime = Engine.LastSaveTime;
        spoil.apply(*this);
        // Guardar y salir.
        ASSERT_EQ(PlayText("tap mcSetupGame\nwait 3\ntap mcExit.mcExit\nwait 20\n", "save and exit"), 0)
            << Why();
        EXPECT_FALSE(Quit());
        EXPECT_TRUE(LastSaveFailed());
        EXPECT_FALSE(Engine.SavingGame);
        // The version and time of the last save must not move, or the game would take the failed
        // save for a done one.
        EXPECT_EQ(Engine.NewVersionSaved, savedVersion);
        EXPECT_EQ(Engine.LastSaveTime, savedTime);
        // Noted before UndoSpoils removes the evidence; it only chooses the wording of the message
        // below.
        const bool slotSpoiled = fs::is_directory(Slot() + "/slot1.txt") || fs::is_regular_file(Slot());
        EXPECT_TRUE(PanelRowsShown());
        EXPECT_TRUE(NoticeSaid("No se pudo guardar la partida"));
        // The game goes on from the panel.
        ASSERT_EQ(PlayText("tap mcExit.mcContinue\nwait 10\nexpect IN_SCENE@CUARTO_DOOR\n", "resume"), 0)
            << Why();
        EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
        UndoSpoils(*this);
        EXPECT_TRUE(saved_game_play::SameText(SlotText(), before))
            << (slotSpoiled ? "the slot put aside" : "the slot");
    }
}

TEST_F(SaveInGame, ASecondSaveWithoutPlayBetweenWritesNothingAndExitStillLeaves) {
    ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap mcSetupGame\nwait 3\n", "play, then the panel"), 0)
        << Why();
    // As after the bug button: the panel comes back when the save has ended.
    Engine.ShowMenuAfterSave = true;
    ASSERT_EQ(PlayText("tap mcExit.mcSave\nwait 20\n", "save"), 0) << Why();
    EXPECT_TRUE(PanelRowsShown());
    const std::string saved = SlotText();
    // The file serves as a probe: a save that wrote the slot's files again would bring it back.
    // Its absence after the exit shows that nothing was written.
    fs::remove(Slot() + "/hints_cache.txt");
    ASSERT_EQ(PlayText("tap mcExit.mcExit\nwait 20\n", "save and exit"), 0) << Why();
    EXPECT_TRUE(Quit());
    EXPECT_FALSE(fs::exists(Slot() + "/hints_cache.txt"));
    EXPECT_TRUE(saved_game_play::SameText(SlotText(), saved));
}

TEST_F(SaveInGame, TheAutosaveSavesAndPlayGoesOnAfterAFailedOneItWaitsAWholeInterval) {
    ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\n", "play"), 0) << Why();
    const std::string before = SlotText();
    const double interval = Engine.AutoSaveSeconds * 1000;
    // Puts the last save one second further back than the interval, so the autosave is due at
    // once. With an interval of 300 seconds that would be 301000 ms before now.
    Engine.LastSaveTime = services->manualClock->nowMs() - interval - 1000;
    ASSERT_EQ(PlayText("wait 30\nexpect IN_SCENE@CUARTO_CABINET\n", "autosave"), 0) << Why();
    EXPECT_NE(SlotText(), before);
    EXPECT_FALSE(LastSaveFailed());
    EXPECT_FALSE(Engine.AutoSavePending);
    EXPECT_FALSE(PanelRowsShown());
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);

    // Failing, the autosave does not come back on the next frames.
    SlotFileAFolder(*this);
    // New play first, so that the autosave has something to write and runs into the folder that
    // stands in the slot file's place.
    ASSERT_EQ(PlayText("tap AUX_MIDDLE_DRAWER\nidle 10\n", "play"), 0) << Why();
    Engine.LastSaveTime = services->manualClock->nowMs() - interval - 1000;
    ASSERT_EQ(PlayText("wait 30\n", "failed autosave"), 0) << Why();
    EXPECT_TRUE(LastSaveFailed());
    // The failed autosave leaves the player at the panel, so play resumes through Continue. After
    // 100 more frames neither a pending nor a running save may be seen, as a retry on the next
    // frames would show.
    ASSERT_EQ(PlayText("tap mcExit.mcContinue\nwait 100\n", "resume"), 0) << Why();
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_FALSE(Engine.AutoSavePending);
    EXPECT_FALSE(Engine.SavingGame);
    UndoSpoils(*this);
}

TEST_F(SaveInGame, TheEndOfTheStoryErasesTheSavedGame) {
    // Without this check an empty text after FinishGame() would prove nothing.
    ASSERT_FALSE(SlotText().empty());
    FinishGame();
    EXPECT_EQ(SlotText(), "");
    EXPECT_TRUE(StoryEnded());
}

// Saves once in a single call and once in many small steps, and expects the same slot text from
// both. A load in small steps must then bring back the state that was taken before the saves.
TEST_F(SaveInGame, AStepCutByTheTimeSliceGoesOnWhereItStoppedAndWritesTheSameSave) {
    ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap CANDLE\nidle 10\n", "play"), 0) << Why();
    const std::string state = save_commands::Snapshot();
    auto whole = [](auto call) { return WholeRun(call); };
    auto save = [](const std::string& folder) { SaveGame(folder); };
    // No play lies between the saves, so the saved version is set to -1 to make the state count as
    // unsaved. Otherwise the save would have nothing to do.
    Engine.NewVersionSaved = -1;
    EXPECT_EQ(whole(save), 1);
    const std::string inOneCall = SlotText();
    // Every test of the slice now finds it used up.
    Engine.TimeSliceMs = -1;
    Engine.NewVersionSaved = -1;
    // The bound shows that the work really is cut into pieces: with 50 items and 10 scenes, more
    // than 70 calls are needed.
    EXPECT_GT(whole(save), Engine.nItems + 2 * Engine.nScenes);
    EXPECT_TRUE(saved_game_play::SameText(SlotText(), inOneCall));
    EXPECT_GT(whole([](const std::string& folder) { LoadGame(folder); }), Engine.nItems + 2 * Engine.nScenes);
    // The normal slice returns before the snapshot, which is meant to compare the loaded state and
    // not the stepping.
    Engine.TimeSliceMs = 100;
    EXPECT_TRUE(saved_game_play::SameText(save_commands::Snapshot(), state));
}

// What a save or a load builds only for itself is given back when it ends,
// done or failed: a late game's texts are most of a megabyte.
TEST_F(SaveInGame, TheTextsAndListsASaveOrALoadBuildsForItselfGoWhenItEnds) {
    ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap CANDLE\nidle 10\n", "play"), 0) << Why();
    auto save = [](const std::string& folder) { SaveGame(folder); };
    auto saveLeftovers = [] {
        // Capacities cannot be negative, so a sum of 0 means that each of the texts was given
        // back.
        return RoomOf(Engine.SaveText) + RoomOf(Engine.SceneMoviesText) + RoomOf(Engine.SlotText);
    };
    Engine.NewVersionSaved = -1;
    WholeRun(save);
    ASSERT_FALSE(LastSaveFailed());
    EXPECT_EQ(saveLeftovers(), 0u) << "after a save";
    // A save that fails after the items were written.
    AddCodeStore("BROKEN_LOCK")->Save = []() -> std::string { throw std::runtime_error("no state"); };
    Engine.NewVersionSaved = -1;
    WholeRun(save);
    ASSERT_TRUE(LastSaveFailed());
    EXPECT_EQ(saveLeftovers(), 0u) << "after a failed save";
    // Takes the throwing store away again before the load.
    UndoSpoils(*this);

    WholeRun([](const std::string& folder) { LoadGame(folder); });
    ASSERT_EQ(LoadProblem(), "");
    size_t room = RoomOf(Engine.SlotText) + RoomOf(Engine.SaveLinesText) + RoomOf(Engine.SaveLines) +
                  RoomOf(Engine.SlotEntries) + RoomOf(Engine.SlotEntryNames);
    // The lists of names and the lists of numbers need a loop each, because a braced list of
    // pointers must hold a single type.
    for (const auto* names :
         {&Engine.SavedSceneNames, &Engine.SavedItemIds, &Engine.SavedFriendIds, &Engine.SavedTaskIds,
          &Engine.SavedMovieCharacterNames, &Engine.SavedBlockIds, &Engine.SavedMinigameNames,
          &Engine.SavedSceneGroupNames, &Engine.SavedSortRuleIds})
        room += RoomOf(*names);
    for (const auto* numbers :
         {&Engine.SceneIndexMap, &Engine.ItemIndexMap, &Engine.FriendIndexMap, &Engine.TaskIndexMap,
          &Engine.MovieCharacterIndexMap, &Engine.BlockIndexMap, &Engine.MinigameIndexMap,
          &Engine.SceneGroupIndexMap, &Engine.SortRuleIndexMap, &Engine.SavedFriendItemIds,
          &Engine.SavedTaskItemIds, &Engine.SavedTaskFriendIds, &Engine.SavedSortRuleScenes})
        room += RoomOf(*numbers);
    // SavedFieldNames is a member pointer, so this visits the field names read from the slot for
    // every section.
    for (const SaveSectionInfo& s : SaveSections()) room += RoomOf(Engine.*s.SavedFieldNames);
    EXPECT_EQ(room, 0u) << "after a load";
}

// The build's platform changed in the middle of a game: its files go where
// that build keeps them (a test build on a desktop keeps them on the desktop).
void BecomeBuild(bool testBuild, bool windows) {
    // Both switches are set before InitStorage(), which picks the folders by them.
    Switches().TestVersion = testBuild;
    Main::State().IsWindows = windows;
    InitStorage();
}

TEST_F(SaveInGame, OnlyATestBuildOnWindowsSavesAt350FramesASecond) {
    struct Row {
        const char* what;
        bool testBuild, windows, raised;
    } rows[] = {
        {"a test build elsewhere", true, false, false},
        {"a release on Windows", false, true, false},
        {"a test build on Windows", true, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BecomeBuild(r.testBuild, r.windows);
        ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap ARROW_CABINET\nidle 20\n", "play"), 0) << Why();
        // Taken before the save starts, to compare with the rate after it.
        const double playing = stage.frameRate();
        const double savedTime = Engine.LastSaveTime;
        // Every test of the slice finds it used up: the save takes many frames.
        Engine.TimeSliceMs = -1;
        ASSERT_EQ(PlayText("tap mcSetupGame\nwait 3\ntap mcExit.mcSave\n", "save"), 0) << Why();
        // Goes on one frame at a time, ten at most, until the save has begun, so the frame rate is
        // read while it is still running.
        for (int k = 0; k < 10 && !Engine.SavingGame; ++k)
            ASSERT_EQ(PlayText("wait 1\n", "frame"), 0) << Why();
        ASSERT_TRUE(Engine.SavingGame);
        EXPECT_EQ(stage.frameRate(), r.raised ? 350 : Engine.DefaultFrameRate);
        // With a normal slice again, the rest of the save fits into the 20 frames below.
        Engine.TimeSliceMs = 100;
        ASSERT_EQ(PlayText("wait 20\nexpect IN_SCENE@CUARTO_DOOR\n", "the save ends"), 0) << Why();
        EXPECT_FALSE(Engine.SavingGame);
        EXPECT_FALSE(LastSaveFailed());
        EXPECT_NE(Engine.LastSaveTime, savedTime) << "saved";
        EXPECT_EQ(stage.frameRate(), playing) << "play goes on at its own rate";
    }
}

// Plays the same scene on both platforms. Elsewhere the save goes through; on Windows the game
// must halt, leave the last save time alone and name the clip in the trace log. The expectations
// compare with the windows flag, so one set of lines covers both outcomes.
TEST_F(SaveInGame, InATestBuildOnWindowsAPausedClipWithANamesakeOnItsPathHaltsAndKeepsTheSave) {
    // Two clips of one name in the scene, the first with a clip that plays.
    rt::SymbolDef spin;
    spin.name = "TestSpinningWheel";
    spin.frames = 4;
    library.define(spin);
    rt::Clip* sceneClip = Engine.curScene->Movie;
    rt::ClipPtr first = sceneClip->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTwin"));
    // A second child with the same name makes the path through mcTwin ambiguous, while the wheel
    // hangs under the first one.
    sceneClip->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTwin"));
    rt::ClipPtr wheel = library.instantiate(spin.name);
    wheel->setName("mcWheel");
    first->addChild(wheel);
    wheel->play();
    // Windows has to come last: the halt sets GameOver, after which no more play is possible in
    // this game.
    for (bool windows : {false, true}) {
        SCOPED_TRACE(windows ? "on Windows" : "elsewhere");
        BecomeBuild(true, windows);
        ASSERT_EQ(PlayText("wait 5\n", "play"), 0) << Why();
        const double savedTime = Engine.LastSaveTime;
        // The result is kept rather than asserted, because on Windows a failing script is the
        // expected outcome.
        const int failed = PlayText("tap mcSetupGame\nwait 3\ntap mcExit.mcSave\nwait 20\n", "save");
        EXPECT_EQ(Engine.GameOver, windows) << Why();
        EXPECT_EQ(failed != 0, windows) << "a halt fails the script";
        EXPECT_EQ(LastSaveFailed(), windows);
        EXPECT_EQ(Engine.LastSaveTime == savedTime, windows) << "nothing is saved";
        bool named = false;
        for (const std::string& line : TraceLogLines())
            named = named ||
                    (line.find("mcTwin") != std::string::npos && line.find("mcWheel") != std::string::npos);
        EXPECT_EQ(named, windows) << "the trace log names the clip and its namesakes";
    }
}
