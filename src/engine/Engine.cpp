/*
 * Holds the one engine record and resets it by assigning a fresh one, then reports the flags as
 * changed.
 */
#include "engine/Engine.h"

#include "engine/Flags.h"

#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/CharacterMessage.h"
#include "world/Item.h"
#include "world/LanguageEntry.h"
#include "world/Minigame.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"

EngineState Engine;

void ResetEngine() {
    Engine = EngineState{};
    NoteFlagsChanged();
}
