/*
 * Builds and serves one view of the world. The constructor reads position, scale, walk range and
 * proximity lines from the root clip; AddItem then fills the item list, which the Collect calls
 * filter into graph and sort lists, so they must come after it. The scene's lists hold raw
 * pointers, and sort rules are kept alive by the engine's own list. Starting, voices, clip
 * conditions and releasing the active character work on that stored state.
 */
#include "world/Scene.h"

#include <cmath>
#include <set>

#include "engine/Flows.h"
#include "engine/SceneMusic.h"
#include "runtime/Clip.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/SortRule.h"
#include "world/VisibilityConditions.h"
#include "world/Voice.h"

namespace {
void SetPointerInput(rt::Clip& clip, bool on) {
    clip.setMouseEnabled(on);
    clip.setMouseChildren(on);
}

// An item without a MovieCharacter counts as standing elsewhere, so ReleaseCharacter hides it too.
bool StandsElsewhere(const Item& item, const Scene* scene) {
    return !item.MovieCharacter || item.MovieCharacter->CurrentScene != scene;
}
}  // namespace

Scene::Scene(const std::string& name, rt::Clip* clip, const std::string& music, double musicVolume)
    : Name(name), Movie(clip), AmbientalSound(music), MusicVolume(musicVolume) {
    // Without a clip the scene keeps its name and music, while the geometry stays at the defaults
    // and no walk range is set.
    if (!Movie) return;
    Movie->setRef<Scene>("Scene", this);
    DisableUnpreservedClips();
    InitialX = CurrentX = Movie->x();
    InitialY = CurrentY = Movie->y();
    InitialXScale = CurrentXScale = Movie->scaleX();
    InitialYScale = CurrentYScale = Movie->scaleY();
    InitialSceneWidth = Movie->width();
    InitialSceneHeight = Movie->height();
    if (auto range = Movie->childByName("mcWalkRange")) {
        // The bounds are taken in the scene clip's own coordinates, so moving or scaling the scene
        // does not change the rectangle.
        const rt::Rect b = range->getBounds(Movie);
        WalkRangeRect = SceneRect{b.left(), b.top(), b.right(), b.bottom()};
    }
    auto bottom = Movie->childByName("mcProximityLineBottom");
    HasProximityLines = bottom != nullptr;
    if (HasProximityLines) {
        auto front = Movie->childByName("mcProximityLineFront");
        ProximityLineFront = front.get();
        ProximityLineBottom = bottom.get();
        // The lines are only markers: they are hidden, but their references stay for later use.
        if (front) front->setVisible(false);
        bottom->setVisible(false);
    }
}

void Scene::DisableUnpreservedClips() {
    for (const auto& child : Movie->children()) {
        // The mere presence of the mark spares a child here, whatever its value, while
        // EnablePreservedClips wants it to be true. A child marked false therefore keeps the input
        // it had and is not switched on later.
        if (child->isTimeline() && !child->has("PreserveEvents")) SetPointerInput(*child, false);
    }
}

void Scene::EnablePreservedClips() {
    if (!Movie) return;
    for (const auto& child : Movie->children()) {
        if (child->isTimeline() && child->get("PreserveEvents").asBool()) {
            SetPointerInput(*child, true);
        }
    }
}

void Scene::AddItem(Item* item) {
    Items.push_back(item);
    ++nItems;
    if (item->mc && item->mc->childByName("mcBlock")) {
        SortCharacters.push_back(item);
        ++nSortCharacters;
    }
}

bool Scene::HasItem(rt::Clip* clip, const std::string& id, bool idOnly) const {
    for (int k = 1; k <= nItems; ++k) {
        const Item* item = Items[k];
        if (!item->mc) continue;
        if (item->ID == id) return true;
        if (!idOnly && clip && item->mc->name() == clip->name()) return true;
    }
    return false;
}

Item* Scene::FindItem(const std::string& id) const {
    for (int k = 1; k <= nItems; ++k) {
        if (Items[k]->ID == id) return Items[k];
    }
    return nullptr;
}

Item* Scene::FindItemByClipName(const std::string& name) const {
    for (int k = 1; k <= nItems; ++k) {
        if (Items[k]->mc && Items[k]->mc->name() == name) return Items[k];
    }
    return nullptr;
}

rt::Clip* Scene::FindMovie(const std::string& path) const {
    if (!Movie || path.empty()) return nullptr;
    return Movie->descendant(path).get();
}

void Scene::AddConditionItem(Item* item) {
    for (int k = 1; k <= nConditionItems; ++k) {
        // Items are compared by ID, not by pointer, so a second item with an ID already listed is
        // left out.
        if (ConditionItems[k]->ID == item->ID) return;
    }
    ConditionItems.push_back(item);
    ++nConditionItems;
}

void Scene::RefreshClipConditions(const std::string& /*source*/, Item* item) {
    if (item) {
        // A given item without conditions ends the call with nothing refreshed; it does not fall
        // through to the whole list.
        if (item->nVisibleConditions >= 1) RefreshVisibility(*item);
        return;
    }
    for (int k = 1; k <= nConditionItems; ++k) RefreshVisibility(*ConditionItems[k]);
}

void Scene::AddGraphItem(Item* item) {
    GraphItems.push_back(item);
    ++nGraphItems;
}

void Scene::CollectGraphItems() {
    // Appends without clearing GraphItems, so a second call would list the same items again.
    for (int k = 1; k <= nItems; ++k) {
        Item* item = Items[k];
        if (item->mc && item->Tipo != "T" && item->Graph()) AddGraphItem(item);
    }
}

void Scene::PlaceWalkRangesBelowItems() {
    if (!Movie) return;
    // Index of the first child that carries a ParentItem reference; -1 until one is met.
    int lowestItem = -1;
    for (size_t k = 0; k < Movie->numChildren(); ++k) {
        auto child = Movie->childAt(k);
        if (child->name() == "mcWalkRange") {
            // With children background 0, item 1, item 2 and mcWalkRange 3, the range moves to
            // index 1 and the items shift up to 2 and 3. If the range comes before every item
            // clip, lowestItem is still -1 and nothing moves.
            if (lowestItem >= 0) Movie->setChildIndex(child, static_cast<size_t>(lowestItem));
            return;
        }
        if (lowestItem < 0 && child->hasRef("ParentItem")) lowestItem = static_cast<int>(k);
    }
}

void Scene::ProcessVoices() {
    // The loop stops at the shorter of count and list size, and empty slots are passed over.
    for (int k = 1; k <= nItems && k < static_cast<int>(Items.size()); ++k) {
        if (Items[k] && Items[k]->Voice) Items[k]->Voice->Process();
    }
}

void Scene::StartScene(bool withSceneMusic) {
    if (!Movie) return;
    if (MaxDepth) {
        if (auto parent = Movie->parentPtr()) parent->bringToFront(Movie->shared_from_this());
    }
    Movie->setVisible(true);
    if (withSceneMusic) PlaySceneMusic(*this);
}

void Scene::CollectSortItems() {
    for (int k = 1; k <= nItems; ++k) {
        Item* item = Items[k];
        // Takes characters and items flagged to sort like them; a second call would append them
        // again.
        if (!item->IsCharacter && !item->SortAsCharacter) continue;
        SortItems.push_back(item);
        ++nSortItems;
        // An item sorted as a character but lacking an mcBlock child gets its graph stored on the
        // clip under that name. An item without a graph is still listed.
        if (item->SortAsCharacter && item->mc && !item->mc->childByName("mcBlock")) {
            if (rt::Clip* graph = item->Graph()) item->mc->set("mcBlock", graph->shared_from_this());
        }
    }
}

SortRule* Scene::AddSortRule(const std::string& name) {
    auto rule = std::make_shared<::SortRule>(name, this);
    // The scene keeps a raw pointer; the shared pointer pushed to the engine's list below is what
    // keeps the rule alive after this call.
    SortRules.push_back(rule.get());
    ++nSortRules;
    if (!FirstSortRule) FirstSortRule = rule.get();
    ++Engine.nSortRules;
    // A rule named door in the scene with Index 3 adds 3#door| to the text, so Index has to be set
    // before rules are added.
    Engine.SortRuleIdsText += std::to_string(Index) + "#" + name + "|";
    // This number counts across all scenes, so it can differ from the rule's position in this
    // scene's list.
    rule->Index = Engine.nSortRules;
    Engine.SortRules.push_back(rule);
    return rule.get();
}

SortRule* Scene::FindSortRule(const std::string& name) const {
    for (int k = 1; k <= nSortRules; ++k) {
        if (SortRules[k]->Name == name) return SortRules[k];
    }
    return nullptr;
}

int Scene::CheckDuplicateShapes() const {
    if (!Movie) return 0;
    std::set<std::string> seen;
    bool duplicate = false;
    auto check = [&](double width, double height) {
        // Height comes first: a shape 40 wide and 119.2 high gives 120...40, which does not match
        // one 120 wide and 40 high.
        const std::string key = std::to_string(static_cast<long long>(std::ceil(height))) + "..." +
                                std::to_string(static_cast<long long>(std::ceil(width)));
        if (!seen.insert(key).second) duplicate = true;
    };
    // The test compares before it decrements, so the unsigned index ends after child 0 and an
    // empty clip runs no pass.
    for (size_t k = Movie->numChildren(); k-- > 0;) {
        auto child = Movie->childAt(k);
        if (child->kind() == rt::ClipKind::Shape) check(child->width(), child->height());
    }
    // The clip's own drawing is one plain shape of the scene, as a drawn
    // layer is one shape: the wall and the floor of a view are one drawing.
    std::optional<rt::Rect> drawing;
    for (const auto& shape : Movie->frameShapes()) {
        // Frame shapes with bounds are merged into one enclosing rectangle, so they cannot count
        // as duplicates of each other, only of a child shape.
        if (auto b = rt::ShapeBounds(*shape)) drawing = drawing ? drawing->united(*b) : *b;
    }
    if (drawing) check(drawing->width, drawing->height);
    return duplicate ? -1 : 0;
}

void Scene::ApplyCharacterMouseState() {
    if (!Engine.MouseStateCharacterMode || !CurCharacterItem) return;
    const MovieCharacter* c = CurCharacterItem->MovieCharacter;
    if (!c) return;
    PutBlocksInForce(c->Blocks);
}

void Scene::ReleaseCharacter() {
    Item* item = CurCharacterItem;
    if (!item) return;
    item->ActiveCharacter = false;
    // A character whose CurrentScene is this scene stays visible after it is released.
    if (item->mc && StandsElsewhere(*item, this)) item->mc->setVisible(false);
    CurCharacter.reset();
    CurCharacterItem = nullptr;
    Personaje = nullptr;
}
