#include "screens/PlayerCommands.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "runtime/Clip.h"
#include "screens/PointerDispatcher.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

bool ShownOnStage(const rt::Clip* clip) {
    for (const rt::Clip* c = clip; c; c = c->parent()) {
        if (!c->visible()) return false;
    }
    return true;
}

constexpr int kGrid = 9;

rt::Point Centre(const rt::Clip& clip) {
    const rt::Rect r = clip.getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// What both points ask first: an item in the bar is reached in its box (at
// is set, item left null); one in the scene must be shown in the current
// scene. The reason when neither holds.
std::optional<std::string> ShownItem(const std::string& id, rt::Point& at, Item*& item) {
    item = FindItem(id);
    if (!item) return "there is no item " + id;
    if (item->InInventory) {
        item = nullptr;
        return InventoryBoxPoint(id, at);
    }
    if (!Engine.curScene || item->Scene != Engine.curScene) {
        return "item " + id + " is not in the current scene" +
               (Engine.curScene ? " (" + Engine.curScene->Name + ")" : std::string());
    }
    if (!item->mc || !ShownOnStage(item->mc)) return "item " + id + " is hidden";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ItemTapPoint(const std::string& id, rt::Point& at) {
    Item* item = nullptr;
    if (auto why = ShownItem(id, at, item); why || !item) return why;
    if (!item->HasMouseEvents) return "item " + id + " is not tappable (it has no tap event list)";
    rt::Clip* shape = TouchShape(*item->mc);
    if (!shape) return "item " + id + " is not tappable (its clip has no mcGraph)";
    // The centre of the shape, else the first point of a grid over it that
    // the scene's hit test gives to this item and not to one in front.
    const rt::Rect r = shape->getBounds(nullptr);
    rt::Clip* front = nullptr;
    for (int k = -1; k < kGrid * kGrid; ++k) {
        const rt::Point p = k < 0 ? Centre(*shape)
                                  : rt::Point{r.x + r.width * (k % kGrid + 0.5) / kGrid,
                                              // NOLINTNEXTLINE(bugprone-integer-division): the row of cell k
                                              r.y + r.height * (k / kGrid + 0.5) / kGrid};
        if (!shape->hitTestPoint(p.x, p.y, true)) continue;
        rt::Clip* hit = SceneItemClipAt(p);
        if (hit == item->mc) {
            at = p;
            return std::nullopt;
        }
        if (!front) front = hit;
    }
    if (!front) return "item " + id + " is not tappable: its shape holds no point";
    const Item* other = front->ref<Item>("ParentItem");
    return "item " + id + " is covered by " + (other ? other->ID : front->name());
}

std::optional<std::string> InventoryBoxPoint(const std::string& id, rt::Point& at) {
    Item* item = FindItem(id);
    if (!item) return "there is no item " + id;
    if (!item->InInventory) return "item " + id + " is not in the inventory bar";
    const int index = Inventario.FindBoxOfItem(item);
    rt::Clip* box = Inventario.Box(index);
    rt::ClipPtr fondo = box ? box->childByName("mcFondo") : nullptr;
    if (index < 0 || !box || !fondo || !ShownOnStage(fondo.get()))
        return "item " + id + " is not shown in the inventory bar";
    at = Centre(*fondo);
    return std::nullopt;
}

std::optional<std::string> UseTargetPoint(const std::string& id, rt::Point& at) {
    Item* item = nullptr;
    if (auto why = ShownItem(id, at, item); why || !item) return why;
    rt::ClipPtr area = item->mc->childByName("mcDrag");
    if (!area) area = item->mc->childByName("mcGraph");
    if (!area) return "item " + id + " has no drop area (no mcDrag or mcGraph)";
    at = Centre(*area);
    return std::nullopt;
}

Item* SelectedInventoryItem() {
    return Inventario.ItemDragged;
}
