/*
 * Packs the named texts of a saved game into one buffer, Engine.SlotText, writes it as a single
 * file and takes it apart again; with SingleSlotMode off the same calls read and write one file
 * per name. A save calls ResetSlotBuffer, then SaveFile for its entries, then FlushSlotFile, which
 * frees the buffer. A load calls ReadSlotFile, looks entries up by name and ends with
 * ForgetSlotEntries. Both directions and ProbeSavedGame use the same SlotText, so a probe or a
 * load must not run while a save is being filled.
 */
#include "save/SlotFile.h"

#include "engine/BeginFinish.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/TraceLog.h"
#include "runtime/Clock.h"
#include "runtime/FreeRoom.h"
#include "save/TextFiles.h"
#include "save/TextGuard.h"

namespace {

std::string_view SlotSeparator() {
    return Engine.SlotSeparator;
}
std::string_view FieldSeparator() {
    return Engine.SlotFieldSeparator;
}

// Appends the entry's text, guarded so that it cannot break the slot file.
void AppendGuardedEntryText(std::string& out, std::string_view name, std::string_view text) {
    // A true result means that the text was changed on its way in, so a text that went in as it
    // stood leaves no trace line.
    if (AppendGuardedText(out, text, false, false))
        TraceLog("saved entry " + std::string(name) + " holds \"_$\"; written as \"-$\"");
}

void AppendEntryHead(std::string& out, std::string_view name) {
    out += SlotSeparator();
    out += name;
    out += FieldSeparator();
}

class Eraser : public ISavedGameEraser {
  public:
    // The leading :: picks the free function; without it the method would call itself without end.
    void EraseSavedGame() override { ::EraseSavedGame(); }
};

}  // namespace

// The name is checked before SlotFolder changes, so a refused name leaves the previous folder set.
// When storage is missing or the folder cannot be made, SlotFolder already holds the new path
// although the result is false.
bool PrepareSlotFolder() {
    if (!IsPlainFileName(Engine.PlayerName)) {
        TraceLog("the player's name \"" + Engine.PlayerName + "\" cannot name a folder");
        return false;
    }
    // Game folder "game" and player "anna" give "game/anna"; an empty game folder gives "anna",
    // without a leading slash.
    Engine.SlotFolder =
        Engine.GameFolder.empty() ? Engine.PlayerName : Engine.GameFolder + "/" + Engine.PlayerName;
    rt::Storage* storage = TextFileStorage();
    if (!storage) return false;
    rt::StorageResult r = storage->createFolder(TextFileRoot(), Engine.SlotFolder);
    if (!r.ok) {
        TraceLog("cannot make the folder " + Engine.SlotFolder + ": " + r.error);
        NoteWriteError("cannot make the folder " + r.error);
    }
    return r.ok;
}

// The text goes in unguarded, unlike in SaveFile, so it must not hold either mark. With an empty
// text the result is the bare head that SlotEntryIn searches for.
std::string PackSlotEntry(std::string_view name, std::string_view text) {
    std::string entry;
    AppendEntryHead(entry, name);
    entry += text;
    return entry;
}

bool SaveFile(const std::string& folder, const std::string& name, std::string_view text) {
    if (!IsPlainFileName(name)) {
        TraceLog("not saved: \"" + name + "\" is not a plain file name");
        return false;
    }
    // With the switch on the folder is not used, and true means no more than that the entry is in
    // the buffer; whether it reached the disk is told by FlushSlotFile.
    if (!Engine.SingleSlotMode) {
        std::string guarded;
        AppendGuardedEntryText(guarded, name, text);
        return WriteTextFile(folder, name, guarded);
    }
    // Packed straight into the slot's text.
    AppendEntryHead(Engine.SlotText, name);
    // A name saved twice is appended twice, and FindSlotEntry and SlotEntryIn both return the
    // first of the two.
    AppendGuardedEntryText(Engine.SlotText, name, text);
    return true;
}

// A hit on the second character is confirmed by comparing the whole mark from one place before it.
// In "a_b_$|#_c" the '$' stands at 4, so "_$|#_" is found at 3, and the lone '_' at 1 costs
// nothing. Since the search starts at from + 1, at - 1 never falls below from. Marks of fewer than
// two characters and a start past the end go to the plain find.
size_t FindMark(std::string_view text, std::string_view mark, size_t from) {
    if (mark.size() < 2 || from >= text.size()) return text.find(mark, from);
    for (size_t at = text.find(mark[1], from + 1); at != std::string_view::npos;
         at = text.find(mark[1], at + 1))
        if (text.compare(at - 1, mark.size(), mark) == 0) return at - 1;
    return std::string_view::npos;
}

std::string LoadFile(const std::string& folder, const std::string& name) {
    if (!Engine.SingleSlotMode) return ReadTextFile(folder, name);
    const std::string* text = FindSlotEntry(name);
    return text ? *text : std::string();
}

// With the switch off the view points into own, so own must outlive it and stay unchanged.
std::string_view LoadFileText(const std::string& folder, const std::string& name, std::string& own) {
    if (!Engine.SingleSlotMode) return own = ReadTextFile(folder, name);
    const std::string* text = FindSlotEntry(name);
    return text ? std::string_view(*text) : std::string_view();
}

namespace {
// The size of the slot last written or read: a save begins with room for
// about as much, so the buffer is not grown, and copied, entry by entry.
size_t gSlotSizeSeen = 0;
}  // namespace

// Reserves an eighth more than the last size seen: after a slot of 8000 bytes the buffer starts
// with room for 9000.
void ResetSlotBuffer() {
    Engine.SlotText.clear();
    Engine.SlotText.reserve(gSlotSizeSeen + gSlotSizeSeen / 8);
}

// The buffer is freed after a failed write too, so a retry must fill it again from ResetSlotBuffer
// on; the version, the save time and the pending autosave then keep their values.
bool FlushSlotFile() {
    if (Engine.SingleSlotMode) {
        // Written with the closing separator, which the kept text goes without.
        const size_t size = Engine.SlotText.size();
        Engine.SlotText += SlotSeparator();
        const bool ok = WriteTextFile(Engine.SlotFolder, kSlotFileName, Engine.SlotText);
        gSlotSizeSeen = size;
        // Nothing reads the buffer again before the next save fills it anew,
        // and a load reads the file back: its room goes now.
        rt::FreeRoom(Engine.SlotText);
        if (!ok) return false;
    }
    Engine.NewVersionSaved = Engine.NewVersion;
    Engine.LastSaveTime = Host().Clock().nowMs();
    Engine.AutoSavePending = false;
    return true;
}

void ReadSlotFile() {
    if (!Engine.SingleSlotMode) return;
    Engine.SlotText = ReadTextFile(Engine.SlotFolder, kSlotFileName);
    gSlotSizeSeen = Engine.SlotText.size();
    ParseSlotBuffer();
}

// Entry k of the names belongs to entry k of the texts, so both lists grow by one for each stored
// piece. "_$#|_a_$|#_1_$#|_" splits into an empty piece, "a_$|#_1" and an empty piece: the count
// is 3, the names are "" and "a", the texts "" and "1".
void ParseSlotBuffer() {
    Engine.SlotEntryNames.clear();
    Engine.SlotEntries.clear();
    Engine.SlotEntryCount = 0;
    const std::string_view buffer = Engine.SlotText;
    if (buffer.empty()) return;
    const std::string_view sep = SlotSeparator();
    const std::string_view field = FieldSeparator();
    size_t start = 0;
    for (;;) {
        const size_t end = FindMark(buffer, sep, start);
        const std::string_view piece =
            buffer.substr(start, end == std::string_view::npos ? end : end - start);
        ++Engine.SlotEntryCount;
        // The piece behind the last separator is counted but not stored, so an entry whose closing
        // separator is absent is left out.
        if (end == std::string_view::npos) break;
        const size_t at = FindMark(piece, field);
        Engine.SlotEntryNames.emplace_back(piece.substr(0, at));
        // A piece without a field separator is a name alone; it still gets an empty text, which
        // keeps the two lists in step.
        if (at == std::string_view::npos) {
            Engine.SlotEntries.emplace_back();
        } else {
            const std::string_view rest = piece.substr(at + field.size());
            // A further field separator ends the text; what follows it is dropped.
            Engine.SlotEntries.emplace_back(rest.substr(0, FindMark(rest, field)));
        }
        start = end + sep.size();
    }
}

void ForgetSlotEntries() {
    rt::FreeRoom(Engine.SlotEntryNames);
    rt::FreeRoom(Engine.SlotEntries);
}

const std::string* FindSlotEntry(std::string_view name) {
    // The empty piece before the first separator is stored under the name "", which must not pass
    // for an entry.
    if (name.empty()) return nullptr;
    for (size_t k = 0; k < Engine.SlotEntryNames.size() && k < Engine.SlotEntries.size(); ++k)
        if (Engine.SlotEntryNames[k] == name) return &Engine.SlotEntries[k];
    return nullptr;
}

std::string SlotEntryIn(std::string_view slotText, std::string_view name) {
    // The head holds the marks on both sides of the name, so "a" matches neither an entry "ba" nor
    // an entry "ab".
    const std::string head = PackSlotEntry(name, "");
    const size_t at = slotText.find(head);
    if (name.empty() || at == std::string_view::npos) return {};
    const std::string_view rest = slotText.substr(at + head.size());
    return std::string(rest.substr(0, rest.find(SlotSeparator())));
}

bool DiscardSavedGame() {
    bool ok = true;
    if (Engine.SingleSlotMode) {
        ok = WriteTextFile(Engine.SlotFolder, kSlotFileName, "");
        Engine.SlotCount = 0;
    }
    return ok;
}

// SlotText must still hold the refused text, as it does after ReadSlotFile or ProbeSavedGame. The
// copy is written first, so the slot is not emptied before its text is kept elsewhere.
bool KeepRefusedSlot() {
    if (!WriteTextFile(Engine.SlotFolder, kRefusedSlotBackup, Engine.SlotText)) return false;
    return DiscardSavedGame();
}

bool EraseSavedGame() {
    // Having nothing to erase counts as success. Unlike DiscardSavedGame, this leaves SlotCount
    // alone.
    if (!Engine.SingleSlotMode || !Engine.CanAutoSave) return true;
    return WriteTextFile(Engine.SlotFolder, kSlotFileName, "");
}

bool ProbeSavedGame() {
    if (Engine.SingleSlotMode) {
        // This replaces the slot buffer but does not parse it: the entry lists still belong to
        // whatever was parsed before.
        Engine.SlotText = ReadTextFile(Engine.SlotFolder, kSlotFileName);
        return !Engine.SlotText.empty();
    }
    rt::Storage* storage = TextFileStorage();
    if (!storage || !Engine.CanAutoSave) return false;
    for (const rt::StorageEntry& e : storage->list(TextFileRoot(), Engine.GameFolder))
        if (e.folder) return true;
    return false;
}

ISavedGameEraser& SlotFileEraser() {
    static Eraser eraser;
    return eraser;
}
