#pragma once
// The fifteen list entries of a saved game: which objects each holds, in
// which order, and how each element is framed around its record.
//
//   "Engine.txt", "Inventario.txt", "BlockAdmin.txt"   the record alone
//   "SceneGroups.txt" and the like                     Index + kind separator + record + "#@&"
//   "Friends.txt", "Tasks.txt", "Minigames.txt"        Index + "%&%" + record + "#@&"
//   "WalkingMovieCharacters.txt"                       Index + "#@&"
//   "Voices.txt"                                       record + "#@&", by registry position
//   "xFiles.txt"                                       text + "#@&" + "1" or "0"
//
// Index is the object's registry position; a reader maps it through the
// kind's index map and skips what the running build no longer has. Only the
// running event lists and their tasks are saved: the current flow, the free
// flows, and each scene's watching tasks with their lists.
//
// Each Save* hands its entry to SaveFile (false when it was refused); each
// Load* reads its entry through LoadFile. The *Text and Read* forms do the
// same on texts. Items are written, and items and scenes read, in slices of
// the time slice: those steps resume at BatchIndex on the next call.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "save/StepResult.h"

class Friend;
class Task;

inline constexpr const char* kEngineEntry = "Engine.txt";
inline constexpr const char* kInventarioEntry = "Inventario.txt";
inline constexpr const char* kSceneGroupsEntry = "SceneGroups.txt";
inline constexpr const char* kItemsEntry = "Items.txt";
inline constexpr const char* kMovieCharactersEntry = "MovieCharacters.txt";
inline constexpr const char* kWalkingCharactersEntry = "WalkingMovieCharacters.txt";
inline constexpr const char* kScenesEntry = "Scenes.txt";
inline constexpr const char* kFriendsEntry = "Friends.txt";
inline constexpr const char* kVoicesEntry = "Voices.txt";
inline constexpr const char* kSortRulesEntry = "SortRules.txt";
inline constexpr const char* kTasksEntry = "Tasks.txt";
inline constexpr const char* kBlockAdminEntry = "BlockAdmin.txt";
inline constexpr const char* kXFilesEntry = "xFiles.txt";
inline constexpr const char* kBlocksEntry = "Blocks.txt";
inline constexpr const char* kMinigamesEntry = "Minigames.txt";

// The running event lists in saved order: the current flow, the free flows,
// then each scene's watching tasks' lists (a list may appear twice).
std::vector<Friend*> RunningFriends();
// Their tasks: every task of the current flow and of each free flow, flow by
// flow, then each scene's watching tasks.
std::vector<Task*> RunningTasks();

// ---- Texts ------------------------------------------------------------
std::string SceneGroupsText();
std::string ItemsText();
std::string MovieCharactersText();
std::string WalkingCharactersText();
std::string ScenesText();
std::string FriendsText();
std::string VoicesText();
std::string SortRulesText();
std::string TasksText();
std::string XFilesText();
std::string BlocksText();
std::string MinigamesText();

void ReadSceneGroups(std::string_view text);
void ReadItems(std::string_view text);
void ReadMovieCharacters(std::string_view text);
void ReadWalkingCharacters(std::string_view text);
void ReadScenes(std::string_view text);
void ReadFriends(std::string_view text);
void ReadVoices(std::string_view text);
void ReadSortRules(std::string_view text);
void ReadTasks(std::string_view text);
void ReadXFiles(std::string_view text);
void ReadBlocks(std::string_view text);
void ReadMinigames(std::string_view text);

// Every entry's name and text, in the order of the save steps (the items
// whole, in one call).
std::vector<std::pair<const char*, std::string>> ListEntryTexts();
// Reads every entry, in the order of the load steps, taking each entry's text
// from textOf (the items and the scenes whole, in one call).
void ReadListEntries(const std::function<std::string(const char* entry)>& textOf);

// ---- Save steps -------------------------------------------------------
bool SaveEngineEntry();
bool SaveInventoryEntry();
bool SaveSceneGroups();
// Appends the records of items BatchIndex (from 1) to the last to SaveText
// (emptied when it starts at item 1), testing the time slice after each;
// hands SaveText to SaveFile after the last item. Failed when SaveFile
// refused the entry.
StepResult SaveItems();
bool SaveMovieCharacters();
bool SaveWalkingCharacters();
bool SaveScenes();
bool SaveFriends();
bool SaveVoices();
bool SaveSortRules();
bool SaveTasks();
bool SaveBlockAdminEntry();
bool SaveXFiles();
bool SaveBlocks();
bool SaveMinigames();

// ---- Load steps -------------------------------------------------------
void LoadEngineEntry();
void LoadInventoryEntry();
void LoadSceneGroups();
// SaveLines = the entry split at "#@&", BatchIndex = 0: the pieces that
// LoadItems or LoadScenes walk next.
void SplitSavedEntry(const char* entry);
// Reads pieces BatchIndex to the last but one (the last, after the final
// "#@&", is empty) and tests the time slice after each but the last one:
// Pending with BatchIndex at the next piece, or Done.
StepResult LoadItems();
StepResult LoadScenes();
void LoadMovieCharacters();
void LoadWalkingCharacters();
void LoadFriends();
void LoadVoices();
void LoadSortRules();
void LoadTasks();
void LoadBlockAdminEntry();
void LoadXFiles();
void LoadBlocks();
void LoadMinigames();
