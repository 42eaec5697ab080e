/*
 * Keeps the story flags and brings clip visibility up to date after they change. AddAction offers
 * a new flag to the watchers through FireSceneTrigger, and only one that nobody takes enters
 * Engine.Actions and raises the version. Adding and removing both end with a refresh of the
 * current scene. Engine.Actions counts from 0, while the trigger, condition and walking lists
 * count from 1.
 */
#include "engine/Flags.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/HaltEngine.h"
#include "runtime/Clip.h"
#include "tasks/ConditionText.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/VisibilityConditions.h"

namespace {

// Never 0, which a result that was never computed keeps.
unsigned long flagsVersion = 1;

void RefreshCurrentScene() {
    if (!Engine.curScene) return;
    RefreshSceneClipConditions(*Engine.curScene);
    RefreshCharacterConditions();
}

// The listed flags: the first nActions entries (a loaded game sets both).
std::vector<std::string>::iterator ActionsEnd() {
    // The count is held between 0 and the list's real size: a count of 3 over two entries gives 2,
    // and -1 gives 0.
    const size_t n = std::min(Engine.Actions.size(), static_cast<size_t>(std::max(Engine.nActions, 0)));
    return Engine.Actions.begin() + static_cast<std::ptrdiff_t>(n);
}

bool IsListed(const std::string& name) {
    return std::find(Engine.Actions.begin(), ActionsEnd(), name) != ActionsEnd();
}

bool ClipPlays(const rt::Clip* clip) {
    return clip && clip->isPlaying();
}

}  // namespace

bool HasAction(const std::string& name) {
    return !name.empty() && IsListed(name);
}

unsigned long FlagsVersion() {
    return flagsVersion;
}

void NoteFlagsChanged() {
    ++flagsVersion;
}

void AddAction(const std::string& name) {
    // A flag that is already listed is not offered to the watchers again, because the first test
    // fails and FireSceneTrigger is not called.
    if (!IsListed(name) && !FireSceneTrigger(name)) {
        // Entries past the count are dropped first, so that the new flag lands inside the counted
        // range. With a count of 2 and four entries, the list is cut to two, the flag goes to
        // position 2 and the count becomes 3.
        Engine.Actions.resize(Engine.nActions);
        Engine.Actions.push_back(name);
        ++Engine.nActions;
        NoteFlagsChanged();
    }
    RefreshCurrentScene();
}

void RemoveAction(const std::string& name) {
    auto end = ActionsEnd();
    auto it = std::find(Engine.Actions.begin(), end, name);
    if (it != end) {
        Engine.Actions.erase(it);
        --Engine.nActions;
        NoteFlagsChanged();
    }
    RefreshCurrentScene();
}

void AddActions(const std::string& list) {
    if (list.empty()) return;
    // Each name goes through the full AddAction, so a list of three flags refreshes the scene
    // three times.
    for (const std::string& name : SplitText(list, ';')) AddAction(name);
}

void RemoveActions(const std::string& list) {
    if (list.empty()) return;
    for (const std::string& name : SplitText(list, ';')) RemoveAction(name);
}

// The first matching watcher takes the flag and the search ends, so later watchers of the same
// name do not see it. Within one watcher the enable flag is tested before the disable flag.
bool FireSceneTrigger(const std::string& name) {
    for (int s = 1; s <= Engine.nTriggerScenes && s < static_cast<int>(Engine.TriggerScenes.size()); ++s) {
        Scene* scene = Engine.TriggerScenes[s];
        if (!scene) continue;
        for (int t = 1; t <= scene->nSceneTasks && t < static_cast<int>(scene->SceneTasks.size()); ++t) {
            Task* watcher = scene->SceneTasks[t];
            if (!watcher) continue;
            if (watcher->Watch().EnableFlag == name) {
                watcher->HasEnableAction = true;
                return true;
            }
            if (watcher->Watch().DisableFlag == name) {
                watcher->HasDisableAction = true;
                watcher->DisarmCheck();
                return true;
            }
        }
    }
    return false;
}

// A given character or item is re-evaluated whether or not its clip plays; force matters only for
// the pass over all the condition lists.
void RefreshClipConditions(const std::string& /*source*/, bool force, MovieCharacter* character, Item* item) {
    if (character) {
        if (character->nVisibleConditions > 0) RefreshVisibility(*character);
        return;
    }
    if (item) {
        if (item->nVisibleConditions > 0) RefreshVisibility(*item);
        return;
    }
    for (int k = 1; k <= Engine.nConditionItems; ++k) {
        Item* condItem = Engine.ConditionItems[k];
        if (!condItem || !condItem->mc) continue;
        rt::Clip* graph = condItem->Graph();
        // A condition item with a clip but no mcGraph halts the engine and ends the refresh, so
        // the items after it and the characters are not reached.
        if (!graph) {
            HaltEngine("Item with clip conditions has no mcGraph: " + condItem->ID);
            return;
        }
        if (force || ClipPlays(condItem->mc) || ClipPlays(graph)) RefreshVisibility(*condItem);
    }
    for (int k = 1; k <= Engine.nConditionCharacters; ++k) {
        MovieCharacter* ch = Engine.ConditionCharacters[k];
        // Force lifts only the playing test: a character whose clip is hidden is passed over even
        // then.
        if (!ch || !ch->CurMovie || !ch->CurMovie->visible()) continue;
        if (force || ClipPlays(ch->CurMovie)) RefreshVisibility(*ch);
    }
}

// Unlike the general refresh this does not ask whether the clip plays, so a still character also
// follows a flag change. Scenes are compared by name, through the item the character currently
// has.
void RefreshCharacterConditions() {
    if (!Engine.curScene) return;
    for (int k = 1; k <= Engine.nConditionCharacters; ++k) {
        MovieCharacter* ch = Engine.ConditionCharacters[k];
        if (!ch || !ch->CurMovie || !ch->CurMovie->visible()) continue;
        Item* owner = ch->CurItem;
        if (!owner || !owner->Scene || owner->Scene->Name != Engine.curScene->Name) continue;
        RefreshVisibility(*ch);
    }
}

// Characters are matched by MovieName and not by pointer, so a second object with the same name is
// not added.
void AddWalkingCharacter(MovieCharacter* character) {
    if (!character) return;
    for (int k = 1; k <= Engine.nWalkingMovieCharacters; ++k) {
        MovieCharacter* ch = Engine.WalkingMovieCharacters[k];
        if (ch && ch->MovieName == character->MovieName) return;
    }
    // The resize makes sure that position 0 is filled: from an empty list with count 0 it leaves
    // one null entry, and the first character lands at position 1.
    Engine.WalkingMovieCharacters.resize(Engine.nWalkingMovieCharacters + 1);
    Engine.WalkingMovieCharacters.push_back(character);
    ++Engine.nWalkingMovieCharacters;
}

void RemoveWalkingCharacter(MovieCharacter* character, const std::string& /*source*/) {
    if (!character) return;
    // The base is marked for a new scan even if the character turns out not to be in the walking
    // list.
    if (character->CurItem) character->CurItem->ReScanBase = true;
    for (int k = 1; k <= Engine.nWalkingMovieCharacters; ++k) {
        MovieCharacter* ch = Engine.WalkingMovieCharacters[k];
        if (ch && ch->MovieName == character->MovieName) {
            Engine.WalkingMovieCharacters.erase(Engine.WalkingMovieCharacters.begin() + k);
            --Engine.nWalkingMovieCharacters;
            return;
        }
    }
}
