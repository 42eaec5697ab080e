#include "save/SavedGameCheck.h"

#include <list>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "save/ClipTreeState.h"
#include "save/CodeStore.h"
#include "save/HintsCache.h"
#include "save/ListFiles.h"
#include "save/NameLists.h"
#include "save/PropertyOrder.h"
#include "save/RecordCodec.h"
#include "save/RecordTables.h"
#include "save/SlotFile.h"
#include "save/VersionFile.h"
#include "world/BlockAdmin.h"
#include "world/Inventario.h"
#include "world/Item.h"

namespace {

using S = SaveSection;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Every entry that a save writes, whatever the game holds.
std::vector<std::string> FixedEntries() {
    std::vector<std::string> names = {kSceneMoviesEntry, kPlayingEntry,         kMaskEntry,
                                      kSceneDynVarEntry, kTerrainEntry,         kTerrainWEntry,
                                      kEngineEntry,      kInventarioEntry,      kSceneGroupsEntry,
                                      kItemsEntry,       kMovieCharactersEntry, kWalkingCharactersEntry,
                                      kScenesEntry,      kFriendsEntry,         kVoicesEntry,
                                      kSortRulesEntry,   kTasksEntry,           kBlockAdminEntry,
                                      kXFilesEntry,      kBlocksEntry,          kMinigamesEntry,
                                      kHintsCacheFile,   kVersionFileName,      kPropertyOrderFile};
    for (int k = 0; k < kNameListCount; ++k) names.emplace_back(NameListFile(static_cast<NameList>(k)));
    return names;
}

// The text of an entry for a look that keeps nothing of it: the parsed slot
// entry in place, or the entry's file read into `own`.
std::string_view EntryText(const char* name, std::string& own) {
    return LoadFileText(Engine.SlotFolder, name, own);
}

// The text of an entry whose records the check keeps: the parsed slot entry,
// or the entry's file read into `files`, which the kept records then own.
std::string_view RecordEntry(const char* name, std::list<std::string>& files) {
    std::string own;
    const std::string_view text = EntryText(name, own);
    if (Engine.SingleSlotMode) return text;
    return files.emplace_back(std::move(own));
}

std::vector<std::string_view> Pieces(std::string_view text, std::string_view mark) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = FindMark(text, mark, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + mark.size();
    }
}

// The records of a list entry, each ended by the record mark; "" when the
// entry holds none, else why not.
std::string RecordPieces(const char* name, std::string_view text, std::vector<std::string_view>& pieces) {
    pieces.clear();
    if (text.empty()) return {};
    if (!EndsWith(text, Engine.RecordEndMark)) return std::string(name) + " is cut short";
    pieces = Pieces(text, Engine.RecordEndMark);
    pieces.pop_back();
    return {};
}

// A saved Index: a whole number from 1 up, else 0.
long IndexOf(std::string_view text) {
    if (text.empty() || text.size() > 10) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    const long n = std::stol(std::string(text));
    return n >= 1 ? n : 0;
}

// A list entry of indexed records: Index + separator + record + "#@&", one
// piece per saved object in registry order when `whole`.
struct IndexedEntry {
    const char* Name;
    std::string_view Separator;
    size_t Saved;  // objects of the kind in the saved name list
    bool Whole;
};

// What the look at what the load applies reads of each saved item, by its
// saved index: the lines of its box and of its bar symbol, taken as the
// check splits the record (empty when the record has no such line).
struct SavedItem {
    std::string_view Box, Symbol;
};
struct SavedItems {
    int BoxLine = -1, SymbolLine = -1;  // their saved lines
    std::map<long, SavedItem> Items;
};

// all: the entry's text (RecordEntry). items: filled with each record's lines.
template <class T>
std::string CheckIndexedEntry(const IndexedEntry& e, std::string_view all, RecordTable<T> table, S section,
                              SavedItems* items = nullptr) {
    std::vector<std::string_view> pieces;
    if (std::string why = RecordPieces(e.Name, all, pieces); !why.empty()) return why;
    const size_t count = pieces.size();
    if (e.Whole && count != e.Saved)
        return std::string(e.Name) + " holds " + std::to_string(count) + " records for " +
               std::to_string(e.Saved) + " saved objects";
    for (size_t k = 0; k < count; ++k) {
        const std::string_view piece = pieces[k];
        const size_t at = piece.find(e.Separator);
        const long index = at == std::string_view::npos ? 0 : IndexOf(piece.substr(0, at));
        if (index == 0 || static_cast<size_t>(index) > e.Saved ||
            (e.Whole && index != static_cast<long>(k) + 1))
            return std::string(e.Name) + ": piece " + std::to_string(k + 1) +
                   " has no index of a saved object";
        const std::string_view record = piece.substr(at + e.Separator.size());
        static std::vector<std::string_view> lines;
        if (std::string why = CheckRecord(table, section, record, items ? &lines : nullptr); !why.empty())
            return std::string(e.Name) + ", object " + std::to_string(index) + ": " + why;
        if (items) {
            auto lineAt = [&](int line) {
                return line >= 0 && line < static_cast<int>(lines.size()) ? lines[line] : std::string_view();
            };
            items->Items[index] = {lineAt(items->BoxLine), lineAt(items->SymbolLine)};
        }
    }
    return {};
}

std::string CheckWalkingCharacters() {
    std::string own;
    const std::string_view text = EntryText(kWalkingCharactersEntry, own);
    std::vector<std::string_view> pieces;
    if (std::string why = RecordPieces(kWalkingCharactersEntry, text, pieces); !why.empty()) return why;
    for (std::string_view piece : pieces) {
        const long index = IndexOf(piece);
        if (index == 0 || static_cast<size_t>(index) > Engine.SavedMovieCharacterNames.size())
            return std::string(kWalkingCharactersEntry) + " names no saved character";
    }
    return {};
}

std::string CheckVoices(std::string_view text) {
    std::vector<std::string_view> pieces;
    if (std::string why = RecordPieces(kVoicesEntry, text, pieces); !why.empty()) return why;
    for (size_t k = 0; k < pieces.size(); ++k)
        if (!pieces[k].empty())
            if (std::string why = CheckRecord(VoiceRecord(), S::Voice, pieces[k]); !why.empty())
                return std::string(kVoicesEntry) + ", voice " + std::to_string(k + 1) + ": " + why;
    return {};
}

std::string CheckXFiles() {
    std::string own;
    const std::string_view text = EntryText(kXFilesEntry, own);
    const size_t at = text.rfind(Engine.RecordEndMark);
    const std::string_view shown = at == std::string::npos
                                       ? std::string_view()
                                       : std::string_view(text).substr(at + Engine.RecordEndMark.size());
    if (shown != "0" && shown != "1") return std::string(kXFilesEntry) + " is cut short";
    return {};
}

// The scene entries of the clip trees and clip variables end with their
// separator when they hold any.
std::string CheckSceneEntries(const char* name) {
    std::string own;
    const std::string_view text = EntryText(name, own);
    if (!text.empty() && !EndsWith(text, "|||_X_|||")) return std::string(name) + " is cut short";
    return {};
}

// The saved line of a record's field, or -1.
template <class T>
int FieldLine(RecordTable<T> table, S section, std::string_view field) {
    for (size_t k = 0; k < table.size(); ++k)
        if (field == table[k].Name) return record_codec::SavedLine(section, k);
    return -1;
}

// Line `line` of a record, decoded, found without splitting the rest; no
// value when there is none.
StateValue LineValue(std::string_view record, int line) {
    if (line < 0) return {};
    const std::string_view br = Engine.EntrySeparator;
    size_t start = 0;
    for (int n = 0; n < line; ++n) {
        const size_t end = record.find(br, start);
        if (end == std::string_view::npos) return {};
        start = end + br.size();
    }
    return StateSerializer::DecodeValue(record.substr(start, record.find(br, start) - start));
}

// The value of a record's field, decoded, or no value.
template <class T>
StateValue FieldValue(RecordTable<T> table, S section, std::string_view record, std::string_view field) {
    return LineValue(record, FieldLine(table, section, field));
}

// A symbol that the bar can draw: the library has it, with an "Inventory"
// frame and an mcGraph there.
bool DrawableInBar(const std::string& symbol, std::map<std::string, bool>& known) {
    if (auto it = known.find(symbol); it != known.end()) return it->second;
    bool ok = false;
    if (rt::Library* library = Inventario.SymbolLibrary; library && library->has(symbol))
        if (rt::ClipPtr graph = library->instantiate(symbol); graph && graph->gotoAndStop("Inventory"))
            ok = graph->childByName("mcGraph") != nullptr;
    known[symbol] = ok;
    return ok;
}

// A count saved beside its list always says how long the list is.
std::string CheckCountedLists() {
    struct Counted {
        S Section;
        const char* Entry;
        const char* Count;
        const char* List;
    };
    for (const Counted& c : {Counted{S::Engine, kEngineEntry, "nActions", "Actions"},
                             Counted{S::Inventario, kInventarioEntry, "nItems", "Items"}}) {
        std::string own;
        const std::string_view record = EntryText(c.Entry, own);
        const StateValue count = c.Section == S::Engine
                                     ? FieldValue(EngineRecord(), c.Section, record, c.Count)
                                     : FieldValue(InventarioRecord(), c.Section, record, c.Count);
        const StateValue list = c.Section == S::Engine
                                    ? FieldValue(EngineRecord(), c.Section, record, c.List)
                                    : FieldValue(InventarioRecord(), c.Section, record, c.List);
        if (count.isNumber() && list.list() && count.asNumber() != static_cast<double>(list.list()->size()))
            return std::string(c.Entry) + " counts " + NumberToText(count.asNumber()) + " " + c.List +
                   " and lists " + std::to_string(list.list()->size());
    }
    return {};
}

// The dragged box and every item's box are boxes of this build's bar.
std::string CheckInventoryBoxes(const SavedItems& items) {
    const long boxes = static_cast<long>(Inventario.Boxes.size());
    std::string own;
    const StateValue dragged =
        FieldValue(InventarioRecord(), S::Inventario, EntryText(kInventarioEntry, own), "BoxDragged");
    if (dragged.isNumber() && !(dragged.asNumber() >= -1 && dragged.asNumber() < boxes))
        return "the saved inventory selects box " + NumberToText(dragged.asNumber()) + " of " +
               std::to_string(boxes);
    for (const auto& [savedIndex, item] : items.Items) {
        const StateValue box = StateSerializer::DecodeValue(item.Box);
        if (box.isNumber() && !(box.asNumber() >= 0 && box.asNumber() < boxes))
            return "saved item " + std::to_string(savedIndex) + " stands in box " +
                   NumberToText(box.asNumber()) + " of " + std::to_string(boxes);
    }
    return {};
}

// The bar's symbol of an item as the load leaves it: the saved one, else its own.
std::string ExportNameAfterLoad(const Item& item, const SavedItems& items) {
    for (long k = 1; k < static_cast<long>(Engine.ItemIndexMap.size()); ++k)
        if (Engine.ItemIndexMap[k] == item.Index)
            if (auto it = items.Items.find(k); it != items.Items.end()) {
                const StateValue v = StateSerializer::DecodeValue(it->second.Symbol);
                if (v.isText()) return v.asText();
            }
    return item.ExportMovieName;
}

// A symbol saved in place of an item's own is one the bar can draw.
std::string CheckSavedSymbols(const SavedItems& items, std::map<std::string, bool>& known) {
    for (const auto& [savedIndex, saved] : items.Items) {
        const long current =
            savedIndex < static_cast<long>(Engine.ItemIndexMap.size()) ? Engine.ItemIndexMap[savedIndex] : 0;
        if (current < 1 || current >= static_cast<long>(Engine.Items.size())) continue;
        const Item* item = Engine.Items[current].get();
        const StateValue v = StateSerializer::DecodeValue(saved.Symbol);
        if (!item || !v.isText() || v.asText().empty() || v.asText() == item->ExportMovieName) continue;
        if (!DrawableInBar(v.asText(), known))
            return "item " + item->ID + " is saved with the symbol \"" + v.asText() +
                   "\", which the bar cannot draw";
    }
    return {};
}

// Every item the saved inventory carries has a symbol the bar can draw.
std::string CheckCarriedSymbols(const SavedItems& items, std::map<std::string, bool>& known) {
    std::string own;
    const StateValue carried =
        FieldValue(InventarioRecord(), S::Inventario, EntryText(kInventarioEntry, own), "Items");
    const StateListPtr& list = carried.list();
    if (!list) return {};
    for (const StateValue& entry : *list) {
        const Item* item = entry.as<Item>();
        if (!item || !item->mc) continue;
        const std::string symbol = ExportNameAfterLoad(*item, items);
        if (!DrawableInBar(symbol, known))
            return "the carried item " + item->ID + " has no symbol the bar can draw (\"" + symbol + "\")";
    }
    return {};
}

// What the load applies from the engine, inventory and item records: a
// current scene of this build, and items that the bar can draw.
std::string CheckWhatLoadApplies(const SavedItems& items) {
    std::string own;
    const StateValue scene = FieldValue(EngineRecord(), S::Engine, EntryText(kEngineEntry, own), "curScene");
    if (!scene.as<Scene>()) return "the saved game names no current scene this build has";
    if (std::string why = CheckCountedLists(); !why.empty()) return why;
    if (std::string why = CheckInventoryBoxes(items); !why.empty()) return why;
    std::map<std::string, bool> known;
    if (std::string why = CheckSavedSymbols(items, known); !why.empty()) return why;
    return CheckCarriedSymbols(items, known);
}

}  // namespace

std::string CheckSlotEntries() {
    if (!Engine.SingleSlotMode) return {};
    const std::string_view text = Engine.SlotText;
    const std::string_view sep = Engine.SlotSeparator;
    const std::string_view field = Engine.SlotFieldSeparator;
    if (!StartsWith(text, sep) || !EndsWith(text, sep) || text.size() < 2 * sep.size())
        return "the slot file is cut short";
    std::set<std::string> names;
    const std::string_view body = text.substr(sep.size(), text.size() - 2 * sep.size());
    for (std::string_view piece : Pieces(body, sep)) {
        const size_t at = FindMark(piece, field);
        if (at == std::string_view::npos) return "an entry of the slot file has no name";
        if (FindMark(piece, field, at + field.size()) != std::string_view::npos)
            return "the slot entry " + std::string(piece.substr(0, at)) + " is damaged";
        if (!names.insert(std::string(piece.substr(0, at))).second)
            return "the slot file holds " + std::string(piece.substr(0, at)) + " twice";
    }
    for (const std::string& name : FixedEntries())
        if (!names.count(name)) return "the slot file has no " + name;
    for (int k = 1; k <= Engine.nCodeStores && k < static_cast<int>(Engine.CodeStores.size()); ++k)
        if (const CodeStore* store = Engine.CodeStores[k].get();
            store && !names.count(store->Name + "_cd.txt"))
            return "the slot file has no " + store->Name + "_cd.txt";
    return {};
}

namespace {

// files: the entry texts read from their own files (RecordEntry).
std::string CheckEveryRecord(std::list<std::string>& files) {
    if (std::string why = CheckRecord(EngineRecord(), S::Engine, RecordEntry(kEngineEntry, files));
        !why.empty())
        return std::string(kEngineEntry) + ": " + why;
    if (std::string why =
            CheckRecord(InventarioRecord(), S::Inventario, RecordEntry(kInventarioEntry, files));
        !why.empty())
        return std::string(kInventarioEntry) + ": " + why;
    if (const std::string_view admin = RecordEntry(kBlockAdminEntry, files); !admin.empty())
        if (std::string why = CheckRecord(BlockAdminRecord(), S::BlockAdmin, admin); !why.empty())
            return std::string(kBlockAdminEntry) + ": " + why;

    const std::string_view index = Engine.TaskRecordSeparator;
    SavedItems items{FieldLine(ItemRecord(), S::Item, "BoxIndex"),
                     FieldLine(ItemRecord(), S::Item, "ExportMovieName"),
                     {}};
    std::string why = CheckIndexedEntry({kItemsEntry, "|_|I|_|", Engine.SavedItemIds.size(), true},
                                        RecordEntry(kItemsEntry, files), ItemRecord(), S::Item, &items);
    if (why.empty())
        why = CheckIndexedEntry({kScenesEntry, "|_|S|_|", Engine.SavedSceneNames.size(), true},
                                RecordEntry(kScenesEntry, files), SceneRecord(), S::Scene);
    if (why.empty())
        why = CheckIndexedEntry({kSceneGroupsEntry, "|_|Z|_|", Engine.SavedSceneGroupNames.size(), true},
                                RecordEntry(kSceneGroupsEntry, files), SceneGroupRecord(), S::SceneGroup);
    if (why.empty())
        why = CheckIndexedEntry(
            {kMovieCharactersEntry, "|_|O|_|", Engine.SavedMovieCharacterNames.size(), true},
            RecordEntry(kMovieCharactersEntry, files), MovieCharacterRecord(), S::MovieCharacter);
    if (why.empty())
        why = CheckIndexedEntry({kSortRulesEntry, "|_|L|_|", Engine.SavedSortRuleIds.size(), true},
                                RecordEntry(kSortRulesEntry, files), SortRuleRecord(), S::SortRule);
    if (why.empty())
        why = CheckIndexedEntry({kBlocksEntry, "|_|K|_|", Engine.SavedBlockIds.size(), true},
                                RecordEntry(kBlocksEntry, files), BlockRecord(), S::Block);
    if (why.empty())
        why = CheckIndexedEntry({kMinigamesEntry, index, Engine.SavedMinigameNames.size(), true},
                                RecordEntry(kMinigamesEntry, files), MinigameRecord(), S::Minigame);
    if (why.empty())
        why = CheckIndexedEntry({kFriendsEntry, index, Engine.SavedFriendIds.size(), false},
                                RecordEntry(kFriendsEntry, files), FriendRecord(), S::Friend);
    if (why.empty())
        why = CheckIndexedEntry({kTasksEntry, index, Engine.SavedTaskIds.size(), false},
                                RecordEntry(kTasksEntry, files), TaskRecord(), S::Task);
    if (why.empty()) why = CheckWalkingCharacters();
    if (why.empty()) why = CheckVoices(RecordEntry(kVoicesEntry, files));
    if (why.empty()) why = CheckXFiles();
    if (why.empty()) why = CheckSceneEntries(kSceneMoviesEntry);
    if (why.empty()) why = CheckSceneEntries(kSceneDynVarEntry);
    if (why.empty()) why = CheckWhatLoadApplies(items);
    return why;
}

}  // namespace

std::string CheckSavedRecords() {
    std::list<std::string> files;
    std::string why = CheckEveryRecord(files);
    record_codec::KeepTexts(std::move(files));
    return why;
}
