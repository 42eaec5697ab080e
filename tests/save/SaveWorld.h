/*
 * Provides the fixtures that save and load tests build on without running the real game. SaveWorld
 * resets the global Engine, installs SaveHost as its surroundings and RecordingStorage as its file
 * access, and only then creates the game's folders; TearDown detaches both before they are
 * destroyed. The New... helpers add objects and return plain pointers that the caller does not own
 * and that must not be used after the reset. EveryKindWorld puts a small connected set of objects
 * on top and fills the index maps last, when the counts are known.
 */
#pragma once
// A fresh engine with a root clip, objects of every saved kind registered as
// the scene scripts register them, and a storage folder of its own under the
// test's temporary folder, made usable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Storage.h"
#include "save/SlotFile.h"
#include "save/StateSerializer.h"
#include "save/TextFiles.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/Dialog.h"
#include "world/Gesture.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"
#include "world/Voice.h"

// Answers the engine's questions about its surroundings from plain members, so a test can switch
// testVersion or mac at any point. It owns the root clip that the scene clips hang from.
struct SaveHost : EngineHost {
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::ManualClock clock;
    bool testVersion = false;
    bool mac = false;
    rt::Clip* Root() override { return root.get(); }
    const rt::Clock& Clock() override { return clock; }
    bool TestVersion() override { return testVersion; }
    bool IsMac() override { return mac; }
};

// A storage that can be told to fail the write of one path, and that
// records the order of the writes.
struct RecordingStorage : rt::FileStorage {
    using rt::FileStorage::FileStorage;
    std::vector<std::string> writes;
    std::string failOn;  // a path relative to the root
    // The path is noted before the failure check, so a refused write appears in writes as well. A
    // refused write never reaches the disk and leaves an earlier file as it was. Only the path is
    // compared, whatever the root.
    rt::StorageResult writeText(rt::StorageRoot root, std::string_view path, std::string_view text) override {
        writes.emplace_back(path);
        if (!failOn.empty() && path == failOn) return {false, "no space left on device"};
        return rt::FileStorage::writeText(root, path, text);
    }
};

struct SaveWorld : ::testing::Test {
    SaveHost host;
    std::filesystem::path dir;
    std::unique_ptr<RecordingStorage> storage;

    void SetUp() override {
        ResetEngine();
        StateSerializer::Reset();
        ClearTraceLog();
        SetEngineHost(&host);
        Engine.AnyItemAdded = true;  // no "ANY" item in the registries
        // The folder carries the test's name, so a test Foo works in save_Foo. Leftovers of an
        // earlier run are removed before use.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("save_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        // The desktop folder lies inside dir, so removing dir clears both roots.
        storage =
            std::make_unique<RecordingStorage>(rt::StorageFolders{dir.string(), (dir / "desktop").string()});
        SetTextFileStorage(storage.get());
        Engine.CanAutoSave = true;
        Engine.GameFolder = "Thimbral";
        // Creating the folders needs the storage and GameFolder, so both are set before this.
        storage->createFolder(rt::StorageRoot::Application, Engine.GameFolder);
        PrepareSlotFolder();
    }
    void TearDown() override {
        // The engine holds plain pointers to storage and host, which die with the fixture, so they
        // are taken back first.
        SetTextFileStorage(nullptr);
        SetEngineHost(nullptr);
        StateSerializer::Reset();
        ResetEngine();
        std::filesystem::remove_all(dir);
    }

    // ---- registering objects -----------------------------------------
    Scene* NewScene(const std::string& name) {
        // The clip gets the prefix mc, so CUARTO_DOOR becomes mcCUARTO_DOOR. The root keeps it
        // alive after the local pointer is gone.
        rt::ClipPtr clip = rt::Clip::create(rt::ClipKind::MovieClip, "mc" + name);
        host.root->addChild(clip);
        return AddScene(name, clip.get(), "", 1);
    }
    // Without a scene the item belongs to none, which lets a test cover an empty scene reference.
    Item* NewItem(const std::string& id, Scene* scene = nullptr) {
        auto item = std::make_shared<Item>(nullptr, id, "W");
        item->Scene = scene;
        RegisterItem(item);
        return item.get();
    }
    Friend* NewFriend(Item* item, const std::string& name) {
        auto list = std::make_shared<Friend>(name);
        list->Item = item;
        RegisterFriend(list);
        return list.get();
    }
    // The link back to the list is set here by hand, after the task is registered.
    Task* NewTask(Friend* list, const std::string& id) {
        auto task = std::make_shared<Task>(id, "DUMMY_TASK", "", TaskValue{std::string()}, nullptr, "");
        RegisterTask(task, list);
        task->ParentFriend = list;
        return task.get();
    }
    // Updates the count, the names text and the list together, and they have to stay in step. The
    // index is raised before use, so the first character gets 1 and adds mcHero| to the text, for
    // example.
    MovieCharacter* NewCharacter(const std::string& movieName, Scene* scene) {
        auto c = std::make_shared<MovieCharacter>(movieName, scene);
        c->Index = ++Engine.nMovieCharacters;
        Engine.MovieCharacterNamesText += movieName + "|";
        Engine.MovieCharacters.push_back(c);
        return c.get();
    }
    SceneGroup* NewSceneGroup(const std::string& id, const std::string& scene) {
        AddSceneGroup(id, scene, "");
        // Relies on the new group being the last in the list.
        return Engine.SceneGroups.back().get();
    }
    Block* NewBlock(const std::string& name) {
        // The first block creates the admin, so a test without blocks has none and IdentityMaps
        // has to allow for that.
        if (!Engine.DialogAdmin) Engine.DialogAdmin = std::make_shared<BlockAdmin>();
        auto b = std::make_shared<Block>();
        b->Name = name;
        b->Index = ++Engine.DialogAdmin->nBlocks;
        Engine.DialogAdmin->Blocks.push_back(b);
        Engine.BlockIdsText += name + "|";
        return b.get();
    }
    Voice* NewVoice(const std::string& id) {
        auto v = std::make_shared<Voice>();
        v->ID = id;
        v->Index = ++Engine.nVoices;
        Engine.Voices.push_back(v);
        return v.get();
    }
    Dialog* NewDialog(const std::string& id) {
        auto d = std::make_shared<Dialog>();
        d->ID = id;
        d->Index = ++Engine.nDialogs;
        Engine.Dialogs.push_back(d);
        return d.get();
    }
    Gesture* NewGesture() {
        auto g = std::make_shared<Gesture>();
        g->Index = ++Engine.nGestures;
        Engine.Gestures.push_back(g);
        return g.get();
    }
    rt::ClipPtr NewClip(rt::Clip& parent, const std::string& name,
                        rt::ClipKind kind = rt::ClipKind::MovieClip) {
        rt::ClipPtr c = rt::Clip::create(kind, name);
        parent.addChild(c);
        return c;
    }

    // Every saved Index maps to itself.
    static void IdentityMaps() {
        // Indexes count from 1, so a map needs n + 1 entries: three items give 0, 1, 2, 3. Call it
        // after the objects are registered, as later ones would lie beyond the map's end.
        auto identity = [](std::vector<int>& map, size_t n) {
            map.resize(n + 1);
            for (size_t k = 0; k <= n; ++k) map[k] = static_cast<int>(k);
        };
        identity(Engine.ItemIndexMap, Engine.nItems);
        identity(Engine.SceneIndexMap, Engine.nScenes);
        identity(Engine.TaskIndexMap, Engine.nTasks);
        identity(Engine.FriendIndexMap, Engine.nFriends);
        identity(Engine.SortRuleIndexMap, Engine.nSortRules);
        identity(Engine.MovieCharacterIndexMap, Engine.nMovieCharacters);
        identity(Engine.SceneGroupIndexMap, Engine.nSceneGroups);
        identity(Engine.BlockIndexMap, Engine.DialogAdmin ? Engine.DialogAdmin->nBlocks : 0);
    }

    // The trace lines written so far, one a line.
    static std::string TraceText() {
        std::string text;
        for (const std::string& line : TraceLogLines()) text += line + "\n";
        return text;
    }

    // ---- files -------------------------------------------------------
    std::filesystem::path SlotPath(const std::string& name) const {
        return dir / "Thimbral" / "Player1" / name;
    }
    // Binary mode keeps the format's line ends as given on every platform. An existing file is
    // replaced.
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty text, so the result alone does not tell it from an empty
    // file.
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// One registered object of every kind a saved value refers to, with identity
// index maps.
struct EveryKindWorld : SaveWorld {
    Scene* scene = nullptr;
    Item* item = nullptr;
    Friend* list = nullptr;
    Task* task = nullptr;
    SortRule* rule = nullptr;
    MovieCharacter* character = nullptr;
    SceneGroup* group = nullptr;
    Block* block = nullptr;
    Voice* voice = nullptr;
    Dialog* line = nullptr;
    Gesture* gesture = nullptr;

    // The order follows the references: the scene comes before what stands in it, the item before
    // its list, and the list before its task.
    void SetUp() override {
        SaveWorld::SetUp();
        scene = NewScene("CUARTO_DOOR");
        item = NewItem("CANDLE", scene);
        list = NewFriend(item, "MOUSE");
        task = NewTask(list, "START");
        rule = scene->AddSortRule("TABLE");
        character = NewCharacter("mcHero", scene);
        group = NewSceneGroup("ROOM", "CUARTO_DOOR");
        block = NewBlock("B1");
        voice = NewVoice("HELLO");
        line = NewDialog("LINE1");
        gesture = NewGesture();
        IdentityMaps();
    }
};
