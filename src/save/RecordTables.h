#pragma once
// The field tables of the thirteen saved record kinds, each in its record's
// line order. The sections DIALOG and GESTURE name fields in the field-order
// file but no record of theirs is written or read, so they have name lists
// only (SaveKeyLists).

#include <string>
#include <vector>

#include "save/RecordFields.h"
#include "save/SaveKeyLists.h"

class InventarioState;
class Minigame;
class BlockAdmin;

RecordTable<EngineState> EngineRecord();             // 160 fields, "Engine.txt"
RecordTable<InventarioState> InventarioRecord();     // 27, "Inventario.txt"
RecordTable<Item> ItemRecord();                      // 73
RecordTable<SortRule> SortRuleRecord();              // 5
RecordTable<Friend> FriendRecord();                  // 14
RecordTable<Scene> SceneRecord();                    // 18
RecordTable<MovieCharacter> MovieCharacterRecord();  // 29
RecordTable<Voice> VoiceRecord();                    // 32
RecordTable<Task> TaskRecord();                      // 71
RecordTable<Minigame> MinigameRecord();              // 1
RecordTable<SceneGroup> SceneGroupRecord();          // 3
RecordTable<BlockAdmin> BlockAdminRecord();          // 13
RecordTable<Block> BlockRecord();                    // 11

// AppendEncodedRecord(out, ItemRecord(), item), each field written straight.
void AppendItemRecord(std::string& out, const Item& item);

// The saved names of a section's record table; empty for DIALOG and GESTURE.
const std::vector<std::string>& RecordFieldNames(SaveSection section);
