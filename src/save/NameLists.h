#pragma once
// The nine name lists of a saved game and the index maps built from them.
// Each engine registry keeps a text with one entry + "|" per registered
// object, so entry k names the object whose Index is k; a save writes each
// text as a file of the slot folder (the entries joined by "|"), and a load
// maps every saved Index to the current Index of the object with the same
// name, so references survive objects added, removed or moved between builds.

#include <string>
#include <string_view>

#include "save/StepResult.h"

enum class NameList {
    Scenes,
    Items,
    Friends,
    Tasks,
    MovieCharacters,
    Blocks,
    Minigames,
    SceneGroups,
    SortRules,
};
inline constexpr int kNameListCount = 9;

// "scenes_id.txt", "items_id.txt", ...
const char* NameListFile(NameList list);
// The file's text: the registry text without its final "|" (and, for the
// blocks, without the first one). The registry text itself is left as it is.
std::string NameListText(NameList list);

// Writes the nine files into the slot folder once per run (IdListsSaved), one
// list per batch element with BatchIndex counting 1 to 9 in NameList order,
// testing the time slice after each of the first eight. A failed write stops
// at that list, which the next call tries again.
StepResult SaveIdLists();

// Fills the saved names of one kind from a list's text and builds its index
// map. Scenes, items and event lists are always read (the empty text gives
// one empty name, which matches nothing); the other kinds only when the text
// is not empty. Owners are found through the maps of their kinds, so scenes
// go before sorting rules, items before event lists, event lists before tasks.
void ReadNameList(NameList list, std::string_view text);
// Empties the saved names and the index maps, with their room: only the
// reading of a load needs them, and the next load reads them anew.
void ForgetSavedNameLists();
// ReadNameList of the list's file in the slot folder.
void LoadNameList(NameList list);

void LoadSceneIds();
void LoadItemIds();
void LoadFriendIds();
// Load step 7: reads "tasks_id.txt" into its pieces and starts at BatchIndex 0.
void SplitTaskIds();
// One slice over the pieces; true after the last, when TaskIndexMap is built.
bool LoadTaskIdsStep();
void LoadMovieCharacterIds();
void LoadBlockIds();
void LoadMinigameIds();
void LoadSceneGroupIds();
void LoadSortRuleIds();

// Build one index map from the saved names and the running registry.
void RemapIdsByName();  // scenes
void RemapItems();
void RemapFriends();
void RemapTasks();
void RemapMovieCharacters();
void RemapBlocks();
void RemapMinigames();
void RemapSceneGroups();
void RemapSortRules();
