/*
 * Decides whether a character stands in front of an item, and packs the item's cached base cells
 * into text and back. ScanFront collects the parts of mcFront and calls ComputeFrontLine, which
 * reduces them to extents and, for several parts, a fitted line. IsInFront reads those numbers
 * together with HitRect, so ScanFront and RefreshHitRect must have run after the clip last moved
 * for the answer to fit. Part bounds and HitRect are measured in the same space, chosen by
 * SpaceOf.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "tasks/ItemFamily.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/SortRule.h"

namespace {

SceneRect ToSceneRect(const rt::Rect& r) {
    return {r.left(), r.top(), r.right(), r.bottom()};
}

// The scene's root clip: the coordinate space of the item's geometry.
const rt::Clip* SpaceOf(const Item& item) {
    // Falls back to the clip's parent while the item has no scene or the scene has no root clip;
    // the result is null when there is no clip either.
    if (item.Scene && item.Scene->Movie) return item.Scene->Movie;
    return item.mc ? item.mc->parent() : nullptr;
}

}  // namespace

void Item::ScanFront() {
    nFrontParts = 0;
    // The null in slot 0 keeps the parts 1-based, matching the loops from 1 to nFrontParts.
    FrontParts.assign(1, nullptr);
    if (!mc) return;
    auto front = mc->childByName("mcFront");
    if (!front) return;
    // A clip's own drawing stands for one plain child shape.
    const bool ownDrawing = !front->frameShapes().empty() || !std::as_const(*front).graphics().empty();
    // A front with one piece is used whole. Otherwise only children that can hold children count:
    // two containers give two parts, while a front made of several plain shapes gives none, and
    // IsInFront then answers false.
    if (front->numChildren() + (ownDrawing ? 1 : 0) == 1) {
        FrontParts.push_back(front.get());
        ++nFrontParts;
    } else {
        for (const auto& child : front->children()) {
            if (!child->canHoldChildren()) continue;
            FrontParts.push_back(child.get());
            ++nFrontParts;
        }
    }
    // These flags are only raised here, never lowered, and they reach the sort rule and scene only
    // if both are already assigned.
    if (nFrontParts > 1) {
        HasFrontCompuesto = true;
        if (SortRule) SortRule->HasFrontCompuesto = true;
        if (Scene) Scene->HasComplexFronts = true;
    }
    ComputeFrontLine();
}

void Item::ComputeFrontLine() {
    if (nFrontParts < 1) return;
    const rt::Clip* space = SpaceOf(*this);
    // Starting values beyond the expected coordinates, so that the first part replaces them.
    Front_xMin = Front_yMin = 10000;
    Front_xMax = Front_yMax = -10000;
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (int k = 1; k <= nFrontParts; ++k) {
        const SceneRect b = ToSceneRect(FrontParts[k]->getBounds(space));
        sumX += b.right;
        sumY += b.bottom;
        sumXY += b.right * b.bottom;
        sumXX += b.right * b.right;
        if (b.left < Front_xMin) {
            Front_xMin = b.left;
            Front_yxMin = b.top;
        }
        if (b.right > Front_xMax) {
            Front_xMax = b.right;
            Front_yxMax = b.top;
        }
        if (b.top < Front_yMin) Front_yMin = b.top;
        if (b.bottom > Front_yMax) Front_yMax = b.bottom;
    }
    // Least-squares line through the parts' bottom-right corners. Corners (100,200) and (200,250)
    // give den 5000, slope 0.5 and offset 150. As y grows downwards, a positive slope falls to the
    // right, hence BACK_SLASH; a NaN slope gets that name too, since NaN < 0 is false.
    if (nFrontParts > 1) {
        const double n = nFrontParts;
        const double den = sumXX - sumX * sumX / n;
        // Parts on one vertical line have no finite slope: the line test fails.
        Front_m = den == 0 ? std::numeric_limits<double>::quiet_NaN() : (sumXY - sumX * sumY / n) / den;
        Front_b = sumY / n - Front_m * sumX / n;
        ComplexFront_Type = Front_m < 0 ? "SLASH" : "BACK_SLASH";
    }
}

bool Item::HitsFront(rt::Clip* clip) const {
    if (!clip) return false;
    for (int k = 1; k <= nFrontParts; ++k) {
        if (FrontParts[k] && FrontParts[k]->hitTestObject(*clip)) return true;
    }
    return false;
}

// The tests run from cheap and certain to fine, and the first that decides wins. A named front
// item answers in this item's place, so such references must not form a loop.
bool Item::IsInFront(rt::Clip* block, const SceneRect& blockRect, bool strict) const {
    if (FrontItemName) {
        if (!FrontItem) {
            HaltEngine("item " + ID + ": front item " + *FrontItemName + " is not resolved");
            return false;
        }
        return FrontItem->IsInFront(block, blockRect, false);
    }
    if (nFrontParts == 0) return false;
    // With one part only height matters: if its top is at 300, a block whose bottom is at 310 is
    // in front and one at 290 is not.
    if (nFrontParts == 1) return blockRect.bottom >= Front_yMin;
    if (HitRect && blockRect.bottom > HitRect->bottom) return true;
    if (HitsFront(block)) return true;
    if (strict && !UseComplexFrontLine) return false;
    // The line test uses the character clip's own position, not blockRect, so that clip must be
    // placed in the space the line was computed in.
    const rt::Clip* character = block ? block->parent() : nullptr;
    if (!character) return false;
    const double x = character->x();
    const double y = character->y();
    if (y < Front_yMin) return false;
    if (y > Front_yMax) return true;
    // With slope 0.5 and offset 150 the line is at 225 for x 150, so y 230 is in front and y 220
    // is not.
    return y > Front_m * x + Front_b;
}

int Item::RefreshHitRect() {
    const rt::Clip* space = SpaceOf(*this);
    if (IsCharacter) {
        // A character is measured by its body block; without one the earlier HitRect stays and the
        // call still succeeds.
        if (rt::Clip* block = Block()) HitRect = ToSceneRect(block->getBounds(space));
        return 0;
    }
    rt::Clip* graph = Graph();
    if (!graph) {
        HaltEngine("item " + ID + ": its clip has no mcGraph");
        return -2;
    }
    HitRect = ToSceneRect(graph->getBounds(space));
    return 0;
}

// Writes runs of neighbouring cells as row;column;count, joined by "|". Row 3 with columns 5, 6, 7
// and then row 4 with column 5 gives "3;5;3|4;5;1". Only a column one higher in the same row
// extends a run, so cell order survives the round trip.
std::string Item::ZipBaseCache() const {
    const size_t n = std::min(CachedCellRows.size(), CachedCellCols.size());
    if (n == 0 || !BaseCached) return "";
    std::string text;
    int count = 1;
    text = std::to_string(CachedCellRows[0]) + ";" + std::to_string(CachedCellCols[0]);
    for (size_t k = 1; k < n; ++k) {
        if (CachedCellRows[k] == CachedCellRows[k - 1] && CachedCellCols[k] == CachedCellCols[k - 1] + 1) {
            ++count;
            continue;
        }
        text += ";" + std::to_string(count) + "|" + std::to_string(CachedCellRows[k]) + ";" +
                std::to_string(CachedCellCols[k]);
        count = 1;
    }
    return text + ";" + std::to_string(count);
}

namespace {
// A decimal integer, or nothing.
std::optional<long> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so anything left over, as in "12x",
    // rejects the whole text.
    if (*end != '\0') return std::nullopt;
    return v;
}
}  // namespace

// Reverses ZipBaseCache. Empty text keeps the current cells, and BaseCached is left for the caller
// to set.
void Item::UnzipBaseCache(const std::string& text) {
    if (text.empty()) return;
    CachedCellRows.clear();
    CachedCellCols.clear();
    // A grid has at most a few thousand cells per row; a larger count is damage.
    constexpr long kMaxRun = 100000;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('|', start), text.size());
        const std::string run = text.substr(start, end - start);
        const size_t a = run.find(';');
        const size_t b = a == std::string::npos ? std::string::npos : run.find(';', a + 1);
        const auto row = ParseInt(run.substr(0, a));
        const auto col =
            a == std::string::npos
                ? std::nullopt
                : ParseInt(run.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
        const auto count = b == std::string::npos ? std::nullopt : ParseInt(run.substr(b + 1));
        // A run without a readable row and column is skipped, as is the empty one after a trailing
        // "|". A missing or unreadable count means one cell, so "3;5" gives just row 3, column 5.
        if (row && col) {
            const long cells = std::clamp<long>(count.value_or(1), 1, kMaxRun);
            for (long k = 0; k < cells; ++k) {
                CachedCellRows.push_back(static_cast<int>(*row));
                CachedCellCols.push_back(static_cast<int>(*col + k));
            }
        }
        start = end + 1;
    }
}

// The first item to name a family creates it. Each call adds one to the count, so an item should
// join only once; FamilyName is not set here.
void Item::JoinFamily(const std::string& familyName) {
    ItemFamily* family = FindItemFamily(familyName);
    if (!family) family = AddItemFamily(familyName);
    if (family) ++family->nItems;
}
