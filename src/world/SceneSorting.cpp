#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRule.h"

namespace {
bool SameClass(const Item& a, const Item& b) {
    return a.AlwaysForward == b.AlwaysForward && a.AlwaysBackward == b.AlwaysBackward;
}
bool Visible(const Item* item) {
    return item->mc && item->mc->visible();
}
}  // namespace

int Scene::CacheItemBounds() {
    for (int k = 1; k <= nGraphItems && k < static_cast<int>(GraphItems.size()); ++k) {
        if (GraphItems[k] && GraphItems[k]->RefreshHitRect() == -2) return -2;
    }
    return 0;
}

namespace {

// Within a class the lower item goes first; across classes the items kept
// in front go first and those kept behind last.
void OrderSortItems(std::vector<Item*>& items, int n) {
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            Item* a = items[i];
            Item* b = items[j];
            if (!a->mc || !b->mc) continue;
            const bool swap =
                SameClass(*a, *b) ? b->mc->y() > a->mc->y() : b->AlwaysForward || a->AlwaysBackward;
            if (swap) std::swap(items[i], items[j]);
        }
    }
}

// Whether a sorted item goes in front of a rule's item.
bool InFrontOfRuleItem(const Item& ruleItem, const Item& character) {
    if (ruleItem.AlwaysForward) return false;
    if (ruleItem.AlwaysBackward || character.AlwaysForward) return true;
    if (character.AlwaysBackward) return false;
    return ruleItem.IsInFront(character.Block(), character.HitRect.value_or(SceneRect{}));
}

// Gives the scene clip's children their places from the front back.
struct DepthPlacer {
    rt::Clip& movie;
    int slot = static_cast<int>(movie.numChildren()) - 1;

    void Place(Item* item) {
        if (slot < 0 || item->mc->parent() != &movie) return;
        movie.setChildIndex(item->mc->shared_from_this(), static_cast<size_t>(slot));
        --slot;
    }
};

}  // namespace

void Scene::SortDepths() {
    if (!Movie) return;
    OrderSortItems(SortItems, nSortItems);

    DepthItems.assign(1, nullptr);
    nDepthItems = 0;
    for (int k = 1; k <= nSortItems; ++k) {
        if (!Visible(SortItems[k])) continue;
        SortItems[k]->RefreshHitRect();
        DepthItems.push_back(SortItems[k]);
        ++nDepthItems;
    }

    // From the front back: before each item of the rule, the sorted items in
    // front of it; the sorted items left go behind them all.
    DepthPlacer placer{*Movie};
    int next = 1;
    if (FirstSortRule) {
        for (int k = 1; k <= FirstSortRule->nItems; ++k) {
            Item* ruleItem = FirstSortRule->Items[k];
            if (!Visible(ruleItem)) continue;
            for (; next <= nDepthItems && InFrontOfRuleItem(*ruleItem, *DepthItems[next]); ++next)
                placer.Place(DepthItems[next]);
            placer.Place(ruleItem);
        }
    }
    for (; next <= nDepthItems; ++next) placer.Place(DepthItems[next]);
}
