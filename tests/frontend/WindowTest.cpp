// Opens the real window (SDL's offscreen video driver under ctest) and
// drives it with SDL events as a user would.

#include "frontend/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Library.h"

namespace frontend {
namespace {

// Members are destroyed in reverse order, so the window goes before the stage it draws and before
// the counters its hooks write through the captured this. Keep it declared last.
struct WindowTest : ::testing::Test {
    rt::Library lib;
    rt::Stage stage;
    int framesPolled = 0, closes = 0;
    std::vector<std::string> seen;
    std::unique_ptr<Window> window;

    void SetUp() override {
        auto def = std::make_shared<rt::SymbolDef>();
        rt::ShapeDef half;
        half.w = 400, half.h = 500;
        half.fill = rt::Color{255, 0, 0, 1};
        def->shapes = {half};
        rt::ClipPtr root = lib.instantiate(def);
        stage.setRoot(root);
        // The type is captured by value because the listeners run after the loop variable is gone.
        // The int casts drop fractions, so a press at the centre is recorded as "down 400,250".
        for (auto type : {rt::PointerEventType::Down, rt::PointerEventType::Up})
            stage.addPointerListener(type, [this, type](rt::PointerEvent& e) {
                seen.push_back(std::string(type == rt::PointerEventType::Down ? "down " : "up ") +
                               std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
            });
        stage.addKeyListener(rt::KeyEventType::Down,
                             [this](rt::KeyEvent& e) { seen.push_back("key " + e.key); });
        WindowHooks hooks;
        hooks.beforeFrame = [this] { ++framesPolled; };
        hooks.onClose = [this] { ++closes; };
        // Software rendering keeps the GL drivers, which keep memory to the
        // end on purpose, out of the test process.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // The software renderer draws through the window surface, which SDL may itself back with
        // an accelerated renderer unless this hint is "0". Both hints have to be set before the
        // window below is created and opened.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = std::make_unique<Window>(stage, hooks);
        std::string error;
        ASSERT_TRUE(window->open("thimbral test", &error)) << error;
    }

    // SDL_PushEvent copies the event into SDL's queue, where it waits for the next run(); 1 means
    // queued, 0 filtered out, negative an error. A failed ASSERT leaves just this helper, and the
    // calling test goes on.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void pushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x, e.button.y = y;
        push(e);
    }
    void pushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.state = SDL_PRESSED;
        push(e);
    }
};

TEST_F(WindowTest, RendersAFrameOfTheStage) {
    uint64_t ticks = stage.tickCount();
    EXPECT_EQ(window->run(1), 1);
    EXPECT_EQ(stage.tickCount(), ticks + 1);
    EXPECT_EQ(framesPolled, 1);
    rt::Color left = window->painter().pixel(100, 250), right = window->painter().pixel(700, 250);
    EXPECT_EQ(left.r, 255);
    // White has red at 255 as well, so green at 0 is what tells the red half from bare background.
    EXPECT_EQ(left.g, 0);
    EXPECT_EQ(right.g, 255) << "white background";
}

TEST_F(WindowTest, MouseAndKeysReachTheStage) {
    ViewRect v = window->view();
    ASSERT_GT(v.w, 0);
    // The window's centre is the stage's centre whatever the window's size.
    pushButton(SDL_MOUSEBUTTONDOWN, v.x + v.w / 2, v.y + v.h / 2);
    // A quarter of the view's width is stage x 200 (800 / 4), so the release must carry its own
    // position instead of repeating that of the press.
    pushButton(SDL_MOUSEBUTTONUP, v.x + v.w / 4, v.y + v.h / 2);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_AC_BACK);
    pushKey(SDLK_F11);  // the window's own key: not passed on
    EXPECT_EQ(window->run(1), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 400,250", "up 200,250", "key Escape", "key Back"}));
    EXPECT_TRUE(window->fullscreen());
}

TEST_F(WindowTest, OneFingerIsThePointer) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;  // fractions of the window
        push(e);
    };
    // Finger 1 stays down throughout finger 2's press and release, so these must neither add
    // entries nor end the first press. Half of the window both ways is stage point 400,250.
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // a second finger is ignored
    finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    EXPECT_EQ(window->run(1), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 400,250", "up 400,250"}));
}

TEST_F(WindowTest, ShowsAFrameOnlyWhenTheStageChanged) {
    EXPECT_EQ(window->run(1), 1);
    EXPECT_EQ(window->presentedFrames(), 1);
    // run() counts turns of the loop, not paints: it returns 5 here while presentedFrames() stays
    // at 1.
    EXPECT_EQ(window->run(5), 5);
    EXPECT_EQ(window->presentedFrames(), 1) << "a still stage is neither painted nor shown again";
    rt::ClipPtr dot = rt::Clip::create(rt::ClipKind::MovieClip, "dot");
    dot->graphics().beginFill(0x0000FF);
    dot->graphics().drawRect(0, 0, 20, 20);
    // The square covers x 600 to 620 and y 100 to 120, with 610,110 as its middle. After the move
    // to x 650 that pixel is uncovered and the middle is 660,110.
    dot->setX(600), dot->setY(100);
    stage.root()->addChild(dot);
    EXPECT_EQ(window->run(1), 1);
    EXPECT_EQ(window->presentedFrames(), 2);
    EXPECT_EQ(window->painter().pixel(610, 110).b, 255);
    dot->setX(650);
    EXPECT_EQ(window->run(1), 1);
    EXPECT_EQ(window->presentedFrames(), 3);
    EXPECT_EQ(window->painter().pixel(610, 110).r, 255) << "the old place is white again";
    EXPECT_EQ(window->painter().pixel(660, 110).b, 255);
}

TEST_F(WindowTest, ThePointerShowsTheHandOverClipsThatAskForIt) {
    rt::ClipPtr button = rt::Clip::create(rt::ClipKind::MovieClip, "btnClose");
    button->graphics().beginFill(0x00FF00);
    button->graphics().drawRect(0, 0, 100, 50);
    button->setX(500), button->setY(300);
    rt::ClipPtr caption = rt::Clip::create(rt::ClipKind::MovieClip, "caption");
    caption->graphics().beginFill(0x000000);
    // With its parent at 500,300 the caption covers x 510 to 540 and y 310 to 330 on the stage.
    // The case at 520,315 thus hits the child, and the hand must come from the parent's setting.
    caption->graphics().drawRect(10, 10, 30, 20);
    button->addChild(caption);
    stage.root()->addChild(button);
    button->setUseHandCursor(true);
    ViewRect v = window->view();
    auto moveTo = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Converts stage to window coordinates. Multiplying first matters in integers: with a view
        // 1600 wide, 580 * 1600 / 800 is 1160, while 580 / 800 would already be 0.
        e.motion.x = v.x + x * v.w / 800, e.motion.y = v.y + y * v.h / 500;
        push(e);
        window->run(1);
    };
    struct Case {
        const char* where;
        int x, y;
        bool hand;
    } cases[] = {
        {"on the button", 580, 340, true},
        {"on its caption", 520, 315, true},
        {"on the stage beside it", 450, 340, false},
        {"on the red half, which asks for nothing", 100, 250, false},
    };
    for (const Case& c : cases) {
        moveTo(c.x, c.y);
        EXPECT_EQ(window->handCursorShown(), c.hand) << c.where;
    }
    // The last case left the pointer off the button, so it has to return before the button is
    // hidden. The run after hiding gets no new motion event, so the cursor must be worked out
    // again from the stage.
    moveTo(580, 340);
    button->setVisible(false);
    window->run(1);
    EXPECT_FALSE(window->handCursorShown()) << "the button went away under a still pointer";
}

// The program's own window on an X server, closed by the system (SIGTERM
// becomes SDL's quit event): it ends with 0, and in the sanitizer build with
// no leak report about libraries that are not ours.
TEST(ProgramWindowTest, ClosesCleanlyOnAnXServer) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    std::string tmpl = ::testing::TempDir() + "/windowXXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    // The escaped dollar signs pass through the outer shell and expand in the inner sh, which
    // starts the program in the background, sends SIGTERM after four seconds and ends with the
    // program's own status from wait. Death by the signal would give 143 (128 + 15), and a hang
    // 124 from timeout. Unsetting SDL_VIDEODRIVER drops the offscreen driver.
    const std::string cmd = "cd '" + tmpl +
                            "' && env -u SDL_VIDEODRIVER timeout 120 xvfb-run -a -s '-screen 0 1024x700x24' "
                            "sh -c \"'" THIMBRAL_BINARY
                            "' --data-dir data & p=\\$!; sleep 4; kill -TERM \\$p; wait \\$p\" >out 2>err";
    const int status = std::system(cmd.c_str());
    std::ifstream in(tmpl + "/err");
    std::stringstream err;
    err << in.rdbuf();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err.str();
    EXPECT_EQ(err.str().find("LeakSanitizer"), std::string::npos) << err.str();
    std::filesystem::remove_all(tmpl);
}

TEST_F(WindowTest, ClosingRaisesTheExitEventAndEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    // The limit of 100 keeps a missed quit from hanging the test. The result 0 shows that the quit
    // is handled before a first frame is counted.
    EXPECT_EQ(window->run(100), 0);
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace frontend
