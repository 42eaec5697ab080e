// Saving and continuing across runs of the program: what a run saves, the
// next run continues as it was, and plays on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "save/SavedGamePlay.h"

namespace fs = std::filesystem;
using namespace saved_game_play;

namespace {

std::string NewGameThen(const std::string& fixture, const std::string& folder) {
    return Fixture("scenes10/new_game.txt", folder) + Fixture("save/" + fixture, folder);
}

// A saved game for the tests that spoil it, made once per test program (the
// test runner may run each test in a program of its own, side by side).
const std::string& SavedGameFolder() {
    static const std::string folder = [] {
        const std::string dir = NewFolder("saved_game_");
        const ProgramRun r = Play(dir, "play", NewGameThen("play_and_save.txt", dir));
        EXPECT_EQ(r.exitCode, 0) << r.out;
        return dir;
    }();
    return folder;
}

}  // namespace

TEST(SaveAndContinue, EachRunFindsTheGameAsTheRunBeforeSavedItAndPlaysOn) {
    const std::string dir = NewFolder("continue_");
    // First run: a new game, the cabinet, the television wall; saved while the
    // ghost video plays.
    const ProgramRun first = Play(dir, "first", NewGameThen("play_and_save.txt", dir));
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_NE(first.out.find("save: saved"), std::string::npos) << first.out;

    // Second run: the video plays on to the dial; at the cabinet the candle is
    // picked up in the bar and the game left with "Guardar y salir".
    const ProgramRun second = Play(dir, "second", Fixture("save/continue_video_to_cabinet.txt", dir));
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_NE(second.out.find("the game quit (exit code 0)"), std::string::npos) << second.out;

    // Third run: the candle is put down and the dial taken.
    const ProgramRun third = Play(dir, "third", Fixture("save/continue_at_cabinet.txt", dir));
    ASSERT_EQ(third.exitCode, 0) << third.out;

    struct Pair {
        const char* before;
        const char* after;
        std::vector<std::string> facts;  // lines the saved state holds
    };
    const Pair pairs[] = {
        {"before_video.txt",
         "after_video.txt",
         {"scene CUARTO_ZOOM_TV", "flag TV_STARTED", "flag MID_DRAWER_OPEN", "carried 3 CANDLE_INVENTORY x0",
          "flow AUX_PLAY_BUTTON/", "task A_CUARTO_ZOOM_TV state=4",
          "clip mcCuartoDoor.mcCabinet2.mcGraph.mcMidDrawer frame=1 shown=1",
          "clip mcCuartoCabinet.mcCandle frame=1 shown=0"}},
        {"before_exit.txt",
         "after_exit.txt",
         {"scene CUARTO_CABINET", "flag GHOST_SHOW_DIAL", "selected CANDLE_INVENTORY",
          "clip mcCuartoCabinet.mcDial frame=1 shown=1"}},
    };
    for (const Pair& p : pairs) {
        const std::string before = ReadAll(dir + "/" + p.before);
        const std::string after = ReadAll(dir + "/" + p.after);
        ASSERT_FALSE(before.empty()) << p.before;
        EXPECT_TRUE(SameText(before, after)) << p.before << " and " << p.after << " differ";
        for (const std::string& fact : p.facts)
            EXPECT_NE(before.find(fact), std::string::npos) << p.before << " lacks \"" << fact << "\"";
        EXPECT_NE(before.find("\nvar SOLUTION_INDEX_PADLOCK="), std::string::npos);
    }
}

TEST(SaveAndContinue, ASavedGameWithoutWhatMapsItIsRefusedAndKeptAside) {
    const std::string saved = SavedGameFolder() + "/data/Thimbral/Player1/slot1.txt";
    const std::string slot = ReadAll(saved);
    ASSERT_FALSE(slot.empty());
    struct Case {
        const char* what;
        std::string slotText;
        std::vector<const char*> filesRemoved;
    };
    const Case cases[] = {
        {"no field order", WithoutEntry(slot, "class_properties_order.txt"), {"class_properties_order.txt"}},
        {"no item names", WithoutEntry(slot, "items_id.txt"), {"items_id.txt"}},
        {"no engine record", WithoutEntry(slot, "Engine.txt"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = NewFolder(std::string("refused_") + std::to_string(&c - cases) + "_");
        fs::copy(SavedGameFolder() + "/data", dir + "/data", fs::copy_options::recursive);
        WriteAll(SlotFolder(dir) + "/slot1.txt", c.slotText);
        for (const char* f : c.filesRemoved) fs::remove(SlotFolder(dir) + "/" + f);
        const ProgramRun r = Play(dir, "continue",
                                  "wait 8\ntap mcPresentation.btnMainContinuar\nwait 30\nscreenshot refused\n"
                                  "tap mcPresentation.btnIncompatibleMainContinuar\nwait 5\n");
        EXPECT_EQ(r.exitCode, 0) << r.out;
        EXPECT_NE(
            r.out.find("notice: No se pudo cargar la partida guardada; se conserva como slot1_refused.txt"),
            std::string::npos)
            << r.out;
        // The notice's button leaves: the engine had stopped.
        EXPECT_NE(r.out.find("the game quit (exit code 0)"), std::string::npos) << r.out;
        EXPECT_EQ(ReadAll(SlotFolder(dir) + "/slot1_refused.txt"), c.slotText);
        EXPECT_EQ(ReadAll(SlotFolder(dir) + "/slot1.txt"), "");
    }
}

TEST(SaveAndContinue, TheSlotReadsItsOwnNameListsAndFieldOrderNotTheFilesBesideIt) {
    // As after a save cut short between the files beside the slot and the
    // slot itself: those files hold what the slot does not.
    const std::string dir = NewFolder("companions_");
    fs::copy(SavedGameFolder() + "/data", dir + "/data", fs::copy_options::recursive);
    const std::string slot = SlotFolder(dir);
    std::string items = ReadAll(slot + "/items_id.txt");
    ASSERT_FALSE(items.empty());
    WriteAll(slot + "/items_id.txt", "NOT_AN_ITEM|" + items);
    WriteAll(slot + "/class_properties_order.txt", "");
    WriteAll(slot + "/scenes_id.txt", "CUARTO_INTRO");
    const ProgramRun r = Play(dir, "continue", "continue\nsnapshot " + dir + "/after.txt\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_TRUE(SameText(ReadAll(dir + "/after.txt"), ReadAll(SavedGameFolder() + "/before_video.txt")));
}

// A walk saved halfway goes on after Continue: the hero takes up his saved
// route and stands at the tapped point, not where the save caught him.
TEST(SaveAndContinue, AWalkSavedHalfwayEndsAtItsTargetAfterContinue) {
    const std::string dir = NewFolder("walk_");
    const std::string walker = "clip mcCuartoTestWalk.mcWalker ";
    const ProgramRun first = Play(dir, "first",
                                  Fixture("walking/enter.txt", dir) +
                                      "tap 600 215\nwait 10\nsave\n"
                                      "snapshot " +
                                      dir + "/saved.txt\nquit\n",
                                  "--fixture walking");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const std::string saved = ReadAll(dir + "/saved.txt");
    ASSERT_NE(saved.find(walker), std::string::npos) << saved;
    EXPECT_EQ(saved.find(walker + "frame=3 shown=1 alpha=1 x=600 y=215"), std::string::npos)
        << "the save catches the hero on his way";
    const ProgramRun second = Play(
        dir, "second", "wait 8\ncontinue\nidle 300\nsnapshot " + dir + "/after.txt\n", "--fixture walking");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    const std::string after = ReadAll(dir + "/after.txt");
    EXPECT_NE(after.find(walker + "frame=3 shown=1 alpha=1 x=600 y=215"), std::string::npos)
        << after.substr(after.find(walker), 120);
}

// Dialog options are not saved: the question that may be asked once is
// shown used until the game is left, and can be asked again after Continue.
TEST(SaveAndContinue, AnOptionChosenOnceCanBeChosenAgainAfterContinue) {
    const std::string dir = NewFolder("options_");
    const std::string talk =
        "tap KEEPER\nwait 2\ntap mcMenuScene.mcTouchMouth\nwait 120\nseen mcDialogWindow.mcOption3\n";
    const std::string askFirst =
        "tap mcDialogWindow.mcOption1Button\nwait 2\nunseen mcDialogWindow\nseen mcPopUp\n";
    const ProgramRun first =
        Play(dir, "first",
             Fixture("dialogs/enter.txt", dir) + Fixture("dialogs/options.txt", dir) + talk +
                 "tap mcDialogWindow.mcOption1Button\nwait 2\nseen mcDialogWindow\n" +
                 "tap mcDialogWindow.mcOption3Button\nidle 40\nsave\nquit\n",
             "--fixture dialogs");
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const ProgramRun second =
        Play(dir, "second", "wait 8\ncontinue\nidle 100\nexpect HAVE@ASKED_NAME\n" + talk + askFirst,
             "--fixture dialogs");
    EXPECT_EQ(second.exitCode, 0) << second.out;
}

// A player who muted the game on the title continues it muted: the volume
// the settings hold stands, whatever the pause of the save kept.
TEST(SaveAndContinue, AMutedGameContinuesMuted) {
    const std::string dir = NewFolder("muted_");
    fs::copy(SavedGameFolder() + "/data", dir + "/data", fs::copy_options::recursive);
    const std::string settings = dir + "/data/Thimbral/settings.txt";
    WriteAll(settings, "Spanish;0;true;true;true;1");
    const ProgramRun r = Play(dir, "continue", "continue\nwait 30\nexpect IN_SCENE@CUARTO_ZOOM_TV\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(ReadAll(settings), "Spanish;0;true;true;true;1");
}

// A game saved with the bar in its one-row position comes back with the bar
// there, its boxes with it.
TEST(SaveAndContinue, TheBarSavedInItsOneRowPositionComesBackThere) {
    const std::string dir = NewFolder("one_row_");
    fs::copy(SavedGameFolder() + "/data", dir + "/data", fs::copy_options::recursive);
    const std::string slot = ReadAll(SlotFolder(dir) + "/slot1.txt");
    const std::string bar = EntryText(slot, "Inventario.txt");
    WriteAll(
        SlotFolder(dir) + "/slot1.txt",
        WithEntry(slot, "Inventario.txt", WithLine(bar, FieldLine(slot, "INVENTARIO", "SlotsDown"), "B_%t")));
    const ProgramRun r = Play(dir, "continue", "continue\nsnapshot " + dir + "/after.txt\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const std::string after = ReadAll(dir + "/after.txt");
    EXPECT_NE(after.find("bar shown=1 y=75 oneRow=1"), std::string::npos)
        << after.substr(after.find("bar "), 60);
    EXPECT_NE(after.find("box 1 item=CANDLE_INVENTORY index=3 shown=1 y=425"), std::string::npos);
    EXPECT_NE(after.find("box 28 item=- index=-1 shown=1 y=500"), std::string::npos);
}

// The slot carries its own copy of the release record: without the game
// folder's, the release the game was begun in is still known, and the next
// save writes it again.
TEST(SaveAndContinue, TheReleaseTheGameWasBegunInComesWithTheSlot) {
    const std::string dir = NewFolder("release_");
    fs::copy(SavedGameFolder() + "/data", dir + "/data", fs::copy_options::recursive);
    const std::string slot = ReadAll(SlotFolder(dir) + "/slot1.txt");
    ASSERT_EQ(EntryText(slot, "game_version.txt"), "NEW_VERSION|1.1.45|1.1.45");
    WriteAll(SlotFolder(dir) + "/slot1.txt",
             WithEntry(slot, "game_version.txt", "NEW_VERSION|1.1.45|1.1.20"));
    fs::remove(dir + "/data/Thimbral/game_version.txt");
    const ProgramRun r = Play(dir, "continue", "continue\nwait 10\nsave\n");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(ReadAll(dir + "/data/Thimbral/game_version.txt"), "NEW_VERSION|1.1.45|1.1.20");
}
