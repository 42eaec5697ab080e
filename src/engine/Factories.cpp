/*
 * Builds scenes and items and gives each record its slot in the engine's registries. AddScene sets
 * Engine.curScene and AddItem attaches to it, so a scene has to exist before its items. The
 * registries hold the shared pointers that keep the records alive, while the other links are raw
 * pointers into them. Slots count from 1: the counter is raised first and then serves as the
 * index, so position 0 of each registry must be occupied before the first registration.
 */
#include "engine/Factories.h"

#include "engine/CharacterRegistry.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"

namespace {

// Without an owner the slot reads "0", which no registered record has, since their indexes start
// at 1.
std::string SlotText(const void* owner, int index) {
    return owner ? std::to_string(index) : std::string("0");
}

}  // namespace

// With nItems at 0 the first item gets Index 1 and must land at position 1, so counter, index and
// push_back have to stay in step.
void RegisterItem(const std::shared_ptr<Item>& item) {
    ++Engine.nItems;
    Engine.ItemIdsText += item->ID + "|";
    item->Index = Engine.nItems;
    Engine.Items.push_back(item);
}

void RegisterFriend(const std::shared_ptr<Friend>& list) {
    ++Engine.nFriends;
    Engine.FriendIdsText += SlotText(list->Item, list->Item ? list->Item->Index : 0) + "#" + list->Name + "|";
    list->Index = Engine.nFriends;
    Engine.Friends.push_back(list);
}

// The owner is passed in because the text is built from it and not from task->ParentFriend, which
// may still be unset. With item slot 1 and list slot 1, the task DUMMY_TASK adds
// "1#1#DUMMY_TASK|".
void RegisterTask(const std::shared_ptr<Task>& task, const Friend* owner) {
    ++Engine.nTasks;
    const Item* item = owner ? owner->Item : nullptr;
    Engine.TaskIdsText += SlotText(item, item ? item->Index : 0) + "#" +
                          SlotText(owner, owner ? owner->Index : 0) + "#" + task->ID + "|";
    task->Index = Engine.nTasks;
    Engine.Tasks.push_back(task);
}

// The order matters: the list's text entry needs the item's Index, and the task's entry needs
// both. The raw Dummy pointers stay valid after the local shared pointers go, because the
// registries hold the records too.
void RegisterDummyRecords() {
    auto item = std::make_shared<Item>(nullptr, "DUMMY_VIRTUAL_ITEM", "");
    RegisterItem(item);
    Engine.DummyItem = item.get();

    auto list = std::make_shared<Friend>("DUMMY_VIRTUAL_FRIEND");
    list->Item = item.get();
    RegisterFriend(list);
    Engine.DummyFriend = list.get();

    auto task = std::make_shared<Task>("DUMMY_TASK", "DUMMY_TASK", "", TaskValue{std::string()}, nullptr, "");
    RegisterTask(task, list.get());
    task->ParentFriend = list.get();
    Engine.DummyTask = task.get();
}

// Each refusal comes before the clip or the engine is changed, so Engine.curScene then still
// points to the scene that was current before.
Scene* AddScene(const std::string& name, rt::Clip* clip, const std::string& ambientSound,
                double musicVolume) {
    if (!clip) return nullptr;
    if (clip->totalFrames() > 1) {
        HaltEngine("scene " + name + ": its clip " + clip->name() + " has " +
                   std::to_string(clip->totalFrames()) + " frames");
        return nullptr;
    }
    for (int k = 1; k <= Engine.nScenes; ++k) {
        if (Engine.Scenes[k]->Name == name) return nullptr;
    }

    clip->setVisible(false);
    if (auto range = clip->childByName("mcWalkRange")) range->setAlpha(0);
    if (auto line1 = clip->childByName("mcProximityLine1")) {
        line1->setVisible(false);
        if (auto line2 = clip->childByName("mcProximityLine2")) line2->setVisible(false);
    }

    auto scene = std::make_shared<Scene>(name, clip, ambientSound, musicVolume);
    if (Host().Velmora()) scene->RestoreDepths = false;
    // The scene has to be current before the "ANY" item is made, since AddItem returns nothing
    // without one. The scene enters the registry only further down, so searches by name do not
    // find it yet.
    Engine.curScene = scene.get();
    if (!Engine.AnyItemAdded) {
        AddItem(std::monostate{}, "ANY", "A");
        Engine.AnyItemAdded = true;
    }
    HideWalkBlockers(*scene);

    ++Engine.nScenes;
    Engine.SceneNamesText += name + "|";
    scene->Index = Engine.nScenes;
    Engine.Scenes.push_back(scene);
    return scene.get();
}

Scene* FindScene(const std::string& name) {
    if (name == "CURRENT_SCENE") return Engine.curScene;
    for (int k = 1; k <= Engine.nScenes; ++k) {
        if (Engine.Scenes[k]->Name == name) return Engine.Scenes[k].get();
    }
    return nullptr;
}

Scene* FindSceneByClipName(const std::string& clipName) {
    for (int k = 1; k <= Engine.nScenes; ++k) {
        const rt::Clip* clip = Engine.Scenes[k]->Movie;
        if (clip && clip->name() == clipName) return Engine.Scenes[k].get();
    }
    return nullptr;
}

// Resolves the clip, rejects duplicates, then links the item to its scene, the registry and, where
// it has one, its clip. A rejected item leaves nothing behind, because the check comes before the
// first change.
Item* AddItem(const ItemClipArg& clipArg, const std::string& name, const std::string& type,
              const std::optional<std::string>& caption) {
    Scene* scene = Engine.curScene;
    // Items belong to the scene being built; there is none to add to.
    if (!scene) return nullptr;

    // The scene name keeps the start items of different scenes apart: "STARTGAME" in the scene
    // "Hall" becomes "STARTGAME_HALL". The test is made before the upper-casing, so only this
    // exact spelling gets the suffix.
    const std::string id = rt::text::Upper(name == "STARTGAME" ? "STARTGAME_" + scene->Name : name);

    rt::Clip* clip = nullptr;
    if (const auto* given = std::get_if<rt::Clip*>(&clipArg)) {
        clip = *given;
    } else if (const auto* childName = std::get_if<std::string>(&clipArg)) {
        // A child name that is not found leaves the clip null; the item is still made, only
        // without a clip.
        if (scene->Movie) clip = scene->Movie->childByName(*childName).get();
    }

    // Items without a clip skip the duplicate check, so they may share an ID. The last argument is
    // true for every scene but the current one.
    if (clip) {
        for (int k = 1; k <= Engine.nScenes; ++k) {
            const Scene* other = Engine.Scenes[k].get();
            if (other->HasItem(clip, id, other != scene)) return nullptr;
        }
    }

    auto item = std::make_shared<Item>(clip, id, type);
    item->Scene = scene;
    if (caption) {
        // Texts count from 1 like the registries, so an empty entry fills position 0 and the
        // caption is text 1.
        item->Messages = {std::string(), *caption};
        item->nMessages = 1;
    }
    scene->AddItem(item.get());
    RegisterItem(item);
    if (type == "M") scene->MouseItem = item.get();
    if (type == "I") scene->InventoryItem = item.get();

    // An item of type "T" keeps its auxiliary children as they are and gets no ParentItem link
    // from its clip.
    if (clip && type != "T") {
        for (const char* aux : {"mcBase", "mcFront", "mcTarget", "mcDrag", "mcPanel", "mcRoll", "mcSincro"}) {
            if (auto c = clip->childByName(aux)) c->setVisible(false);
        }
        if (auto fondo = clip->childByName("mcFondo")) fondo->setAlpha(0);
        clip->setRef<Item>("ParentItem", item.get());
        SyncAuxiliaryFrames(clip);
    }
    return item.get();
}

// Scene names are unique, as AddScene refuses a taken one, so the search can end at the first
// match.
void AddTerrainMap(const std::string& sceneName, const std::vector<double>& walkRuns,
                   const std::vector<double>& baseRuns) {
    for (int k = 1; k <= Engine.nScenes; ++k) {
        if (Engine.Scenes[k]->Name == sceneName) {
            Engine.Scenes[k]->WalkMapRuns = walkRuns;
            Engine.Scenes[k]->BaseWalkMapRuns = baseRuns;
            return;
        }
    }
}

// With the reference at frame 3, a clip of five frames goes to 3, while one of two frames stays
// where it is.
void SyncAuxiliaryFrame(rt::Clip* auxClip, rt::Clip* reference) {
    if (!auxClip || !reference) return;
    const int frame = reference->currentFrame();
    if (auxClip->totalFrames() > 1 && auxClip->totalFrames() >= frame) auxClip->gotoAndStop(frame);
}

void SyncAuxiliaryFrames(rt::Clip* itemClip) {
    if (!itemClip) return;
    rt::Clip* graph = itemClip->childByName("mcGraph").get();
    // The drawing may be a property of the clip and not a child of that name, so both places are
    // tried.
    if (!graph) graph = itemClip->get("mcGraph").asClip().get();
    if (!graph) return;
    // With an mcBlock child the item's own timeline sets the frame; otherwise mcGraph's does.
    rt::Clip* reference = itemClip->childByName("mcBlock") ? itemClip : graph;
    for (const char* aux : {"mcDrag", "mcFront", "mcBase", "mcTarget", "mcPanel", "mcRoll", "mcSombra"}) {
        if (auto c = itemClip->childByName(aux)) SyncAuxiliaryFrame(c.get(), reference);
    }
    if (Item* item = itemClip->ref<Item>("Parent")) item->ScanFront();
}
