/*
 * Plays short scripts on a small hand-built stage and checks what reaches the stage's listeners,
 * the message and error streams, the pointer log and the picture files. The fixture hands the
 * player a frame step that ticks the stage once, so the tests measure a script's progress by the
 * stage's tick count. Tick count, streams and log carry over from one run to the next within a
 * test, which is why later runs clear the streams and count from an earlier frame. The last test
 * calls VisibleStageBounds without a player.
 */
#include "frontend/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "runtime/Library.h"
#include "support/FileSizeLimit.h"

namespace frontend {
namespace {

// The position belongs to the drawing, not to the clip: a clip holding Box(300, 0, 50, 50) stays
// at 0,0 while its centre for a tap is (325, 25).
rt::ShapeDef Box(double x, double y, double w, double h) {
    rt::ShapeDef s;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.fill = rt::Color{200, 40, 40, 1};
    return s;
}

// A small stage of buttons in the situations a tap can meet.
struct ScriptPlayerTest : ::testing::Test {
    rt::Library lib;
    rt::Stage stage;
    std::ostringstream out, err;
    // Declared after the stage and the streams it is given, since members are built in declaration
    // order and destroyed in reverse.
    ScriptPlayer player{stage,
                        [this] {
                            // Pending work is delivered before the tick, and there is one tick a
                            // call, so "wait 3" raises tickCount by 3.
                            stage.deliverPending();
                            stage.tick();
                        },
                        out, err};
    std::vector<std::string> events;  // "<clip> down|up x,y"

    // Gives the clip a symbol of its own and appends it to the parent. The order of calls matters:
    // of two siblings that overlap, the one added later lies in front.
    rt::ClipPtr add(const rt::ClipPtr& parent, const std::string& name,
                    std::vector<rt::ShapeDef> shapes = {}) {
        auto def = std::make_shared<rt::SymbolDef>();
        def->shapes = std::move(shapes);
        rt::ClipPtr c = lib.instantiate(def);
        c->setName(name);
        parent->addChild(c);
        return c;
    }
    // Logs stage coordinates, not the clip's own, and the int casts cut fractions off.
    void record(const rt::ClipPtr& c) {
        for (auto type : {rt::PointerEventType::Down, rt::PointerEventType::Up}) {
            std::string what = c->name() + (type == rt::PointerEventType::Down ? " down " : " up ");
            c->addPointerListener(type, [this, what](rt::PointerEvent& e) {
                events.push_back(what + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
            });
        }
    }

    // Lays out one clip for each outcome in TapPathOutcomes. Of the root's clips only mcUnder and
    // mcCover overlap; a new one must keep clear of the others' centres, or their taps report it
    // as a cover.
    void SetUp() override {
        rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root1");
        stage.setRoot(root);
        rt::ClipPtr panel = add(root, "mcPanel");
        panel->setX(100), panel->setY(100);
        record(add(panel, "btnOk", {Box(0, 0, 100, 50)}));  // centre (150, 125)
        add(root, "mcHidden", {Box(300, 0, 50, 50)})->setVisible(false);
        rt::ClipPtr box = add(root, "mcBox");
        // The child stays visible itself, so the refusal has to come from its parent and name it.
        box->setVisible(false);
        add(box, "btnInside", {Box(400, 0, 50, 50)});
        add(root, "mcUnder", {Box(500, 0, 50, 50)});
        add(root, "mcCover", {Box(490, 0, 100, 100)});
        add(root, "mcDeaf", {Box(0, 300, 50, 50)})->setMouseEnabled(false);
        rt::ClipPtr group = add(root, "mcGroup", {Box(100, 300, 50, 50)});
        // The group takes the hits of its part. Its centre (125, 325) lies on btnPart's drawing
        // too, so a tap on the group must pass although a child is under the pointer.
        group->setMouseChildren(false);
        add(group, "btnPart", {Box(110, 310, 20, 20)});
        rt::ShapeDef ring = Box(0, 0, 0, 0);  // a square frame: its centre is the hole
        ring.kind = rt::ShapeDef::Kind::Polygon;
        // The outer square runs one way round and the inner one the other, in a single outline.
        // The centre (230, 330) is therefore outside by the even-odd rule and by winding alike.
        ring.points = {200, 300, 260, 300, 260, 360, 200, 360, 200, 300,
                       210, 310, 210, 350, 250, 350, 250, 310, 210, 310};
        add(root, "mcRing", {ring});
        add(root, "mcEmpty");
        add(root, "mcAway", {Box(900, 0, 50, 50)});
    }
};

TEST_F(ScriptPlayerTest, TapPathOutcomes) {
    struct Case {
        const char* path;
        const char* failure;  // "" when the tap goes through
    };
    const Case cases[] = {
        {"mcPanel.btnOk", ""},
        {"mcNope", "no clip 'mcNope' in the root"},
        {"mcPanel.btnNope", "no clip 'btnNope' in 'mcPanel'"},
        {"mcHidden", "it is hidden"},
        {"mcBox.btnInside", "it is hidden: 'mcBox' is not visible"},
        {"mcUnder", "it is covered by 'mcCover' at (525, 25)"},
        {"mcDeaf", "it is not taking the pointer"},
        {"mcGroup.btnPart", "it is not taking the pointer: 'mcGroup' takes its children's hits"},
        {"mcGroup", ""},
        {"mcRing", "its shape does not cover its centre (230, 330)"},
        {"mcEmpty", "it draws nothing"},
        {"mcAway", "it is off the stage: its centre is (925, 25)"},
    };
    for (const Case& c : cases) {
        // No value means the tap went through; it becomes "" here so that both outcomes compare
        // with the table's text.
        auto failure = player.tapPath(c.path);
        EXPECT_EQ(failure.value_or(""), c.failure) << c.path;
    }
}

TEST_F(ScriptPlayerTest, TapGoesThroughThePointerAtTheCentre) {
    stage.addPointerListener(rt::PointerEventType::Up, [this](rt::PointerEvent& e) {
        events.push_back(std::string("stage up on ") + (e.target ? e.target->name() : "nothing"));
    });
    // The second tap hits the button off its centre and keeps its own coordinates. The third meets
    // no clip, yet the stage still hears it, with a null target.
    EXPECT_EQ(player.run("tap mcPanel.btnOk\ntap 120 110\ntap 700 400\n", "t.txt"), 0) << err.str();
    EXPECT_EQ(events, (std::vector<std::string>{"btnOk down 150,125", "btnOk up 150,125", "stage up on btnOk",
                                                "btnOk down 120,110", "btnOk up 120,110", "stage up on btnOk",
                                                "stage up on nothing"}));
    EXPECT_EQ(stage.pointer(), (rt::Point{700, 400}));
    EXPECT_NE(out.str().find("tap 'mcPanel.btnOk' at (150, 125)"), std::string::npos) << out.str();
}

TEST_F(ScriptPlayerTest, WaitRunsFramesAndKeysReachTheStage) {
    std::vector<std::string> keys;
    stage.addKeyListener(rt::KeyEventType::Down, [&](rt::KeyEvent& e) { keys.push_back("down " + e.key); });
    stage.addKeyListener(rt::KeyEventType::Up, [&](rt::KeyEvent& e) { keys.push_back("up " + e.key); });
    uint64_t before = stage.tickCount();
    EXPECT_EQ(player.run("wait 3\nkey Escape\nwait 0\nwait 2\n", "w.txt"), 0) << err.str();
    // 3 + 0 + 2 frames: the key press takes none, and "wait 0" is accepted as no frame at all.
    EXPECT_EQ(stage.tickCount() - before, 5u);
    EXPECT_EQ(keys, (std::vector<std::string>{"down Escape", "up Escape"}));
}

TEST_F(ScriptPlayerTest, FirstFailureStopsTheScriptAndNamesTheLine) {
    uint64_t before = stage.tickCount();
    EXPECT_EQ(player.run("wait 1\n# the next tap fails\ntap mcHidden\nwait 10\n", "f.txt"), 1);
    EXPECT_EQ(err.str(), "f.txt:3: cannot tap 'mcHidden': it is hidden\n");
    EXPECT_EQ(stage.tickCount() - before, 1u) << "nothing after the failure runs";
}

TEST_F(ScriptPlayerTest, BadScriptRunsNothing) {
    uint64_t before = stage.tickCount();
    EXPECT_EQ(player.run("wait 5\nwiat 5\n", "b.txt"), 1);
    EXPECT_EQ(err.str(), "b.txt:2: unknown command 'wiat'\n");
    EXPECT_EQ(stage.tickCount(), before);
}

TEST_F(ScriptPlayerTest, QuitEndsTheScriptWithSuccess) {
    uint64_t before = stage.tickCount();
    // The tap after quit would fail on the hidden clip; a result of 0 shows that it is not
    // reached.
    EXPECT_EQ(player.run("wait 1\nquit\ntap mcHidden\n", "q.txt"), 0) << err.str();
    EXPECT_EQ(stage.tickCount() - before, 1u);
}

TEST_F(ScriptPlayerTest, ChecksAndRegisteredCommandsFailAtTheirLine) {
    bool halted = false;
    player.addCheck([&]() -> std::optional<std::string> {
        if (halted) return "the engine halted";
        return std::nullopt;
    });
    // Commands are registered before run, because a script with an unknown word is refused as a
    // whole.
    player.commands().add({"halt",
                           {"halt"},
                           "Halts the engine.",
                           nullptr,
                           [&](ScriptPlayer&, const ScriptLine&) -> std::optional<std::string> {
                               halted = true;
                               return std::nullopt;
                           }});
    player.commands().add({"expect",
                           {"expect CONDITION"},
                           "Checks a condition.",
                           nullptr,
                           [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                               // The rest of the line is the text after the command word, "frame
                               // 2" for "expect frame 2".
                               if (l.rest == "frame 2" && p.frame() == 2) return std::nullopt;
                               return "expected " + l.rest + ", at frame " + std::to_string(p.frame());
                           }});
    EXPECT_EQ(player.run("wait 2\nexpect frame 2\nexpect frame 3\n", "e.txt"), 1);
    EXPECT_EQ(err.str(), "e.txt:3: expected frame 3, at frame 2\n");
    // A run adds to the stream without clearing it, so the first message would still stand before
    // the second.
    err.str("");
    EXPECT_EQ(player.run("wait 1\nhalt\nwait 1\n", "h.txt"), 1);
    EXPECT_EQ(err.str(), "h.txt:2: the engine halted\n");
}

TEST_F(ScriptPlayerTest, ScreenshotWritesAPng) {
    std::string dir = ::testing::TempDir();
    player.setScreenshotDir(dir);
    std::string file;
    // An extension in capitals is recognised too and written in small letters, so both rounds
    // write the same file and one remove is enough.
    for (const char* name : {"shot.png", "shot.PNG"}) {
        ASSERT_EQ(player.screenshot(name, &file), std::nullopt) << name;
        EXPECT_EQ(file, dir + "/shot.png") << name << ": the extension is not doubled";
    }
    remove(file.c_str());
    ASSERT_EQ(player.screenshot("player_shot", &file), std::nullopt);
    EXPECT_EQ(file, dir + "/player_shot.png");
    FILE* f = fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(fread(magic, 1, 8, f), 8u);
    fclose(f);
    remove(file.c_str());
    // The PNG signature is eight bytes long and has the letters PNG from its second byte on.
    EXPECT_EQ(magic[1], 'P');
    // A missing folder is not created; the failure names the full path, with the extension added.
    player.setScreenshotDir(dir + "/missing/folder");
    auto failure = player.screenshot("x");
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("missing/folder/x.png"), std::string::npos) << *failure;
}

// The pointer log holds what the player did, at the frame it did it, and
// nothing of the checks and waits: enough to play it again elsewhere.
TEST_F(ScriptPlayerTest, PointerLogRecordsEachActionAtItsFrame) {
    player.setScreenshotDir(::testing::TempDir());
    std::ostringstream log;
    player.setPointerLog(&log);
    // The frame, then the game time; a slower frame rate from frame 6 on.
    ASSERT_EQ(stage.tickCount(), 0u);
    const double fast = stage.frameIntervalMs(), slow = 1000;
    // Builds the start of a log line for frame n. Time adds up the length of each frame as it was
    // played: frame 7 is at 6 * fast + 1000, not at 7 times the current interval.
    auto at = [&](long n) {
        std::ostringstream s;
        s << n << " " << std::min(n, 6L) * fast + std::max(n - 6, 0L) * slow << " ";
        return s.str();
    };
    ASSERT_EQ(player.run("wait 2\ntap mcPanel.btnOk\ntap 12.345 7\nwait 3\nkey Escape\nscreenshot logged\n"
                         "wait 1\nquit\ntap 1 1\n",
                         "p.txt"),
              0)
        << err.str();
    remove((::testing::TempDir() + "/logged.png").c_str());
    // A tap on a path is logged as the point it hit, and 12.345 becomes 12.35. Taps, keys and
    // pictures take no frame, so actions between two waits share one time: 2 for both taps, 5 for
    // the key and the picture. The tap after quit leaves nothing.
    EXPECT_EQ(log.str(), at(2) + "tap 150 125\n" + at(2) + "tap 12.35 7\n" + at(5) + "key Escape\n" + at(5) +
                             "screenshot logged.png\n" + at(6) + "end\n");

    // A failing script ends its log at the failure: no end line.
    stage.setFrameRate(1);
    log.str("");
    EXPECT_EQ(player.run("tap 3 4\ntap mcHidden\n", "f.txt"), 1);
    // The frame rate changed at frame 6, but the time already gone by is not counted anew.
    EXPECT_EQ(log.str(), at(6) + "tap 3 4\n");

    // The game quitting ends the run and the log with an exit line.
    log.str("");
    // Unlike the message of a check, that of an end check stops the run with success. The run
    // starts at frame 6, so "wait 5" is cut short after its first frame, at 8, and the last tap is
    // not played.
    player.setEndCheck([&]() -> std::optional<std::string> {
        if (stage.tickCount() < 8) return std::nullopt;
        return std::string("the game quit");
    });
    EXPECT_EQ(player.run("wait 1\ntap 5 5\nwait 5\ntap 6 6\n", "x.txt"), 0) << err.str();
    EXPECT_EQ(log.str(), at(7) + "tap 5 5\n" + at(8) + "exit\n");
}

// A long play and a frame interval that is no whole number still log plain
// whole milliseconds, which a replay reads back as they are.
TEST_F(ScriptPlayerTest, PointerLogTimesAreWholeMillisecondsPastAMillion) {
    std::ostringstream log;
    player.setPointerLog(&log);
    // The steps build on each other, so their order matters: 1234 frames of 1000 ms give 1234000,
    // three of 40 ms make 1234120, and one of 6.67 ms ends at 1234126.67, logged as 1234127. A
    // stream's default six digits would print the first as 1.234e+06.
    struct Step {
        double fps;
        const char* script;
        const char* logged;
    } steps[] = {
        {1, "wait 1234\ntap 1 1\n", "1234 1234000 tap 1 1\n1234 1234000 end\n"},
        {25, "wait 3\ntap 2 2\n", "1237 1234120 tap 2 2\n1237 1234120 end\n"},
        {150, "wait 1\ntap 3 3\n", "1238 1234127 tap 3 3\n1238 1234127 end\n"},  // 1234126.67
    };
    for (const Step& s : steps) {
        stage.setFrameRate(s.fps);
        log.str("");
        ASSERT_EQ(player.run(s.script, "long.txt"), 0) << err.str();
        EXPECT_EQ(log.str(), s.logged) << "at " << s.fps << " fps";
    }
}

// A full disk (a file size limit here) keeps the previous picture whole.
TEST_F(ScriptPlayerTest, AScreenshotThatCannotBeWrittenLeavesNoPartOfAFile) {
    std::string tmpl = ::testing::TempDir() + "/shotsXXXXXX";
    // mkdtemp fills in the name in place, so the string is the folder's path from here on. A new
    // folder also lets the listing below be compared whole.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    player.setScreenshotDir(tmpl);
    std::string file;
    ASSERT_EQ(player.screenshot("kept", &file), std::nullopt);
    const auto before = std::filesystem::file_size(file);
    std::optional<std::string> failure, fresh;
    {
        // Tries both cases under the limit, a picture that replaces an older one and one with no
        // file yet. The results are only stored here and judged after the block, when the limit
        // object is gone.
        FileSizeLimit limit(64);
        failure = player.screenshot("kept");
        fresh = player.screenshot("fresh");
    }
    EXPECT_TRUE(failure.has_value());
    EXPECT_TRUE(fresh.has_value());
    EXPECT_EQ(std::filesystem::file_size(file), before) << "the old picture stays whole";
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tmpl)) names.push_back(e.path().filename());
    // Lists everything in the folder, so a leftover temporary file under any name would fail here
    // as well.
    EXPECT_EQ(names, std::vector<std::string>{"kept.png"}) << "no empty or partial file is left";
    std::filesystem::remove_all(tmpl);
}

TEST(VisibleStageBoundsTest, LeavesOutHiddenPartsAndMasks) {
    rt::Library lib;
    auto make = [&](rt::ShapeDef s) {
        auto def = std::make_shared<rt::SymbolDef>();
        def->shapes = {s};
        return lib.instantiate(def);
    };
    rt::ClipPtr holder = make(Box(0, 0, 10, 10));
    holder->setX(50);
    rt::ClipPtr hidden = make(Box(100, 100, 10, 10));
    hidden->setVisible(false);
    rt::ClipPtr mask = make(Box(-100, -100, 10, 10));
    holder->addChild(hidden);
    holder->addChild(mask);
    holder->setMask(mask);
    auto box = VisibleStageBounds(*holder);
    ASSERT_TRUE(box.has_value());
    // Counting the hidden child would stretch the box to 110 by 110, and counting the mask would
    // start it at (-50, -100). The mask does not clip the result either: it lies clear of the
    // holder's drawing, yet the whole drawing is returned.
    EXPECT_EQ(*box, (rt::Rect{50, 0, 10, 10}));
    holder->setVisible(false);
    // A hidden clip has no bounds at all, rather than an empty rectangle.
    EXPECT_FALSE(VisibleStageBounds(*holder).has_value());
}

}  // namespace
}  // namespace frontend
