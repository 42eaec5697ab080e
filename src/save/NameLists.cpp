/*
 * Writes one bar-separated name list per kind of object beside a save, and at load turns each list
 * into a map from the Index an object had when saved to the Index it has now. Entry k of a list,
 * counted from 0, belongs to saved Index k + 1, and a map value of 0 means that the running build
 * has no such object. Friends, tasks and sort rules are told apart by their owners too, so scenes
 * and items must be mapped first, then friends, then tasks. The lists, the saved names and the
 * maps all live in Engine, where the record readers find them until ForgetSavedNameLists drops
 * them.
 */
#include "save/NameLists.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/StartupLoad.h"
#include "runtime/FreeRoom.h"
#include "save/TextFiles.h"
#include "tasks/ConditionText.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"

namespace {

// Ties a list's file name to the EngineState string that holds its text. The string is given as a
// member pointer, so the static table keeps no text and each use reads what Engine holds at that
// moment.
struct NameListInfo {
    const char* File;
    std::string EngineState::*Text;
};

const NameListInfo& Info(NameList list) {
    // The rows are looked up by the numeric value of NameList, so they must stand in the order of
    // its values, one for each.
    static const NameListInfo infos[kNameListCount] = {
        {"scenes_id.txt", &EngineState::SceneNamesText},
        {"items_id.txt", &EngineState::ItemIdsText},
        {"friends_id.txt", &EngineState::FriendIdsText},
        {"tasks_id.txt", &EngineState::TaskIdsText},
        {"movie_characters_id.txt", &EngineState::MovieCharacterNamesText},
        {"blocks_id.txt", &EngineState::BlockIdsText},
        {"mini_games_id.txt", &EngineState::MinigameNamesText},
        {"scene_groups_id.txt", &EngineState::SceneGroupNamesText},
        {"sort_rules_id.txt", &EngineState::SortRuleIdsText},
    };
    return infos[static_cast<int>(list)];
}

// The object at a current Index, or null; the registry's count and its
// vector's size both bound it.
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& registry, int count, long index) {
    // Index 0 stands for no object, so an unmapped owner coming from Mapped ends here as null. The
    // slot itself may also be empty, which gives null as well.
    if (index < 1 || index > count || index >= static_cast<long>(registry.size())) return nullptr;
    return registry[index].get();
}

// An Index outside the map gives 0, the same answer as for an object the build no longer has, so
// callers need only one test.
int Mapped(const std::vector<int>& map, long savedIndex) {
    return savedIndex >= 0 && savedIndex < static_cast<long>(map.size()) ? map[savedIndex] : 0;
}

int SavedNumber(std::string_view text) {
    const std::optional<double> n = ParseNumber(text);
    // The range is tested before the cast because converting a double that int cannot hold is
    // undefined. 0, the result for unusable text, maps to no owner.
    return n && *n >= 0 && *n <= 2147483647.0 ? static_cast<int>(*n) : 0;
}

// Guesses the current Index of saved entry k as k + d, d the shift of the
// last match, and searches the whole registry only when the guess fails.
// ownerOk(k) false gives entry k no map entry; matches(k, j) compares saved
// entry k with the current object at Index j.
template <class OwnerOk, class Matches>
void Remap(std::vector<int>& map, size_t savedCount, int currentCount, OwnerOk ownerOk, Matches matches) {
    // One slot more than there are entries: slot 0 stays 0, and so does the slot of each entry
    // that finds no match.
    map.assign(savedCount + 1, 0);
    long d = 1;
    for (size_t k = 0; k < savedCount; ++k) {
        if (!ownerOk(k)) continue;
        // Say the build dropped the third of five saved objects. k = 0 and 1 match at 1 and 2; k =
        // 2 fails and leaves d at 1; k = 3 guesses 4, is found at 3 and sets d to 0; k = 4 then
        // guesses 4 and matches at once. g cannot fall below 1, since k only grows after the match
        // that set d.
        const long g = static_cast<long>(k) + d;
        if (g <= currentCount && matches(k, g)) {
            map[k + 1] = static_cast<int>(g);
            continue;
        }
        // The search takes the first match, while the guess may accept a later one. With saved and
        // current names A, B, A, the guess sends the third entry to 3, where a search alone would
        // send it to 1.
        for (int j = 1; j <= currentCount; ++j) {
            if (!matches(k, j)) continue;
            map[k + 1] = j;
            d = j - static_cast<long>(k);
            break;
        }
    }
}

// A map by one name per object.
template <class T, class Key>
void RemapByName(std::vector<int>& map, const std::vector<std::string>& saved,
                 const std::vector<std::shared_ptr<T>>& registry, int count, Key key) {
    Remap(
        map, saved.size(), count, [](size_t) { return true; },
        [&](size_t k, long j) {
            // An empty saved name matches nothing, so an empty piece in the list keeps its place
            // in the count but maps to 0.
            const T* obj = At(registry, count, j);
            return obj && !saved[k].empty() && key(*obj) == saved[k];
        });
}

int BlockCount() {
    return Engine.DialogAdmin ? Engine.DialogAdmin->nBlocks : 0;
}

// Returns a reference, so the case without a dialog admin needs an empty vector that outlives the
// call. BlockCount is 0 in that case, and every saved block maps to 0.
const std::vector<std::shared_ptr<Block>>& BlockRegistry() {
    static const std::vector<std::shared_ptr<Block>> none;
    return Engine.DialogAdmin ? Engine.DialogAdmin->Blocks : none;
}

// Splits a piece at "#" into leading numbers and the name after them.
void SplitOwned(std::string_view piece, std::vector<int>* first, std::vector<int>* second,
                std::vector<std::string>& names) {
    // The first three parts are all that is read of a piece.
    std::string_view parts[3];
    size_t count = 0;
    // Text after a third "#" is dropped: "3#7#open#x" gives the parts 3, 7 and open.
    for (std::string_view rest = piece; count < 3;) {
        const size_t at = rest.find('#');
        parts[count++] = rest.substr(0, at);
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + 1);
    }
    size_t at = 0;
    // Takes the next part only if there is one. With both number lists given, "5" yields 5, 0 and
    // an empty name; with `second` null, "5#door" yields 5 and door.
    auto number = [&] { return at < count ? SavedNumber(parts[at++]) : 0; };
    // Every piece adds exactly one element to each vector in use, even when parts are missing. The
    // vectors are later read side by side by the same k, so a skipped element would give all later
    // names the wrong owner.
    if (first) first->push_back(number());
    if (second) second->push_back(number());
    names.emplace_back(at < count ? parts[at] : std::string_view());
}

// SplitOwned on each piece of a list, between its bars.
void SplitOwnedList(std::string_view text, std::vector<int>* first, std::vector<int>* second,
                    std::vector<std::string>& names) {
    // Empty text still counts as one piece. It adds owner 0 and an empty name, which the remap
    // leaves at 0 because owner 0 is no object.
    const size_t pieces = std::count(text.begin(), text.end(), '|') + 1;
    names.reserve(names.size() + pieces);
    if (first) first->reserve(first->size() + pieces);
    if (second) second->reserve(second->size() + pieces);
    for (size_t start = 0;;) {
        const size_t end = text.find('|', start);
        SplitOwned(text.substr(start, end == std::string_view::npos ? end : end - start), first, second,
                   names);
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

}  // namespace

const char* NameListFile(NameList list) {
    return Info(list).File;
}

std::string NameListText(NameList list) {
    std::string_view text = Engine.*Info(list).Text;
    // A bar at either end would read as an extra empty entry. For blocks, "|a|b|" becomes "a|b";
    // with the leading bar kept, a would count as saved Index 2 instead of 1.
    if (list == NameList::Blocks && !text.empty() && text.front() == '|') text.remove_prefix(1);
    if (!text.empty() && text.back() == '|') text.remove_suffix(1);
    return std::string(text);
}

// Writes the lists over as many calls as the time slice needs, with BatchIndex holding the next
// list, from 1. It must not start with a BatchIndex left over from other work: a value above
// kNameListCount writes nothing and still sets IdListsSaved. After a failure BatchIndex still
// names the refused list.
StepResult SaveIdLists() {
    if (Engine.IdListsSaved) return StepResult::Done;
    if (Engine.BatchIndex < 1) Engine.BatchIndex = 1;
    for (; Engine.BatchIndex <= kNameListCount; ++Engine.BatchIndex) {
        const NameList list = static_cast<NameList>(Engine.BatchIndex - 1);
        if (!WriteTextFile(Engine.SlotFolder, NameListFile(list), NameListText(list)))
            return StepResult::Failed;
        // The last list is not followed by a slice test, since Pending would then ask for another
        // call with nothing left to write.
        if (Engine.BatchIndex < kNameListCount && TimeSliceExpired()) {
            // Returning skips the loop's own increment, so without this step the next call would
            // write the same list again.
            ++Engine.BatchIndex;
            return StepResult::Pending;
        }
    }
    Engine.IdListsSaved = true;
    return StepResult::Done;
}

void ReadNameList(NameList list, std::string_view text) {
    const bool always = list == NameList::Scenes || list == NameList::Items || list == NameList::Friends ||
                        list == NameList::Tasks;
    // An empty text for one of the other five kinds leaves its saved names and map as they were.
    // The four main kinds go on, so their maps are always rebuilt from the given text.
    if (!always && text.empty()) return;
    switch (list) {
        case NameList::Scenes:
            Engine.SavedSceneNames = SplitText(text, '|');
            RemapIdsByName();
            break;
        case NameList::Items:
            Engine.SavedItemIds = SplitText(text, '|');
            RemapItems();
            break;
        case NameList::Friends:
            // SplitOwnedList appends, so entries of an earlier read must go first or they would
            // shift every saved Index.
            Engine.SavedFriendItemIds.clear();
            Engine.SavedFriendIds.clear();
            SplitOwnedList(text, &Engine.SavedFriendItemIds, nullptr, Engine.SavedFriendIds);
            // Resolves owners through ItemIndexMap, so the item list must have been read before
            // this one.
            RemapFriends();
            break;
        case NameList::Tasks:
            Engine.SavedTaskItemIds.clear();
            Engine.SavedTaskFriendIds.clear();
            Engine.SavedTaskIds.clear();
            SplitOwnedList(text, &Engine.SavedTaskItemIds, &Engine.SavedTaskFriendIds, Engine.SavedTaskIds);
            // Needs both ItemIndexMap and FriendIndexMap, which makes tasks the last link of the
            // chain items, friends, tasks.
            RemapTasks();
            break;
        case NameList::MovieCharacters:
            Engine.SavedMovieCharacterNames = SplitText(text, '|');
            RemapMovieCharacters();
            break;
        case NameList::Blocks:
            Engine.SavedBlockIds = SplitText(text, '|');
            RemapBlocks();
            break;
        case NameList::Minigames:
            Engine.SavedMinigameNames = SplitText(text, '|');
            RemapMinigames();
            break;
        case NameList::SceneGroups:
            Engine.SavedSceneGroupNames = SplitText(text, '|');
            RemapSceneGroups();
            break;
        case NameList::SortRules:
            Engine.SavedSortRuleScenes.clear();
            Engine.SavedSortRuleIds.clear();
            SplitOwnedList(text, &Engine.SavedSortRuleScenes, nullptr, Engine.SavedSortRuleIds);
            // Owners here are scenes, so SceneIndexMap must be ready.
            RemapSortRules();
            break;
    }
}

// Ends the use of the index maps: any record that refers to objects by saved Index has to be read
// before this call.
void ForgetSavedNameLists() {
    for (std::vector<std::string>* names :
         {&Engine.SavedSceneNames, &Engine.SavedItemIds, &Engine.SavedFriendIds, &Engine.SavedTaskIds,
          &Engine.SavedMovieCharacterNames, &Engine.SavedBlockIds, &Engine.SavedMinigameNames,
          &Engine.SavedSceneGroupNames, &Engine.SavedSortRuleIds})
        rt::FreeRoom(*names);
    for (std::vector<int>* numbers : {&Engine.SavedFriendItemIds, &Engine.SavedTaskItemIds,
                                      &Engine.SavedTaskFriendIds, &Engine.SavedSortRuleScenes})
        rt::FreeRoom(*numbers);
    for (std::vector<int>* map :
         {&Engine.SceneIndexMap, &Engine.ItemIndexMap, &Engine.FriendIndexMap, &Engine.TaskIndexMap,
          &Engine.MovieCharacterIndexMap, &Engine.BlockIndexMap, &Engine.MinigameIndexMap,
          &Engine.SceneGroupIndexMap, &Engine.SortRuleIndexMap})
        rt::FreeRoom(*map);
}

void LoadNameList(NameList list) {
    ReadNameList(list, ReadTextFile(Engine.SlotFolder, NameListFile(list)));
}

void LoadSceneIds() {
    LoadNameList(NameList::Scenes);
}
void LoadItemIds() {
    LoadNameList(NameList::Items);
}
void LoadFriendIds() {
    LoadNameList(NameList::Friends);
}
void LoadMovieCharacterIds() {
    LoadNameList(NameList::MovieCharacters);
}
void LoadBlockIds() {
    LoadNameList(NameList::Blocks);
}
void LoadMinigameIds() {
    LoadNameList(NameList::Minigames);
}
void LoadSceneGroupIds() {
    LoadNameList(NameList::SceneGroups);
}
void LoadSortRuleIds() {
    LoadNameList(NameList::SortRules);
}

// First half of reading the task list in slices; LoadTaskIdsStep is then called until it returns
// true. The pieces in SaveLines are views into SaveLinesText, so neither may be reused for another
// entry in between.
void SplitTaskIds() {
    Engine.SaveLinesText = ReadTextFile(Engine.SlotFolder, NameListFile(NameList::Tasks));
    Engine.SaveLines.clear();
    const std::string_view text = Engine.SaveLinesText;
    for (size_t start = 0;;) {
        const size_t bar = text.find('|', start);
        Engine.SaveLines.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    Engine.SavedTaskItemIds.clear();
    Engine.SavedTaskFriendIds.clear();
    Engine.SavedTaskIds.clear();
    Engine.BatchIndex = 0;
}

// Returns false while pieces remain. Each call handles at least one piece, so the work advances
// even when the slice is already spent, and BatchIndex has moved past that piece before the test.
bool LoadTaskIdsStep() {
    const int n = static_cast<int>(Engine.SaveLines.size());
    if (Engine.BatchIndex < 0) Engine.BatchIndex = 0;
    while (Engine.BatchIndex < n) {
        SplitOwned(Engine.SaveLines[Engine.BatchIndex++], &Engine.SavedTaskItemIds,
                   &Engine.SavedTaskFriendIds, Engine.SavedTaskIds);
        if (Engine.BatchIndex < n && TimeSliceExpired()) return false;
    }
    // Runs only once all pieces are in, because Remap sizes the map by the full count of saved
    // ids.
    RemapTasks();
    Engine.SaveLines.clear();
    return true;
}

// Maps scenes only. The key lambdas here and below name a reference as return type, which spares a
// string copy at each comparison.
void RemapIdsByName() {
    RemapByName(Engine.SceneIndexMap, Engine.SavedSceneNames, Engine.Scenes, Engine.nScenes,
                [](const Scene& s) -> const std::string& { return s.Name; });
}

void RemapItems() {
    RemapByName(Engine.ItemIndexMap, Engine.SavedItemIds, Engine.Items, Engine.nItems,
                [](const Item& i) -> const std::string& { return i.ID; });
}

// A friend is matched by its name together with its item's ID, so equal names under different
// items stay apart. An entry whose item is gone is not searched for at all.
void RemapFriends() {
    const auto& savedOwners = Engine.SavedFriendItemIds;
    const auto& names = Engine.SavedFriendIds;
    auto owner = [&](size_t k) -> const Item* {
        return k < savedOwners.size()
                   ? At(Engine.Items, Engine.nItems, Mapped(Engine.ItemIndexMap, savedOwners[k]))
                   : nullptr;
    };
    Remap(
        Engine.FriendIndexMap, names.size(), Engine.nFriends, [&](size_t k) { return owner(k) != nullptr; },
        [&](size_t k, long j) {
            const Friend* f = At(Engine.Friends, Engine.nFriends, j);
            // owner(k) is not null here, because Remap asks ownerOk before it calls matches.
            return f && f->Item && f->Name == names[k] && f->Item->ID == owner(k)->ID;
        });
}

// For a saved "3#7#open" with ItemIndexMap[3] = 4 and FriendIndexMap[7] = 9, the match is a task
// with ID open whose friend is named like friend 9 and whose item has the ID of item 4. If either
// owner maps to 0, the task does too.
void RemapTasks() {
    const auto& itemOwners = Engine.SavedTaskItemIds;
    const auto& friendOwners = Engine.SavedTaskFriendIds;
    const auto& ids = Engine.SavedTaskIds;
    auto ownerItem = [&](size_t k) -> const Item* {
        return k < itemOwners.size()
                   ? At(Engine.Items, Engine.nItems, Mapped(Engine.ItemIndexMap, itemOwners[k]))
                   : nullptr;
    };
    auto ownerFriend = [&](size_t k) -> const Friend* {
        return k < friendOwners.size()
                   ? At(Engine.Friends, Engine.nFriends, Mapped(Engine.FriendIndexMap, friendOwners[k]))
                   : nullptr;
    };
    Remap(
        Engine.TaskIndexMap, ids.size(), Engine.nTasks,
        [&](size_t k) { return ownerItem(k) && ownerFriend(k); },
        [&](size_t k, long j) {
            const Task* t = At(Engine.Tasks, Engine.nTasks, j);
            if (!t || t->ID != ids[k] || !t->ParentFriend || !t->ParentFriend->Item) return false;
            return t->ParentFriend->Name == ownerFriend(k)->Name &&
                   t->ParentFriend->Item->ID == ownerItem(k)->ID;
        });
}

void RemapMovieCharacters() {
    RemapByName(Engine.MovieCharacterIndexMap, Engine.SavedMovieCharacterNames, Engine.MovieCharacters,
                Engine.nMovieCharacters,
                [](const MovieCharacter& c) -> const std::string& { return c.MovieName; });
}

void RemapBlocks() {
    RemapByName(Engine.BlockIndexMap, Engine.SavedBlockIds, BlockRegistry(), BlockCount(),
                [](const Block& b) -> const std::string& { return b.Name; });
}

void RemapMinigames() {
    RemapByName(Engine.MinigameIndexMap, Engine.SavedMinigameNames, Engine.Minigames, Engine.nMinigames,
                [](const Minigame& m) -> const std::string& { return m.Name; });
}

void RemapSceneGroups() {
    RemapByName(Engine.SceneGroupIndexMap, Engine.SavedSceneGroupNames, Engine.SceneGroups,
                Engine.nSceneGroups, [](const SceneGroup& g) -> const std::string& { return g.ID; });
}

// A rule's name counts only within its scene: the saved scene number goes through SceneIndexMap,
// and the scene found there must share its name with the candidate rule's scene.
void RemapSortRules() {
    const auto& savedScenes = Engine.SavedSortRuleScenes;
    const auto& names = Engine.SavedSortRuleIds;
    auto owner = [&](size_t k) -> const Scene* {
        return k < savedScenes.size()
                   ? At(Engine.Scenes, Engine.nScenes, Mapped(Engine.SceneIndexMap, savedScenes[k]))
                   : nullptr;
    };
    Remap(
        Engine.SortRuleIndexMap, names.size(), Engine.nSortRules,
        [&](size_t k) { return owner(k) != nullptr; },
        [&](size_t k, long j) {
            const SortRule* r = At(Engine.SortRules, Engine.nSortRules, j);
            return r && r->Scene && r->Name == names[k] && r->Scene->Name == owner(k)->Name;
        });
}
