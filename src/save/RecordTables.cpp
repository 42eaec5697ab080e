/*
 * Maps the state of the engine, the inventory and the world and task objects to named save fields,
 * one constexpr table per record type. A row pairs a saved name with the way to read and write one
 * value. Rows for plain members are built from member pointers, while a few values that need a
 * lookup, a null check or a length rule have hand-written functions. The accessors at the end hand
 * the tables out, and RecordFieldNames derives its name lists from those same tables, so a row
 * added to a table also shows up in its names. Item has a second way out, which encodes straight
 * from its table.
 */
#include "save/RecordTables.h"

#include "engine/Engine.h"
#include "engine/ValueResolution.h"
#include "save/RecordCodec.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/Dialog.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"
#include "world/Voice.h"

namespace {

// A task keeps the name of the event list it launches; the record holds the
// list itself, the one of that name on the task's object.
StateValue TaskListToLaunch(const Task& t) {
    // Both names are needed for the lookup: ItemName finds the object and FriendToLunch finds the
    // list on it. With either one unset there is nothing to look up, and the field has no value.
    if (!t.FriendToLunch || !t.ItemName) return {};
    const Item* owner = FindItemByName(*t.ItemName);
    // The list is looked up at the moment of saving, so the record follows whatever ItemName holds
    // then. If ItemName has since been changed to another object, a list of the same name on that
    // object is what gets recorded. An unknown object gives a null list instead of being
    // dereferenced.
    return owner ? owner->FindFriend(*t.FriendToLunch) : nullptr;
}
// The name comes from the build: a saved list only renames it to that list,
// and no value leaves it as it is.
bool TakesTaskListToLaunch(const StateValue& v) {
    // An undefined value passes because it means "leave the name alone". A value of another kind
    // makes as<Friend>() null and is refused, so a number or a text can't end up as a list name.
    return v.isUndefined() || v.as<Friend>();
}
// Writing is the reverse of TaskListToLaunch but needs no lookup: the list carries its own name.
// It doesn't read ItemName, so it works the same whether the task's ItemName has been restored yet
// or not.
bool PutTaskListToLaunch(Task& t, const StateValue& v) {
    // The row also carries this test as its own check. Repeating it here makes a refused value
    // leave the task untouched when the function is called directly.
    if (!TakesTaskListToLaunch(v)) return false;
    // For an undefined value as<Friend>() is null, so the assignment is skipped and the call still
    // reports success. Just the name is stored; the task keeps no link to the list object it was
    // given.
    if (const Friend* list = v.as<Friend>()) t.FriendToLunch = list->Name;
    return true;
}

// A number of the line a voice is speaking: no value without one.
template <int Dialog::*M>
constexpr RecordField<Voice> VoiceLineField(const char* name) {
    // M is a template argument, so the lambdas capture nothing and can be stored in a constexpr
    // table. Both reach the number through v.CurDialog, the line the voice points at, and not
    // through the voice itself. Reading with no current line gives an undefined value instead of
    // following a null pointer.
    return {name, FieldKind::Number,
            [](const Voice& v) { return v.CurDialog ? StateValue(v.CurDialog->*M) : StateValue(); },
            [](Voice& v, const StateValue& s) {
                // This test comes before the one for a current line, so a save without the field
                // is accepted even when the voice has no line. The other way round, a silent voice
                // would fail on a field that carries nothing.
                if (s.isUndefined()) return true;
                // A number with no line to hold it is refused. For example, a saved CurDialogDelay
                // of 12 fails while CurDialog is null; with a line set, the result is whatever
                // FromState reports for the conversion.
                return v.CurDialog ? record_fields::FromState(s, v.CurDialog->*M) : false;
            }};
}

// The flags are indexed from 1, as scenes are in the loop of PutCallDelayIntros, so the same first
// index 1 has to be given in reading, checking and writing. A mismatch would shift the flags by
// one scene.
StateValue CallDelayIntrosOf(const SceneGroup& g) {
    return record_fields::ListToState<1>(g.CallDelayIntros);
}
// One flag per scene of the group: a saved list of another length fills the
// scenes it has and leaves the others as built.
bool TakesCallDelayIntros(const StateValue& v) {
    // This sees the value alone, without the group, so it can judge whether it is a list of flags
    // but not whether its length fits. Differences in length are settled in PutCallDelayIntros.
    return record_fields::ListTakes<1, bool>(v);
}
bool PutCallDelayIntros(SceneGroup& g, const StateValue& v) {
    // The list is read into a local vector first. A failed read then leaves the group's flags
    // alone, and the saved length never becomes the length of the group's own vector.
    std::vector<bool> saved;
    if (!record_fields::ListFromState<1>(v, saved)) return false;
    // Slot 0 is skipped and both sizes bound the loop. With saved.size() 4 and six slots in the
    // group, scenes 1 to 3 take the saved flags and slots 4 and 5 keep theirs. With the sizes
    // swapped, the flags at 4 and 5 are dropped instead of being written past the end.
    for (size_t k = 1; k < saved.size() && k < g.CallDelayIntros.size(); ++k) g.CallDelayIntros[k] = saved[k];
    return true;
}

// One row per line: each table reads as its record, line by line.
// clang-format off
#define ENGINE_FIELD(name) Field<&EngineState::name>(#name)
// The pointer blocks in force are saved under their own names; the engine
// saves the inventory's two lists as DraggableItems and NotDraggableItems.
#define ENGINE_BLOCK(name) Field<&EngineState::Blocks, &PointerBlocks::name>(#name)
// Each pop-up's mirror fields are saved as "<clip>_<field>".
#define POPUP_FIELD(clip, field) Field<&EngineState::clip, &PopUpMirror::field>(#clip "_" #field)
// The two NoValue rows give the record a name without binding it to a member. Counts such as
// nItemsEnabled and nDynamicVars are rows apart from their lists, so removing one of a pair would
// let a load restore a count that disagrees with its list. POPUP_FIELD(mcPopUp, x) is saved as
// "mcPopUp_x". The mcPopUp rows have fondo before rounded and the other two clips have them the
// other way round, so folding the three groups into one macro would move rows.
constexpr RecordField<EngineState> kEngineFields[] = {
    NoValue<EngineState>("ScreenHeight"),
    NoValue<EngineState>("ScreenWidth"),
    ENGINE_FIELD(TaskItemRestriction),
    List<&EngineState::ItemsEnabled, 1>("ItemsEnabled"),
    ENGINE_FIELD(nItemsEnabled),
    ENGINE_FIELD(SceneMusicVolume),
    ENGINE_FIELD(InPrevAdIntroTimer),
    ENGINE_FIELD(InAdIntroTimer),
    ENGINE_FIELD(InShowingAdTimeoutTimer),
    ENGINE_FIELD(ShowAdTask),
    List<&EngineState::WalkingMovieCharacters, 1>("WalkingMovieCharacters"),
    ENGINE_FIELD(GameFrameRate),
    ENGINE_FIELD(nRunningFlows),
    ENGINE_FIELD(IsHintButtonVisible),
    ENGINE_FIELD(nActions),
    ENGINE_FIELD(VelmoraSmallMaskVisible),
    ENGINE_FIELD(VelmoraLargeMaskVisible),
    ENGINE_FIELD(LastSceneGroupUsed),
    ENGINE_FIELD(MouseStateCharacterMode),
    ENGINE_FIELD(JustProcessMiniGames),
    ENGINE_BLOCK(DisabledMenuItems),
    Field<&EngineState::Blocks, &PointerBlocks::DisabledInventoryItems>("NotDraggableItems"),
    ENGINE_BLOCK(SceneDragBlocked),
    ENGINE_BLOCK(EnabledSceneDragItems),
    ENGINE_BLOCK(DisabledSceneDragItems),
    ENGINE_BLOCK(InventoryDragBlocked),
    ENGINE_BLOCK(EnabledInventoryDragItems),
    ENGINE_BLOCK(DisabledInventoryDragItems),
    ENGINE_FIELD(PlayingSceneMusic),
    ENGINE_FIELD(CanProcessExitFrame),
    ENGINE_FIELD(CanProcessExitFrame3),
    ENGINE_FIELD(ProcessingExitFrame),
    ENGINE_FIELD(Puntaje),
    ENGINE_FIELD(NewVersion),
    ENGINE_FIELD(NewVersionSaved),
    ENGINE_FIELD(NewVersion2),
    ENGINE_FIELD(pais),
    ENGINE_FIELD(AnyItemAdded),
    ENGINE_FIELD(curSceneIndex),
    ENGINE_FIELD(PrevAmbSound),
    ENGINE_FIELD(swDrag),
    ENGINE_FIELD(DialogsLocked),
    ENGINE_FIELD(VWalkCounter),
    ENGINE_FIELD(HWalkCounter),
    ENGINE_FIELD(SobreItem),
    ENGINE_FIELD(DeltaX),
    ENGINE_FIELD(DeltaY),
    ENGINE_FIELD(i),
    ENGINE_FIELD(j),
    ENGINE_FIELD(swWalking),
    ENGINE_FIELD(curWalking),
    ENGINE_FIELD(StartRow),
    ENGINE_FIELD(StartCol),
    ENGINE_FIELD(EndRow),
    ENGINE_FIELD(EndCol),
    ENGINE_FIELD(curWalkMode),
    ENGINE_FIELD(MouseX),
    ENGINE_FIELD(MouseY),
    ENGINE_FIELD(nDynamicVars),
    ENGINE_FIELD(TimerRunning),
    ENGINE_FIELD(ReleaseXMouse),
    ENGINE_FIELD(ReleaseYMouse),
    ENGINE_FIELD(VisibilityDisabled),
    ENGINE_FIELD(curFramesDelay),
    ENGINE_FIELD(TotalFramesDelay),
    ENGINE_FIELD(nFreeFlows),
    ENGINE_FIELD(LastCheckEventDelayFrame),
    ENGINE_FIELD(curDelay),
    ENGINE_FIELD(curDelayTexto),
    ENGINE_FIELD(curDelayFreeFlow),
    ENGINE_FIELD(curDelayTextoFreeFlow),
    ENGINE_FIELD(ProcessScoreTimer),
    ENGINE_FIELD(LastPopUpSource),
    ENGINE_FIELD(LastPopUpSourceFreeFlow),
    ENGINE_FIELD(MouseBlocked),
    ENGINE_FIELD(MouseDisabled),
    ENGINE_BLOCK(WalkBlocked),
    ENGINE_BLOCK(MenuSceneBlocked),
    ENGINE_BLOCK(EnabledMenuItems),
    ENGINE_BLOCK(InventoryBlocked),
    Field<&EngineState::Blocks, &PointerBlocks::EnabledInventoryItems>("DraggableItems"),
    ENGINE_FIELD(CheckProximity),
    ENGINE_FIELD(MultiCharacterMode),
    ENGINE_FIELD(CharacterAlwaysForward),
    ENGINE_FIELD(CharacterAlwaysBackward),
    ENGINE_FIELD(CheckVisibilityEnterFrame),
    ENGINE_FIELD(GameOver),
    ENGINE_FIELD(curScene),
    ENGINE_FIELD(NewScene),
    ENGINE_FIELD(PrevScene),
    ENGINE_FIELD(SoundTask),
    ENGINE_FIELD(DelayTask),
    ENGINE_FIELD(curFlowFriend),
    ENGINE_FIELD(FriendToLunch),
    ENGINE_FIELD(WalkTask),
    ENGINE_FIELD(DialogTask),
    ENGINE_FIELD(ScreenTask),
    ENGINE_FIELD(MenuSceneTask),
    ENGINE_FIELD(MenuInvTask),
    ENGINE_FIELD(SceneChangeTask),
    ENGINE_FIELD(PanelTask),
    ENGINE_FIELD(RequestAdTask),
    ENGINE_FIELD(ForceAutoSaveAd),
    ENGINE_FIELD(PanelTaskFreeFlow),
    ENGINE_FIELD(NoFriendHandle),
    ENGINE_FIELD(ActivatedScene),
    ENGINE_FIELD(TimerTask),
    ENGINE_FIELD(curMovieScreen),
    ENGINE_FIELD(LastMovieScreen),
    ENGINE_FIELD(CurWalkingMovie),
    List<&EngineState::DynamicVars, 1>("DynamicVars"),
    List<&EngineState::DynamicVarsValue, 1>("DynamicVarsValue"),
    List<&EngineState::FreeFlows, 1>("FreeFlows"),
    List<&EngineState::Actions, 0>("Actions"),
    ENGINE_FIELD(SkipIntroVisible),
    POPUP_FIELD(mcPopUp, visible),
    POPUP_FIELD(mcPopUp, x),
    POPUP_FIELD(mcPopUp, y),
    POPUP_FIELD(mcPopUp, height),
    POPUP_FIELD(mcPopUp, width),
    POPUP_FIELD(mcPopUp, fondo),
    POPUP_FIELD(mcPopUp, rounded),
    POPUP_FIELD(mcPopUp, texto),
    POPUP_FIELD(mcPopUp, font_size),
    POPUP_FIELD(mcPopUp, shadow),
    POPUP_FIELD(mcPopUp2, visible),
    POPUP_FIELD(mcPopUp2, x),
    POPUP_FIELD(mcPopUp2, y),
    POPUP_FIELD(mcPopUp2, height),
    POPUP_FIELD(mcPopUp2, width),
    POPUP_FIELD(mcPopUp2, rounded),
    POPUP_FIELD(mcPopUp2, fondo),
    POPUP_FIELD(mcPopUp2, texto),
    POPUP_FIELD(mcPopUp2, font_size),
    POPUP_FIELD(mcPopUp2, shadow),
    POPUP_FIELD(mcPopUp3, visible),
    POPUP_FIELD(mcPopUp3, x),
    POPUP_FIELD(mcPopUp3, y),
    POPUP_FIELD(mcPopUp3, height),
    POPUP_FIELD(mcPopUp3, width),
    POPUP_FIELD(mcPopUp3, rounded),
    POPUP_FIELD(mcPopUp3, fondo),
    POPUP_FIELD(mcPopUp3, texto),
    POPUP_FIELD(mcPopUp3, font_size),
    POPUP_FIELD(mcPopUp3, shadow),
    ENGINE_FIELD(mcTimerBVisible),
    ENGINE_FIELD(mcTimerVisible),
    ENGINE_FIELD(mcTimerVisible2),
    ENGINE_FIELD(mcTimerBAlpha),
    ENGINE_FIELD(mcTimerAlpha),
    ENGINE_FIELD(mcTimerAlpha2),
    ENGINE_FIELD(mcTimerText),
    ENGINE_FIELD(mcTimerBText),
    ENGINE_FIELD(mcTimerText2),
    ENGINE_FIELD(btnAlcanzarVisible),
    ENGINE_FIELD(btnPausarVisible),
    ENGINE_FIELD(btnContinuarVisible),
    ENGINE_FIELD(TextoIngresoCodigo),
    ENGINE_FIELD(CodigoIngresado),
    ENGINE_FIELD(LastActiveMovieChar),
};
#undef ENGINE_FIELD
#undef ENGINE_BLOCK
#undef POPUP_FIELD
// Stops the build when a row is lost or doubled by an edit, which is easy to miss in a table this
// long: the pop-ups alone give 30 rows, three clips of ten fields. It compares the count and
// nothing else, so swapping one field for another passes unnoticed. Change the number together
// with the table.
static_assert(std::size(kEngineFields) == 160);

// The member name is used twice: INVENTARIO_FIELD(Dragging) becomes
// Field<&InventarioState::Dragging>("Dragging"). Renaming the member therefore renames the saved
// field as well. To keep the old saved name, write the Field row out by hand with its own text, as
// the engine's table does for DraggableItems.
#define INVENTARIO_FIELD(name) Field<&InventarioState::name>(#name)
// Items is given first index 0, unlike the engine's ItemsEnabled, which is given 1. The number
// belongs to how each vector is filled, so it can't be copied from one table to another without
// checking. nItems is saved as a value of its own beside the list.
constexpr RecordField<InventarioState> kInventarioFields[] = {
    INVENTARIO_FIELD(SlotsDown),
    INVENTARIO_FIELD(Refresh),
    INVENTARIO_FIELD(FromRelease),
    INVENTARIO_FIELD(nBoxesVisible),
    INVENTARIO_FIELD(ConMsgInvBorde),
    INVENTARIO_FIELD(LabelFromDragHit),
    INVENTARIO_FIELD(AnulaBoxOnPress),
    INVENTARIO_FIELD(AnularDragBoxOnPress),
    INVENTARIO_FIELD(LastBoxPressed),
    INVENTARIO_FIELD(AuxRelease),
    INVENTARIO_FIELD(Dragging),
    INVENTARIO_FIELD(BoxDragged),
    INVENTARIO_FIELD(RealItemDragged),
    INVENTARIO_FIELD(RealTargetItem),
    INVENTARIO_FIELD(ItemDragged),
    INVENTARIO_FIELD(LastItemDragged),
    INVENTARIO_FIELD(LastItemTargeted),
    INVENTARIO_FIELD(FirstIndex),
    INVENTARIO_FIELD(nItems),
    INVENTARIO_FIELD(nBoxes),
    INVENTARIO_FIELD(DisplayOwner),
    INVENTARIO_FIELD(CurTargetItem),
    INVENTARIO_FIELD(CurFriend),
    INVENTARIO_FIELD(ItemRolled),
    INVENTARIO_FIELD(Visible),
    List<&InventarioState::Items, 0>("Items"),
    INVENTARIO_FIELD(BoxRectLeft),
};
#undef INVENTARIO_FIELD
static_assert(std::size(kInventarioFields) == 27);

#define ITEM_FIELD(name) Field<&Item::name>(#name)
// Two lists here have different first indexes: WalkItemBases is given 0 and Messages 1. This table
// serves both ItemRecord and AppendItemRecord, so an edited row changes both outputs together. It
// has to stay constexpr, because AppendItemRecord passes it as a template argument.
constexpr RecordField<Item> kItemFields[] = {
    List<&Item::WalkItemBases, 0>("WalkItemBases"),
    ITEM_FIELD(CheckingWalkItemBases),
    ITEM_FIELD(InvMultipleCount),
    ITEM_FIELD(MustActivateEvents),
    List<&Item::Messages, 1>("Messages"),
    ITEM_FIELD(nMessages),
    ITEM_FIELD(Voice),
    ITEM_FIELD(AlwaysWalkable),
    ITEM_FIELD(ActiveCharacter),
    ITEM_FIELD(MouseBlocked),
    ITEM_FIELD(MouseClickBlocked),
    ITEM_FIELD(DragBlocked),
    ITEM_FIELD(DropBlocked),
    ITEM_FIELD(Frozen),
    ITEM_FIELD(HitFrontVisibility),
    ITEM_FIELD(HasMouseEvents),
    ITEM_FIELD(RefreshPanel),
    ITEM_FIELD(curGraphFrame),
    ITEM_FIELD(BoxIndex),
    ITEM_FIELD(InInventory),
    ITEM_FIELD(Used),
    ITEM_FIELD(Tipo),
    ITEM_FIELD(HaveRule),
    ITEM_FIELD(RuleName),
    ITEM_FIELD(SortRule),
    ITEM_FIELD(StartX),
    ITEM_FIELD(StartY),
    ITEM_FIELD(StartWidth),
    ITEM_FIELD(StartHeight),
    ITEM_FIELD(StartXScale),
    ITEM_FIELD(StartYScale),
    ITEM_FIELD(StartAlpha),
    ITEM_FIELD(ExportMovieName),
    ITEM_FIELD(NormalExpresion),
    ITEM_FIELD(LockedExpresion),
    ITEM_FIELD(SortValidated),
    ITEM_FIELD(SortType),
    ITEM_FIELD(SincroSize),
    ITEM_FIELD(SincroSizeFilter),
    ITEM_FIELD(AlwaysBackward),
    ITEM_FIELD(AlwaysForward),
    ITEM_FIELD(PerformBaseCache),
    ITEM_FIELD(BaseCached),
    ITEM_FIELD(ZipBaseCacheBuffer),
    ITEM_FIELD(BlockWalkOnBase),
    ITEM_FIELD(ReScanBase),
    ITEM_FIELD(Owner),
    ITEM_FIELD(ForceOwner),
    ITEM_FIELD(AllOwners),
    ITEM_FIELD(MovieCharacter),
    ITEM_FIELD(BaseBlocked),
    ITEM_FIELD(AlwaysFirstInInventory),
    ITEM_FIELD(AlwaysSecondInInventory),
    ITEM_FIELD(AlwaysThirdInInventory),
    ITEM_FIELD(AdjustPanelPosition),
    ITEM_FIELD(AdjustPanelWidth),
    ITEM_FIELD(HitGraph),
    ITEM_FIELD(Front_xMin),
    ITEM_FIELD(Front_xMax),
    ITEM_FIELD(Front_yxMax),
    ITEM_FIELD(Front_yxMin),
    ITEM_FIELD(Front_yMax),
    ITEM_FIELD(Front_yMin),
    ITEM_FIELD(ComplexFront_Type),
    ITEM_FIELD(Front_m),
    ITEM_FIELD(Front_b),
    ITEM_FIELD(UseComplexFrontLine),
    ITEM_FIELD(HitCharacterSortRule),
    ITEM_FIELD(HitCharacterSortRuleDirect),
    ITEM_FIELD(HitCharacterSortRuleIndirect),
    ITEM_FIELD(SortAsCharacter),
    ITEM_FIELD(InitialFrame),
    ITEM_FIELD(FaceToFaceAction),
};
#undef ITEM_FIELD
static_assert(std::size(kItemFields) == 73);

#define SORT_RULE_FIELD(name) Field<&SortRule::name>(#name)
// A member gets into the record through a row here; one added to SortRule without a row is not
// part of it, and the build gives no hint, since the count below still matches.
constexpr RecordField<SortRule> kSortRuleFields[] = {
    SORT_RULE_FIELD(Activated),
    SORT_RULE_FIELD(Enabled),
    SORT_RULE_FIELD(HasFrontCompuesto),
    SORT_RULE_FIELD(Strict),
    SORT_RULE_FIELD(ProcessAllItems),
};
#undef SORT_RULE_FIELD
static_assert(std::size(kSortRuleFields) == 5);

#define FRIEND_FIELD(name) Field<&Friend::name>(#name)
// Messages and Messages2 are both given first index 1, and nMessages is saved apart from them. All
// three rows have to stay together for the count and the texts to agree after a load.
constexpr RecordField<Friend> kFriendFields[] = {
    FRIEND_FIELD(StartFrame),
    FRIEND_FIELD(TargetItem),
    FRIEND_FIELD(EventTask),
    FRIEND_FIELD(DragMovie),
    FRIEND_FIELD(DragItem),
    FRIEND_FIELD(nMessages),
    List<&Friend::Messages, 1>("Messages"),
    List<&Friend::Messages2, 1>("Messages2"),
    FRIEND_FIELD(FinishedTasks),
    FRIEND_FIELD(PassedFrames),
    FRIEND_FIELD(LastWalkTask),
    FRIEND_FIELD(FreeFlow),
    FRIEND_FIELD(State),
    FRIEND_FIELD(conFinalizado),
};
#undef FRIEND_FIELD
static_assert(std::size(kFriendFields) == 14);

#define SCENE_FIELD(name) Field<&Scene::name>(#name)
// These are all single-value rows. nCols and nRows are recorded without any list beside them, so
// the record carries the dimensions but no cells.
constexpr RecordField<Scene> kSceneFields[] = {
    SCENE_FIELD(Mapped),
    SCENE_FIELD(nVisibleChars),
    SCENE_FIELD(MaxDepth),
    SCENE_FIELD(AmbientalSound),
    SCENE_FIELD(mcBlockWalk),
    SCENE_FIELD(CurrentY),
    SCENE_FIELD(CurrentX),
    SCENE_FIELD(CurrentXScale),
    SCENE_FIELD(CurrentYScale),
    SCENE_FIELD(InZoom),
    SCENE_FIELD(CurCharacterItem),
    SCENE_FIELD(Personaje),
    SCENE_FIELD(nCols),
    SCENE_FIELD(nRows),
    SCENE_FIELD(CurCharacter),
    SCENE_FIELD(PrevCharacter),
    SCENE_FIELD(NewVersionSube),
    SCENE_FIELD(TunedSorted),
};
#undef SCENE_FIELD
static_assert(std::size(kSceneFields) == 18);

#define CHARACTER_FIELD(name) Field<&MovieCharacter::name>(#name)
// Reaches through the character's Blocks member, so the saved name is the block's own name with no
// prefix. A field of MovieCharacter with the same name as one in PointerBlocks would therefore
// clash in the record.
#define CHARACTER_BLOCK(name) Field<&MovieCharacter::Blocks, &PointerBlocks::name>(#name)
// The 13 pointer blocks recorded here are the same 13 that the engine records, but two go by other
// names: DisabledInventoryItems and EnabledInventoryItems keep their member names here, while the
// engine's record calls them NotDraggableItems and DraggableItems. Code that handles both records
// can't use one set of names for them.
constexpr RecordField<MovieCharacter> kMovieCharacterFields[] = {
    CHARACTER_FIELD(WalkAlias),
    CHARACTER_FIELD(CurrentScene),
    CHARACTER_FIELD(swWalking),
    CHARACTER_FIELD(WalkTask),
    CHARACTER_FIELD(curWalking),
    CHARACTER_FIELD(LastWalkMode),
    CHARACTER_FIELD(curWalkMode),
    CHARACTER_FIELD(VWalkCounter),
    CHARACTER_FIELD(HWalkCounter),
    CHARACTER_FIELD(MouseX),
    CHARACTER_FIELD(MouseY),
    List<&MovieCharacter::fPath1, 0>("fPath1"),
    List<&MovieCharacter::fPath2, 0>("fPath2"),
    CHARACTER_FIELD(CurItem),
    CHARACTER_FIELD(CurMovie),
    CHARACTER_BLOCK(WalkBlocked),
    CHARACTER_BLOCK(MenuSceneBlocked),
    CHARACTER_BLOCK(InventoryBlocked),
    CHARACTER_BLOCK(EnabledMenuItems),
    CHARACTER_BLOCK(EnabledInventoryItems),
    CHARACTER_BLOCK(DisabledMenuItems),
    CHARACTER_BLOCK(DisabledInventoryItems),
    CHARACTER_BLOCK(SceneDragBlocked),
    CHARACTER_BLOCK(EnabledSceneDragItems),
    CHARACTER_BLOCK(DisabledSceneDragItems),
    CHARACTER_BLOCK(InventoryDragBlocked),
    CHARACTER_BLOCK(EnabledInventoryDragItems),
    CHARACTER_BLOCK(DisabledInventoryDragItems),
    CHARACTER_FIELD(ProcessProximity),
};
#undef CHARACTER_FIELD
#undef CHARACTER_BLOCK
static_assert(std::size(kMovieCharacterFields) == 29);

#define VOICE_FIELD(name) Field<&Voice::name>(#name)
// The last five rows write into the line that CurDialog points at, so CurDialog has to be restored
// before them. It stands earlier in the table for that reason to hold when rows are put in order;
// moving it below them would make their numbers land on the previous line or be refused for lack
// of one.
constexpr RecordField<Voice> kVoiceFields[] = {
    VOICE_FIELD(CheckMovies),
    VOICE_FIELD(AutoStart),
    VOICE_FIELD(Task),
    VOICE_FIELD(State),
    VOICE_FIELD(movOjos),
    VOICE_FIELD(movBoca),
    VOICE_FIELD(movBDer),
    VOICE_FIELD(movBIzq),
    VOICE_FIELD(movAux),
    VOICE_FIELD(AnimateArms),
    VOICE_FIELD(movOjos_Target),
    VOICE_FIELD(movBoca_Target),
    VOICE_FIELD(movBDer_Target),
    VOICE_FIELD(movBIzq_Target),
    VOICE_FIELD(movAux_Target),
    VOICE_FIELD(SoundLastPosition),
    VOICE_FIELD(objSound_Ready),
    VOICE_FIELD(CurSound),
    VOICE_FIELD(CurDialog),
    VOICE_FIELD(swFrameDelay),
    VOICE_FIELD(WaitBrazoCounter),
    VOICE_FIELD(CurBrazoCounter),
    VOICE_FIELD(CurSincroBrazoCounter),
    VOICE_FIELD(SincroBrazoCounter),
    VOICE_FIELD(InSincroBrazo),
    VOICE_FIELD(GestoOjo),
    VOICE_FIELD(GestoBDer),
    VOICE_FIELD(GestoBIzq),
    VOICE_FIELD(GestoAux),
    VOICE_FIELD(PlayingSound),
    VOICE_FIELD(CurIDSound),
    VOICE_FIELD(CurSoundPosition),
    // Where the line being spoken stands, so that its lip sync and its end
    // go on after a load; saves without them leave the line as built.
    VoiceLineField<&Dialog::State>("CurDialogState"),
    VoiceLineField<&Dialog::PointIndex>("CurDialogPointIndex"),
    VoiceLineField<&Dialog::MovieState>("CurDialogMovieState"),
    VoiceLineField<&Dialog::Delay>("CurDialogDelay"),
    VoiceLineField<&Dialog::CurDelay>("CurDialogCurDelay"),
};
#undef VOICE_FIELD
// 32 rows for members of the voice itself and 5 for the line it is speaking.
static_assert(std::size(kVoiceFields) == 37);

#define TASK_FIELD(name) Field<&Task::name>(#name)
// The value lives in the task's tween part, but the saved name has no prefix: DeltaRotate is saved
// as "DeltaRotate". Moving a member between Task and one of its parts changes the macro of its row
// and leaves the saved name as it was.
#define TWEEN_FIELD(name) OptionField<&Task::tween, &TweenState::name>(#name)
#define SELDOM_FIELD(name) OptionField<&Task::seldom, &SeldomFields::name>(#name)
// The FriendToLunch row is written out because its member and its saved value differ in kind: the
// task holds a name, while the row is declared as FieldKind::Friend and trades in the list itself.
// A plain TASK_FIELD would record the bare name. Reading it relies on ItemName, which has its own
// row further down.
constexpr RecordField<Task> kTaskFields[] = {
    TASK_FIELD(ReleaseNearBases),
    TASK_FIELD(FreeTargetPointIfBlocked),
    TASK_FIELD(HasEnableAction),
    TASK_FIELD(HasDisableAction),
    TASK_FIELD(mcTarget),
    TASK_FIELD(State),
    TASK_FIELD(val),
    TASK_FIELD(DeltaAlpha),
    TWEEN_FIELD(DeltaRotate),
    TWEEN_FIELD(InitialRotation),
    TWEEN_FIELD(CurRotation),
    TWEEN_FIELD(FinalRotation),
    TASK_FIELD(curWaitFramesAtEnd),
    TASK_FIELD(mcMenuInv),
    TASK_FIELD(mcMenuScene),
    TASK_FIELD(CurrentMovie),
    TASK_FIELD(Waiting),
    TASK_FIELD(CheckCode),
    TASK_FIELD(AniMovieTarget),
    RecordField<Task>{"FriendToLunch", FieldKind::Friend, &TaskListToLaunch, &PutTaskListToLaunch,
                      &TakesTaskListToLaunch},
    TASK_FIELD(PlayingSound),
    TASK_FIELD(PlayingSoundID),
    TASK_FIELD(PlayingSoundPosition),
    TASK_FIELD(ItemName),
    TASK_FIELD(Item),
    SELDOM_FIELD(AsyncItem),
    TASK_FIELD(Position),
    TASK_FIELD(SceneName),
    SELDOM_FIELD(SceneNameVar),
    TASK_FIELD(Scene),
    TASK_FIELD(TextoXFilesCurDelay),
    TASK_FIELD(pRefreshTerrain),
    TASK_FIELD(RefreshTerrainState),
    TASK_FIELD(WaitTerrainUntilFinish),
    TWEEN_FIELD(MovingClip),
    TWEEN_FIELD(DistanceX),
    TWEEN_FIELD(DistanceY),
    TWEEN_FIELD(TargetX),
    TWEEN_FIELD(TargetY),
    TASK_FIELD(DeltaX),
    TASK_FIELD(DeltaY),
    TWEEN_FIELD(CurrentX),
    TWEEN_FIELD(CurrentY),
    TWEEN_FIELD(TargetMovie),
    TASK_FIELD(Expresion),
    TASK_FIELD(CurScreenDelay),
    TASK_FIELD(curCharXFiles),
    TASK_FIELD(CharXFileDelay),
    TASK_FIELD(CharXFileCurDelay),
    TASK_FIELD(TimerState),
    TASK_FIELD(TimerCounter),
    TASK_FIELD(TimerFrameCounter),
    TASK_FIELD(ItemCharacter),
    TASK_FIELD(CharacterName),
    TASK_FIELD(CharacterMovieName),
    SELDOM_FIELD(TargetCharacterMovieName),
    SELDOM_FIELD(TargetMovieCharacter),
    SELDOM_FIELD(TargetCharMovie),
    TASK_FIELD(StartFrame),
    TWEEN_FIELD(DeltaXScale),
    TWEEN_FIELD(DeltaYScale),
    TWEEN_FIELD(TargetXScale),
    TWEEN_FIELD(TargetYScale),
    TWEEN_FIELD(TargetWidth),
    TWEEN_FIELD(TargetHeight),
    TWEEN_FIELD(DeltaWidth),
    TWEEN_FIELD(DeltaHeight),
    TASK_FIELD(CurWaitForActionFrames),
    TWEEN_FIELD(CurZoomFrame),
    TWEEN_FIELD(ZoomFrames),
    SELDOM_FIELD(PositionType),
};
#undef TASK_FIELD
#undef TWEEN_FIELD
#undef SELDOM_FIELD
// 42 direct members, 22 from the tween part, 6 from the seldom part and the one written-out row.
static_assert(std::size(kTaskFields) == 71);

#define MINIGAME_FIELD(name) Field<&Minigame::name>(#name)
constexpr RecordField<Minigame> kMinigameFields[] = {
    MINIGAME_FIELD(State),
};
#undef MINIGAME_FIELD
static_assert(std::size(kMinigameFields) == 1);

#define SCENE_GROUP_FIELD(name) Field<&SceneGroup::name>(#name)
// CallDelayIntros has its own functions instead of a List row because the group's vector must keep
// the length it was built with. The two scene fields are ordinary members.
constexpr RecordField<SceneGroup> kSceneGroupFields[] = {
    SCENE_GROUP_FIELD(CurrentScene),
    SCENE_GROUP_FIELD(PreviousScene),
    RecordField<SceneGroup>{"CallDelayIntros", FieldKind::List, &CallDelayIntrosOf, &PutCallDelayIntros,
                            &TakesCallDelayIntros},
};
#undef SCENE_GROUP_FIELD
static_assert(std::size(kSceneGroupFields) == 3);

#define BLOCK_ADMIN_FIELD(name) Field<&BlockAdmin::name>(#name)
// BlockName, curBlockIndex and curBlock are three separate rows. Nothing in the table derives one
// from another, so they agree after a load just as far as they agreed when saved.
constexpr RecordField<BlockAdmin> kBlockAdminFields[] = {
    BLOCK_ADMIN_FIELD(DialogTimerCurrentType),
    BLOCK_ADMIN_FIELD(Started),
    BLOCK_ADMIN_FIELD(swNextBlock),
    BLOCK_ADMIN_FIELD(DialogWindowVisible),
    BLOCK_ADMIN_FIELD(MainMovie),
    BLOCK_ADMIN_FIELD(LastOptionBlock),
    BLOCK_ADMIN_FIELD(prevBlock),
    BLOCK_ADMIN_FIELD(OptionFrame1),
    BLOCK_ADMIN_FIELD(OptionFrame2),
    BLOCK_ADMIN_FIELD(State),
    BLOCK_ADMIN_FIELD(BlockName),
    BLOCK_ADMIN_FIELD(curBlockIndex),
    BLOCK_ADMIN_FIELD(curBlock),
};
#undef BLOCK_ADMIN_FIELD
static_assert(std::size(kBlockAdminFields) == 13);

#define BLOCK_FIELD(name) Field<&Block::name>(#name)
// Delays and their running counterparts, such as InitialDelay and curInitialDelay, are both
// recorded, so a load brings back the progress of a wait together with its setting.
constexpr RecordField<Block> kBlockFields[] = {
    BLOCK_FIELD(TalkDelay),
    BLOCK_FIELD(OptionsShowed),
    BLOCK_FIELD(AditionalDelay),
    BLOCK_FIELD(InitialDelay),
    BLOCK_FIELD(curInitialDelay),
    BLOCK_FIELD(EmptyMessage),
    BLOCK_FIELD(MessageSelected),
    BLOCK_FIELD(curAditionalDelay),
    BLOCK_FIELD(curTalkDelay),
    BLOCK_FIELD(Used),
    BLOCK_FIELD(Voice),
};
#undef BLOCK_FIELD
static_assert(std::size(kBlockFields) == 11);

// clang-format on

}  // namespace

// The array has static storage, so a table that refers to its rows stays valid for the whole run.
// The accessors below work the same way and are the way to reach the arrays from other files,
// since the unnamed namespace hides them.
RecordTable<EngineState> EngineRecord() {
    return kEngineFields;
}
RecordTable<InventarioState> InventarioRecord() {
    return kInventarioFields;
}
RecordTable<Item> ItemRecord() {
    return kItemFields;
}
// Takes the table as a template argument instead of going through ItemRecord, so the encoder knows
// the rows at compile time. The names and their order still come from the one array.
void AppendItemRecord(std::string& out, const Item& item) {
    AppendEncodedRecordOf<kItemFields>(out, item);
}
RecordTable<SortRule> SortRuleRecord() {
    return kSortRuleFields;
}
RecordTable<Friend> FriendRecord() {
    return kFriendFields;
}
RecordTable<Scene> SceneRecord() {
    return kSceneFields;
}
RecordTable<MovieCharacter> MovieCharacterRecord() {
    return kMovieCharacterFields;
}
RecordTable<Voice> VoiceRecord() {
    return kVoiceFields;
}
RecordTable<Task> TaskRecord() {
    return kTaskFields;
}
RecordTable<Minigame> MinigameRecord() {
    return kMinigameFields;
}
RecordTable<SceneGroup> SceneGroupRecord() {
    return kSceneGroupFields;
}
RecordTable<BlockAdmin> BlockAdminRecord() {
    return kBlockAdminFields;
}
RecordTable<Block> BlockRecord() {
    return kBlockFields;
}

// Returns a reference to a list that lives until the program ends, so callers may hold on to it
// without copying.
const std::vector<std::string>& RecordFieldNames(SaveSection section) {
    using S = SaveSection;
    // An empty list with static lifetime, because the function returns a reference and a temporary
    // would be gone by the time the caller used it.
    static const std::vector<std::string> none;
    // The first call builds all thirteen lists, whichever section it asks for, and later calls
    // just pick one. C++ runs this initialisation once even when several threads arrive together.
    // The names come from the tables, so there is no second list of names to keep in step.
    static const std::vector<std::string> engine = FieldNamesOf(EngineRecord()),
                                          inventario = FieldNamesOf(InventarioRecord()),
                                          item = FieldNamesOf(ItemRecord()),
                                          sortRule = FieldNamesOf(SortRuleRecord()),
                                          friendList = FieldNamesOf(FriendRecord()),
                                          scene = FieldNamesOf(SceneRecord()),
                                          character = FieldNamesOf(MovieCharacterRecord()),
                                          voice = FieldNamesOf(VoiceRecord()),
                                          task = FieldNamesOf(TaskRecord()),
                                          minigame = FieldNamesOf(MinigameRecord()),
                                          sceneGroup = FieldNamesOf(SceneGroupRecord()),
                                          blockAdmin = FieldNamesOf(BlockAdminRecord()),
                                          block = FieldNamesOf(BlockRecord());
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a section is added. Without its own case, such a section would get the empty list.
    switch (section) {
        case S::Engine:
            return engine;
        case S::Inventario:
            return inventario;
        case S::Item:
            return item;
        case S::SortRule:
            return sortRule;
        case S::Friend:
            return friendList;
        case S::Scene:
            return scene;
        case S::MovieCharacter:
            return character;
        case S::Voice:
            return voice;
        case S::Task:
            return task;
        case S::Minigame:
            return minigame;
        case S::SceneGroup:
            return sceneGroup;
        case S::BlockAdmin:
            return blockAdmin;
        case S::Block:
            return block;
        // Neither section has a table here, so both get an empty list. The numbers of the line
        // being spoken are found under the Voice section instead, with names such as
        // CurDialogState.
        case S::Dialog:
        case S::Gesture:
            return none;
    }
    // Reached when the value matches none of the cases, for example a number cast to SaveSection.
    // It gives the empty list, so the caller still gets a valid reference.
    return none;
}
