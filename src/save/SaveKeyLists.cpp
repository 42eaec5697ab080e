/*
 * Ties each saved section to its written name and, through member pointers, to three lists in
 * EngineState, and tells which field names this build writes for it. Thirteen sections take their
 * names from their record tables, the other two from the constants below. SetSaveKeyLists walks
 * the section table and fills the current lists of the global Engine, leaving the saved lists and
 * the field maps alone.
 */
#include "save/SaveKeyLists.h"

#include "save/RecordTables.h"

namespace {

using Names = std::vector<std::string>;

// These two sections have no records; their names are kept in the field-order
// file all the same.
const Names kDialogFields = {"Expression", "ID", "State", "PointIndex", "MovieState", "Delay", "CurDelay"};

const Names kGestureFields = {"mc",    "CurFrames",     "IsBrazo",      "WaitFrames",
                              "State", "MaxWaitFrames", "MinWaitFrames"};

}  // namespace

const std::array<SaveSectionInfo, kSaveSectionCount>& SaveSections() {
    using S = SaveSection;
    using E = EngineState;
    // The rows must stand in the order of the SaveSection enum, because SectionInfo finds a row by
    // position. They hold member pointers, not lists, so the table can be built once and shared.
    static const std::array<SaveSectionInfo, kSaveSectionCount> sections = {{
        {S::Engine, "ENGINE", &E::EngineFieldNames, &E::SavedEngineFieldNames, &E::EngineFieldMap},
        {S::Inventario, "INVENTARIO", &E::InventarioFieldNames, &E::SavedInventarioFieldNames,
         &E::InventarioFieldMap},
        {S::Item, "ITEM", &E::ItemFieldNames, &E::SavedItemFieldNames, &E::ItemFieldMap},
        {S::SortRule, "SORT_RULE", &E::SortRuleFieldNames, &E::SavedSortRuleFieldNames, &E::SortRuleFieldMap},
        {S::Friend, "FRIEND", &E::FriendFieldNames, &E::SavedFriendFieldNames, &E::FriendFieldMap},
        {S::Scene, "SCENE", &E::SceneFieldNames, &E::SavedSceneFieldNames, &E::SceneFieldMap},
        {S::MovieCharacter, "MOVIE_CHARACTER", &E::MovieCharacterFieldNames,
         &E::SavedMovieCharacterFieldNames, &E::MovieCharacterFieldMap},
        {S::Voice, "VOICE", &E::VoiceFieldNames, &E::SavedVoiceFieldNames, &E::VoiceFieldMap},
        {S::Dialog, "DIALOG", &E::DialogFieldNames, &E::SavedDialogFieldNames, &E::DialogFieldMap},
        {S::Gesture, "GESTURE", &E::GestureFieldNames, &E::SavedGestureFieldNames, &E::GestureFieldMap},
        {S::Task, "TASK", &E::TaskFieldNames, &E::SavedTaskFieldNames, &E::TaskFieldMap},
        {S::Minigame, "MINI_GAME", &E::MinigameFieldNames, &E::SavedMinigameFieldNames, &E::MinigameFieldMap},
        {S::SceneGroup, "SCENE_GROUP", &E::SceneGroupFieldNames, &E::SavedSceneGroupFieldNames,
         &E::SceneGroupFieldMap},
        {S::BlockAdmin, "BLOCK_ADMIN", &E::BlockAdminFieldNames, &E::SavedBlockAdminFieldNames,
         &E::BlockAdminFieldMap},
        {S::Block, "BLOCK", &E::BlockFieldNames, &E::SavedBlockFieldNames, &E::BlockFieldMap},
    }};
    return sections;
}

const SaveSectionInfo& SectionInfo(SaveSection section) {
    // The enum value is the row number: Item is 2, which gives the third row, "ITEM".
    return SaveSections()[static_cast<size_t>(section)];
}

const std::vector<std::string>& BuiltFieldNames(SaveSection section) {
    // Both sections are picked out first, since RecordFieldNames has only an empty list for them.
    if (section == SaveSection::Dialog) return kDialogFields;
    if (section == SaveSection::Gesture) return kGestureFields;
    return RecordFieldNames(section);
}

void SetSaveKeyLists() {
    // The assignment copies the names over whatever the list held.
    for (const SaveSectionInfo& s : SaveSections()) Engine.*s.FieldNames = BuiltFieldNames(s.Section);
}
