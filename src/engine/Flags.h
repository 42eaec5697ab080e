#pragma once
// Story flags ("actions"), their hand-off to check-event watchers, the
// engine-wide refresh of clip conditions and the list of walking characters.

#include <string>

class Item;
class MovieCharacter;

// Sets a flag, or hands it to the watcher that waits for it (then it is not
// recorded); re-evaluates the current scene's clip conditions either way.
void AddAction(const std::string& name);
void RemoveAction(const std::string& name);
// False for the empty name.
bool HasAction(const std::string& name);
// The version of the flag list: it moves on with every change of the list
// (AddAction, RemoveAction, a reset of the engine, a load), so a result
// computed from the flags holds while the version is the same.
unsigned long FlagsVersion();
void NoteFlagsChanged();
// The same for a ";"-separated list, in list order; "" does nothing.
void AddActions(const std::string& list);
void RemoveActions(const std::string& list);

// Offers a flag to the watchers of the trigger scenes; true when one took it
// (an enable flag arms it on the scheduler's next pass, a disable flag
// disarms it now).
bool FireSceneTrigger(const std::string& name);

// Re-evaluates clip conditions: of the character, else of the item, else of
// every condition item whose clip or mcGraph plays and every condition
// character whose visible clip plays (all of them when forced). source only
// labels the caller.
void RefreshClipConditions(const std::string& source, bool force, MovieCharacter* character = nullptr,
                           Item* item = nullptr);
// The visible condition characters of the current scene.
void RefreshCharacterConditions();

void AddWalkingCharacter(MovieCharacter* character);
void RemoveWalkingCharacter(MovieCharacter* character, const std::string& source);
