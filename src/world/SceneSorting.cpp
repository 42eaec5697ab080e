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

void Scene::SortDepths() {
    if (!Movie) return;
    for (int i = 1; i < nSortItems; ++i) {
        for (int j = i + 1; j <= nSortItems; ++j) {
            Item* a = SortItems[i];
            Item* b = SortItems[j];
            if (!a->mc || !b->mc) continue;
            const bool swap =
                SameClass(*a, *b) ? b->mc->y() > a->mc->y() : b->AlwaysForward || a->AlwaysBackward;
            if (swap) std::swap(SortItems[i], SortItems[j]);
        }
    }

    DepthItems.assign(1, nullptr);
    nDepthItems = 0;
    for (int k = 1; k <= nSortItems; ++k) {
        if (!Visible(SortItems[k])) continue;
        SortItems[k]->RefreshHitRect();
        DepthItems.push_back(SortItems[k]);
        ++nDepthItems;
    }

    int slot = static_cast<int>(Movie->numChildren()) - 1;
    auto place = [&](Item* item) {
        if (slot < 0 || item->mc->parent() != Movie) return;
        Movie->setChildIndex(item->mc->shared_from_this(), static_cast<size_t>(slot));
        --slot;
    };
    int next = 1;
    if (FirstSortRule) {
        for (int k = 1; k <= FirstSortRule->nItems; ++k) {
            Item* ruleItem = FirstSortRule->Items[k];
            if (!Visible(ruleItem)) continue;
            while (next <= nDepthItems) {
                Item* character = DepthItems[next];
                bool before;
                if (ruleItem->AlwaysForward) {
                    before = false;
                } else if (ruleItem->AlwaysBackward || character->AlwaysForward) {
                    before = true;
                } else if (character->AlwaysBackward) {
                    before = false;
                } else {
                    before =
                        ruleItem->IsInFront(character->Block(), character->HitRect.value_or(SceneRect{}));
                }
                if (!before) break;
                place(character);
                ++next;
            }
            place(ruleItem);
        }
    }
    for (; next <= nDepthItems; ++next) place(DepthItems[next]);
}
