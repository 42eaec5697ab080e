/*
 * Checks the tester controls on a root clip built by hand, with no game assets. The fixture
 * registers itself with the engine through a host, installs the control handlers and attaches the
 * release handler to the stage, so a tap at stage coordinates travels the same way to a handler as
 * in the game. The handlers then change the stage, the borders or the log field, and the tests
 * read those back.
 */
#include "screens/TestControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "screens/PointerDispatcher.h"

namespace {

// The order fixes the positions: the buttons start at x 140 and lie 50 apart, 40 wide. So btn5FPS
// covers 190 to 230, btn25FPS 290 to 330, btn50FPS 340 to 380 and btn150FPS 390 to 430. The taps
// below use these numbers, so reordering the list breaks them.
const char* const kButtons[] = {"btn1FPS", "btn5FPS", "btn10FPS", "btn25FPS", "btn50FPS", "btn150FPS"};
const char* const kBorders[] = {"mcFastTestingBorder1",  "mcFastTestingBorder5",  "mcFastTestingBorder10",
                                "mcFastTestingBorder25", "mcFastTestingBorder50", "mcFastTestingBorder150"};

// Plain fields answer the engine's questions, so a test can change the kind of build between two
// taps. The root and stage pointers are borrowed from the fixture.
struct TesterHost : EngineHost {
    rt::Clip* root = nullptr;
    rt::Stage* stage = nullptr;
    bool testVersion = false, showTaskLog = false;
    rt::Clip* Root() override { return root; }
    rt::Stage* Stage() override { return stage; }
    bool TestVersion() override { return testVersion; }
    bool ShowTaskLog() override { return showTaskLog; }
};

// The game frame with the strip of tester buttons below the bar (each 40 by
// 20 at y 478), their borders, the log button and the log panel.
class TestControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        ClearControlHandlers();
        rt::SymbolDef def;
        def.name = "root";
        // Seven frames are defined because the clip is parked on frame 7 just below.
        def.frames = 7;
        library.define(def);
        root = library.instantiate("root");
        root->gotoAndStop(7);
        double x = 140;
        for (const char* name : kButtons) {
            Button(name, x);
            x += 50;
        }
        for (const char* name : kBorders) Add(rt::ClipKind::MovieClip, name)->setVisible(false);
        Button("btnShowLog", 60);
        Button("btnRestartGame", 600);
        log = Add(rt::ClipKind::Text, "txtLog");
        stage.setRoot(root);
        host.root = root.get();
        host.stage = &stage;
        // The host is filled in before it is registered, so nobody can reach it with a null root
        // or stage.
        SetEngineHost(&host);
        InstallTestControlHandlers();
        AttachReleaseHandler(stage);
    }
    void TearDown() override {
        ClearControlHandlers();
        // The engine holds a plain pointer to a member of this fixture, so it must let go before
        // the fixture is destroyed.
        SetEngineHost(nullptr);
        ResetEngine();
    }
    rt::ClipPtr Add(rt::ClipKind kind, const std::string& name) {
        rt::ClipPtr c = rt::Clip::create(kind, name);
        root->addChild(c);
        return c;
    }
    void Button(const std::string& name, double x) {
        rt::ClipPtr b = Add(rt::ClipKind::Button, name);
        // The drawn rectangle gives the button an area that a tap can hit.
        b->graphics().beginFill(0x444444);
        b->graphics().drawRect(0, 0, 40, 20);
        b->graphics().endFill();
        b->setX(x);
        b->setY(478);
    }
    bool Shown(const std::string& name) { return root->childByName(name)->visible(); }
    // Returns the names in the order of kBorders, so comparing the whole list also proves that no
    // second border is lit.
    std::vector<std::string> ShownBorders() {
        std::vector<std::string> shown;
        for (const char* name : kBorders)
            if (Shown(name)) shown.push_back(name);
        return shown;
    }
    void Tap(double x, double y) {
        stage.dispatchPointer(rt::PointerEventType::Down, x, y);
        stage.dispatchPointer(rt::PointerEventType::Up, x, y);
    }

    rt::Library library;
    rt::ClipPtr root;
    rt::ClipPtr log;
    rt::Stage stage;
    TesterHost host;
};

TEST_F(TestControlsTest, ReleaseBuildsHideTheTesterControls) {
    // The first two fields are the inputs, the others what must be showing afterwards.
    struct Case {
        bool test, showTaskLog;
        bool buttons, showLog;
        std::vector<std::string> borders;
    } cases[] = {
        {false, false, false, false, {}},
        {true, false, true, false, {"mcFastTestingBorder25"}},
        {true, true, true, true, {"mcFastTestingBorder25"}},
    };
    for (const Case& c : cases) {
        host.testVersion = c.test;
        host.showTaskLog = c.showTaskLog;
        // Everything is shown again before each case, so whatever is hidden afterwards was hidden
        // by this call and not by an earlier case.
        for (const auto& child : root->children()) child->setVisible(true);
        HideTestControls(*root, c.test);
        const std::string what = c.test ? (c.showTaskLog ? "task-log build" : "test build") : "release";
        for (const char* name : kButtons) EXPECT_EQ(Shown(name), c.buttons) << what << ": " << name;
        EXPECT_EQ(Shown("btnShowLog"), c.showLog) << what;
        EXPECT_FALSE(Shown("btnRestartGame")) << what;
        EXPECT_EQ(ShownBorders(), c.borders) << what;
    }
}

TEST_F(TestControlsTest, AFrameRateButtonBelowTheBarSetsTheRateAndItsBorder) {
    host.testVersion = true;
    HideTestControls(*root, true);
    Tap(212, 488);  // btn5FPS
    EXPECT_EQ(ShownBorders(), std::vector<std::string>{"mcFastTestingBorder5"});
    EXPECT_EQ(stage.frameRate(), 5);
    EXPECT_EQ(Engine.DefaultFrameRate, 5) << "the rate that resuming from a pause takes";
    Tap(312, 488);  // btn25FPS: the rate the stage had at start-up
    EXPECT_EQ(ShownBorders(), std::vector<std::string>{"mcFastTestingBorder25"});
    EXPECT_EQ(stage.frameRate(), 25);

    // Moved up to y 430 to 450, the button still lies under the tap at 362, 440, yet the rate
    // stays 25: being on the button is not enough.
    root->childByName("btn50FPS")->setY(430);
    Tap(362, 440);  // on the button, but above the strip
    EXPECT_EQ(stage.frameRate(), 25);
    // The buttons are not hidden again here, so btn150FPS is still there to hit. The refusal comes
    // from the host's answer at the time of the tap.
    host.testVersion = false;
    Tap(412, 488);  // btn150FPS in a release build
    EXPECT_EQ(stage.frameRate(), 25);
}

TEST_F(TestControlsTest, TheLogScrollsByAPageLessOneLine) {
    rt::TextField& field = *log->textField();
    std::string text;
    // Lines are parted by a carriage return, with none at the end, so the field holds exactly 100
    // lines.
    for (int k = 1; k <= 100; ++k) text += (k > 1 ? "\r" : "") + ("line " + std::to_string(k));
    field.setText(text);
    // Measured from the field itself, so the page comes to 20 lines whatever the font's line
    // height is.
    const double lineHeight = field.lines()[1].y - field.lines()[0].y;
    field.setWidth(400);
    field.setHeight(20 * lineHeight);
    ASSERT_EQ(LogLinesPerPage(), 20);
    OnScrollLogDown();
    EXPECT_EQ(field.scrollV(), 20);
    OnScrollLogUp();
    EXPECT_EQ(field.scrollV(), 1);
    OnScrollLogUp();
    EXPECT_EQ(field.scrollV(), 1);
    // Ten steps ask for 190 lines, more than the text has, so the end must be reached and held.
    for (int k = 0; k < 10; ++k) OnScrollLogDown();
    EXPECT_EQ(field.scrollV(), field.maxScrollV()) << "stops at the last page";
    for (int k = 0; k < 10; ++k) OnScrollLogUp();
    EXPECT_EQ(field.scrollV(), 1) << "stops at the first page";
}

}  // namespace
