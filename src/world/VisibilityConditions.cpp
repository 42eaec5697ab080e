/*
 * Shows and hides parts of clips by conditions attached to items and characters.
 * AddVisibleCondition stores a condition under a 1-based number and enters its owner in the
 * engine's list, and an item also in its scene's list. RefreshVisibility follows each condition's
 * path to a subclip, tests the condition and applies the result to the clip and to its counterpart
 * in the previous scene, or to the bar copies of a hidden inventory item.
 * RefreshSceneClipConditions does this for a scene's listed items.
 */
#include "world/VisibilityConditions.h"

#include <array>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Flags.h"
#include "runtime/Clip.h"
#include "tasks/ClipCondition.h"
#include "tasks/ConditionText.h"
#include "world/ClipLookup.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"

namespace {

using ConditionList = std::vector<std::shared_ptr<ClipCondition>>;

// Paths may be written with dots or slashes; dots become slashes before the condition is made.
void Append(ConditionList& list, int& count, const std::string& path, const std::string& text) {
    std::string slashed = path;
    for (char& c : slashed) {
        if (c == '.') c = '/';
    }
    if (list.empty()) list.emplace_back();  // slot 0 stays empty
    // Makes the new condition land at index count + 1. With a count of 2 the list is cut or grown
    // to slots 0 to 2, and the push fills slot 3.
    list.resize(count + 1);
    list.push_back(std::make_shared<ClipCondition>(slashed, text));
    ++count;
}

// The clip at the condition's path below base, or null.
rt::Clip* SubClip(rt::Clip* base, const ClipCondition& condition) {
    // A condition without subclip names applies to the base clip itself.
    rt::Clip* at = base;
    for (const std::string& name : condition.SubClipNames) at = ChildClip(at, name);
    return at;
}

void Apply(rt::Clip* target, bool holds) {
    // Visibility is written only when it changes.
    if (target && target->visible() != holds) target->setVisible(holds);
}

const ClipCondition* ConditionAt(const ConditionList& list, int k) {
    return k < static_cast<int>(list.size()) ? list[k].get() : nullptr;
}

// The item's two copies in the bar, its drag copy and its box copy, while a
// box shows it; none otherwise.
std::array<rt::Clip*, 2> BarCopies(const Item& item) {
    if (!item.BoxIndex) return {};
    const int b = *item.BoxIndex;
    rt::Clip* box = Inventario.Box(b);
    // A stored box index is not enough: the box must hold this very item now, or another item's
    // copies would be changed.
    if (!box || BoxItem(*box) != &item) return {};
    auto at = [b](const std::vector<rt::ClipPtr>& copies) {
        return b < static_cast<int>(copies.size()) ? copies[b].get() : nullptr;
    };
    return {at(Inventario.DragGraphs), at(Inventario.BoxGraphs)};
}

}  // namespace

void RefreshSceneClipConditions(Scene& scene) {
    for (int k = 1; k <= scene.nConditionItems && k < static_cast<int>(scene.ConditionItems.size()); ++k) {
        Item* item = scene.ConditionItems[k];
        if (item && item->nVisibleConditions > 0) RefreshVisibility(*item);
    }
}

void AddConditionItem(Item* item) {
    if (!item) return;
    // Items are matched by ID, so a second item object with a known ID is not added and the first
    // pointer stays in the list.
    for (int k = 1; k <= Engine.nConditionItems; ++k) {
        if (Engine.ConditionItems[k] && Engine.ConditionItems[k]->ID == item->ID) return;
    }
    Engine.ConditionItems.resize(Engine.nConditionItems + 1);
    Engine.ConditionItems.push_back(item);
    ++Engine.nConditionItems;
}

void AddConditionCharacter(MovieCharacter* character) {
    if (!character) return;
    for (int k = 1; k <= Engine.nConditionCharacters; ++k) {
        // Characters are matched by MovieName, again keeping the first one.
        if (Engine.ConditionCharacters[k] && Engine.ConditionCharacters[k]->MovieName == character->MovieName)
            return;
    }
    Engine.ConditionCharacters.resize(Engine.nConditionCharacters + 1);
    Engine.ConditionCharacters.push_back(character);
    ++Engine.nConditionCharacters;
}

void AddVisibleCondition(Item& item, const std::string& path, const std::string& conditionText) {
    // An item without a clip gets neither the condition nor a place in the lists.
    if (!item.mc) return;
    AddConditionItem(&item);
    if (item.Scene) item.Scene->AddConditionItem(&item);
    Append(item.VisibleConditions.edit(), item.nVisibleConditions, path, conditionText);
}

void AddVisibleCondition(MovieCharacter& character, const std::string& path,
                         const std::string& conditionText) {
    AddConditionCharacter(&character);
    Append(character.VisibleConditions, character.nVisibleConditions, path, conditionText);
}

void RefreshVisibility(Item& item) {
    // The character's conditions are used only when the item has none of its own; the two sets are
    // not combined here.
    if (item.nVisibleConditions == 0) {
        if (item.MovieCharacter && item.MovieCharacter->nVisibleConditions > 0)
            RefreshVisibility(*item.MovieCharacter);
        return;
    }
    if (!item.mc) return;
    const bool shown = item.mc->visible();
    // A hidden item still matters while it is in the inventory, since its copies in the bar may be
    // on show.
    if (!shown && !item.InInventory) return;

    rt::Clip* previousBase = nullptr;
    if (shown && item.IsCharacter && Engine.PrevScene && Engine.PrevScene->Movie) {
        // The character's clip of the same name in the previous scene gets the same results, so
        // the two agree while both scenes exist.
        previousBase = Engine.PrevScene->Movie->childByName(item.mc->name()).get();
    }
    const std::array<rt::Clip*, 2> copies = shown ? std::array<rt::Clip*, 2>{} : BarCopies(item);
    for (int k = 1; k <= item.nVisibleConditions; ++k) {
        const ClipCondition* condition = ConditionAt(item.VisibleConditions, k);
        if (!condition) continue;
        // The clips the condition shows or hides; it is tested only when one
        // of them is there.
        std::array<rt::Clip*, 2> targets{};
        if (shown) {
            targets = {SubClip(item.mc, *condition),
                       previousBase ? SubClip(previousBase, *condition) : nullptr};
        } else {
            for (size_t c = 0; c < copies.size(); ++c) targets[c] = SubClip(copies[c], *condition);
        }
        if (!targets[0] && !targets[1]) continue;
        // Tested once per condition, so both targets get the same answer.
        const bool holds = condition->CheckHaveCondition(nullptr);
        for (rt::Clip* target : targets) Apply(target, holds);
    }
}

void RefreshVisibility(MovieCharacter& character) {
    rt::Clip* current = character.CurMovie;
    if (!current) return;
    Item* owner = character.CurItem;
    if (!owner) return;
    rt::Clip* previous = nullptr;
    if (owner->IsCharacter && Engine.PrevScene && Engine.PrevScene->Movie) {
        previous = Engine.PrevScene->Movie->childByName(character.MovieName).get();
    }
    for (int k = 1; k <= character.nVisibleConditions; ++k) {
        const ClipCondition* condition = ConditionAt(character.VisibleConditions, k);
        if (!condition) continue;
        rt::Clip* target = SubClip(current, *condition);
        // The subclip must exist in the current clip; if it does not, the previous scene's clip is
        // left as it is too.
        if (!target) continue;
        const bool holds = condition->CheckHaveCondition(current);
        Apply(target, holds);
        if (previous) Apply(SubClip(previous, *condition), holds);
    }
}

// All terms must hold, and a term without "@" counts as HAVE. "HAVE@key;DONTHAVE@map;lamp" holds
// when HasAction is true for KEY and LAMP and false for MAP. Names are put in upper case but the
// kind is compared as written, and a term of another kind does not affect the result. An empty
// text holds.
bool CheckHaveCondition(const std::string& conditionText) {
    if (conditionText.empty()) return true;
    for (const std::string& term : SplitText(conditionText, ';')) {
        const size_t at = term.find('@');
        const std::string kind = at == std::string::npos ? "HAVE" : term.substr(0, at);
        const std::string name = UpperText(at == std::string::npos ? term : term.substr(at + 1));
        if (kind == "HAVE" && !HasAction(name)) return false;
        if (kind == "DONTHAVE" && HasAction(name)) return false;
    }
    return true;
}
