/*
 * Keeps a list of items in front-to-back order and imposes it on their clips by swapping child
 * indexes. AddItem fills the list and, while the rule is enabled, marks each item as the rule's
 * own. ClaimItems repeats that marking for the whole list, and Process reads the list without
 * changing it.
 */
#include "world/SortRule.h"

#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"

SortRule::SortRule(const std::string& name, ::Scene* scene) : Name(name), Scene(scene) {}

namespace {
// A later claim by another rule overwrites the earlier one, so an item points to the last rule
// that claimed it.
void Claim(SortRule& rule, Item& item) {
    item.HaveRule = true;
    item.RuleName = rule.Name;
    item.SortRule = &rule;
}
}  // namespace

void SortRule::AddItem(const std::string& itemName) {
    if (!Scene) return;
    Item* item = Scene->FindItem(itemName);
    if (!item || !item->mc) return;
    if (item->HasFrontCompuesto) {
        HasFrontCompuesto = true;
        Scene->HasComplexFronts = true;
    }
    if (item->FrontItemName) item->FrontItem = Scene->FindItem(*item->FrontItemName);
    Items.push_back(item);
    ++nItems;
    if (Enabled) Claim(*this, *item);
}

void SortRule::ClaimItems() {
    for (int k = 1; k <= nItems; ++k) Claim(*this, *Items[k]);
}

void SortRule::Process() {
    if (Engine.VisibilityDisabled) return;
    const bool sameSideOnly = Strict || Engine.MultiCharacterMode;
    for (int i = 1; i < nItems; ++i) {
        for (int j = i + 1; j <= nItems; ++j) {
            rt::Clip* a = Items[i]->mc;
            rt::Clip* b = Items[j]->mc;
            if (!a->visible() || !b->visible()) continue;
            if (sameSideOnly && Items[i]->SortType != Items[j]->SortType) continue;
            rt::Clip* parent = a->parent();
            if (!parent || parent != b->parent()) continue;
            // A higher index is drawn in front. Items listed 1 to 3 at indexes 2, 7, 4 become 7,
            // 2, 4 and then 7, 4, 2.
            if (parent->getChildIndex(a) < parent->getChildIndex(b)) {
                parent->swapChildren(a->shared_from_this(), b->shared_from_this());
            }
        }
    }
}
