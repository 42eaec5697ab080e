#pragma once
// The factories that scene scripts call, and the look-ups that go with them.
// All run during the start-up load; AddItem always adds to Engine.curScene.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.h"

// What AddItem binds: no clip, a clip, or the instance name of a direct child
// of the current scene's root clip.
using ItemClipArg = std::variant<std::monostate, rt::Clip*, std::string>;

// Makes, hides and registers a scene and makes it current; the first one also
// makes the global "ANY" item. None for no clip or a taken name; a clip of
// more than one frame halts the engine.
Scene* AddScene(const std::string& name, rt::Clip* clip, const std::string& ambientSound,
                double musicVolume = 1);
// The scene of that name; "CURRENT_SCENE" gives the current one.
Scene* FindScene(const std::string& name);
Scene* FindSceneByClipName(const std::string& clipName);

// Makes an item in the current scene and registers it; none when its clip
// duplicates an item (same clip name in this scene, or same ID anywhere).
// The caption, when given (also ""), becomes its first text.
Item* AddItem(const ItemClipArg& clip, const std::string& name, const std::string& type,
              const std::optional<std::string>& caption = {});

// "CURRENT_CHARACTER"/"MAIN", and with a task "TARGET"/"TARGET_ITEM"/
// "DRAGGED_ITEM"; otherwise the item index (built by the start-up load).
Item* FindItem(const std::string& name, Task* task = nullptr);

// Stores the two run lists on the named scene; nothing when there is none.
void AddTerrainMap(const std::string& sceneName, const std::vector<double>& walkRuns,
                   const std::vector<double>& baseRuns);

// Auxiliary children follow the drawing's frame (only those with more than
// one frame and at least as many as that frame).
void SyncAuxiliaryFrames(rt::Clip* itemClip);
void SyncAuxiliaryFrame(rt::Clip* auxClip, rt::Clip* reference);

// Registers an object in its registry and name text. The engine set-up's
// dummy records go through these too.
void RegisterItem(const std::shared_ptr<Item>& item);
void RegisterFriend(const std::shared_ptr<Friend>& list);
// The task's name-text entry names the owner's item and slot.
void RegisterTask(const std::shared_ptr<Task>& task, const Friend* owner);

// The engine set-up's records, in this order: the item "DUMMY_VIRTUAL_ITEM",
// its list "DUMMY_VIRTUAL_FRIEND" and the task "DUMMY_TASK" (slot 1 of each
// registry).
void RegisterDummyRecords();
