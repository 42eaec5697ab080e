// Plays of the touch-pattern lock on the cabinet's right door, with the
// wallpaper scratches on the door wall that show its pattern.

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "VampireWallPlay.h"
#include "engine/DynamicVariables.h"
#include "scenes/ScriptSteps.h"
#include "support/SeedDraws.h"

namespace {

std::string FixtureText(const std::string& path) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/" + path);
}

struct TouchLockPlay : VampireWallPlay {
    // Screenshots of one run in a folder of their own, kept when the game
    // starts again.
    std::string ShotsIn(const std::string& name) {
        const std::string shots = ::testing::TempDir() + "/touch_lock_" + name;
        std::filesystem::remove_all(shots);
        std::filesystem::create_directories(shots);
        player->setScreenshotDir(shots);
        return shots;
    }
    // Starts the game again, with the draws of `seed`.
    void Restart(uint64_t withSeed) {
        TearDown();
        seed = withSeed;
        SetUp();
    }
};

// The taps on the dots of `code`, one dot at a time.
std::string Draw(const std::string& code) {
    std::ostringstream s;
    for (char dot : code) s << "tap BLACK_DOT" << dot << "\nidle 20\n";
    return s.str();
}
// Every line of the pattern `code` shows; every dot of it is lit.
std::string LinesShown(const std::string& code) {
    std::ostringstream s;
    for (size_t k = 0; k + 1 < code.size(); ++k) {
        const char a = std::min(code[k], code[k + 1]), b = std::max(code[k], code[k + 1]);
        s << "seen mcCuartoTouch.mcLine_" << a << "_" << b << "\n";
    }
    for (char dot : code) s << "frame BLACK_DOT" << dot << ".mcGraph Clicked\n";
    return s.str();
}
// Two dots are joined by a line of their own unless a third lies between.
bool HasLine(int a, int b) {
    const int ra = (a - 1) / 3, ca = (a - 1) % 3, rb = (b - 1) / 3, cb = (b - 1) % 3;
    return !((ra + rb) % 2 == 0 && (ca + cb) % 2 == 0);
}
// A cleared screen: no line, no lit dot, no pattern.
std::string Cleared() {
    std::ostringstream s;
    for (int n = 1; n <= 9; ++n) s << "frame BLACK_DOT" << n << ".mcGraph Normal\n";
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            if (HasLine(a, b)) s << "unseen mcCuartoTouch.mcLine_" << a << "_" << b << "\n";
    return s.str();
}
const char* kToTheLock =
    "tap AUX_ZOOM_RIGHT_DOOR\nidle 20\ntap TOUCHSCREEN\nidle 20\nexpect IN_SCENE@CUARTO_TOUCH\n"
    "fits mcCuartoTouch\n";

// Each seed draws one of the four patterns; the game with that seed shows
// its pattern on the wallpaper's second and third scratches, refuses it
// drawn backwards, clears it by the reset dot, and opens the right door with
// it drawn forwards. The seeds are found by reading the draws, as a runner
// would.
TEST_F(TouchLockPlay, EveryDrawnPatternShowsOnTheWallpaperAndOpensTheDoor) {
    const std::map<std::string, SeedDraw> seeds =
        SeedsDrawingEveryIndex("SOLUTION_INDEX_TOUCHDOOR", "CODE_TOUCHDOOR", 7);
    ASSERT_EQ(seeds.size(), 4u);
    const std::string arrive = FixtureText("scenes10/vampire_arrive.txt");
    for (const auto& [index, drawn] : seeds) {
        const std::string& code = drawn.code;
        SCOPED_TRACE("solution " + index + ", seed " + std::to_string(drawn.seed) + ", code " + code);
        Restart(drawn.seed);
        const std::string shots = ShotsIn("solution_" + index);
        const std::string backwards(code.rbegin(), code.rend());
        const std::string script =
            FixtureText("scenes10/new_game.txt") + "expect DYNVAR@SOLUTION_INDEX_TOUCHDOOR=" + index + "\n" +
            FixtureText("touchlock/wallpaper.txt") + "frame WALLPAPER.mcGraph.mc6684024 " + index +
            "\nframe WALLPAPER.mcGraph.mc3786014 " + index + "\n" + arrive + kToTheLock + Draw(backwards) +
            "expect DYNVAR@DOT_CODE=" + backwards + "\n" + LinesShown(backwards) +
            "expect IN_SCENE@CUARTO_TOUCH\nexpect DONTHAVE@TOUCH_SOLVED\nscreenshot backwards\n"
            "tap DOT_RESET\nidle 20\n" +
            Cleared() + Draw(code.substr(0, 6)) + LinesShown(code.substr(0, 6)) +
            "screenshot six_dots\nexpect IN_SCENE@CUARTO_TOUCH\n" + Draw(code.substr(6)) +
            FixtureText("touchlock/door_opens.txt");
        ASSERT_EQ(PlayText(script, "solution_" + index), 0) << Why();
        for (const char* shot :
             {"wallpaper_pattern", "wallpaper_order", "backwards", "six_dots", "right_door_open_on_the_wall"})
            EXPECT_TRUE(std::filesystem::exists(shots + "/" + shot + ".png")) << shot;
    }
}

// The right pattern before the scratch is seen does nothing; a wrong pattern
// through the middle dot does nothing; the arrow clears the screen; the right
// pattern drawn again after the scratch opens the lock at its last dot.
TEST_F(TouchLockPlay, ScratchUnseenWrongPatternAndTheArrowClearing) {
    ASSERT_EQ(PlayText(FixtureText("scenes10/new_game.txt") + FixtureText("scenes10/vampire_arrive.txt") +
                           kToTheLock,
                       "enter"),
              0)
        << Why();
    const std::string code = GetDynamicVar("CODE_TOUCHDOOR").value_or("");
    ASSERT_EQ(code.size(), 7u);
    // 3 to 9 passes over 6: both halves are drawn and 6 is written.
    const std::string script =
        "expect DONTHAVE@SCRATCH_TWO_SHOWN\n" + Draw(code) + "expect DYNVAR@DOT_CODE=" + code +
        "\nexpect IN_SCENE@CUARTO_TOUCH\nexpect DONTHAVE@TOUCH_SOLVED\n"
        "tap DOT_RESET\nidle 20\n" +
        Cleared() + Draw("1593") + "expect DYNVAR@DOT_CODE=15963\n" + LinesShown("15963") +
        "unseen mcCuartoTouch.mcLine_5_6\nframe BLACK_DOT2.mcGraph Normal\n" + Draw("3") +
        "expect DYNVAR@DOT_CODE=15963\n" + Draw("6") + "expect DYNVAR@DOT_CODE=15963\n" +
        "screenshot wrong_pattern\nexpect DONTHAVE@TOUCH_SOLVED\n"
        "tap ARROW_TOUCH\nidle 20\nexpect IN_SCENE@CUARTO_ZOOM_RIGHT_DOOR\ntap TOUCHSCREEN\nidle 20\n" +
        Cleared() + "flag SCRATCH_TWO_SHOWN\n" + Draw(code) + FixtureText("touchlock/door_opens.txt");
    ASSERT_EQ(PlayText(script, "scratch_wrong_arrow"), 0) << Why();
    EXPECT_TRUE(ShotWritten("wrong_pattern"));
    EXPECT_EQ(GetDynamicVar("DOT_CODE").value_or(""), code) << "a right pattern is not cleared";
}

// The fallen book taken from the bookshelf opens the hint book from the bar
// and leaves the wall's shelf without it; the stone taken from the plant pot
// breaks the table's bottle. In the dark both close-ups are dark.
TEST_F(TouchLockPlay, BookAndStoneTakenOnceAndUsed) {
    ASSERT_EQ(PlayScene("vampire_arrive.txt"), 0) << Why();
    ASSERT_EQ(PlayText(FixtureText("touchlock/book_and_stone.txt"), "book_and_stone.txt"), 0) << Why();
    for (const char* shot : {"bookshelf", "bookshelf_book_taken", "plant_pot", "plant_pot_stone_taken",
                             "bookshelf_dark", "plant_pot_dark"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
    EXPECT_TRUE(FindItemByName("LIBRO_INV")->InInventory);
    EXPECT_FALSE(FindItemByName("ROCK")->InInventory) << "the bottle takes the stone";
    EXPECT_EQ(InfoText("ROCK"), "Una piedra");
}

}  // namespace
