#include "frontend/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "frontend/WindowSystem.h"
#include "runtime/RendererChoice.h"

namespace frontend {

namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

constexpr int kStageW = int(rt::Stage::kWidth), kStageH = int(rt::Stage::kHeight);

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool videoStarted = false;
    bool mousePressed = false;  // a press reached the stage; its release must follow
    bool fingerDown = false;    // one finger stands for the pointer at a time
    SDL_FingerID finger = 0;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* hand = nullptr;
    bool handShown = false;
    bool mouseInside = false;  // the mouse lies on the stage, at mouseAt
    rt::Point mouseAt;
    bool covering = false;  // full screen by covering the display; `windowed` is where it lay
    SDL_Rect windowed{};

    ~Impl() {
        if (hand) SDL_FreeCursor(hand);
        if (arrow) SDL_FreeCursor(arrow);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

Window::Window(rt::Stage& stage, WindowHooks hooks)
    : stage_(stage), hooks_(std::move(hooks)), painter_(kStageW, kStageH), impl_(std::make_unique<Impl>()) {}

Window::~Window() = default;

bool Window::open(const std::string& title, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        impl_ = std::make_unique<Impl>();
        return false;
    };
#if defined(__SANITIZE_ADDRESS__)
    // A GPU driver that SDL loads and unloads again leaves allocations the
    // leak checker can no longer name; the sanitizer build draws in software.
    rt::UseSoftwareRenderer();
#else
    rt::ChooseRenderer();
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");
    impl_->videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStageW,
                                     kStageH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl_->window) return fail("cannot open the window");
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
    if (!impl_->renderer) return fail("cannot create a renderer");
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       kStageW, kStageH);
    if (!impl_->texture) return fail("cannot create the stage texture");
    // Without the system's cursors the pointer keeps its default look.
    impl_->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    impl_->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    closed_ = false;
    return true;
}

bool Window::handCursorShown() const {
    return impl_->handShown;
}

ViewRect Window::view() const {
    if (!impl_->window) return {};
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return LetterboxRect(w, h, kStageW, kStageH);
}

bool Window::fullscreen() const {
    return impl_->window &&
           (impl_->covering || (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void Window::toggleFullscreen() {
    SDL_Window* w = impl_->window;
    if (!w) return;
    if (impl_->covering) {
        impl_->covering = false;
        SDL_SetWindowSize(w, impl_->windowed.w, impl_->windowed.h);
        SDL_SetWindowPosition(w, impl_->windowed.x, impl_->windowed.y);
    } else if (fullscreen()) {
        SDL_SetWindowFullscreen(w, 0);
    } else if (FullScreenByWindowManager(w)) {
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // No window manager makes it full screen: the window covers its
        // display itself, and SDL's sizes stay the window's own.
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &display) != 0) return;
        SDL_GetWindowPosition(w, &impl_->windowed.x, &impl_->windowed.y);
        SDL_GetWindowSize(w, &impl_->windowed.w, &impl_->windowed.h);
        impl_->covering = true;
        SDL_SetWindowPosition(w, display.x, display.y);
        SDL_SetWindowSize(w, display.w, display.h);
    }
}

void Window::handleEvents(double waitMs) {
    SDL_Event e;
    bool have = waitMs >= 1 ? SDL_WaitEventTimeout(&e, int(waitMs)) != 0 : SDL_PollEvent(&e) != 0;
    while (have) {
        handleEvent(e);
        have = SDL_PollEvent(&e) != 0;
    }
    // Input reaches the game as it comes, between frames, even at 1 frame per second.
    if (stage_.deliverPending() > 0) updateCursor();
}

void Window::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            close();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e);
            break;
        case SDL_TEXTINPUT:
            // What the keyboard typed, for the input field being typed in.
            stage_.postText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            handleMouse(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            handleFinger(e);
            break;
    }
}

// The app hears of the closing once.
void Window::close() {
    if (closed_) return;
    closed_ = true;
    if (hooks_.onClose) hooks_.onClose();
}

void Window::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (hooks_.onActivate) hooks_.onActivate();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (hooks_.onDeactivate) hooks_.onDeactivate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            present();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            impl_->mouseInside = false;
            break;
    }
}

void Window::handleKey(const SDL_Event& e) {
    if (e.key.repeat) return;
    if (e.key.keysym.sym == SDLK_F11) {
        if (e.type == SDL_KEYDOWN) toggleFullscreen();
        return;
    }
    // SDL's key names are the stage's ("Escape" is the pause key), but for the device back key.
    const char* name = e.key.keysym.sym == SDLK_AC_BACK ? "Back" : SDL_GetKeyName(e.key.keysym.sym);
    if (name && *name)
        stage_.postKey(e.type == SDL_KEYDOWN ? rt::KeyEventType::Down : rt::KeyEventType::Up, name);
}

// The left button is the pointer; a release follows only a press that
// reached the stage.
void Window::handleMouse(const SDL_Event& e) {
    const bool motion = e.type == SDL_MOUSEMOTION;
    // Touch arrives below as finger events; SDL's mouse copies of it are skipped.
    if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return;
    if (!motion && e.button.button != SDL_BUTTON_LEFT) return;
    const double wx = motion ? e.motion.x : e.button.x;
    const double wy = motion ? e.motion.y : e.button.y;
    const StagePoint p = WindowToStage(view(), wx, wy, kStageW, kStageH);
    impl_->mouseInside = p.inside;
    impl_->mouseAt = {p.x, p.y};
    if (motion) {
        stage_.postPointer(rt::PointerEventType::Move, p.x, p.y);
    } else if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (!p.inside) return;  // a press on the bars is not on the stage
        impl_->mousePressed = true;
        stage_.postPointer(rt::PointerEventType::Down, p.x, p.y);
    } else if (impl_->mousePressed) {
        impl_->mousePressed = false;
        stage_.postPointer(rt::PointerEventType::Up, p.x, p.y);
    }
}

// One finger at a time stands for the pointer.
void Window::handleFinger(const SDL_Event& e) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    const StagePoint p = WindowToStage(view(), e.tfinger.x * w, e.tfinger.y * h, kStageW, kStageH);
    if (e.type == SDL_FINGERDOWN) {
        if (impl_->fingerDown || !p.inside) return;
        impl_->fingerDown = true;
        impl_->finger = e.tfinger.fingerId;
        stage_.postPointer(rt::PointerEventType::Move, p.x, p.y);
        stage_.postPointer(rt::PointerEventType::Down, p.x, p.y);
    } else if (impl_->fingerDown && e.tfinger.fingerId == impl_->finger) {
        if (e.type == SDL_FINGERUP) {
            impl_->fingerDown = false;
            stage_.postPointer(rt::PointerEventType::Up, p.x, p.y);
        } else {
            stage_.postPointer(rt::PointerEventType::Move, p.x, p.y);
        }
    }
}

void Window::updateCursor() {
    bool hand = impl_->mouseInside && stage_.handCursorAt(impl_->mouseAt.x, impl_->mouseAt.y);
    if (hand == impl_->handShown) return;
    impl_->handShown = hand;
    if (SDL_Cursor* c = hand ? impl_->hand : impl_->arrow) SDL_SetCursor(c);
}

void Window::frame() {
    if (hooks_.beforeFrame) hooks_.beforeFrame();
    stage_.deliverPending();
    stage_.tick();
    SDL_ShowCursor(stage_.systemPointerVisible() ? SDL_ENABLE : SDL_DISABLE);
    // A frame that changed nothing is neither painted nor shown again.
    rt::DamageRegion damage = stage_.damage().take(kStageW, kStageH);
    if (damage.empty() || !stage_.root()) return;
    rt::PixelRect r = painter_.renderRegion(*stage_.root(), damage);
    ++presented_;
    if (impl_->texture && !r.empty()) {
        SDL_Rect rect{r.x, r.y, r.w, r.h};
        const uint8_t* first = painter_.data() + size_t(r.y) * painter_.stride() + size_t(r.x) * 4;
        SDL_UpdateTexture(impl_->texture, &rect, first, painter_.stride());
    }
    present();
    updateCursor();  // what lies under a still pointer may have changed
}

void Window::present() {
    if (!impl_->renderer || !impl_->texture) return;
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    // The picture lies where the pointer is mapped from: the view, in the
    // renderer's pixels (more than the window's points on a dense screen).
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    SDL_GetRendererOutputSize(impl_->renderer, &pw, &ph);
    ViewRect v = view();
    double sx = w > 0 ? double(pw) / w : 1, sy = h > 0 ? double(ph) / h : 1;
    SDL_Rect dst{int(std::lround(v.x * sx)), int(std::lround(v.y * sy)), int(std::lround(v.w * sx)),
                 int(std::lround(v.h * sy))};
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, &dst);
    SDL_RenderPresent(impl_->renderer);
}

long Window::run(long maxFrames) {
    if (!impl_->window) return 0;
    long frames = 0;
    // The next frame is due one interval after the last, read afresh each
    // time so that a new frame rate holds at once (1 while paused).
    double last = NowMs() - stage_.frameIntervalMs();
    while (!closed_) {
        double due = last + stage_.frameIntervalMs();
        // Waits are whole milliseconds; what is left of one after an event
        // is not waited for by polling, which would spin the processor.
        handleEvents(std::max(0.0, std::ceil(due - NowMs())));
        if (closed_) break;
        double now = NowMs();
        if (now < due - 1) continue;
        frame();
        ++frames;
        if (hooks_.exitRequested && hooks_.exitRequested()) break;
        if (maxFrames > 0 && frames >= maxFrames) break;
        last = now - due < stage_.frameIntervalMs() ? due : now;  // fell behind: go on from now, no rush
    }
    return frames;
}

}  // namespace frontend
