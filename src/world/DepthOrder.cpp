// Perspective scaling and the drawing order around the walker.

#include <cmath>
#include <string>
#include <vector>

#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SortRule.h"
#include "world/Walking.h"

// Scales a character by its height between the scene's two proximity lines, always from its
// initial scale, so repeated calls do not add up. Without a clip it takes the current scene's
// Personaje. Past the far line the scale is left as it is unless force asks for the full change.
void ProcessProximity(rt::Clip* clip, bool force) {
    if (!Engine.CheckProximity) return;
    Scene* scene = nullptr;
    if (!clip) {
        scene = Engine.curScene;
        clip = scene ? scene->Personaje : nullptr;
    } else if (clip->parent()) {
        scene = clip->parent()->ref<Scene>("Scene");
    }
    if (!clip || !scene) return;
    Item* item = clip->ref<Item>("Parent");
    // The item's own character comes first; the lookup by clip name is the fallback.
    MovieCharacter* character =
        item && item->MovieCharacter ? item->MovieCharacter : FindMovieCharacter(clip->name());
    if (!item || !character || !character->ProcessProximity) return;
    if (!scene->HasProximityLines || !scene->ProximityLineFront || !scene->ProximityLineBottom) return;
    const double F = scene->ProximityLineFront->y();
    const double B = scene->ProximityLineBottom->y();
    // Two lines at one height give no range to scale over.
    if (F == B) return;
    const double y = clip->y();
    const double P = scene->ProximityPercent;
    double factor = 1;
    // StartY decides which line stands for the initial size. Starting beyond the front line, the
    // character shrinks on its way to the back one: with F 400, B 200 and P 50, y 300 gives 1 -
    // 25/100 = 0.75.
    if (item->StartY > F) {
        if (y >= F) {
            factor = 1;
        } else if (y >= B) {
            factor = 1 - (P * (F - y) / (F - B)) / 100;
        } else if (force) {
            factor = 1 - P / 100;
        } else {
            return;
        }
    } else {
        // From any other start the back line is the initial size and the character grows towards
        // the front: the same numbers give 1.25 at y 300.
        if (y <= B) {
            factor = 1;
        } else if (y <= F) {
            factor = 1 + (P * (y - B) / (F - B)) / 100;
        } else if (force) {
            factor = 1 + P / 100;
        } else {
            return;
        }
    }
    const double iniX = std::abs(clip->get("IniXScale").asNumber(1));
    const double iniY = clip->get("IniYScale").asNumber(1);
    // The sign of the current horizontal scale is kept, so a mirrored character stays mirrored.
    const double sign = clip->scaleX() > 0 ? 1 : -1;
    clip->setScaleY(iniY * factor);
    clip->setScaleX(sign * iniX * factor);
}

namespace {

SceneRect BoundsIn(const rt::Clip& clip, const rt::Clip* space) {
    const rt::Rect r = clip.getBounds(space);
    return {r.left(), r.top(), r.right(), r.bottom()};
}

template <class Fn>
void ForEachGraphItem(Scene& scene, Fn fn) {
    // The list is 1-based and may hold null slots, which are skipped.
    for (int k = 1; k <= scene.nGraphItems && k < static_cast<int>(scene.GraphItems.size()); ++k) {
        if (Item* item = scene.GraphItems[k]) fn(*item);
    }
}

}  // namespace

// SortType tells where the walker stands relative to the item: "FRONT" draws the walker over it,
// "BACK" under it, and "NONE" leaves the order alone. The checks run by priority, the engine's two
// switches before the item's own, so an item that is AlwaysForward gets "BACK".
void DecideDepthSide(Item& item, rt::Clip* block, const SceneRect& blockRect, bool force) {
    if (Engine.CharacterAlwaysForward) {
        item.SortType = "FRONT";
        return;
    }
    if (Engine.CharacterAlwaysBackward) {
        item.SortType = "BACK";
        return;
    }
    if (item.AlwaysForward) {
        item.SortType = "BACK";
        return;
    }
    if (item.AlwaysBackward) {
        item.SortType = "FRONT";
        return;
    }
    if (!item.HitRect) {
        item.SortType = "NONE";
        return;
    }
    const SceneRect& r = *item.HitRect;
    bool touched = false;
    // The rectangles only rule items out cheaply; contact itself is decided by the clips' hit
    // test.
    if (!(blockRect.left > r.right || blockRect.right < r.left || blockRect.bottom < r.top)) {
        rt::Clip* graph = item.Graph();
        touched = graph && block && graph->hitTestObject(*block);
    }
    item.HitGraph = touched;
    // With force a side is chosen even without contact, which a strict rule needs for its other
    // items.
    if (!touched && !force) {
        item.SortType = "NONE";
    } else if (item.HaveRule) {
        item.SortType = item.IsInFront(block, blockRect) ? "FRONT" : "BACK";
    } else {
        item.SortType = item.HitsFront(block) ? "FRONT" : "BACK";
    }
}

// Works in passes: reset the items, choose a side for each, reorder the clips, then run the sort
// rules that were touched. The walker is read from Engine.CurWalkingMovie, which must be set
// first.
void SortAroundWalker() {
    Scene* scene = Engine.curScene;
    rt::Clip* walker = Engine.CurWalkingMovie;
    if (!scene || !scene->Movie || !walker) return;
    rt::Clip* block = walker->childByName("mcBlock").get();
    const SceneRect blockRect = block ? BoundsIn(*block, scene->Movie) : SceneRect{};
    ForEachGraphItem(*scene, [&](Item& item) {
        item.SortType = "NONE";
        // Hidden items, items without a clip and the walker's own item count as validated at once,
        // so the next pass skips them.
        item.SortValidated = !(item.mc && item.mc->visible() && item.mc->name() != walker->name());
    });
    bool anything = false;
    std::vector<std::string> rules;
    ForEachGraphItem(*scene, [&](Item& item) {
        if (item.SortValidated) return;
        DecideDepthSide(item, block, blockRect, false);
        item.SortValidated = true;
        if (item.SortType == "NONE") return;
        anything = true;
        if (!item.HaveRule) return;
        bool known = false;
        // Several items may share a rule; noting its name once keeps it from being expanded or
        // processed again.
        for (const auto& r : rules) known = known || r == item.RuleName;
        if (known) return;
        rules.push_back(item.RuleName);
        SortRule* rule = scene->FindSortRule(item.RuleName);
        // One touched item of a strict rule gives a side to all its items still at "NONE", so the
        // group is ordered as a whole.
        if (!rule || !rule->Strict) return;
        for (int k = 1; k <= rule->nItems; ++k) {
            Item* other = rule->Items[k];
            if (!other || other->SortType != "NONE") continue;
            DecideDepthSide(*other, block, blockRect, true);
            other->SortValidated = true;
        }
    });
    if (!anything) return;
    rt::Clip& root = *scene->Movie;
    ForEachGraphItem(*scene, [&](Item& item) {
        // Child indexes compare only among children of the same clip, so both must sit directly in
        // the scene's movie.
        if (!item.mc || item.mc->parent() != &root || walker->parent() != &root) return;
        // Read afresh for each item, because the moves made for earlier items shift the indexes.
        const int mine = root.getChildIndex(item.mc);
        const int theirs = root.getChildIndex(walker);
        // With the item at 7 and the walker at 4, the swap leaves the walker at 7 and the item at
        // 4.
        if (item.SortType == "FRONT" && mine >= theirs) {
            root.swapChildren(item.mc->shared_from_this(), walker->shared_from_this());
        } else if (item.SortType == "BACK" && mine < theirs) {
            // The item goes to the very top of the movie, not just above the walker.
            root.setChildIndex(item.mc->shared_from_this(), root.numChildren() - 1);
        }
    });
    // Rules run last, on the order the moves above have left.
    for (const auto& name : rules) {
        if (SortRule* rule = scene->FindSortRule(name); rule && rule->Enabled) rule->Process();
    }
}

void UpdateDepthOrder() {
    if (Engine.VisibilityDisabled) return;
    Scene* scene = Engine.curScene;
    if (!scene) return;
    // The mode needs more than one visible character, but a MultiCharacter scene uses its own
    // sorting below even with one.
    Engine.MultiCharacterMode = scene->MultiCharacter && scene->nVisibleChars > 1;
    if (scene->MultiCharacter) {
        scene->SortDepths();
        return;
    }
    if (Engine.nWalkingMovieCharacters > 0) {
        // Copies the 1-based list without its unused first slot, so the loop does not depend on
        // the engine's list staying unchanged.
        const std::vector<MovieCharacter*> walking(Engine.WalkingMovieCharacters.begin() + 1,
                                                   Engine.WalkingMovieCharacters.end());
        for (MovieCharacter* c : walking) {
            if (!c) continue;
            Engine.CurWalkingMovie = c->CurMovie;
            SortAroundWalker();
        }
    } else {
        Engine.CurWalkingMovie = scene->Personaje;
        SortAroundWalker();
    }
}
