#include "save/SaveKeyLists.h"

#include "world/Inventario.h"

namespace {

using Names = std::vector<std::string>;

const Names kItemFields = {"WalkItemBases",
                           "CheckingWalkItemBases",
                           "InvMultipleCount",
                           "MustActivateEvents",
                           "Messages",
                           "nMessages",
                           "Voice",
                           "AlwaysWalkable",
                           "ActiveCharacter",
                           "MouseBlocked",
                           "MouseClickBlocked",
                           "DragBlocked",
                           "DropBlocked",
                           "Frozen",
                           "HitFrontVisibility",
                           "HasMouseEvents",
                           "RefreshPanel",
                           "curGraphFrame",
                           "BoxIndex",
                           "InInventory",
                           "Used",
                           "Tipo",
                           "HaveRule",
                           "RuleName",
                           "SortRule",
                           "StartX",
                           "StartY",
                           "StartWidth",
                           "StartHeight",
                           "StartXScale",
                           "StartYScale",
                           "StartAlpha",
                           "ExportMovieName",
                           "NormalExpresion",
                           "LockedExpresion",
                           "SortValidated",
                           "SortType",
                           "SincroSize",
                           "SincroSizeFilter",
                           "AlwaysBackward",
                           "AlwaysForward",
                           "PerformBaseCache",
                           "BaseCached",
                           "ZipBaseCacheBuffer",
                           "BlockWalkOnBase",
                           "ReScanBase",
                           "Owner",
                           "ForceOwner",
                           "AllOwners",
                           "MovieCharacter",
                           "BaseBlocked",
                           "AlwaysFirstInInventory",
                           "AlwaysSecondInInventory",
                           "AlwaysThirdInInventory",
                           "AdjustPanelPosition",
                           "AdjustPanelWidth",
                           "HitGraph",
                           "Front_xMin",
                           "Front_xMax",
                           "Front_yxMax",
                           "Front_yxMin",
                           "Front_yMax",
                           "Front_yMin",
                           "ComplexFront_Type",
                           "Front_m",
                           "Front_b",
                           "UseComplexFrontLine",
                           "HitCharacterSortRule",
                           "HitCharacterSortRuleDirect",
                           "HitCharacterSortRuleIndirect",
                           "SortAsCharacter",
                           "InitialFrame",
                           "FaceToFaceAction"};

const Names kSortRuleFields = {"Activated", "Enabled", "HasFrontCompuesto", "Strict", "ProcessAllItems"};

const Names kFriendFields = {"StartFrame",   "TargetItem", "EventTask", "DragMovie",     "DragItem",
                             "nMessages",    "Messages",   "Messages2", "FinishedTasks", "PassedFrames",
                             "LastWalkTask", "FreeFlow",   "State",     "conFinalizado"};

const Names kSceneFields = {
    "Mapped",   "nVisibleChars", "MaxDepth",      "AmbientalSound", "mcBlockWalk",      "CurrentY",
    "CurrentX", "CurrentXScale", "CurrentYScale", "InZoom",         "CurCharacterItem", "Personaje",
    "nCols",    "nRows",         "CurCharacter",  "PrevCharacter",  "NewVersionSube",   "TunedSorted"};

const Names kMovieCharacterFields = {"WalkAlias",
                                     "CurrentScene",
                                     "swWalking",
                                     "WalkTask",
                                     "curWalking",
                                     "LastWalkMode",
                                     "curWalkMode",
                                     "VWalkCounter",
                                     "HWalkCounter",
                                     "MouseX",
                                     "MouseY",
                                     "fPath1",
                                     "fPath2",
                                     "CurItem",
                                     "CurMovie",
                                     "WalkBlocked",
                                     "MenuSceneBlocked",
                                     "InventoryBlocked",
                                     "EnabledMenuItems",
                                     "EnabledInventoryItems",
                                     "DisabledMenuItems",
                                     "DisabledInventoryItems",
                                     "SceneDragBlocked",
                                     "EnabledSceneDragItems",
                                     "DisabledSceneDragItems",
                                     "InventoryDragBlocked",
                                     "EnabledInventoryDragItems",
                                     "DisabledInventoryDragItems",
                                     "ProcessProximity"};

const Names kVoiceFields = {"CheckMovies",
                            "AutoStart",
                            "Task",
                            "State",
                            "movOjos",
                            "movBoca",
                            "movBDer",
                            "movBIzq",
                            "movAux",
                            "AnimateArms",
                            "movOjos_Target",
                            "movBoca_Target",
                            "movBDer_Target",
                            "movBIzq_Target",
                            "movAux_Target",
                            "SoundLastPosition",
                            "objSound_Ready",
                            "CurSound",
                            "CurDialog",
                            "swFrameDelay",
                            "WaitBrazoCounter",
                            "CurBrazoCounter",
                            "CurSincroBrazoCounter",
                            "SincroBrazoCounter",
                            "InSincroBrazo",
                            "GestoOjo",
                            "GestoBDer",
                            "GestoBIzq",
                            "GestoAux",
                            "PlayingSound",
                            "CurIDSound",
                            "CurSoundPosition"};

const Names kDialogFields = {"Expression", "ID", "State", "PointIndex", "MovieState", "Delay", "CurDelay"};

const Names kGestureFields = {"mc",    "CurFrames",     "IsBrazo",      "WaitFrames",
                              "State", "MaxWaitFrames", "MinWaitFrames"};

const Names kTaskFields = {"ReleaseNearBases",
                           "FreeTargetPointIfBlocked",
                           "HasEnableAction",
                           "HasDisableAction",
                           "mcTarget",
                           "State",
                           "val",
                           "DeltaAlpha",
                           "DeltaRotate",
                           "InitialRotation",
                           "CurRotation",
                           "FinalRotation",
                           "curWaitFramesAtEnd",
                           "mcMenuInv",
                           "mcMenuScene",
                           "CurrentMovie",
                           "Waiting",
                           "CheckCode",
                           "AniMovieTarget",
                           "FriendToLunch",
                           "PlayingSound",
                           "PlayingSoundID",
                           "PlayingSoundPosition",
                           "ItemName",
                           "Item",
                           "AsyncItem",
                           "Position",
                           "SceneName",
                           "SceneNameVar",
                           "Scene",
                           "TextoXFilesCurDelay",
                           "pRefreshTerrain",
                           "RefreshTerrainState",
                           "WaitTerrainUntilFinish",
                           "MovingClip",
                           "DistanceX",
                           "DistanceY",
                           "TargetX",
                           "TargetY",
                           "DeltaX",
                           "DeltaY",
                           "CurrentX",
                           "CurrentY",
                           "TargetMovie",
                           "Expresion",
                           "CurScreenDelay",
                           "curCharXFiles",
                           "CharXFileDelay",
                           "CharXFileCurDelay",
                           "TimerState",
                           "TimerCounter",
                           "TimerFrameCounter",
                           "ItemCharacter",
                           "CharacterName",
                           "CharacterMovieName",
                           "TargetCharacterMovieName",
                           "TargetMovieCharacter",
                           "TargetCharMovie",
                           "StartFrame",
                           "DeltaXScale",
                           "DeltaYScale",
                           "TargetXScale",
                           "TargetYScale",
                           "TargetWidth",
                           "TargetHeight",
                           "DeltaWidth",
                           "DeltaHeight",
                           "CurWaitForActionFrames",
                           "CurZoomFrame",
                           "ZoomFrames",
                           "PositionType"};

const Names kMinigameFields = {"State"};

const Names kSceneGroupFields = {"CurrentScene", "PreviousScene", "CallDelayIntros"};

const Names kBlockAdminFields = {"DialogTimerCurrentType",
                                 "Started",
                                 "swNextBlock",
                                 "DialogWindowVisible",
                                 "MainMovie",
                                 "LastOptionBlock",
                                 "prevBlock",
                                 "OptionFrame1",
                                 "OptionFrame2",
                                 "State",
                                 "BlockName",
                                 "curBlockIndex",
                                 "curBlock"};

const Names kBlockFields = {
    "TalkDelay",    "OptionsShowed",   "AditionalDelay",    "InitialDelay", "curInitialDelay",
    "EmptyMessage", "MessageSelected", "curAditionalDelay", "curTalkDelay", "Used",
    "Voice"};

}  // namespace

const std::array<SaveSectionInfo, kSaveSectionCount>& SaveSections() {
    using S = SaveSection;
    using E = EngineState;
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
    return SaveSections()[static_cast<size_t>(section)];
}

const std::vector<std::string>& BuiltFieldNames(SaveSection section) {
    switch (section) {
        case SaveSection::Engine:
            return SavedEngineFields();
        case SaveSection::Inventario:
            return SavedInventarioFields();
        case SaveSection::Item:
            return kItemFields;
        case SaveSection::SortRule:
            return kSortRuleFields;
        case SaveSection::Friend:
            return kFriendFields;
        case SaveSection::Scene:
            return kSceneFields;
        case SaveSection::MovieCharacter:
            return kMovieCharacterFields;
        case SaveSection::Voice:
            return kVoiceFields;
        case SaveSection::Dialog:
            return kDialogFields;
        case SaveSection::Gesture:
            return kGestureFields;
        case SaveSection::Task:
            return kTaskFields;
        case SaveSection::Minigame:
            return kMinigameFields;
        case SaveSection::SceneGroup:
            return kSceneGroupFields;
        case SaveSection::BlockAdmin:
            return kBlockAdminFields;
        case SaveSection::Block:
            return kBlockFields;
    }
    return kBlockFields;
}

void SetSaveKeyLists() {
    for (const SaveSectionInfo& s : SaveSections()) Engine.*s.FieldNames = BuiltFieldNames(s.Section);
}
