#include <filesystem>
#include <map>
#include <sstream>

#include "VampireWallPlay.h"
#include "support/SeedDraws.h"

namespace {

// The sealed door, the hot spots into the close-ups, the start values of
// the chest's and the left door's reels, the left arrow's hint step.
TEST_F(VampireWallPlay, HotSpotsArrowsAndTheSealedDoor) {
    ASSERT_EQ(PlayAtTheWall("vampire_wall.txt"), 0) << Why();
}

// The bowl, the cheese, then the board: the run, the caught rat taken into
// the bar, the wall's trap following the close-up.
TEST_F(VampireWallPlay, RatTrapBowlFirstThenTheRunAndTheCaughtRat) {
    ASSERT_EQ(PlayAtTheWall("rat_trap.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("rat_running"));
    EXPECT_TRUE(ShotWritten("rat_caught"));
    for (const char* used : {"BOWL_ITEM", "CHEESE_CHUNK", "WOOD_PLANK_ITEM"})
        EXPECT_FALSE(FindItemByName(used)->InInventory) << used << " stays in the trap";
    EXPECT_TRUE(FindItemByName("RAT")->InInventory);
    EXPECT_EQ(InfoText("RAT"), "Un ratón");
}

// The board before the cheese starts the run as well, at the third placing.
TEST_F(VampireWallPlay, RatTrapBoardBeforeTheCheese) {
    ASSERT_EQ(PlayAtTheWall("rat_trap_board_first.txt"), 0) << Why();
    EXPECT_FALSE(FindItemByName("CHEESE_CHUNK")->InInventory);
}

// The candle lit in the dark hole; the plug hooked out with the umbrella.
TEST_F(VampireWallPlay, RatHoleLitAndThePlugHookedOut) {
    ASSERT_EQ(PlayAtTheWall("rat_hole.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("rat_hole_lit"));
    EXPECT_FALSE(FindItemByName("CANDLE_INVENTORY")->InInventory) << "the candle stays in the hole";
    EXPECT_EQ(InfoText("PLUG"), "Un cable con enchufe");
}

TEST_F(VampireWallPlay, FourOfferingsEachWithItsReaction) {
    ASSERT_EQ(PlayAtTheWall("vampire_offerings.txt"), 0) << Why();
    for (const char* shot : {"vampire_garlic", "vampire_wine", "vampire_cross", "vampire_mirror"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

// Both screws, the cut-scene, its advertisement break and the way back.
TEST_F(VampireWallPlay, ScrewsCutSceneAndItsAdvertBreak) {
    ASSERT_EQ(PlayAtTheWall("vampire_screws.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("vampire_cutscene"));
    EXPECT_TRUE(ShotWritten("vampire_latch_gone"));
    EXPECT_FALSE(Engine.MouseBlocked || Engine.Blocks.MenuSceneBlocked);
}

TEST_F(VampireWallPlay, SafeReelsPictureOpenAndShut) {
    ASSERT_EQ(PlayAtTheWall("vampire_safe.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("wall_picture_open"));
}

TEST_F(VampireWallPlay, LeverOpensTheWayToTheFinalDoor) {
    ASSERT_EQ(PlayAtTheWall("vampire_lever.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("door_ajar"));
}

TEST_F(VampireWallPlay, InTheDarkTheLeversWritingReadsApartFromTheLightOffNote) {
    ASSERT_EQ(PlayAtTheWall("vampire_lever_dark.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("door_ajar_dark"));
}

// The script that enters `code` on the four reels from 0 and opens the safe.
std::string EnterCode(const std::string& code) {
    std::ostringstream s;
    const char* reels[] = {"ONE", "TWO", "THREE", "FOUR"};
    for (int k = 0; k < 4; ++k) {
        for (int turn = 0; turn < code[k] - '0'; ++turn)
            s << "expect DONTHAVE@VAMPIRE_SAFE_UNLOCKED\ntap VAMPIRE_SAFE_SYMBOLS_" << reels[k]
              << "\nidle 20\n";
        s << "frame VAMPIRE_SAFE_SYMBOLS_" << reels[k] << ".mcGraph Symbol" << code[k] << "\n"
          << "frame VAMP_SAFE_SYMBOLS_" << reels[k] << ".mcGraph Symbol" << code[k] << "\n";
    }
    s << "expect HAVE@VAMPIRE_SAFE_UNLOCKED\n";
    for (const char* reel : reels) s << "untappable VAMPIRE_SAFE_SYMBOLS_" << reel << "\n";
    s << "screenshot safe_unlocked\n"
         "tap SAFE_HANDLE\nwait 5\nframe SAFE_HANDLE.mcGraph Open\n"
         "until IN_SCENE@CUARTO_ZOOM_VAMPIRE_SAFE_OPEN 60\n"
         "expect HAVE@HINT_VAMPIRE_SAFE_OPEN\nframe VAMPIRE_SAFE.mcGraph VampireSafeOpen\n";
    return s.str();
}

std::string Fixture(const std::string& name) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/" + name);
}

// Each seed draws one of the safe's four codes; a run with the seed opens
// the safe with that code and no other. The first seeds that draw each
// index are found by reading the draws, as a runner would.
TEST(VampireSafeRun, OpensForEverySolutionIndexWithItsSeed) {
    const std::map<std::string, SeedDraw> seeds =
        SeedsDrawingEveryIndex("SOLUTION_INDEX_VAMPIRE_SAFE", "CODE_VAMPIRE_SAFE", 4);
    ASSERT_EQ(seeds.size(), 4u);
    const std::string open =
        Fixture("new_game.txt") + Fixture("vampire_arrive.txt") +
        "flag LATCH_OPENED\ntap AUX_VAMPIRE\nidle 20\ntap AUX_MANGO_SERPIENTE\nidle 20\n";
    for (const auto& [index, drawn] : seeds) {
        SCOPED_TRACE("solution " + index + ", seed " + std::to_string(drawn.seed) + ", code " + drawn.code);
        const std::string seed = "--seed " + std::to_string(drawn.seed);
        // A wrong code: the first reel one short of its digit.
        std::string wrong = drawn.code;
        wrong[0] = wrong[0] == '0' ? '9' : char(wrong[0] - 1);
        const std::string shots = ::testing::TempDir() + "/vampire_safe_" + index;
        std::filesystem::create_directories(shots + "/wrong");
        ProgramRun bad =
            RunProgram(open + EnterCode(wrong), seed + " --screenshot-dir '" + shots + "/wrong'");
        EXPECT_EQ(bad.exitCode, 1);
        EXPECT_NE(bad.err.find("expected HAVE@VAMPIRE_SAFE_UNLOCKED"), std::string::npos)
            << bad.out << bad.err;
        ProgramRun good =
            RunProgram(open + EnterCode(drawn.code), seed + " --screenshot-dir '" + shots + "'");
        EXPECT_EQ(good.exitCode, 0) << good.out << good.err;
    }
}

}  // namespace
