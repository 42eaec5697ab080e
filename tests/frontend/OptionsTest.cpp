/*
 * Runs command lines through ParseOptions and window sizes through LetterboxRect, and compares the
 * results with tables of expected values. The option table covers accepted lines and the exact
 * message of refused ones. The letterbox part first checks whole rectangles, then takes points of
 * one window back to stage coordinates with WindowToStage.
 */
#include "frontend/Options.h"

#include <gtest/gtest.h>

#include "frontend/Letterbox.h"

namespace frontend {
namespace {

TEST(OptionsTest, CommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" when accepted
        bool headless;
        const char* script;
        const char* dataDir;
        const char* screenshotDir;
    };
    const Case cases[] = {
        {{}, "", false, "", "", ""},
        {{"--data-dir", "/tmp/d"}, "", false, "", "/tmp/d", ""},
        {{"--headless", "--script", "s.txt", "--data-dir", "d", "--screenshot-dir", "shots"},
         "",
         true,
         "s.txt",
         "d",
         "shots"},
        {{"--script", "s.txt", "--headless"}, "", true, "s.txt", "", ""},
        {{"--headless"}, "--headless needs --script FILE", true, "", "", ""},
        {{"--script", "s.txt"}, "--script needs --headless", false, "s.txt", "", ""},
        {{"--screenshot-dir", "x"}, "--screenshot-dir needs --headless", false, "", "", "x"},
        {{"--pointer-log", "p.log"}, "--pointer-log needs --headless", false, "", "", ""},
        {{"--headless", "--script", "s.txt", "--pointer-log"},
         "--pointer-log needs a value",
         true,
         "",
         "",
         ""},
        {{"--headless", "--script"}, "--script needs a value", true, "", "", ""},
        {{"--data-dir", ""}, "--data-dir needs a value", false, "", "", ""},
        {{"--fullscreen"}, "unknown option '--fullscreen'", false, "", "", ""},
        {{"--upload-grids"}, "--upload-grids needs --tester", false, "", "", ""},
    };
    for (const Case& c : cases) {
        Options o = ParseOptions(c.args);
        std::string line;
        for (auto& a : c.args) line += a + " ";
        EXPECT_EQ(o.error, c.error) << line;
        // Refused lines are judged by their message alone. The other columns of those rows, such
        // as the "x" kept for --screenshot-dir without --headless, are not compared and promise
        // nothing about the options left after an error.
        if (*c.error) continue;
        EXPECT_EQ(o.headless, c.headless) << line;
        EXPECT_EQ(o.script, c.script) << line;
        EXPECT_EQ(o.dataDir, c.dataDir) << line;
        EXPECT_EQ(o.screenshotDir, c.screenshotDir) << line;
    }
    EXPECT_TRUE(ParseOptions({"--help"}).help);
    EXPECT_EQ(ParseOptions({"--headless", "--script", "s", "--pointer-log", "p.log"}).pointerLog, "p.log");
    // The dependent option comes first here, as --script does in one table row, so what an option
    // needs can only be judged once the whole line is read.
    const Options tester = ParseOptions({"--upload-grids", "--tester"});
    EXPECT_TRUE(tester.tester && tester.uploadGrids && tester.error.empty());
    EXPECT_FALSE(ParseOptions({}).tester);
}

TEST(OptionsTest, HelpNamesTheCommandsItIsGiven) {
    std::string help = HelpText("  tap X Y\n");
    for (const char* part : {"--headless", "--script FILE", "--data-dir DIR", "--screenshot-dir DIR",
                             "--pointer-log FILE", "Escape", "F11", "  tap X Y\n"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(LetterboxTest, StageKeepsItsAspectAndPointsMapBack) {
    struct Case {
        int winW, winH;
        ViewRect view;
    };
    const Case cases[] = {
        {800, 500, {0, 0, 800, 500}},    {1600, 1000, {0, 0, 1600, 1000}},
        {1000, 500, {100, 0, 800, 500}},  // bars left and right
        {800, 700, {0, 100, 800, 500}},   // bars above and below
        {400, 400, {0, 75, 400, 250}},   {0, 500, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The expected view takes the smaller of winW/800 and winH/500 as its scale and splits the
        // rest evenly: 1000x500 gives min(1.25, 1) = 1, a view 800 wide and 100 left on each side.
        // A window without width gives all zeros, not an empty view centred at y 250.
        ViewRect v = LetterboxRect(c.winW, c.winH, 800, 500);
        EXPECT_EQ(v.x, c.view.x) << c.winW << "x" << c.winH;
        EXPECT_EQ(v.y, c.view.y) << c.winW << "x" << c.winH;
        EXPECT_EQ(v.w, c.view.w) << c.winW << "x" << c.winH;
        EXPECT_EQ(v.h, c.view.h) << c.winW << "x" << c.winH;
    }
    ViewRect v = LetterboxRect(1000, 800, 800, 500);  // scale 1.25, bars of 87.5 above and below
    StagePoint centre = WindowToStage(v, 500, 400, 800, 500);
    // Half a window pixel is 0.4 stage units at this scale, so a tolerance of 1 holds whichever
    // way a bar of 87.5 is rounded.
    EXPECT_NEAR(centre.x, 400, 1);
    EXPECT_NEAR(centre.y, 250, 1);
    EXPECT_TRUE(centre.inside);
    // Unclamped, this point would be at (10 - 87.5) / 1.25 = -62.
    StagePoint bar = WindowToStage(v, 500, 10, 800, 500);
    EXPECT_FALSE(bar.inside);
    EXPECT_EQ(bar.y, 0) << "clamped to the stage edge";
    // The last window column still belongs to the stage: 999 / 1.25 = 799.2.
    StagePoint right = WindowToStage(v, 999, 400, 800, 500);
    EXPECT_TRUE(right.inside);
    EXPECT_LT(right.x, 800);
}

}  // namespace
}  // namespace frontend
