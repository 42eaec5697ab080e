/*
 * Remembers and restores a scene clip's placement, and turns characters to a facing.
 * SetOrientation resolves the direction text, lets FacingLabel choose a frame label and mirror the
 * clip, then shows that frame and refreshes what depends on it: conditions, hit rectangle and
 * proximity. The facing is kept on the clip itself as LastOrientation and LastWalkMode.
 * PlaceCharacter sets the expression and position first and then goes through SetOrientation.
 */
#include "world/ViewState.h"

#include <cmath>

#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/Walking.h"

// There is one set of remembered values per scene, so a second save replaces the first. A scene
// without a clip keeps its old values.
void SaveViewState(Scene& scene) {
    rt::Clip* c = scene.Movie;
    if (!c) return;
    c->setMouseEnabled(false);
    c->setMouseChildren(false);
    scene.CurrentX = c->x();
    scene.CurrentY = c->y();
    scene.CurrentXScale = c->scaleX();
    scene.CurrentYScale = c->scaleY();
    scene.NewVersionSube = Engine.NewVersion;
}

void RestoreViewState(Scene& scene) {
    rt::Clip* c = scene.Movie;
    if (!c) return;
    c->setY(scene.CurrentY);
    c->setX(scene.CurrentX);
    c->setScaleX(scene.CurrentXScale);
    c->setScaleY(scene.CurrentYScale);
    scene.NewVersionSube = Engine.NewVersion;
    c->setMouseEnabled(true);
    c->setMouseChildren(true);
}

namespace {

std::string Opposite(const std::string& side) {
    return side == "LEFT" ? "RIGHT" : "LEFT";
}

// Changes only the sign of the horizontal scale, so the size is kept and repeated calls do not
// flip back: -0.8 becomes 0.8 when not mirrored and stays 0.8 the next time.
void SetMirrored(rt::Clip& clip, bool mirrored) {
    const double sx = std::abs(clip.scaleX());
    clip.setScaleX(mirrored ? -sx : sx);
}

}  // namespace

namespace {

void KeepFacing(rt::Clip& clip, const std::string& orientation, const std::string& mode) {
    clip.set("LastOrientation", orientation);
    clip.set("LastWalkMode", mode);
}

// The label of the facing for the action ("Stand", "Walk", ...), with the
// clip mirrored for its side and the facing kept on the clip; "" for a
// direction that is none of the facings.
std::string FacingLabel(rt::Clip& clip, const MovieCharacter& character, const std::string& dir,
                        const std::string& action) {
    const std::string& facing = character.LateralFacing;
    const bool mirrored = clip.scaleX() < 0;
    // LATERAL keeps the mirroring the clip has and works out the side from it, whereas LEFT and
    // RIGHT set the mirroring to suit the side.
    if (dir == "LATERAL") {
        if (character.SingleLateral) {
            KeepFacing(clip, mirrored ? Opposite(facing) : facing, "LATERAL");
            return action + "_Lateral";
        }
        // Mirroring reverses the side the frames are drawn for. With LateralFacing LEFT and a
        // scale of -1, left is false, so the facing is RIGHT and the label ends in "_Lateral_D".
        const bool left = (facing == "LEFT") != mirrored;
        KeepFacing(clip, left ? "LEFT" : "RIGHT", "LATERAL");
        return action + (left ? "_Lateral_I" : "_Lateral_D");
    }
    if (dir == "FRONT" || dir == "BACK") {
        if (!character.KeepMirror) SetMirrored(clip, false);
        KeepFacing(clip, dir, dir);
        return action + (dir == "FRONT" ? "_Front" : "_Back");
    }
    if (dir == "LEFT" || dir == "RIGHT") {
        // Mirrored exactly when the wanted side differs from the drawn one: LEFT with frames
        // facing RIGHT is mirrored, LEFT with frames facing LEFT is not.
        SetMirrored(clip, (dir == "LEFT") != (facing == "LEFT"));
        KeepFacing(clip, dir, "LATERAL");
        return action +
               (character.SingleLateral ? "_Lateral" : (dir == "LEFT" ? "_Lateral_I" : "_Lateral_D"));
    }
    return "";
}

// The clip stands on its label (its first frame when it lacks it), its panel
// area hidden and, outside dialogs, its head on its expression.
void ShowStandingFrame(rt::Clip& clip, const Item& item, const std::string& label) {
    if (!clip.gotoAndStop(label)) clip.gotoAndStop(1);
    clip.set("IsPlaying", false);
    if (auto panel = clip.childByName("mcPanel"); panel && panel->visible()) panel->setVisible(false);
    // During a dialog the head is left on the frame it has.
    if (Engine.DialogTask) return;
    if (auto head = clip.childByName("mcCabeza")) {
        // A locked expression wins over the one PlaceCharacter stored on the clip.
        head->gotoAndStop(!item.LockedExpresion.empty() ? item.LockedExpresion
                                                        : clip.get("Expresion").asString());
    }
}

}  // namespace

void SetOrientation(Scene& scene, const std::string& direction, Item* item, bool force,
                    const std::string& action, Task* task) {
    // The clip is chosen before the item gets its default: without an item the clip is the scene's
    // Personaje, while the item becomes the scene's current character.
    rt::Clip* clip = item ? item->mc : scene.Personaje;
    if (!item) item = scene.CurCharacterItem;
    if (!item) return;
    if (!clip) {
        HaltEngine("SetOrientation: item " + item->ID + " has no clip");
        return;
    }
    if (item->Frozen && !force) return;
    const std::string resolved = ResolveText(direction, task);
    // Upper case is used only to recognise a facing; a custom label keeps the case it was written
    // in.
    const std::string dir = rt::text::Upper(resolved);
    MovieCharacter* character = FindMovieCharacter(clip->name());
    if (!character) return;

    // A word that is no facing is a label of its own.
    std::string label = FacingLabel(*clip, *character, dir, action);
    if (label.empty()) {
        label = resolved;
        // An empty direction falls back to the side label without touching the mirroring or the
        // facing kept on the clip.
        if (label.empty()) {
            label = action + "_Lateral";
            character->LastWalkMode = "LATERAL";
        }
    }
    // The alias picks a variant of the same pose: "Stand_Front" with the alias "wet" becomes
    // "Stand_Front@wet".
    if (!character->WalkAlias.empty()) label += "@" + character->WalkAlias;
    ShowStandingFrame(*clip, *item, label);

    // Comes after the frame change, because the new frame can hold different subclips for the
    // conditions to act on.
    if (character->nVisibleConditions > 0) RefreshClipConditions("STAND_CHARACTER", false, character);
    if (scene.CurCharacterItem && scene.CurCharacterItem->ID == item->ID) Engine.curWalkMode.clear();
    item->RefreshHitRect();
    if (character->CurItem && character->CurItem->mc) ProcessProximity(character->CurItem->mc);
    Engine.CheckVisibilityEnterFrame = true;
}

void PlaceCharacter(const std::string& itemName, const std::string& expression, const std::string& direction,
                    rt::Clip* startPoint, const std::string& startScaleSign) {
    Item* item = FindItem(itemName);
    if (!item) return;
    rt::Clip* clip = item->mc;
    if (!clip) {
        HaltEngine("PlaceCharacter: character item " + itemName + " has no clip");
        return;
    }
    // Must be stored before SetOrientation, which reads it back from the clip to set the head.
    clip->set("Expresion", expression);
    if (auto head = clip->childByName("mcCabeza")) head->gotoAndStop(expression);
    if (!item->StartScene) {
        clip->setVisible(false);
    } else {
        if (startPoint) {
            clip->setX(startPoint->x());
            clip->setY(startPoint->y());
        }
        if (item->Scene) SetOrientation(*item->Scene, direction.empty() ? "FRONT" : direction, item);
        // Applied after SetOrientation, whose own mirroring would otherwise replace the requested
        // sign. Any text other than "POSITIVE" mirrors the clip, and an empty one leaves it alone.
        if (!startScaleSign.empty()) SetMirrored(*clip, startScaleSign != "POSITIVE");
    }
    if (item->StartCharacter) item->BlocksWalk = false;
    // In touch mode the inner graphic is made transparent but not hidden, and its absence halts
    // the engine; otherwise mcGraph is hidden and may be missing.
    if (Engine.TouchMode) {
        auto graph = clip->childByName("mcGraph");
        auto game = graph ? graph->childByName("mcGraphJuego") : nullptr;
        if (!game) {
            HaltEngine("PlaceCharacter: character clip " + clip->name() + " lacks " +
                       (graph ? "mcGraph.mcGraphJuego" : "mcGraph"));
            return;
        }
        game->setAlpha(0);
    } else if (auto graph = clip->childByName("mcGraph")) {
        graph->setVisible(false);
    }
    if (auto block = clip->childByName("mcBlock")) block->setVisible(false);
    item->HideAuxClips();
}
