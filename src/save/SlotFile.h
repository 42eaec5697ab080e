#pragma once
// The slot file "slot1.txt": the per-class and per-scene texts of a saved
// game packed into one file of the slot folder. Each entry is "_$#|_" + name
// + "_$|#_" + text, in the order written, and one closing "_$#|_" ends the
// file; an empty file means that no saved game exists. With the slot switch
// (SingleSlotMode) off, every entry is a file of its own instead.

#include <string>
#include <string_view>

class ISavedGameEraser;

inline constexpr const char* kSlotFileName = "slot1.txt";
// A saved game that cannot be continued is kept here before the slot is emptied.
inline constexpr const char* kRefusedSlotBackup = "slot1_refused.txt";

// Makes Engine.SlotFolder the game folder's folder of Engine.PlayerName and
// creates it; false (and a trace line) when the player's name is no plain
// folder name or the folder cannot be made.
bool PrepareSlotFolder();

std::string PackSlotEntry(std::string_view name, std::string_view text);

// text.find(mark, from) for the marks of a saved game, whose first character
// ('_', '#', CR) is common in saved text and whose second ('$', '@', LF) is
// rare: the search runs on the second.
size_t FindMark(std::string_view text, std::string_view mark, size_t from = 0);

// Slot switch on: appends the entry to the slot buffer (SlotText); off:
// writes the file. A name that is no plain file name is refused; "_$" in a
// text, which could close the entry early, is written "-$" and logged.
bool SaveFile(const std::string& folder, const std::string& name, std::string_view text);
// Slot switch on: the parsed entry of that name, "" when there is none; off:
// the file's text.
std::string LoadFile(const std::string& folder, const std::string& name);
// LoadFile without the copy of a parsed entry: the entry in place (switch on;
// it lives until the slot is read again), or the file read into `own`.
std::string_view LoadFileText(const std::string& folder, const std::string& name, std::string& own);

void ResetSlotBuffer();
// Writes the slot buffer and its closing separator as the slot file (switch
// on). Only when that write succeeded (or the switch is off) does the save
// count: NewVersionSaved takes NewVersion, LastSaveTime the clock, and the
// pending autosave is cleared. False when the write failed.
bool FlushSlotFile();
// Reads the slot file into the slot buffer and parses it (switch on).
void ReadSlotFile();
// Splits the slot buffer into SlotEntryNames and SlotEntries; SlotEntryCount
// counts the pieces, the empty first and last included.
void ParseSlotBuffer();
// Drops the parsed entries (the slot's text stays): a load reads them, and
// once it ends they would only take room.
void ForgetSlotEntries();
// The text of the first parsed entry of that name, in file order; null when
// there is none.
const std::string* FindSlotEntry(std::string_view name);
// The text of the first entry of that name in a slot file's text, unparsed;
// "" when there is none.
std::string SlotEntryIn(std::string_view slotText, std::string_view name);

// Empties the slot file (switch on) and sets SlotCount to 0: the player gave
// up the saved game. The name lists and the field order stay.
bool DiscardSavedGame();
// Keeps the slot file's text (SlotText) as slot1_refused.txt, then empties
// the slot so that Continue is no longer offered for it. False when the copy
// could not be written: the slot then stays as it was.
bool KeepRefusedSlot();
// Empties the slot file when storage is usable: the story is finished.
bool EraseSavedGame();
// Whether a saved game exists: a slot file that is not empty (switch on, its
// text kept in SlotText), or any folder in the game folder (switch off).
bool ProbeSavedGame();

// EraseSavedGame for the end of the story.
ISavedGameEraser& SlotFileEraser();
