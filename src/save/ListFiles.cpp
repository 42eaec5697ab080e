/*
 * Turns the engine's lists into the text entries of a saved game and reads them back into objects
 * that already exist. Most records are written as index, separator, record and end mark; reading
 * splits at the end mark, maps the saved index to the current one through an Engine index map and
 * lets StateSerializer decode the record. The index maps must therefore be filled before a list is
 * read. The save and load steps work on the slot folder, while ListEntryTexts and ReadListEntries
 * handle the whole set in one call. Items and scenes can be loaded in time slices, which share
 * Engine.BatchIndex and Engine.SaveLines, so one such pass must end before another starts.
 */
#include "save/ListFiles.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/NumberText.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "save/RecordCodec.h"
#include "save/SlotFile.h"
#include "save/StateSerializer.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/ClipLookup.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"
#include "world/Voice.h"

namespace {

using SS = StateSerializer;

// These separators are part of the saved format. After a change to one, MapPiece finds no index in
// pieces written before and skips them as damaged.
constexpr std::string_view kSceneGroupSeparator = "|_|Z|_|";
constexpr std::string_view kItemSeparator = "|_|I|_|";
constexpr std::string_view kCharacterSeparator = "|_|O|_|";
constexpr std::string_view kSceneSeparator = "|_|S|_|";
constexpr std::string_view kSortRuleSeparator = "|_|L|_|";
constexpr std::string_view kBlockSeparator = "|_|K|_|";

// Writers and readers both take the mark from here, so that they cut the text at the same places.
std::string_view EndMark() {
    return Engine.RecordEndMark;
}
// Friends, tasks and mini-games share this separator; their entries are told apart by name.
std::string_view IndexSeparator() {
    return Engine.TaskRecordSeparator;
}

// Ends the record that began at `start` of out. A text in a record that
// holds the end mark would cut its list short when read; it is written with
// "#@-" instead.
void EndRecord(std::string& out, size_t start, const char* entry) {
    const std::string_view mark = EndMark();
    bool changed = false;
    for (size_t at = out.find(mark, start); at != std::string::npos; at = out.find(mark, at)) {
        // Changing just the last character keeps the length, so the search can go on from the same
        // position. It began at start, which leaves the end marks of earlier records alone.
        out[at + mark.size() - 1] = '-';
        changed = true;
    }
    if (changed) TraceLog(std::string("a record of ") + entry + " holds \"#@&\"; written as \"#@-\"");
    out += mark;
}

void AppendRecord(std::string& out, std::string_view record, const char* entry) {
    const size_t start = out.size();
    out += record;
    EndRecord(out, start, entry);
}

void AppendIndexed(std::string& out, int index, std::string_view separator, std::string_view record,
                   const char* entry) {
    // Index and separator go in before AppendRecord notes its start, so the search for end marks
    // covers the record alone.
    out += std::to_string(index);
    out += separator;
    AppendRecord(out, record, entry);
}

template <class T, class Encode>
std::string IndexedRecords(const Registry<T>& registry, int count, std::string_view separator,
                           const char* entry, Encode encode) {
    // Registries are 1-based. The loop keeps within both the engine's count and the vector's size,
    // and an empty slot can be left out because each record carries its object's own Index.
    std::string out;
    for (int k = 1; k <= count && k < static_cast<int>(registry.size()); ++k)
        if (T* obj = registry[k].get()) AppendIndexed(out, obj->Index, separator, encode(*obj), entry);
    return out;
}

std::vector<std::string_view> SplitPieces(std::string_view text) {
    // The pieces are views into text, which must outlive them. What follows the last mark is a
    // piece too: "a#@&b#@&" gives "a", "b" and an empty one, which is why the readers stop one
    // piece early.
    std::vector<std::string_view> pieces;
    const std::string_view mark = EndMark();
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(mark, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + mark.size();
    }
}

// A saved Index: a whole number from 1 up, or 0.
int SavedIndex(std::string_view text) {
    const std::optional<double> n = ParseNumber(text);
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. The last test turns down fractions such as 3.5, and also a NaN, which is unequal
    // to itself.
    if (!n || *n < 1 || *n > 2147483647.0 || std::trunc(*n) != *n) return 0;
    return static_cast<int>(*n);
}

// The current Index of the object a piece belongs to and its record, or 0
// when the running build has no such object (skipped without a word) or the
// piece is damaged (skipped with a trace line).
int MapPiece(std::string_view piece, std::string_view separator, const std::vector<int>& map,
             const char* entry, std::string_view& record) {
    // The first separator ends the index, so a record may hold the same characters further on.
    const size_t at = piece.find(separator);
    const int saved = at == std::string_view::npos ? 0 : SavedIndex(piece.substr(0, at));
    if (saved == 0) {
        const std::string what = std::string("a piece of ") + entry + " has no saved index";
        TraceLog(what + "; skipped (\"" + std::string(piece.substr(0, 40)) + "\")");
        record_codec::NoteDamage(what);
        return 0;
    }
    record = piece.substr(at + separator.size());
    // The map goes from saved to current Index: with map[5] = 7, a piece saved as 5 is read into
    // object 7. An index past the map's end is treated as an object this build does not have, not
    // as damage.
    return saved < static_cast<int>(map.size()) ? map[saved] : 0;
}

template <class T>
T* At(const Registry<T>& registry, int count, int index) {
    // Index 0, which MapPiece gives for a skipped piece, is turned down here too, so a caller has
    // just the null result to test.
    if (index < 1 || index > count || index >= static_cast<int>(registry.size())) return nullptr;
    return registry[index].get();
}

// What one list needs for reading its pieces. Map points at the engine's own vector, so a reader
// kept in a static sees the map as it is at the time of the read, not as it was when the reader
// was built.
struct PieceReader {
    std::string_view Separator;
    const std::vector<int>* Map;
    const char* Entry;
    void (*Read)(int index, std::string_view record);
    void operator()(std::string_view piece) const {
        std::string_view record;
        // An index of 0 means the piece was skipped; record is not used then, as it may be unset.
        if (const int index = MapPiece(piece, Separator, *Map, Entry, record)) Read(index, record);
    }
};

void ReadAllPieces(std::string_view text, const PieceReader& reader) {
    const std::vector<std::string_view> pieces = SplitPieces(text);
    // The last piece is left out. It is empty in a complete text; in a text cut short it is a
    // record without its end mark, which is dropped rather than half decoded. Writing k + 1 < size
    // avoids subtracting from an unsigned size.
    for (size_t k = 0; k + 1 < pieces.size(); ++k) reader(pieces[k]);
}

StepResult ReadPiecesInSlices(const PieceReader& reader) {
    // BatchIndex counts from 0 here, as it indexes SaveLines, while SaveItems and the code stores
    // count from 1.
    if (Engine.BatchIndex < 0) Engine.BatchIndex = 0;
    // The piece after the last end mark is not read: four pieces give last = 3 and reads of 0 to
    // 2. With no pieces last is -1 and the step is done at once.
    const int last = static_cast<int>(Engine.SaveLines.size()) - 1;
    while (Engine.BatchIndex < last) {
        reader(Engine.SaveLines[Engine.BatchIndex]);
        // The cursor moves on before the time test, so a call after Pending starts with the next
        // piece.
        ++Engine.BatchIndex;
        if (Engine.BatchIndex < last && TimeSliceExpired()) return StepResult::Pending;
    }
    return StepResult::Done;
}

// ---- Items ----------------------------------------------------------------

// Written straight into out: the items are most of a saved game.
void AppendItem(std::string& out, Item& item) {
    out += std::to_string(item.Index);
    out += kItemSeparator;
    // Taken after the index and separator, so that EndRecord looks through the item's record
    // alone.
    const size_t start = out.size();
    SS::AppendEncodedItem(out, item);
    EndRecord(out, start, kItemsEntry);
}

// Cached base cells outside the item's scene grid are dropped.
void CheckBaseCells(Item& item) {
    const Scene* scene = item.Scene;
    // An item without a scene gets a grid of 0 by 0, so all its cached cells are dropped.
    const int rows = scene ? scene->nRows : 0, cols = scene ? scene->nCols : 0;
    // Rows and columns are parallel lists; if their lengths differ, just the pairs both can fill
    // are looked at.
    const size_t n = std::min(item.CachedCellRows.size(), item.CachedCellCols.size());
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k) {
        const int row = item.CachedCellRows[k], col = item.CachedCellCols[k];
        if (row < 0 || row >= rows || col < 0 || col >= cols) continue;
        // Moves the kept pairs to the front in place. As kept is never above k, no unread pair is
        // overwritten. In a 5 by 5 grid the pairs (2,3), (9,1), (0,0) become (2,3), (0,0) with
        // kept = 2.
        item.CachedCellRows[kept] = row;
        item.CachedCellCols[kept] = col;
        ++kept;
    }
    // Lists of unequal length count as damage even when no pair fell outside the grid.
    if (kept != n || item.CachedCellRows.size() != item.CachedCellCols.size()) {
        const std::string what = "saved walk base of item " + item.ID + " has " + std::to_string(n - kept) +
                                 " cells outside its scene's walk grid";
        TraceLog(what + "; they are dropped");
        record_codec::NoteDamage(what);
    }
    // Both lists end at the same length, so code that walks them together can use either size.
    item.CachedCellRows.resize(kept);
    item.CachedCellCols.resize(kept);
}

void ReadItem(int index, std::string_view record) {
    Item* item = At(Engine.Items, Engine.nItems, index);
    // The build may map the index to an empty slot; the record is then passed over.
    if (!item) return;
    SS::DecodeItem(record, *item);
    if (item->mc) {
        rt::ClipPtr front = item->mc->childByName("mcFront");
        if (front && front->currentFrame() != 1) item->ScanFront();
    }
    if (item->PerformBaseCache && item->BaseCached) {
        // The cells are unpacked from the item's buffer first and checked afterwards, against the
        // grid of the scene the item has once its record is decoded.
        item->UnzipBaseCache(item->ZipBaseCacheBuffer);
        CheckBaseCells(*item);
    }
}

const PieceReader& ItemReader() {
    // ReadItems and the sliced LoadItems share this one reader, so both treat a piece alike. It is
    // built on the first call.
    static const PieceReader reader{kItemSeparator, &Engine.ItemIndexMap, kItemsEntry, &ReadItem};
    return reader;
}

// ---- Scenes, characters, groups, rules, blocks, mini-games ----------------

void ReadScene(int index, std::string_view record) {
    if (Scene* scene = At(Engine.Scenes, Engine.nScenes, index)) SS::DecodeScene(record, *scene);
}

const PieceReader& SceneReader() {
    static const PieceReader reader{kSceneSeparator, &Engine.SceneIndexMap, kScenesEntry, &ReadScene};
    return reader;
}

void ReadCharacter(int index, std::string_view record) {
    if (MovieCharacter* c = At(Engine.MovieCharacters, Engine.nMovieCharacters, index))
        SS::DecodeMovieCharacter(record, *c);
}

void ReadSceneGroup(int index, std::string_view record) {
    if (SceneGroup* g = At(Engine.SceneGroups, Engine.nSceneGroups, index)) SS::DecodeSceneGroup(record, *g);
}

void ReadSortRule(int index, std::string_view record) {
    if (SortRule* r = At(Engine.SortRules, Engine.nSortRules, index)) SS::DecodeSortRule(record, *r);
}

void ReadFriend(int index, std::string_view record) {
    if (Friend* f = At(Engine.Friends, Engine.nFriends, index)) SS::DecodeFriend(record, *f);
}

void ReadTask(int index, std::string_view record) {
    if (Task* t = At(Engine.Tasks, Engine.nTasks, index)) SS::DecodeTask(record, *t);
}

void ReadBlock(int index, std::string_view record) {
    // Blocks belong to DialogAdmin. Without it the pieces are still walked, so damaged ones are
    // still noted, but none is decoded.
    if (!Engine.DialogAdmin) return;
    if (Block* b = At(Engine.DialogAdmin->Blocks, Engine.DialogAdmin->nBlocks, index))
        SS::DecodeBlock(record, *b);
}

void ReadMinigame(int index, std::string_view record) {
    if (Minigame* m = At(Engine.Minigames, Engine.nMinigames, index)) SS::DecodeMinigame(record, *m);
}

rt::Clip* TypewriterField(rt::Clip* box) {
    rt::Clip* field = ChildClip(box, "txtTexto1");
    // A child without a text field is treated as no field, so callers can use textField() once the
    // result is not null.
    return field && field->textField() ? field : nullptr;
}

}  // namespace

std::vector<Friend*> RunningFriends() {
    // Gathers the current flow, then the free flows, then the lists that own scene tasks. The
    // result may name a list more than once, for instance when two scene tasks have the same
    // ParentFriend, so it is not a set. The pointers stay owned by the engine.
    std::vector<Friend*> lists;
    if (Engine.curFlowFriend) lists.push_back(Engine.curFlowFriend);
    for (int k = 1; k <= Engine.nFreeFlows && k < static_cast<int>(Engine.FreeFlows.size()); ++k)
        if (Engine.FreeFlows[k]) lists.push_back(Engine.FreeFlows[k]);
    for (int s = 1; s <= Engine.nScenes && s < static_cast<int>(Engine.Scenes.size()); ++s) {
        const Scene* scene = Engine.Scenes[s].get();
        if (!scene) continue;
        for (int k = 1; k <= scene->nSceneTasks && k < static_cast<int>(scene->SceneTasks.size()); ++k)
            if (const Task* t = scene->SceneTasks[k]; t && t->ParentFriend) lists.push_back(t->ParentFriend);
    }
    return lists;
}

std::vector<Task*> RunningTasks() {
    std::vector<Task*> tasks;
    // Takes the whole Tasks vector of a list; the null test passes over empty slots.
    auto flow = [&](const Friend* list) {
        for (Task* t : list->Tasks)
            if (t) tasks.push_back(t);
    };
    if (Engine.curFlowFriend) flow(Engine.curFlowFriend);
    for (int k = 1; k <= Engine.nFreeFlows && k < static_cast<int>(Engine.FreeFlows.size()); ++k)
        if (Engine.FreeFlows[k]) flow(Engine.FreeFlows[k]);
    for (int s = 1; s <= Engine.nScenes && s < static_cast<int>(Engine.Scenes.size()); ++s) {
        const Scene* scene = Engine.Scenes[s].get();
        if (!scene) continue;
        for (int k = 1; k <= scene->nSceneTasks && k < static_cast<int>(scene->SceneTasks.size()); ++k)
            if (Task* t = scene->SceneTasks[k]) tasks.push_back(t);
    }
    // A sound goes on after the list that started it has ended: its task
    // keeps where it plays.
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        Task* t = Engine.SoundTasks[k];
        // The search keeps a sound task from being listed again when its list is still running and
        // has already brought it in.
        if (t && t->PlayingSound && std::find(tasks.begin(), tasks.end(), t) == tasks.end())
            tasks.push_back(t);
    }
    return tasks;
}

// ---- Texts ------------------------------------------------------------------

std::string SceneGroupsText() {
    return IndexedRecords(Engine.SceneGroups, Engine.nSceneGroups, kSceneGroupSeparator, kSceneGroupsEntry,
                          [](const SceneGroup& g) { return SS::EncodeSceneGroup(g); });
}

std::string ItemsText() {
    std::string out;
    // Uses AppendItem just as SaveItems does, so the text has the same form whether it is built in
    // one call or in slices.
    for (int k = 1; k <= Engine.nItems && k < static_cast<int>(Engine.Items.size()); ++k)
        if (Item* item = Engine.Items[k].get()) AppendItem(out, *item);
    return out;
}

std::string MovieCharactersText() {
    return IndexedRecords(Engine.MovieCharacters, Engine.nMovieCharacters, kCharacterSeparator,
                          kMovieCharactersEntry,
                          [](const MovieCharacter& c) { return SS::EncodeMovieCharacter(c); });
}

std::string WalkingCharactersText() {
    std::string out;
    const auto& walking = Engine.WalkingMovieCharacters;
    for (int k = 1; k <= Engine.nWalkingMovieCharacters && k < static_cast<int>(walking.size()); ++k) {
        if (!walking[k]) continue;
        // A walker needs no record here, just its Index: characters 2 and 5 give "2#@&5#@&". The
        // order of the list is kept.
        out += std::to_string(walking[k]->Index);
        out += EndMark();
    }
    return out;
}

std::string ScenesText() {
    return IndexedRecords(Engine.Scenes, Engine.nScenes, kSceneSeparator, kScenesEntry,
                          [](const Scene& s) { return SS::EncodeScene(s); });
}

std::string FriendsText() {
    std::string out;
    for (const Friend* list : RunningFriends())
        AppendIndexed(out, list->Index, IndexSeparator(), SS::EncodeFriend(*list), kFriendsEntry);
    return out;
}

std::string VoicesText() {
    std::string out;
    // Voices carry no index; their place in the text says which one a record belongs to. An empty
    // slot therefore still writes an empty record: with voice 2 unset, voice 3 remains the third
    // piece.
    for (int k = 1; k <= Engine.nVoices && k < static_cast<int>(Engine.Voices.size()); ++k)
        AppendRecord(out, Engine.Voices[k] ? SS::EncodeVoice(*Engine.Voices[k]) : std::string(),
                     kVoicesEntry);
    return out;
}

std::string SortRulesText() {
    return IndexedRecords(Engine.SortRules, Engine.nSortRules, kSortRuleSeparator, kSortRulesEntry,
                          [](const SortRule& r) { return SS::EncodeSortRule(r); });
}

std::string TasksText() {
    std::string out;
    for (const Task* t : RunningTasks())
        AppendIndexed(out, t->Index, IndexSeparator(), SS::EncodeTask(*t), kTasksEntry);
    return out;
}

std::string XFilesText() {
    rt::Clip* box = RootChild("mcXFiles");
    rt::Clip* field = TypewriterField(box);
    // The typed text comes first, then the end mark, then "1" or "0" for the box being visible.
    // The text needs no replacing of marks, because ReadXFiles looks for the last one.
    std::string out = field ? field->textField()->text() : std::string();
    out += EndMark();
    out += box && box->visible() ? "1" : "0";
    return out;
}

std::string BlocksText() {
    // Without a DialogAdmin the entry is an empty text, which ReadBlocks takes as no records.
    if (!Engine.DialogAdmin) return {};
    return IndexedRecords(Engine.DialogAdmin->Blocks, Engine.DialogAdmin->nBlocks, kBlockSeparator,
                          kBlocksEntry, [](const Block& b) { return SS::EncodeBlock(b); });
}

std::string MinigamesText() {
    return IndexedRecords(Engine.Minigames, Engine.nMinigames, IndexSeparator(), kMinigamesEntry,
                          [](const Minigame& m) { return SS::EncodeMinigame(m); });
}

void ReadSceneGroups(std::string_view text) {
    ReadAllPieces(text,
                  {kSceneGroupSeparator, &Engine.SceneGroupIndexMap, kSceneGroupsEntry, &ReadSceneGroup});
}

void ReadItems(std::string_view text) {
    ReadAllPieces(text, ItemReader());
}

void ReadMovieCharacters(std::string_view text) {
    ReadAllPieces(
        text, {kCharacterSeparator, &Engine.MovieCharacterIndexMap, kMovieCharactersEntry, &ReadCharacter});
}

void ReadWalkingCharacters(std::string_view text) {
    // Empty text returns before the list is cleared, so the current walkers stay.
    if (text.empty()) return;
    auto& walking = Engine.WalkingMovieCharacters;
    // The list is built anew with an empty slot 0, so the first walker gets number 1 and the count
    // stays one below the vector's size.
    walking.assign(1, nullptr);
    Engine.nWalkingMovieCharacters = 0;
    const std::vector<std::string_view> pieces = SplitPieces(text);
    for (size_t k = 0; k + 1 < pieces.size(); ++k) {
        const int saved = SavedIndex(pieces[k]);
        if (saved == 0) {
            const std::string what =
                std::string("a piece of ") + kWalkingCharactersEntry + " is no character index";
            TraceLog(what + " (\"" + std::string(pieces[k].substr(0, 40)) + "\"); skipped");
            record_codec::NoteDamage(what);
            continue;
        }
        const auto& map = Engine.MovieCharacterIndexMap;
        // Maps the index as MapPiece does. A character this build lacks leaves no gap: of saved 2,
        // 5 and 6 with 5 unknown, the other two land in slots 1 and 2.
        const int index = saved < static_cast<int>(map.size()) ? map[saved] : 0;
        if (MovieCharacter* c = At(Engine.MovieCharacters, Engine.nMovieCharacters, index)) {
            walking.push_back(c);
            ++Engine.nWalkingMovieCharacters;
        }
    }
}

void ReadScenes(std::string_view text) {
    ReadAllPieces(text, SceneReader());
}

void ReadFriends(std::string_view text) {
    ReadAllPieces(text, {IndexSeparator(), &Engine.FriendIndexMap, kFriendsEntry, &ReadFriend});
}

void ReadVoices(std::string_view text) {
    const std::vector<std::string_view> pieces = SplitPieces(text);
    for (size_t k = 0; k + 1 < pieces.size(); ++k) {
        // An empty piece stands for a slot that had no voice when saved; it still uses up its
        // place.
        if (pieces[k].empty()) continue;
        // Piece k belongs to voice k + 1, with no index map between them. The first filled piece
        // that finds no voice ends the reading.
        Voice* voice = At(Engine.Voices, Engine.nVoices, static_cast<int>(k) + 1);
        if (!voice) {
            const std::string what = std::string(kVoicesEntry) + " holds " +
                                     std::to_string(pieces.size() - 1) + " records; the build has " +
                                     std::to_string(Engine.nVoices) + " voices";
            TraceLog(what + ", so the records after that are not read");
            record_codec::NoteDamage(what);
            return;
        }
        SS::DecodeVoice(pieces[k], *voice);
    }
}

void ReadSortRules(std::string_view text) {
    ReadAllPieces(text, {kSortRuleSeparator, &Engine.SortRuleIndexMap, kSortRulesEntry, &ReadSortRule});
}

void ReadTasks(std::string_view text) {
    ReadAllPieces(text, {IndexSeparator(), &Engine.TaskIndexMap, kTasksEntry, &ReadTask});
}

void ReadXFiles(std::string_view text) {
    if (text.empty()) return;
    rt::Clip* box = RootChild("mcXFiles");
    if (!box) return;
    // The last mark is the one XFilesText wrote, so the text before it may hold marks of its own:
    // "a#@&b#@&1" gives the text "a#@&b" and a visible box. A text with no mark hides the box.
    const size_t at = text.rfind(EndMark());
    const bool shown = at != std::string_view::npos && text.substr(at + EndMark().size()) == "1";
    if (shown) {
        // The text is put back just for a visible box; a hidden one keeps what its field holds.
        if (rt::Clip* field = TypewriterField(box))
            field->textField()->setText(std::string(text.substr(0, at)));
    }
    box->setVisible(shown);
}

void ReadBlocks(std::string_view text) {
    ReadAllPieces(text, {kBlockSeparator, &Engine.BlockIndexMap, kBlocksEntry, &ReadBlock});
}

void ReadMinigames(std::string_view text) {
    ReadAllPieces(text, {IndexSeparator(), &Engine.MinigameIndexMap, kMinigamesEntry, &ReadMinigame});
}

std::vector<std::pair<const char*, std::string>> ListEntryTexts() {
    // An entry is listed even when its text is empty, as the block admin's is without a
    // DialogAdmin, so the set of names does not depend on the state of the game.
    return {
        {kEngineEntry, SS::SaveEngineState()},
        {kInventarioEntry, SS::SaveInventoryState()},
        {kSceneGroupsEntry, SceneGroupsText()},
        {kItemsEntry, ItemsText()},
        {kMovieCharactersEntry, MovieCharactersText()},
        {kWalkingCharactersEntry, WalkingCharactersText()},
        {kScenesEntry, ScenesText()},
        {kFriendsEntry, FriendsText()},
        {kVoicesEntry, VoicesText()},
        {kSortRulesEntry, SortRulesText()},
        {kTasksEntry, TasksText()},
        {kBlockAdminEntry, Engine.DialogAdmin ? SS::SaveBlockAdmin(*Engine.DialogAdmin) : std::string()},
        {kXFilesEntry, XFilesText()},
        {kBlocksEntry, BlocksText()},
        {kMinigamesEntry, MinigamesText()},
    };
}

void ReadListEntries(const std::function<std::string(const char* entry)>& textOf) {
    // Entries are asked for by name, so this order need not follow ListEntryTexts: scene groups
    // stand third there but are read after the scenes here.
    SS::LoadEngineState(textOf(kEngineEntry));
    SS::LoadInventoryState(textOf(kInventarioEntry));
    // The string from textOf is a temporary that lives to the end of the statement, which covers
    // the views the reader cuts from it.
    ReadItems(textOf(kItemsEntry));
    ReadMovieCharacters(textOf(kMovieCharactersEntry));
    ReadWalkingCharacters(textOf(kWalkingCharactersEntry));
    ReadScenes(textOf(kScenesEntry));
    ReadSceneGroups(textOf(kSceneGroupsEntry));
    ReadFriends(textOf(kFriendsEntry));
    ReadSortRules(textOf(kSortRulesEntry));
    ReadTasks(textOf(kTasksEntry));
    // The admin comes before its blocks, because ReadBlock looks each block up through the admin's
    // registry and count.
    if (Engine.DialogAdmin) SS::LoadBlockAdmin(textOf(kBlockAdminEntry), *Engine.DialogAdmin);
    ReadBlocks(textOf(kBlocksEntry));
    ReadMinigames(textOf(kMinigamesEntry));
    ReadVoices(textOf(kVoicesEntry));
    ReadXFiles(textOf(kXFilesEntry));
}

// ---- Save steps ---------------------------------------------------------------

namespace {
bool Save(const char* entry, const std::string& text) {
    return SaveFile(Engine.SlotFolder, entry, text);
}
std::string Load(const char* entry) {
    return LoadFile(Engine.SlotFolder, entry);
}
}  // namespace

bool SaveEngineEntry() {
    // This and the other steps that return bool build their whole text and write it in one call;
    // the result is that of SaveFile. They leave BatchIndex alone.
    return Save(kEngineEntry, SS::SaveEngineState());
}
bool SaveInventoryEntry() {
    return Save(kInventarioEntry, SS::SaveInventoryState());
}
bool SaveSceneGroups() {
    return Save(kSceneGroupsEntry, SceneGroupsText());
}

StepResult SaveItems() {
    // A cursor of 0 or 1 marks a fresh start and clears the gathered text. Since a Pending result
    // leaves BatchIndex at 2 or more, a resumed call keeps what the earlier slices wrote.
    if (Engine.BatchIndex <= 1) {
        Engine.BatchIndex = 1;
        Engine.SaveText.clear();
    }
    const int last = std::min(Engine.nItems, static_cast<int>(Engine.Items.size()) - 1);
    while (Engine.BatchIndex <= last) {
        // The text grows in Engine.SaveText across calls, so nothing else may change that string
        // until the step has ended.
        if (Item* item = Engine.Items[Engine.BatchIndex].get()) AppendItem(Engine.SaveText, *item);
        ++Engine.BatchIndex;
        // The time test is left out after the last item, so the call that encodes it also writes
        // the entry.
        if (Engine.BatchIndex <= last && TimeSliceExpired()) return StepResult::Pending;
    }
    // The entry is written once, with the records complete; an interrupted pass has put nothing
    // into the slot folder. A game without items writes an empty text.
    return Save(kItemsEntry, Engine.SaveText) ? StepResult::Done : StepResult::Failed;
}

bool SaveMovieCharacters() {
    return Save(kMovieCharactersEntry, MovieCharactersText());
}
bool SaveWalkingCharacters() {
    return Save(kWalkingCharactersEntry, WalkingCharactersText());
}
bool SaveScenes() {
    return Save(kScenesEntry, ScenesText());
}
bool SaveFriends() {
    return Save(kFriendsEntry, FriendsText());
}
bool SaveVoices() {
    return Save(kVoicesEntry, VoicesText());
}
bool SaveSortRules() {
    return Save(kSortRulesEntry, SortRulesText());
}
bool SaveTasks() {
    return Save(kTasksEntry, TasksText());
}
bool SaveBlockAdminEntry() {
    // Without a DialogAdmin an empty text is still written under the entry's name.
    return Save(kBlockAdminEntry,
                Engine.DialogAdmin ? SS::SaveBlockAdmin(*Engine.DialogAdmin) : std::string());
}
bool SaveXFiles() {
    return Save(kXFilesEntry, XFilesText());
}
bool SaveBlocks() {
    return Save(kBlocksEntry, BlocksText());
}
bool SaveMinigames() {
    return Save(kMinigamesEntry, MinigamesText());
}

// ---- Load steps ---------------------------------------------------------------

void LoadEngineEntry() {
    SS::LoadEngineState(Load(kEngineEntry));
}
void LoadInventoryEntry() {
    SS::LoadInventoryState(Load(kInventarioEntry));
}
void LoadSceneGroups() {
    ReadSceneGroups(Load(kSceneGroupsEntry));
}

void SplitSavedEntry(const char* entry) {
    // Clearing the buffer can leave the old SaveLines pointing at dead text, so they are replaced
    // straight away and must not be read in between.
    Engine.SaveLinesText.clear();
    // The pieces are views that are used over several later calls, so the text behind them is kept
    // with the engine and not in a local string. SaveLinesText must stay unchanged until the last
    // slice has been read.
    Engine.SaveLines = SplitPieces(LoadFileText(Engine.SlotFolder, entry, Engine.SaveLinesText));
    Engine.BatchIndex = 0;
}

StepResult LoadItems() {
    // Needs SplitSavedEntry(kItemsEntry) first, and is called again while it returns Pending. It
    // reads whatever SaveLines holds; pieces of another list would lack the item separator and be
    // skipped as damaged.
    return ReadPiecesInSlices(ItemReader());
}
StepResult LoadScenes() {
    // Works as LoadItems does, after SplitSavedEntry(kScenesEntry). Splitting the scenes replaces
    // the item pieces, so the items must be finished by then.
    return ReadPiecesInSlices(SceneReader());
}
void LoadMovieCharacters() {
    // The loads done in one call need no engine buffer: the loaded string lasts until the reader
    // returns.
    ReadMovieCharacters(Load(kMovieCharactersEntry));
}
void LoadWalkingCharacters() {
    ReadWalkingCharacters(Load(kWalkingCharactersEntry));
}
void LoadFriends() {
    ReadFriends(Load(kFriendsEntry));
}
void LoadVoices() {
    ReadVoices(Load(kVoicesEntry));
}
void LoadSortRules() {
    ReadSortRules(Load(kSortRulesEntry));
}
void LoadTasks() {
    ReadTasks(Load(kTasksEntry));
}
void LoadBlockAdminEntry() {
    // Without a DialogAdmin there is nothing to fill, and the entry is not even loaded.
    if (Engine.DialogAdmin) SS::LoadBlockAdmin(Load(kBlockAdminEntry), *Engine.DialogAdmin);
}
void LoadXFiles() {
    ReadXFiles(Load(kXFilesEntry));
}
void LoadBlocks() {
    ReadBlocks(Load(kBlocksEntry));
}
void LoadMinigames() {
    // Restores the engine's records of the mini-games; the text a clip saved for itself is in a
    // separate entry, read by LoadMinigameClips.
    ReadMinigames(Load(kMinigamesEntry));
}
