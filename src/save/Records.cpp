// The record writers and readers of StateSerializer, each from its field table.

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Flags.h"
#include "engine/TraceLog.h"
#include "save/RecordCodec.h"
#include "save/RecordTables.h"
#include "save/StateSerializer.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"
#include "world/Voice.h"

namespace {

using S = SaveSection;

// An index read from a saved game that lies outside [lo, hi] reads as none;
// unless `settled` is false (the bounds are not known yet), that is damage.
template <class N>
void CheckIndex(N& value, long lo, long hi, N none, S section, const char* field, std::string_view label,
                const char* what, bool settled = true) {
    // Both ends of the range pass. When hi lies below lo, as with an index into an empty list (0
    // to -1), no value passes and the index always becomes none.
    if (value >= lo && value <= hi) return;
    // The message is put together before value is overwritten, so it reports the number the saved
    // game held.
    const std::string text = std::string("saved ") + SectionInfo(section).Name + " field " + field + " of " +
                             std::string(label) + " is " + std::to_string(value) + ", outside " + what +
                             " (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
    TraceLog(text + "; read as none");
    // Only the damage note depends on settled; the trace line and the change to none happen either
    // way.
    if (settled) record_codec::NoteDamage(text);
    value = none;
}

// For lists whose entries count from one: element 0 is a filler, so a list of 4 elements counts 3.
// An empty list first gets its filler, which makes the count 0 instead of -1 and keeps element 0
// present.
template <class E>
int CountFromOne(std::vector<E>& list) {
    if (list.empty()) list.resize(1);
    return static_cast<int>(list.size()) - 1;
}

// Brings the counts in line with the lists as loaded, whatever counts the engine held before, then
// checks the walk indices against the current scene. It has to run after the record is decoded,
// since it works from the decoded lists.
void SettleEngine() {
    EngineState& e = Engine;
    // Actions has no filler element, so its count is the full size, unlike the four lists below.
    e.nActions = static_cast<int>(e.Actions.size());
    NoteFlagsChanged();  // the loaded flags replace the list
    e.nDynamicVars = CountFromOne(e.DynamicVars);
    // Must follow CountFromOne, which may have grown DynamicVars from 0 to 1. The values are then
    // as many as the names: missing ones are added empty, surplus ones dropped.
    e.DynamicVarsValue.resize(e.DynamicVars.size());
    e.nFreeFlows = CountFromOne(e.FreeFlows);
    e.nItemsEnabled = CountFromOne(e.ItemsEnabled);
    e.nWalkingMovieCharacters = CountFromOne(e.WalkingMovieCharacters);
    // With no current scene, or one without rows or columns, both limits are 0, so that index 0
    // alone passes. A grid of 12 rows gives 11 as its last row.
    const Scene* scene = e.curScene;
    const long lastRow = scene ? std::max(scene->nRows - 1, 0) : 0;
    const long lastCol = scene ? std::max(scene->nCols - 1, 0) : 0;
    const char* grid = "the current scene's walk grid";
    // The grids are rebuilt after the engine record: a load cannot tell yet.
    const bool known = !Engine.LoadingGame;
    CheckIndex(e.StartRow, 0, lastRow, 0, S::Engine, "StartRow", "the engine", grid, known);
    CheckIndex(e.EndRow, 0, lastRow, 0, S::Engine, "EndRow", "the engine", grid, known);
    CheckIndex(e.StartCol, 0, lastCol, 0, S::Engine, "StartCol", "the engine", grid, known);
    CheckIndex(e.EndCol, 0, lastCol, 0, S::Engine, "EndCol", "the engine", grid, known);
}

// The size is made signed before 1 is taken off, so no boxes gives -1 and not a huge unsigned
// number.
long LastBox() {
    return static_cast<long>(Inventario.Boxes.size()) - 1;
}

}  // namespace

std::string StateSerializer::SaveEngineState() {
    return EncodeRecord(EngineRecord(), Engine);
}

void StateSerializer::LoadEngineState(std::string_view text) {
    // Empty text leaves the engine as it is: nothing is decoded and no count is settled.
    if (text.empty()) return;
    DecodeRecord(EngineRecord(), S::Engine, text, Engine, "the engine");
    SettleEngine();
}

std::string StateSerializer::SaveInventoryState() {
    return EncodeRecord(InventarioRecord(), Inventario);
}

void StateSerializer::LoadInventoryState(std::string_view text) {
    if (text.empty()) return;
    DecodeRecord(InventarioRecord(), S::Inventario, text, Inventario, "the inventory");
    Inventario.nItems = static_cast<int>(Inventario.Items.size());
    // Here -1 is inside the range, so a saved "no box" passes without a trace or a damage note.
    // With 3 boxes, -1 to 2 are kept.
    CheckIndex(Inventario.BoxDragged, -1, LastBox(), -1, S::Inventario, "BoxDragged", "the inventory",
               "the inventory boxes");
}

std::string StateSerializer::EncodeItem(Item& item) {
    std::string out;
    AppendEncodedItem(out, item);
    return out;
}

// The item is not const because its cache buffer may be refreshed on the way. Appending to the
// caller's string lets many items share one text without a temporary for each.
void StateSerializer::AppendEncodedItem(std::string& out, Item& item) {
    // Done before the record is written, since the writer takes the item as it stands. Unless both
    // flags are set, the buffer keeps what it had.
    if (item.PerformBaseCache && item.BaseCached) item.ZipBaseCacheBuffer = item.ZipBaseCache();
    AppendItemRecord(out, item);
}

void StateSerializer::DecodeItem(std::string_view text, Item& item) {
    // A string of its own, taken before decoding, so messages name the item by the ID it had then,
    // whatever the record does to it.
    const std::string label = "item " + item.ID;
    DecodeRecord(ItemRecord(), S::Item, text, item, label);
    if (item.BoxIndex) {
        // CheckIndex works on a plain number, so the optional is copied out and -1 stands for
        // none. With 3 boxes a saved 2 stays, while a saved 5 turns into -1 and empties BoxIndex.
        int box = *item.BoxIndex;
        CheckIndex(box, 0, LastBox(), -1, S::Item, "BoxIndex", label, "the inventory boxes");
        if (box < 0) item.BoxIndex.reset();
    }
}

std::string StateSerializer::EncodeScene(const Scene& scene) {
    return EncodeRecord(SceneRecord(), scene);
}

// Unlike the three Load methods, the Decode methods don't test for empty text; it goes on to
// DecodeRecord.
void StateSerializer::DecodeScene(std::string_view text, Scene& scene) {
    DecodeRecord(SceneRecord(), S::Scene, text, scene, "scene " + scene.Name);
}

std::string StateSerializer::EncodeMovieCharacter(const MovieCharacter& character) {
    return EncodeRecord(MovieCharacterRecord(), character);
}

void StateSerializer::DecodeMovieCharacter(std::string_view text, MovieCharacter& character) {
    const std::string label = "character " + character.MovieName;
    DecodeRecord(MovieCharacterRecord(), S::MovieCharacter, text, character, label);
    // The two lists hold the x and y of the same points, paired by position, so they must be
    // equally long. With 5 x and 4 y values both are cut to 4.
    if (character.fPath1.size() != character.fPath2.size()) {
        const std::string text = "saved walk path of " + label + " has " +
                                 std::to_string(character.fPath1.size()) + " x and " +
                                 std::to_string(character.fPath2.size()) + " y values";
        TraceLog(text + "; the unpaired ones are dropped");
        record_codec::NoteDamage(text);
        const size_t n = std::min(character.fPath1.size(), character.fPath2.size());
        character.fPath1.resize(n);
        character.fPath2.resize(n);
    }
    // Checked after the cut, so the limit is the shortened path: with 4 points left, a saved 4
    // becomes -1. An empty path leaves -1 as the one accepted value.
    CheckIndex(character.curWalking, -1, static_cast<long>(character.fPath1.size()) - 1, -1,
               S::MovieCharacter, "curWalking", label, "its walk path");
}

std::string StateSerializer::EncodeFriend(const Friend& list) {
    return EncodeRecord(FriendRecord(), list);
}

void StateSerializer::DecodeFriend(std::string_view text, Friend& list) {
    DecodeRecord(FriendRecord(), S::Friend, text, list, "event list " + list.Name);
}

std::string StateSerializer::EncodeSceneGroup(const SceneGroup& group) {
    return EncodeRecord(SceneGroupRecord(), group);
}

void StateSerializer::DecodeSceneGroup(std::string_view text, SceneGroup& group) {
    DecodeRecord(SceneGroupRecord(), S::SceneGroup, text, group, "scene group " + group.ID);
}

std::string StateSerializer::EncodeSortRule(const SortRule& rule) {
    return EncodeRecord(SortRuleRecord(), rule);
}

void StateSerializer::DecodeSortRule(std::string_view text, SortRule& rule) {
    DecodeRecord(SortRuleRecord(), S::SortRule, text, rule, "sorting rule " + rule.Name);
}

std::string StateSerializer::EncodeMinigame(const Minigame& game) {
    return EncodeRecord(MinigameRecord(), game);
}

void StateSerializer::DecodeMinigame(std::string_view text, Minigame& game) {
    DecodeRecord(MinigameRecord(), S::Minigame, text, game, "mini-game " + game.Name);
}

std::string StateSerializer::EncodeTask(const Task& task) {
    return EncodeRecord(TaskRecord(), task);
}

void StateSerializer::DecodeTask(std::string_view text, Task& task) {
    DecodeRecord(TaskRecord(), S::Task, text, task, "task " + task.ID);
    // The count follows the decoded names, so the two can't disagree after a load.
    task.AfterCount = static_cast<int>(task.AfterNames.size());
}

std::string StateSerializer::SaveBlockAdmin(const BlockAdmin& admin) {
    return EncodeRecord(BlockAdminRecord(), admin);
}

void StateSerializer::LoadBlockAdmin(std::string_view text, BlockAdmin& admin) {
    if (text.empty()) return;
    const char* label = "the dialog controller";
    DecodeRecord(BlockAdminRecord(), S::BlockAdmin, text, admin, label);
    // The upper limit is nBlocks itself, because blocks count from one and 0 means none: with 8
    // blocks, 0 to 8 pass. The check follows decoding so that it sees the loaded values.
    CheckIndex(admin.curBlockIndex, 0, admin.nBlocks, 0, S::BlockAdmin, "curBlockIndex", label, "its blocks");
    CheckIndex(admin.prevBlock, 0, admin.nBlocks, 0, S::BlockAdmin, "prevBlock", label, "its blocks");
}

std::string StateSerializer::EncodeBlock(const Block& block) {
    return EncodeRecord(BlockRecord(), block);
}

void StateSerializer::DecodeBlock(std::string_view text, Block& block) {
    DecodeRecord(BlockRecord(), S::Block, text, block, "block " + block.Name);
}

std::string StateSerializer::EncodeVoice(const Voice& voice) {
    return EncodeRecord(VoiceRecord(), voice);
}

void StateSerializer::DecodeVoice(std::string_view text, Voice& voice) {
    DecodeRecord(VoiceRecord(), S::Voice, text, voice, "voice " + voice.ID);
}
