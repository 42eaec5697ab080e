/*
 * Serves the frame-rate buttons and the log panel's scroll buttons. One table ties each rate
 * button to its handler name, rate and border, and the code that hides the buttons, chooses a rate
 * and installs the handlers walks it. Choosing a rate changes both the engine's default rate and
 * the host's current one, while log paging measures the visible lines anew at each press.
 */
#include "screens/TestControls.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "screens/PointerDispatcher.h"

namespace {

struct RateButton {
    const char* button;
    const char* handler;
    double fps;  // 0: the stage's rate at start-up
    const char* border;
};
constexpr RateButton kRates[] = {
    {"btn1FPS", "OnFps1Button", 1, "mcFastTestingBorder1"},
    {"btn5FPS", "OnFps5Button", 5, "mcFastTestingBorder5"},
    {"btn10FPS", "OnFps10Button", 10, "mcFastTestingBorder10"},
    {"btn25FPS", "OnFpsNormalButton", 0, "mcFastTestingBorder25"},
    {"btn50FPS", "OnFps50Button", 50, "mcFastTestingBorder50"},
    {"btn150FPS", "OnFps150Button", 150, "mcFastTestingBorder150"},
};

void Show(const char* name, bool on) {
    if (rt::Clip* c = RootChild(name)) c->setVisible(on);
}

rt::TextField* LogField() {
    rt::Clip* log = RootChild("txtLog");
    return log ? log->textField() : nullptr;
}

}  // namespace

void HideTestControls(rt::Clip& root, bool testBuild) {
    auto show = [&root](const char* name, bool on) {
        if (rt::ClipPtr c = root.childByName(name)) c->setVisible(on);
    };
    show("mcExit", false);
    if (!Host().ShowTaskLog()) show("btnShowLog", false);
    show("btnRestartGame", false);
    HideFpsBorders();
    // Comes after HideFpsBorders, which can hide this border as well.
    if (testBuild) show("mcFastTestingBorder25", true);
    if (!testBuild)
        for (const RateButton& r : kRates) show(r.button, false);
}

void HideFpsBorders() {
    Show("mcFastTestingBorder1", false);
    Show("mcFastTestingBorder5", false);
    Show("mcFastTestingBorder150", false);
    if (RootChild("mcFastTestingBorder10")) {
        Show("mcFastTestingBorder10", false);
        Show("mcFastTestingBorder25", false);
        Show("mcFastTestingBorder50", false);
    }
}

void SelectTestFrameRate(double fps) {
    HideFpsBorders();
    // The match is exact, which works because the handlers pass the table's own numbers; 0 finds
    // the btn25FPS row.
    for (const RateButton& r : kRates)
        if (r.fps == fps) Show(r.border, true);
    const double rate = fps == 0 ? Host().OriginalFrameRate() : fps;
    Engine.DefaultFrameRate = rate;
    Host().SetFrameRate(rate);
}

int LogLinesPerPage() {
    rt::TextField* field = LogField();
    if (!field) return 1;
    const int first = field->lineIndexAtPoint(5, 5);
    int last = first;
    for (double y = 5; y <= 800; y += 5) {
        const int line = field->lineIndexAtPoint(5, y);
        if (line < 0) break;
        last = line;
    }
    return first < 0 ? 1 : last - first + 1;
}

void OnScrollLogUp() {
    if (rt::TextField* field = LogField())
        field->setScrollV(std::max(1, field->scrollV() - (LogLinesPerPage() - 1)));
}

void OnScrollLogDown() {
    if (rt::TextField* field = LogField())
        field->setScrollV(std::min(field->maxScrollV(), field->scrollV() + (LogLinesPerPage() - 1)));
}

void InstallTestControlHandlers() {
    for (const RateButton& r : kRates) {
        const double fps = r.fps;
        SetControlHandler(r.handler, [fps](rt::Clip&) { SelectTestFrameRate(fps); });
    }
    SetControlHandler("OnScrollLogUp", [](rt::Clip&) { OnScrollLogUp(); });
    SetControlHandler("OnScrollLogDown", [](rt::Clip&) { OnScrollLogDown(); });
}
