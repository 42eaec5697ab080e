/*
 * Works on clips found by name under the root and keeps the results in the global Engine. The
 * frame record identifies a clip only by its visit number, so its two passes must walk the same
 * tree in the same order. A pop-up's state is held both on its clip and in the Engine; ClosePopUp
 * decides whether closing is allowed, and HidePopUp then changes both.
 */
#include "world/ClipUtilities.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"

namespace {

// Gaps are filled with 0, the value Recorded also gives for an index past the end, so 0 means no
// frame was recorded.
void Store(std::vector<int>& frames, int index, int frame) {
    if (static_cast<int>(frames.size()) <= index) frames.resize(index + 1, 0);
    frames[index] = frame;
}

int Recorded(const std::vector<int>& frames, int index) {
    return index < static_cast<int>(frames.size()) ? frames[index] : 0;
}

bool PointerOnShape(const char* name) {
    rt::Clip* menu = RootChild(name);
    rt::Stage* stage = Host().Stage();
    if (!menu || !stage) return false;
    const rt::Point p = stage->pointer();
    return menu->hitTestPoint(p.x, p.y, true);
}

}  // namespace

void RecordClipFrames(rt::Clip* container, int mode) {
    if (!container) return;
    const auto& kids = container->children();
    // Testing before the decrement keeps the unsigned index from wrapping when there are no
    // children.
    for (size_t i = kids.size(); i-- > 0;) {
        rt::Clip* child = kids[i].get();
        if (!child) continue;
        if (child->isTimeline()) {
            // The counter runs on through the recursion and is not reset here: each pass must
            // begin with it at the same value, or mode 2 compares a clip with another clip's
            // frame.
            const int index = ++Engine.RecordedClipIndex;
            if (mode == 1) {
                Store(Engine.RecordedClipFrames, index, child->currentFrame());
            } else if (mode == 2) {
                Store(Engine.CurrentClipFrames, index, child->currentFrame());
                const int recorded = Recorded(Engine.RecordedClipFrames, index);
                // A clip recorded on frame 12 and now on 13 was playing: it returns to 12 and
                // stops. One still on 12 is left alone and not listed. The two pushes below keep
                // PausedClips and PausedClipFrames paired by position.
                if (recorded > 0 && recorded != child->currentFrame()) {
                    child->gotoAndStop(recorded);
                    ++Engine.nPausedClips;
                    Engine.PausedClips.push_back(child);
                    Engine.PausedClipFrames.push_back(recorded);
                }
            }
        }
        if (child->canHoldChildren()) RecordClipFrames(child, mode);
    }
}

void SnapshotTimerWidgets() {
    auto text = [](rt::Clip* c) -> std::string {
        if (!c) return "";
        auto f = c->childByName("txtTimer");
        return f && f->textField() ? f->textField()->text() : std::string();
    };
    rt::Clip* t = RootChild("mcTimer");
    rt::Clip* tb = RootChild("mcTimerB");
    rt::Clip* t2 = RootChild("mcTimer2");
    // A missing countdown clip is saved as hidden with an empty text, while its alpha keeps the
    // value the engine already had.
    Engine.mcTimerVisible = t && t->visible();
    Engine.mcTimerBVisible = tb && tb->visible();
    Engine.mcTimerVisible2 = t2 && t2->visible();
    if (t) Engine.mcTimerAlpha = t->alpha();
    if (tb) Engine.mcTimerBAlpha = tb->alpha();
    if (t2) Engine.mcTimerAlpha2 = t2->alpha();
    // The three button flags are refreshed only when this button exists; otherwise they keep their
    // earlier values.
    if (rt::Clip* c = RootChild("btnTimerContinuar")) {
        rt::Clip* a = RootChild("btnTimerAlcanzar");
        rt::Clip* p = RootChild("btnTimerPausar");
        Engine.btnContinuarVisible = c->visible();
        Engine.btnAlcanzarVisible = a && a->visible();
        Engine.btnPausarVisible = p && p->visible();
    }
    Engine.mcTimerText = text(t);
    Engine.mcTimerBText = text(tb);
    Engine.mcTimerText2 = text(t2);
}

ClipBounds VisibleBounds(const rt::Clip& clip) {
    // Drawn-pixel bounds are a tester setting that is off in this game: the
    // plain bounds serve every caller.
    rt::Clip* root = Host().Root();
    const rt::Rect r = clip.getBounds(root);
    return {r.left(), r.top(), r.right(), r.bottom()};
}

bool IsMouseOverSceneMenu() {
    return PointerOnShape("mcMenuScene");
}

bool IsMouseOverInventoryMenu() {
    return PointerOnShape("mcMenuInv");
}

int ClosePopUp(const char* source, bool freeFlow) {
    const std::string closing = source ? source : "";
    std::string& last = freeFlow ? Engine.LastPopUpSourceFreeFlow : Engine.LastPopUpSource;
    // Each pop-up has its own last source, so a panel in one does not block closing the other.
    if (last == "PANEL" && closing != "PANEL") return 0;
    // Puts the text's frame counter one past its delay (a delay of 40 gives 41), so the delay
    // counts as run out.
    if (closing == "PANEL") {
        if (freeFlow) {
            Engine.curDelayTextoFreeFlow = Engine.curDelayFreeFlow + 1;
        } else {
            Engine.curDelayTexto = Engine.curDelay + 1;
        }
    }
    HidePopUp(freeFlow);
    return 1;
}

void HidePopUp(bool freeFlow) {
    if (freeFlow) {
        rt::Clip* p2 = RootChild("mcPopUp2");
        // mcTimerB goes away only together with a pop-up that was showing; the source and the
        // saved flag are cleared in either case.
        if (p2 && p2->visible()) {
            p2->setVisible(false);
            if (rt::Clip* tb = RootChild("mcTimerB")) tb->setVisible(false);
        }
        Engine.LastPopUpSourceFreeFlow = "";
        Engine.mcPopUp2.visible = false;
        return;
    }
    if (rt::Clip* p = RootChild("mcPopUp")) p->setVisible(false);
    Engine.mcPopUp.visible = false;
    Engine.LastPopUpSource = "";
}

std::string DirectionTo(const rt::Clip& character, const rt::Clip& target) {
    rt::Clip* root = Host().Root();
    const rt::Rect r = target.getBounds(root);
    // The origin goes through global to root coordinates, the space of the target's bounds, so the
    // two can be compared.
    rt::Point p = character.localToGlobal(rt::Point{0, 0});
    if (root) p = root->globalToLocal(p);
    const bool withinWidth = r.left() <= p.x && p.x <= r.right();
    const bool withinHeight = r.top() <= p.y && p.y <= r.bottom();
    // The screen's y grows downwards: a target below the character is in
    // front of it.
    if (withinWidth && withinHeight) return (r.top() + r.bottom()) / 2 > p.y ? "FRONT" : "BACK";
    // Each word holds only if the character is outside the target on that axis, which the two
    // returns below sort out.
    std::string across = p.x < r.left() ? "RIGHT" : "LEFT";
    std::string along = p.y < r.top() ? "FRONT" : "BACK";
    if (withinHeight) return across;
    if (withinWidth) return along;
    // Outside on both axes, the wider gap to the target's edge wins: 30 across and 50 down gives
    // the vertical word. Equal gaps also give the vertical one.
    const double dx = p.x < r.left() ? r.left() - p.x : p.x - r.right();
    const double dy = p.y < r.top() ? r.top() - p.y : p.y - r.bottom();
    return dx > dy ? across : along;
}
