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

bool Overlaps(const ClipBounds& a, const ClipBounds& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

ClipBounds BoxOf(const rt::Clip& popUp) {
    return {popUp.x(), popUp.y(), popUp.x() + PopUpWidth(popUp), popUp.y() + PopUpHeight(popUp)};
}

// Keeps an anchored bubble off the speaker's graphic G.
void SpeakerGuard(rt::Clip& popUp, const ClipBounds& g, const ClipBounds& anchor) {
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
        double y = g.top - p.height() - 10;
        if (y < 10) y = 10;
        popUp.setY(y);
        p = BoxOf(popUp);
        still = Overlaps(guard, p);
    }
    if (depth > span || still) {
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

double PopUpWidth(const rt::Clip& popUp) {
    return popUp.get("BubbleWidth").asNumber(popUp.width());
}

double PopUpHeight(const rt::Clip& popUp) {
    return popUp.get("BubbleHeight").asNumber(popUp.height());
}

void ClampToScreen(rt::Clip& popUp) {
    const double w = PopUpWidth(popUp), h = PopUpHeight(popUp);
    if (popUp.x() + w > kStageWidth) popUp.setX(kStageWidth - w - 10);
    if (popUp.x() < 10) popUp.setX(10);
    if (popUp.y() < 10) popUp.setY(10);
    if (popUp.y() + h > kStageHeight) popUp.setY(kStageHeight - h - 10);
}

int ShowPopUp(const std::string& text, rt::Clip* anchor, const std::string& sourceIn, const std::string& kind,
              Task* task, std::optional<bool> rounded, bool freeFlow,
              const std::optional<std::string>& placement) {
    const std::string resolved = ResolveText(text);
    if (resolved.empty()) return 0;
    const std::string& source = sourceIn;
    const bool isInv = source == "INV", isPanel = source == "PANEL", isDialog = source == "DIALOG";
    const bool isDrag = source == "DRAG" || source == "MOUSE";
    const bool maker = Host().Velmora();

    int slot = 1;
    if (isInv) {
        slot = maker ? 3 : 1;
    } else if (freeFlow) {
        slot = 2;
    }
    rt::Clip* popUp = RootChild(slot == 3 ? "mcPopUp3" : slot == 2 ? "mcPopUp2" : "mcPopUp");
    Task* panelTask = isInv ? nullptr : slot == 2 ? Engine.PanelTaskFreeFlow : task;
    if (!popUp || !anchor) return 0;

    // The speaker's graphic and its owner.
    rt::Clip* graph = Sibling(anchor, "mcGraph");
    if (!graph && anchor->name() == "mcGraph") graph = anchor;
    std::optional<ClipBounds> graphBounds;
    Item* owner = nullptr;
    if (graph) {
        graphBounds = VisibleBounds(*graph);
        if (graph->parent()) owner = graph->parent()->ref<Item>("ParentItem");
    }

    // A dialog line is laid out by its block, then by the dialog task.
    BlockAdmin* admin = isDialog ? Engine.DialogAdmin.get() : nullptr;
    const Block* line = admin ? admin->curBlock : nullptr;
    Task* dialogTask = isDialog ? Engine.DialogTask : nullptr;

    bool avoid = false;
    if (isDialog) {
        if (line && line->AdjustPanelPosition)
            avoid = *line->AdjustPanelPosition;
        else if (dialogTask && dialogTask->AdjustPanelPosition)
            avoid = *dialogTask->AdjustPanelPosition;
        else if (owner && owner->AdjustPanelPosition)
            avoid = *owner->AdjustPanelPosition;
        else if (admin)
            avoid = admin->AdjustPanelPosition();
    } else if (isPanel) {
        if (panelTask && panelTask->AdjustPanelPosition)
            avoid = *panelTask->AdjustPanelPosition;
        else if (owner && owner->AdjustPanelPosition)
            avoid = *owner->AdjustPanelPosition;
    }

    bool widen = true;
    if (owner && owner->AdjustPanelWidth) {
        widen = isPanel    ? (panelTask && panelTask->AdjustPanelWidth)
                : isDialog ? (line ? line->AdjustPanelWidth : dialogTask && dialogTask->AdjustPanelWidth)
                           : false;
    } else if (!owner && isPanel) {
        widen = panelTask && panelTask->AdjustPanelWidth;
    }

    if (!isDialog && !isPanel && owner && owner->IsCharacter && anchor->parent()) {
        if (auto roll = anchor->parent()->childByName("mcRoll"))
            anchor = roll.get();
        else if (auto head = anchor->parent()->childByName("mcCabeza"))
            anchor = head.get();
    }

    Task* style = isInv ? nullptr : panelTask ? panelTask : Engine.DialogTask;
    const bool shadow = !style;
    const double fontSize = maker ? 17 : 15;
    const double extraWidth = 0;

    std::string& last = slot == 2 ? Engine.LastPopUpSourceFreeFlow : Engine.LastPopUpSource;
    if (last == "PANEL" && !isPanel) return 0;
    if (isDrag && Engine.MouseDisabled && Engine.Blocks.MenuSceneBlocked && Engine.Blocks.WalkBlocked)
        return 0;
    if (isPanel) ClosePopUp("SHOWPOPUP");

    rt::TextField* field = TextOf(*popUp);
    if (!field) return 0;
    // The field sizes itself to its text, growing from the left.
    field->setAutoSize(rt::AutoSize::Left);
    if (shadow) {
        field->setWordWrap(false);
        field->setMultiline(false);
        field->setWidth(10);
    } else {
        field->setWordWrap(true);
        field->setMultiline(true);
        double design = slot == 3   ? Engine.PopUp3TextWidth
                        : slot == 2 ? Engine.PopUp2TextWidth
                                    : Engine.PopUpTextWidth;
        if (design <= 0) design = field->width();
        field->setWidth(design);
    }
    last = source;

    // Anchoring.
    bool anchored = false;
    const bool atAnchor = panelTask && panelTask->PanelAtAnchor;
    if (atAnchor && Sibling(anchor, "mcPanel")) {
        anchor = Sibling(anchor, "mcPanel");
    } else if (atAnchor && anchor->childByName("mcPanel")) {
        anchor = anchor->childByName("mcPanel").get();
    }
    if (panelTask && !atAnchor && anchor->name() == "mcPanel" && anchor->parent()) {
        anchor = anchor->parent();
    }
    if (isDialog && line && line->PanelAtAnchor && Sibling(anchor, "mcPanel")) {
        anchor = Sibling(anchor, "mcPanel");
        anchored = true;
    }
    if (atAnchor && anchor->name() == "mcPanel") anchored = true;
    if (panelTask && panelTask->PanelAnchored) anchored = true;
    if (dialogTask && dialogTask->PanelAnchored) anchored = true;
    if (placement) anchored = true;

    const ClipBounds a = VisibleBounds(*anchor);
    field->setText(resolved);
    field->setSize(fontSize);

    if (widen) {
        const double target = 2.5;  // wide pop-ups
        double width = field->width();
        while (field->height() > 0 && width / field->height() < target) {
            field->setWidth(width + 1);
            if (field->width() == width) break;
            width = field->width();
        }
    }
    field->setWidth(field->width() + extraWidth);
    SetBars(*popUp, field->width() + 20, field->height() + 20);

    if (!rounded) {
        if (panelTask)
            rounded = panelTask->PanelNearSpeaker;
        else
            rounded = (isDialog || anchor->name() == "mcGraph") && !isDrag;
    }
    SetPopUpStyle(*popUp, kind, *rounded, shadow, freeFlow);

    const double w = PopUpWidth(*popUp), h = PopUpHeight(*popUp);
    if (anchored) {
        const auto parts = SplitText(placement.value_or("BOTTOM;CENTER"), ';');
        if (parts.size() != 2) {
            if (Host().TestBuild())
                HaltEngine("ShowPopUp: placement \"" + *placement + "\" is not two words");
            return 0;
        }
        if (parts[0] == "BOTTOM")
            popUp->setY(a.bottom - h + 1.1);
        else if (parts[0] == "TOP")
            popUp->setY(a.top + 1.1);
        else if (parts[0] == "MID")
            popUp->setY(a.top + (a.height() - h) / 2);
        if (parts[1] == "CENTER")
            popUp->setX(a.left + (a.width() - w) / 2);
        else if (parts[1] == "LEFT")
            popUp->setX(a.left);
        else if (parts[1] == "RIGHT")
            popUp->setX(a.right - w);
    } else {
        popUp->setX(a.left + (a.width() - w) / 2);
        popUp->setY((isDrag || isInv) ? a.top - h + 10 : a.top - h - 10);
    }
    ClampToScreen(*popUp);

    if (isDialog && !anchored && avoid && dialogTask) {
        const std::string& tail = line ? line->PanelTailSide : dialogTask->PanelTailSide;
        const bool own = kind == "A";
        if (tail == "NONE") {
            const std::string facing = CharacterFacing();
            if (facing == "RIGHT" || facing == "LEFT") {
                const double shift = Overlaps(BoxOf(*popUp), a) ? w / 2 + a.width() / 2 : w / 2.5;
                const bool left = (facing == "RIGHT") == own;
                popUp->setX(popUp->x() + (left ? -shift : shift));
            }
            ClampToScreen(*popUp);
            if (facing == "FRONT" || facing == "BACK") {
                const std::string& side = dialogTask->PanelSide;
                const double y = a.top + (a.height() - h) / 2;
                if ((side == "CHAR_LEFT" && own) || (side == "OTHER_LEFT" && !own)) {
                    popUp->setX(a.left - w - 20);
                    popUp->setY(y);
                } else if ((side == "CHAR_RIGHT" && own) || (side == "OTHER_RIGHT" && !own)) {
                    popUp->setX(a.right + 20);
                    popUp->setY(y);
                }
            }
        } else if (tail == "RIGHT") {
            popUp->setX(popUp->x() + w / 1.5);
            popUp->setY(popUp->y() + 40);
        } else if (tail == "LEFT") {
            popUp->setX(popUp->x() - w / 1.5);
            popUp->setY(popUp->y() + 40);
        }
    }
    ClampToScreen(*popUp);

    if (isPanel && !anchored && avoid && panelTask) {
        const std::string& tail = panelTask->PanelTailSide;
        if (tail == "NONE") {
            if (popUp->y() + h > a.top) {
                const double half = kStageWidth / 2;
                if (kind == "A" && panelTask->MovieName.empty()) {
                    const std::string facing = CharacterFacing();
                    if (facing == "LEFT")
                        popUp->setX(a.right);
                    else if (facing == "RIGHT")
                        popUp->setX(a.left - w);
                    else
                        popUp->setX((a.left + a.right) / 2 < half ? a.right : a.left - w);
                } else {
                    popUp->setX(a.left < half ? a.right : a.left - w);
                }
            }
        } else if (tail == "RIGHT") {
            popUp->setX(a.right + 20);
            popUp->setY(popUp->y() + 40);
        } else if (tail == "LEFT") {
            popUp->setX(a.left - w - 20);
            popUp->setY(popUp->y() + 40);
        }
    }
    ClampToScreen(*popUp);

    const std::string row = anchor->get("Position").asString();
    if (row == "UP" || row == "DOWN") {
        popUp->setY(a.top - (row == "UP" ? 35 : 25));
        ClampToScreen(*popUp);
    }

    if (anchored && !placement && avoid && graphBounds) SpeakerGuard(*popUp, *graphBounds, a);

    if (panelTask) {
        popUp->setX(popUp->x() + panelTask->DeltaX);
        popUp->setY(popUp->y() + panelTask->DeltaY);
    } else if (line) {
        popUp->setX(popUp->x() + line->DeltaX);
        popUp->setY(popUp->y() + line->DeltaY);
    }
    ClampToScreen(*popUp);

    if (task) {
        if (!task->PanelFitToStage) task->PanelFitToStage = maker;
        if (*task->PanelFitToStage) {
            popUp->setX((kStageWidth - w) / 2);
            if (InventoryBarShown())
                popUp->setY((kStageHeight - h - (maker ? 70 : 140)) / 2);
            else
                popUp->setY((kStageHeight - h) / 2);
        }
    }

    popUp->setVisible(true);
    popUp->set("Source", source);
    PopUpMirror& m = MirrorOf(slot);
    if (slot == 1) Inventario.LabelFromDragHit = false;
    m.visible = true;
    m.x = popUp->x();
    m.y = popUp->y();
    m.width = field->width();
    m.height = field->height();
    m.font_size = fontSize;
    m.fondo = kind == "A";
    m.rounded = *rounded;
    m.shadow = shadow;
    m.texto = resolved;

    if (Host().TestBuild()) {
        rt::Clip* p2 = RootChild("mcPopUp2");
        rt::Clip* tb = RootChild("mcTimerB");
        if (p2 && tb && p2->visible()) tb->setVisible(true);
    }
    return 1;
}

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
        if (slot == 3 && !Host().Velmora()) continue;
        rt::Clip* popUp = RootChild(slot == 3 ? "mcPopUp3" : slot == 2 ? "mcPopUp2" : "mcPopUp");
        if (!popUp) continue;
        const PopUpMirror& m = MirrorOf(slot);
        if (!m.visible) {
            popUp->setVisible(false);
            if (slot == 2) {
                if (rt::Clip* tb = RootChild("mcTimerB")) tb->setVisible(false);
            }
            continue;
        }
        LayoutPopUp(*popUp, m.texto.value_or(""), m.fondo.value_or(false) ? "A" : "",
                    m.shadow.value_or(false), m.rounded.value_or(false), slot != 1, m.width.value_or(0),
                    m.height.value_or(0), m.x.value_or(0), m.y.value_or(0), m.font_size.value_or(15));
        popUp->setVisible(true);
        if (slot == 2 && Host().TestBuild()) {
            if (rt::Clip* tb = RootChild("mcTimerB")) tb->setVisible(true);
        }
    }
}
