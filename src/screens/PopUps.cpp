/*
 * Shows the text bubbles of the game and works out their size and place on the 800 by 500 stage.
 * ShowPopUp fills one Bubble record and hands it through a fixed chain of steps: slot, speaker,
 * style, anchor, text, then a series of moves. The text must be laid out before any move, since
 * the moves use the finished size. The result is copied into a mirror in Engine, from which
 * RestorePopUps rebuilds the bubbles through LayoutPopUp without repeating the placement rules.
 */
#include "screens/PopUps.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "screens/PopUpStyle.h"
#include "tasks/ConditionText.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

constexpr double kStageWidth = 800;
constexpr double kStageHeight = 500;

rt::TextField* TextOf(rt::Clip& popUp) {
    auto txt = popUp.childByName("txtPopUp");
    return txt ? txt->textField() : nullptr;
}

// The search runs over the parent's children, so a clip that bears the name itself can be the
// answer. Null when there is no clip, parent or match.
rt::Clip* Sibling(rt::Clip* clip, const char* name) {
    if (!clip || !clip->parent()) return nullptr;
    return clip->parent()->childByName(name).get();
}

// The facing of the current scene's character, "" without one.
std::string CharacterFacing() {
    Scene* s = Engine.curScene;
    if (!s || !s->Personaje) return "";
    return rt::text::Upper(s->Personaje->get("LastOrientation").asString());
}

// The hidden bars serve as a measure: SetPopUpStyle sizes the background from mcBarFondo2, so this
// must run before it. BubbleWidth and BubbleHeight are what PopUpWidth and PopUpHeight read back
// for all placing.
void SetBars(rt::Clip& popUp, double width, double height) {
    for (const char* n : {"mcBarFondo", "mcBarFondo2"}) {
        if (auto bar = popUp.childByName(n)) {
            bar->setVisible(false);
            bar->setWidth(width);
            bar->setHeight(height);
        }
    }
    popUp.set("BubbleWidth", width);
    popUp.set("BubbleHeight", height);
}

// The comparisons are strict, so boxes that merely share an edge don't overlap.
bool Overlaps(const ClipBounds& a, const ClipBounds& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

ClipBounds BoxOf(const rt::Clip& popUp) {
    return {popUp.x(), popUp.y(), popUp.x() + PopUpWidth(popUp), popUp.y() + PopUpHeight(popUp)};
}

// Keeps an anchored bubble off the speaker's graphic G.
void SpeakerGuard(rt::Clip& popUp, const ClipBounds& g, const ClipBounds& anchor) {
    // The guard zone is the graphic plus 25 pixels on either side and 10 above. depth is how far
    // the bubble reaches below the graphic's top, and span is how far it reaches across. The
    // smaller of the two decides whether it goes up or sideways.
    const double guardLeft = g.left - 25, guardRight = g.right + 25;
    const ClipBounds guard{guardLeft, g.top - 10, guardRight, g.bottom};
    ClipBounds p = BoxOf(popUp);
    const double depth = p.bottom - g.top;
    double span;
    if (p.left > guardLeft && p.left < guardRight) {
        span = g.right - p.left;
    } else if (p.right > guardLeft && p.right < guardRight) {
        span = p.right - g.left;
    } else if (p.left < guardLeft && p.right > guardRight) {
        span = g.width();
    } else {
        span = p.width();
    }
    if (!Overlaps(guard, p)) return;
    bool still = true;
    if (depth <= span) {
        // With the graphic at 300 to 400 and its top at 200, a 200 by 60 bubble at (320, 180) has
        // depth 40 and span 80. It moves up to y 130 and ends at 190, just touching the guard.
        double y = g.top - p.height() - 10;
        if (y < 10) y = 10;
        popUp.setY(y);
        p = BoxOf(popUp);
        // The limit of y 10 can leave the bubble in the guard when there is little room above.
        // still then stays true and the sideways move follows.
        still = Overlaps(guard, p);
    }
    if (depth > span || still) {
        // The anchor picks the side: right if it reaches past the graphic's right edge, else left.
        // A bubble already clear on that side keeps its x.
        if (anchor.right > g.right) {
            if (p.left < guardRight) popUp.setX(guardRight);
        } else if (p.right > guardLeft) {
            popUp.setX(g.left - p.width() - 25);
        }
    }
}

bool InventoryBarShown() {
    rt::Clip* root = Host().Root();
    if (!root) return false;
    auto box = root->descendant("mcInventario.mcBox1");
    if (!box) box = root->childByName("mcBox1");
    return box && box->visible();
}

PopUpMirror& MirrorOf(int slot) {
    return slot == 3 ? Engine.mcPopUp3 : slot == 2 ? Engine.mcPopUp2 : Engine.mcPopUp;
}

}  // namespace

// The size stored by SetBars comes first; the clip's own width serves only when no number is
// stored.
double PopUpWidth(const rt::Clip& popUp) {
    return popUp.get("BubbleWidth").asNumber(popUp.width());
}

double PopUpHeight(const rt::Clip& popUp) {
    return popUp.get("BubbleHeight").asNumber(popUp.height());
}

void ClampToScreen(rt::Clip& popUp) {
    const double w = PopUpWidth(popUp), h = PopUpHeight(popUp);
    // A bubble 200 wide at x 650 would end at 850, so it moves to 590. The left test comes after
    // the right one, so a bubble too wide for both margins starts at x 10.
    if (popUp.x() + w > kStageWidth) popUp.setX(kStageWidth - w - 10);
    if (popUp.x() < 10) popUp.setX(10);
    if (popUp.y() < 10) popUp.setY(10);
    if (popUp.y() + h > kStageHeight) popUp.setY(kStageHeight - h - 10);
}

namespace {

// One ShowPopUp call at work: what it was asked, and what its steps find
// and decide on the way.
struct Bubble {
    // Held by reference, so the request must outlive the Bubble, as it does within ShowPopUp.
    const PopUpRequest& request;
    std::string text;  // resolved
    bool isInv = false, isPanel = false, isDialog = false, isDrag = false;
    bool maker = false;  // the maker's look

    int slot = 1;
    rt::Clip* popUp = nullptr;
    Task* panelTask = nullptr;
    rt::Clip* anchor = nullptr;

    // The speaker's graphic and the item that owns it.
    std::optional<ClipBounds> graphBounds;
    // Found through the graphic's parent. It stays null when the anchor has no graphic or the
    // graphic belongs to no item, and the steps then use their defaults.
    Item* owner = nullptr;

    // A dialog line is laid out by its block, then by the dialog task.
    BlockAdmin* admin = nullptr;
    const Block* line = nullptr;
    Task* dialogTask = nullptr;

    bool avoid = false;  // keep off the speaker
    bool widen = true;   // widen to a landscape shape
    bool shadow = false;
    double fontSize = 15;
    double extraWidth = 0;

    rt::TextField* field = nullptr;
    bool anchored = false;
    // Measured once, after ChooseAnchor has settled the anchor; the moves work from this copy.
    ClipBounds a;  // the anchor's visible bounds
    bool rounded = false;
    double w = 0, h = 0;  // the bubble's size

    explicit Bubble(const PopUpRequest& r) : request(r), anchor(r.anchor) {
        const std::string& source = r.source;
        isInv = source == "INV";
        isPanel = source == "PANEL";
        isDialog = source == "DIALOG";
        isDrag = source == "DRAG" || source == "MOUSE";
        maker = Host().Velmora();
    }
    // Slots 1 and 3 share one remembered source and slot 2 has its own. A PANEL text in slot 1
    // thus holds back inventory captions in slot 3 but not free flows. The answer depends on slot,
    // so ChooseSlot must have run.
    std::string& LastSource() const {
        return slot == 2 ? Engine.LastPopUpSourceFreeFlow : Engine.LastPopUpSource;
    }
};

// Inventory captions go to pop-up 3 in the maker's look, free flows to
// pop-up 2, the rest to pop-up 1.
void ChooseSlot(Bubble& b) {
    if (b.isInv) {
        b.slot = b.maker ? 3 : 1;
    } else if (b.request.freeFlow) {
        b.slot = 2;
    }
    b.popUp = RootChild(b.slot == 3 ? "mcPopUp3" : b.slot == 2 ? "mcPopUp2" : "mcPopUp");
    // A free flow takes its settings from the engine's own free-flow task, not from the request's.
    // Inventory captions have no task at all.
    b.panelTask = b.isInv ? nullptr : b.slot == 2 ? Engine.PanelTaskFreeFlow : b.request.task;
}

void FindSpeaker(Bubble& b) {
    rt::Clip* graph = Sibling(b.anchor, "mcGraph");
    // An anchor that has no parent finds no sibling, but may still be the graphic itself.
    if (!graph && b.anchor->name() == "mcGraph") graph = b.anchor;
    if (graph) {
        // Taken now because AnchorOnCharacterHead may move the anchor to the roll or head, while
        // SpeakerGuard still needs the whole graphic.
        b.graphBounds = VisibleBounds(*graph);
        if (graph->parent()) b.owner = graph->parent()->ref<Item>("ParentItem");
    }
    b.admin = b.isDialog ? Engine.DialogAdmin.get() : nullptr;
    b.line = b.admin ? b.admin->curBlock : nullptr;
    b.dialogTask = b.isDialog ? Engine.DialogTask : nullptr;
}

// The first setting that is present wins, even when it says false. A dialog asks its line, its
// task, the owner and then the block admin; a panel asks its task and then the owner. Other
// sources don't avoid the speaker.
bool AvoidsSpeaker(const Bubble& b) {
    if (b.isDialog) {
        if (b.line && b.line->AdjustPanelPosition) return *b.line->AdjustPanelPosition;
        if (b.dialogTask && b.dialogTask->Panel().AdjustPanelPosition)
            return *b.dialogTask->Panel().AdjustPanelPosition;
        if (b.owner && b.owner->AdjustPanelPosition) return *b.owner->AdjustPanelPosition;
        if (b.admin) return b.admin->AdjustPanelPosition();
    } else if (b.isPanel) {
        if (b.panelTask && b.panelTask->Panel().AdjustPanelPosition)
            return *b.panelTask->Panel().AdjustPanelPosition;
        if (b.owner && b.owner->AdjustPanelPosition) return *b.owner->AdjustPanelPosition;
    }
    return false;
}

// When the owner has AdjustPanelWidth on, a panel follows its task, a dialog follows its line or
// else the dialog task, and other sources stay narrow. Without an owner a panel still follows its
// task. In the remaining cases the bubble widens.
bool Widens(const Bubble& b) {
    const bool panelWidens = b.panelTask && b.panelTask->Panel().AdjustPanelWidth;
    if (b.owner && b.owner->AdjustPanelWidth) {
        if (b.isPanel) return panelWidens;
        if (b.isDialog)
            return b.line ? b.line->AdjustPanelWidth : b.dialogTask && b.dialogTask->Panel().AdjustPanelWidth;
        return false;
    }
    if (!b.owner && b.isPanel) return panelWidens;
    return true;
}

// Captions and previews of a character sit on its roll, else its head.
void AnchorOnCharacterHead(Bubble& b) {
    if (b.isDialog || b.isPanel || !b.owner || !b.owner->IsCharacter || !b.anchor->parent()) return;
    if (auto roll = b.anchor->parent()->childByName("mcRoll"))
        b.anchor = roll.get();
    else if (auto head = b.anchor->parent()->childByName("mcCabeza"))
        b.anchor = head.get();
}

void ChooseStyleSource(Bubble& b) {
    // Without a panel task the running dialog task counts, so a caption shown during a dialog is
    // wrapped and boxed. Only a bubble with neither, or an inventory caption, becomes a single
    // shadowed line.
    Task* style = b.isInv ? nullptr : b.panelTask ? b.panelTask : Engine.DialogTask;
    b.shadow = !style;
    b.fontSize = b.maker ? 17 : 15;
    b.extraWidth = 0;
}

// A caption or a line never replaces a PANEL text; a drop preview waits
// while the pointer is held whole.
bool Refused(const Bubble& b) {
    if (b.LastSource() == "PANEL" && !b.isPanel) return true;
    return b.isDrag && Engine.MouseDisabled && Engine.Blocks.MenuSceneBlocked && Engine.Blocks.WalkBlocked;
}

// The field sizes itself to its text, growing from the left: on one line
// with a shadow, else wrapped at the slot's design width.
void SetFieldMode(Bubble& b) {
    rt::TextField& field = *b.field;
    field.setAutoSize(rt::AutoSize::Left);
    if (b.shadow) {
        field.setWordWrap(false);
        field.setMultiline(false);
        // A small start width lets the auto-sized field grow to just its text, instead of keeping
        // the width of an earlier one.
        field.setWidth(10);
        return;
    }
    field.setWordWrap(true);
    field.setMultiline(true);
    double design = b.slot == 3   ? Engine.PopUp3TextWidth
                    : b.slot == 2 ? Engine.PopUp2TextWidth
                                  : Engine.PopUpTextWidth;
    // With no design width recorded, the field's present width stands in.
    if (design <= 0) design = field.width();
    field.setWidth(design);
}

void ChooseAnchor(Bubble& b) {
    const bool atAnchor = b.panelTask && b.panelTask->Panel().PanelAtAnchor;
    // An mcPanel beside the anchor is preferred to one inside it.
    if (atAnchor && Sibling(b.anchor, "mcPanel")) {
        b.anchor = Sibling(b.anchor, "mcPanel");
    } else if (atAnchor && b.anchor->childByName("mcPanel")) {
        b.anchor = b.anchor->childByName("mcPanel").get();
    }
    // A task that doesn't ask for its panel's own place is measured on the clip that holds
    // mcPanel.
    if (b.panelTask && !atAnchor && b.anchor->name() == "mcPanel" && b.anchor->parent()) {
        b.anchor = b.anchor->parent();
    }
    if (b.isDialog && b.line && b.line->PanelAtAnchor && Sibling(b.anchor, "mcPanel")) {
        b.anchor = Sibling(b.anchor, "mcPanel");
        b.anchored = true;
    }
    if (atAnchor && b.anchor->name() == "mcPanel") b.anchored = true;
    if (b.panelTask && b.panelTask->Panel().PanelAnchored) b.anchored = true;
    if (b.dialogTask && b.dialogTask->Panel().PanelAnchored) b.anchored = true;
    // A placement in the request anchors the bubble by itself, whatever the tasks say.
    if (b.request.placement) b.anchored = true;
}

// The text in the field, widened 1 px at a time to a wide pop-up's shape,
// and the bars sized to it with their frame.
void FillText(Bubble& b) {
    rt::TextField& field = *b.field;
    field.setText(b.text);
    field.setSize(b.fontSize);
    if (b.widen) {
        const double target = 2.5;  // wide pop-ups
        double width = field.width();
        // Widening makes wrapped text shorter, so the ratio climbs. A field 64 pixels high stops
        // at 160 wide, since 160 / 64 is 2.5. The height test avoids a division by zero.
        while (field.height() > 0 && width / field.height() < target) {
            field.setWidth(width + 1);
            // A one-line field can spring back to the width of its text. Without this exit the
            // loop would not end.
            if (field.width() == width) break;
            width = field.width();
        }
    }
    field.setWidth(field.width() + b.extraWidth);
    // The bubble is the text plus 20 pixels each way, so a 160 by 64 text gives 180 by 84.
    SetBars(*b.popUp, field.width() + 20, field.height() + 20);
}

void ApplyStyle(Bubble& b) {
    // The request's own choice wins, then the panel task's. Otherwise dialogs and bubbles on an
    // mcGraph are round, except while dragging.
    if (b.request.rounded) {
        b.rounded = *b.request.rounded;
    } else if (b.panelTask) {
        b.rounded = b.panelTask->Panel().PanelNearSpeaker;
    } else {
        b.rounded = (b.isDialog || b.anchor->name() == "mcGraph") && !b.isDrag;
    }
    SetPopUpStyle(*b.popUp, b.request.kind, b.rounded, b.shadow, b.request.freeFlow);
    // This is the size of the bars, not of the drawn background, which for a balloon of 180 by 84
    // is 184 by 83.6.
    b.w = PopUpWidth(*b.popUp);
    b.h = PopUpHeight(*b.popUp);
}

// An anchored bubble lies inside the anchor by its placement; another sits
// centred above it. False for a placement that is not two words.
bool PlaceFirst(Bubble& b) {
    rt::Clip& popUp = *b.popUp;
    const ClipBounds& a = b.a;
    if (!b.anchored) {
        // Over an anchor at 300 to 400 with its top at 200, a 180 by 84 bubble goes to x 260 and y
        // 106. Drag and inventory captions go to y 126, reaching 10 pixels into the anchor.
        popUp.setX(a.left + (a.width() - b.w) / 2);
        popUp.setY((b.isDrag || b.isInv) ? a.top - b.h + 10 : a.top - b.h - 10);
        return true;
    }
    const auto parts = SplitText(b.request.placement.value_or("BOTTOM;CENTER"), ';');
    // The default has two words, so only a placement from the request can fail here, which is why
    // it can be read in the message below.
    if (parts.size() != 2) {
        if (Host().TestBuild())
            HaltEngine("ShowPopUp: placement \"" + *b.request.placement + "\" is not two words");
        return false;
    }
    // A word that matches none of the cases leaves that coordinate as it was.
    if (parts[0] == "BOTTOM")
        popUp.setY(a.bottom - b.h + 1.1);
    else if (parts[0] == "TOP")
        popUp.setY(a.top + 1.1);
    else if (parts[0] == "MID")
        popUp.setY(a.top + (a.height() - b.h) / 2);
    if (parts[1] == "CENTER")
        popUp.setX(a.left + (a.width() - b.w) / 2);
    else if (parts[1] == "LEFT")
        popUp.setX(a.left);
    else if (parts[1] == "RIGHT")
        popUp.setX(a.right - b.w);
    return true;
}

// A frontal speaker's line goes to the side its dialog task names.
void BesideFrontalSpeaker(const Bubble& b, bool own) {
    const std::string& side = b.dialogTask->Panel().PanelSide;
    const double y = b.a.top + (b.a.height() - b.h) / 2;
    // The CHAR sides serve lines of kind "A" and the OTHER sides the rest. Any other value leaves
    // the bubble where it is. The caller has made sure that dialogTask is set.
    if ((side == "CHAR_LEFT" && own) || (side == "OTHER_LEFT" && !own)) {
        b.popUp->setX(b.a.left - b.w - 20);
        b.popUp->setY(y);
    } else if ((side == "CHAR_RIGHT" && own) || (side == "OTHER_RIGHT" && !own)) {
        b.popUp->setX(b.a.right + 20);
        b.popUp->setY(y);
    }
}

// A dialog line moves away from the way the character faces, or to the
// side its tail names.
void MoveForDialog(const Bubble& b) {
    if (!b.isDialog || b.anchored || !b.avoid || !b.dialogTask) return;
    rt::Clip& popUp = *b.popUp;
    // The line's tail side takes the place of the task's whenever there is a line.
    const std::string& tail = b.line ? b.line->PanelTailSide : b.dialogTask->Panel().PanelTailSide;
    if (tail == "NONE") {
        const bool own = b.request.kind == "A";
        const std::string facing = CharacterFacing();
        if (facing == "RIGHT" || facing == "LEFT") {
            // For a bubble centred on the anchor, half of both widths sets it edge to edge beside
            // it: 180 and 100 give 140, so x 260 becomes 400, the anchor's right edge. Without
            // overlap a shift of 72 is enough.
            const double shift = Overlaps(BoxOf(popUp), b.a) ? b.w / 2 + b.a.width() / 2 : b.w / 2.5;
            // Kind "A" moves behind the character: left when it faces right. Other speakers' lines
            // go the opposite way.
            const bool left = (facing == "RIGHT") == own;
            popUp.setX(popUp.x() + (left ? -shift : shift));
        }
        ClampToScreen(popUp);
        if (facing == "FRONT" || facing == "BACK") BesideFrontalSpeaker(b, own);
    } else if (tail == "RIGHT") {
        popUp.setX(popUp.x() + b.w / 1.5);
        popUp.setY(popUp.y() + 40);
    } else if (tail == "LEFT") {
        popUp.setX(popUp.x() - b.w / 1.5);
        popUp.setY(popUp.y() + 40);
    }
}

// A PANEL text that would cover its speaker goes beside it.
void BesideSpeaker(const Bubble& b) {
    rt::Clip& popUp = *b.popUp;
    const ClipBounds& a = b.a;
    // PlaceFirst leaves a gap above the anchor, so this goes on only after the screen clamp pushed
    // the bubble down. With the anchor's top at 50, an 84 high bubble is clamped to y 10 and ends
    // at 94.
    if (popUp.y() + b.h <= a.top) return;
    const double half = kStageWidth / 2;
    // Lines not of kind "A", and tasks with a MovieName, ignore the facing and take the side with
    // more room, judged by the anchor's left edge against the middle of the stage.
    if (b.request.kind != "A" || !b.panelTask->MovieName.empty()) {
        popUp.setX(a.left < half ? a.right : a.left - b.w);
        return;
    }
    const std::string facing = CharacterFacing();
    if (facing == "LEFT")
        popUp.setX(a.right);
    else if (facing == "RIGHT")
        popUp.setX(a.left - b.w);
    else
        popUp.setX((a.left + a.right) / 2 < half ? a.right : a.left - b.w);
}

void MoveForPanel(const Bubble& b) {
    // The panelTask test also covers BesideSpeaker, which reads the task unchecked.
    if (!b.isPanel || b.anchored || !b.avoid || !b.panelTask) return;
    const std::string& tail = b.panelTask->Panel().PanelTailSide;
    if (tail == "NONE") {
        BesideSpeaker(b);
    } else if (tail == "RIGHT") {
        b.popUp->setX(b.a.right + 20);
        b.popUp->setY(b.popUp->y() + 40);
    } else if (tail == "LEFT") {
        b.popUp->setX(b.a.left - b.w - 20);
        b.popUp->setY(b.popUp->y() + 40);
    }
}

// The captions of the two inventory rows sit over their boxes.
void PlaceOnInventoryRow(const Bubble& b) {
    const std::string row = b.anchor->get("Position").asString();
    if (row == "UP" || row == "DOWN") {
        // Only the height is replaced; the x found by the earlier steps stays.
        b.popUp->setY(b.a.top - (row == "UP" ? 35 : 25));
        ClampToScreen(*b.popUp);
    }
}

// Runs after SpeakerGuard, so an offset set on the task or line isn't undone by it. The task's
// offset excludes the line's.
void ApplyOffsets(const Bubble& b) {
    if (b.panelTask) {
        b.popUp->setX(b.popUp->x() + b.panelTask->DeltaX);
        b.popUp->setY(b.popUp->y() + b.panelTask->DeltaY);
    } else if (b.line) {
        b.popUp->setX(b.popUp->x() + b.line->DeltaX);
        b.popUp->setY(b.popUp->y() + b.line->DeltaY);
    }
}

// A PANEL text is centred on the stage, above the inventory bar when it
// shows.
void FitToStage(const Bubble& b) {
    Task* task = b.request.task;
    if (!task) return;
    // An unset option is filled in on the task itself, so later calls with that task find it
    // decided.
    if (!task->Panel().PanelFitToStage) task->Panel().PanelFitToStage = b.maker;
    if (!*task->Panel().PanelFitToStage) return;
    // Replaces the place found so far. A 300 by 100 bubble goes to x 250 and y 200, or with the
    // inventory bar showing to y 130, or 165 in the maker's look.
    b.popUp->setX((kStageWidth - b.w) / 2);
    if (InventoryBarShown())
        b.popUp->setY((kStageHeight - b.h - (b.maker ? 70 : 140)) / 2);
    else
        b.popUp->setY((kStageHeight - b.h) / 2);
}

// Shows the bubble and keeps what a saved game needs to show it again.
void ShowAndMirror(const Bubble& b) {
    b.popUp->setVisible(true);
    b.popUp->set("Source", b.request.source);
    PopUpMirror& m = MirrorOf(b.slot);
    if (b.slot == 1) Inventario.LabelFromDragHit = false;
    m.visible = true;
    m.x = b.popUp->x();
    m.y = b.popUp->y();
    // The text field's size is kept, not the bubble's, because LayoutPopUp adds the 20 pixel frame
    // again.
    m.width = b.field->width();
    m.height = b.field->height();
    m.font_size = b.fontSize;
    m.fondo = b.request.kind == "A";
    m.rounded = b.rounded;
    m.shadow = b.shadow;
    // The resolved text is stored, so restoring doesn't resolve it a second time.
    m.texto = b.text;
}

// Test builds show the free flow's countdown beside pop-up 2.
void ShowFreeFlowTimer() {
    if (!Host().TestBuild()) return;
    rt::Clip* p2 = RootChild("mcPopUp2");
    rt::Clip* tb = RootChild("mcTimerB");
    if (p2 && tb && p2->visible()) tb->setVisible(true);
}

}  // namespace

// Returns 1 when the bubble is shown, and 0 for empty text, a missing clip, anchor or text field,
// a refusal or a malformed placement.
int ShowPopUp(const PopUpRequest& request) {
    Bubble b(request);
    b.text = ResolveText(request.text);
    if (b.text.empty()) return 0;
    ChooseSlot(b);
    if (!b.popUp || !b.anchor) return 0;
    FindSpeaker(b);
    b.avoid = AvoidsSpeaker(b);
    b.widen = Widens(b);
    AnchorOnCharacterHead(b);
    ChooseStyleSource(b);
    // The refusal must come before LastSource is overwritten below, since it judges by the source
    // of the text shown before.
    if (Refused(b)) return 0;
    if (b.isPanel) ClosePopUp("SHOWPOPUP");

    b.field = TextOf(*b.popUp);
    if (!b.field) return 0;
    SetFieldMode(b);
    b.LastSource() = request.source;
    ChooseAnchor(b);
    b.a = VisibleBounds(*b.anchor);
    FillText(b);
    ApplyStyle(b);

    if (!PlaceFirst(b)) return 0;
    // The clamp is repeated between the moves because each one tests or shifts the bubble from
    // where it really stands.
    ClampToScreen(*b.popUp);
    MoveForDialog(b);
    ClampToScreen(*b.popUp);
    MoveForPanel(b);
    ClampToScreen(*b.popUp);
    PlaceOnInventoryRow(b);
    // The guard is for bubbles anchored by their task or line. A placement given in the request is
    // kept even over the speaker.
    if (b.anchored && !request.placement && b.avoid && b.graphBounds)
        SpeakerGuard(*b.popUp, *b.graphBounds, b.a);
    ApplyOffsets(b);
    ClampToScreen(*b.popUp);
    FitToStage(b);

    ShowAndMirror(b);
    ShowFreeFlowTimer();
    return 1;
}

// Puts back a layout worked out earlier: width and height are those of the text field, and the
// place is taken as given, with no widening or clamping. Showing the clip is left to the caller.
void LayoutPopUp(rt::Clip& popUp, const std::string& text, const std::string& kind, bool shadow, bool rounded,
                 bool freeFlow, double width, double height, double x, double y, double fontSize) {
    rt::TextField* field = TextOf(popUp);
    if (!field) return;
    field->setAutoSize(rt::AutoSize::Left);
    field->setWordWrap(!shadow);
    field->setMultiline(!shadow);
    if (shadow) field->setWidth(10);
    field->setText(text);
    field->setSize(fontSize);
    field->setWidth(width);
    field->setHeight(height);
    SetBars(popUp, width + 20, height + 20);
    SetPopUpStyle(popUp, kind, rounded, shadow, freeFlow);
    popUp.setX(x);
    popUp.setY(y);
}

void RestorePopUps() {
    for (int slot = 1; slot <= 3; ++slot) {
        // Pop-up 3 is used only in the maker's look, as in ChooseSlot.
        if (slot == 3 && !Host().Velmora()) continue;
        rt::Clip* popUp = RootChild(slot == 3 ? "mcPopUp3" : slot == 2 ? "mcPopUp2" : "mcPopUp");
        if (!popUp) continue;
        const PopUpMirror& m = MirrorOf(slot);
        if (!m.visible) {
            popUp->setVisible(false);
            // The countdown clip belongs to pop-up 2 and is hidden along with it.
            if (slot == 2) {
                if (rt::Clip* tb = RootChild("mcTimerB")) tb->setVisible(false);
            }
            continue;
        }
        // The mirror keeps only whether the kind was "A", so every other kind comes back as "".
        // Values missing from the mirror get plain defaults, such as font size 15.
        LayoutPopUp(*popUp, m.texto.value_or(""), m.fondo.value_or(false) ? "A" : "",
                    m.shadow.value_or(false), m.rounded.value_or(false), slot != 1, m.width.value_or(0),
                    m.height.value_or(0), m.x.value_or(0), m.y.value_or(0), m.font_size.value_or(15));
        popUp->setVisible(true);
        if (slot == 2 && Host().TestBuild()) {
            if (rt::Clip* tb = RootChild("mcTimerB")) tb->setVisible(true);
        }
    }
}
