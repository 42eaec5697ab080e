#pragma once
// The saved-game readers run over one outside input: the value decoder (at
// the top level, as a list element, into a reuse list, line by line as a
// record), the slot file parser and its lookups, the field-order file and the
// field maps, the nine name lists and their index maps, the release record
// and the hint cache. Shared by the libFuzzer target and the bounded run of
// the test suite; any outcome but a crash, a sanitizer report, an escaping
// exception or an allocation out of proportion to the input is fine.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "save/HintsCache.h"
#include "save/ListFiles.h"
#include "save/NameLists.h"
#include "save/PropertyOrder.h"
#include "save/SaveKeyLists.h"
#include "save/SlotFile.h"
#include "save/StateSerializer.h"
#include "save/VersionFile.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"
#include "world/Voice.h"

// A small game for the readers to resolve references in: two scenes with
// clips under a root, items with event lists and tasks, a sorting rule, a
// block, a voice and a few hints, with identity index maps.
class SaveReaderWorld {
  public:
    SaveReaderWorld() {
        ResetEngine();
        ResetInventario();
        StateSerializer::Reset();
        SetEngineHost(&host_);
        Engine.AnyItemAdded = true;
        SetSaveKeyLists();
        for (const char* name : {"CUARTO_DOOR", "CUARTO_WINDOW"}) {
            rt::ClipPtr clip = rt::Clip::create(rt::ClipKind::MovieClip, std::string("mc") + name);
            host_.root->addChild(clip);
            clip->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcFondo"));
            Scene* scene = AddScene(name, clip.get(), "", 1);
            auto item = std::make_shared<Item>(nullptr, std::string("ITEM_") + name, "W");
            item->Scene = scene;
            RegisterItem(item);
            auto list = std::make_shared<Friend>("MOUSE");
            list->Item = item.get();
            RegisterFriend(list);
            auto task =
                std::make_shared<Task>("START", "DUMMY_TASK", "", TaskValue{std::string()}, nullptr, "");
            RegisterTask(task, list.get());
            task->ParentFriend = list.get();
            scene->AddSortRule("TABLE");
            item->Friends.push_back(list.get());
            list->Tasks.push_back(task.get());
            scene->SceneTasks.push_back(task.get());
            ++scene->nSceneTasks;
        }
        auto character = std::make_shared<MovieCharacter>("mcHero", Engine.Scenes[1].get());
        character->Index = ++Engine.nMovieCharacters;
        Engine.MovieCharacters.push_back(character);
        AddSceneGroup("ROOM", "CUARTO_DOOR", "");
        AddMinigame("CABLES", nullptr);
        Engine.DialogAdmin = std::make_shared<BlockAdmin>();
        auto block = std::make_shared<Block>();
        block->Name = "B1";
        block->Index = ++Engine.DialogAdmin->nBlocks;
        Engine.DialogAdmin->Blocks.push_back(block);
        auto voice = std::make_shared<Voice>();
        voice->ID = "HELLO";
        voice->Index = ++Engine.nVoices;
        Engine.Voices.push_back(voice);
        for (const char* hint : {"HINT_A", "HINT_B", "HINT_C"}) {
            Engine.HintNames.push_back(hint);
            ++Engine.nHints;
        }
    }
    ~SaveReaderWorld() {
        ResetInventario();
        SetEngineHost(nullptr);
        StateSerializer::Reset();
        ResetEngine();
    }

    // Maps that every reader but the name lists' own leaves as they are.
    static void IdentityMaps() {
        auto identity = [](std::vector<int>& map, int n) {
            map.resize(static_cast<size_t>(n) + 1);
            for (int k = 0; k <= n; ++k) map[k] = k;
        };
        identity(Engine.SceneIndexMap, Engine.nScenes);
        identity(Engine.ItemIndexMap, Engine.nItems);
        identity(Engine.FriendIndexMap, Engine.nFriends);
        identity(Engine.TaskIndexMap, Engine.nTasks);
        identity(Engine.SortRuleIndexMap, Engine.nSortRules);
        identity(Engine.BlockIndexMap, Engine.DialogAdmin->nBlocks);
        identity(Engine.MovieCharacterIndexMap, Engine.nMovieCharacters);
        identity(Engine.SceneGroupIndexMap, Engine.nSceneGroups);
        identity(Engine.MinigameIndexMap, Engine.nMinigames);
    }

  private:
    struct Host : EngineHost {
        rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
        rt::Clip* Root() override { return root.get(); }
    } host_;
};

// False when a decoded list grew beyond what the input could hold.
inline bool RunSaveReaders(std::string_view input) {
    bool proportionate = true;
    auto check = [&](const StateValue& v) {
        if (v.isList() && v.list()->size() > input.size() / 2 + 1) proportionate = false;
    };
    ClearTraceLog();  // a damaged record logs; the lines of earlier runs are of no use here
    SaveReaderWorld::IdentityMaps();
    check(StateSerializer::DecodeValue(input));
    check(StateSerializer::DecodeValue(input, "_&"));
    auto reuse = std::make_shared<StateList>(StateList{StateValue(1)});
    check(StateSerializer::DecodeValue(input, {}, reuse));
    const std::vector<std::string_view> lines = StateSerializer::SplitRecordLines(input);
    for (int k = 0; k < static_cast<int>(lines.size()) && k < 200; ++k)
        check(StateSerializer::ReadField(k, lines, {}, StateValue(reuse)));

    Engine.SlotText = std::string(input);
    ParseSlotBuffer();
    if (Engine.SlotEntryNames.size() > input.size() ||
        Engine.SlotEntries.size() != Engine.SlotEntryNames.size())
        proportionate = false;
    for (const char* name : {"Engine.txt", "", "A", "CLAVE_CANDADO_cd.txt"}) (void)LoadFile("", name);
    if (!Engine.SlotEntryNames.empty()) (void)FindSlotEntry(Engine.SlotEntryNames.back());

    ParsePropertyOrder(input.substr(0, 1 << 14));
    MapAllPropertyPositions();
    for (int k = 0; k < kNameListCount; ++k) ReadNameList(static_cast<NameList>(k), input.substr(0, 1 << 14));
    ReadVersionFileText(input);
    (void)SavedVersionNumber();
    (void)FirstVersionNumber();
    ApplyHintsCache(input);

    using SS = StateSerializer;
    SaveReaderWorld::IdentityMaps();
    StateSerializer::Reset();  // the field maps of the text above would leave little to read
    SS::LoadEngineState(input);
    SS::LoadInventoryState(input);
    SS::DecodeItem(input, *Engine.Items[1]);
    SS::DecodeScene(input, *Engine.Scenes[1]);
    SS::DecodeFriend(input, *Engine.Friends[1]);
    SS::DecodeTask(input, *Engine.Tasks[1]);
    SS::DecodeSortRule(input, *Engine.SortRules[1]);
    SS::DecodeMovieCharacter(input, *Engine.MovieCharacters[1]);
    SS::DecodeSceneGroup(input, *Engine.SceneGroups[1]);
    SS::DecodeMinigame(input, *Engine.Minigames[1]);
    SS::DecodeVoice(input, *Engine.Voices[1]);
    SS::LoadBlockAdmin(input, *Engine.DialogAdmin);
    SS::DecodeBlock(input, *Engine.DialogAdmin->Blocks[1]);
    for (auto read :
         {ReadSceneGroups, ReadItems, ReadMovieCharacters, ReadWalkingCharacters, ReadScenes, ReadFriends,
          ReadVoices, ReadSortRules, ReadTasks, ReadXFiles, ReadBlocks, ReadMinigames})
        read(input);
    // What was read writes again.
    (void)(SS::EncodeItem(*Engine.Items[1]) + SS::EncodeFriend(*Engine.Friends[1]) +
           SS::SaveInventoryState());
    return proportionate;
}
