#pragma once
// The save and load step machines. Each call runs steps until the time
// slice has passed and returns; the frame loop calls again on the next frame
// until the state reaches its end marker (31).
//
// A save writes nothing but the slot file's entries until its last step: the
// files beside the slot (the hint cache, the release record, the field order
// and the name lists) are staged, also go into the slot file as entries of
// their own, and are written first at the end, the slot file last. A load
// reads those texts from the slot file when it holds them, so a save cut
// short between the two writes still loads whole, as the previous save.

#include <string>

inline constexpr int kStepMachineEnd = 31;

// ---- Save -------------------------------------------------------------
// folder: the player's slot folder, read by the first call only. A save
// that fails (a store that throws, a clip no load could find again, a write
// refused) ends at once: nothing more is written, the slot file keeps the
// previous save, NewVersionSaved and LastSaveTime keep their values, a
// save-and-exit stays in the game, the options panel comes back and a notice
// says so. Returns 2 on that failure, else 0.
int SaveGame(const std::string& folder);
// The last save that ended failed.
bool LastSaveFailed();

// ---- Load -------------------------------------------------------------
enum class LoadResult {
    Running,  // or done: LoadingState tells
    Refused,  // no saved game of this format; nothing was changed
    Failed,   // a step met an error; the load stopped there
};
// folder: the player's slot folder, read by the first call only. The first
// call checks the saved game before anything changes: a slot file, its
// engine record, its field order and its name lists must be there, else the
// load is refused.
LoadResult LoadGame(const std::string& folder);
// Why the last load was refused or failed.
const std::string& LoadProblem();

// The text of a file that a save keeps beside the slot: the slot file's own
// copy when it holds one, else the file in folder.
std::string SavedCompanionText(const std::string& folder, const char* name);

// Both machines idle, nothing staged.
void ResetSaveMachines();
