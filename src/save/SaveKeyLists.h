#pragma once
// The fifteen sections of the saved-game format, in the order the field-order
// file lists them, each with the engine's current field-name list, the list a
// loaded game saved, and the field map between the two. A section's names
// are its record's fields in the order its writer writes them, one a line.

#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"

enum class SaveSection {
    Engine,
    Inventario,
    Item,
    SortRule,
    Friend,
    Scene,
    MovieCharacter,
    Voice,
    Dialog,
    Gesture,
    Task,
    Minigame,
    SceneGroup,
    BlockAdmin,
    Block,
};
inline constexpr size_t kSaveSectionCount = 15;

struct SaveSectionInfo {
    SaveSection Section;
    const char* Name;  // "ENGINE", "INVENTARIO", ...
    std::vector<std::string> EngineState::*FieldNames;
    std::vector<std::string> EngineState::*SavedFieldNames;
    std::vector<int> EngineState::*FieldMap;
};

// In file order.
const std::array<SaveSectionInfo, kSaveSectionCount>& SaveSections();
const SaveSectionInfo& SectionInfo(SaveSection section);

// The field names this build writes for a section.
const std::vector<std::string>& BuiltFieldNames(SaveSection section);

// Fills the engine's fifteen current lists from BuiltFieldNames, emptying
// each first, so calling it again leaves the same lists.
void SetSaveKeyLists();
