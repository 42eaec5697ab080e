/*
 * Turns the engine's flags, variables, pointer blocks and masks into text sections for export. The
 * builders only read the shared Engine record, so they can be called in any order. Counts kept in
 * Engine are checked against the real vector sizes, so a count that runs ahead of its vector
 * shortens the listing instead of reading past the end. The mask section breaks lines with
 * kNewLine; the others take Engine.RecordBreak.
 */
#include "engine/GameStateDump.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "runtime/Clip.h"
#include "world/MovieCharacter.h"

namespace {

constexpr const char* kNewLine = "\r";

// The instance names from below the root down to the clip, each followed by
// "|"; names that do not begin with "mc" are written "NO_NAME".
std::string ClipPath(const rt::Clip* clip) {
    // The walk stops at the clip without a parent, so the root adds no name and a null clip gives
    // an empty path. The chain is gathered upward and written in reverse: root, mcRoom, door reads
    // "mcRoom|NO_NAME|".
    std::vector<const rt::Clip*> chain;
    for (const rt::Clip* at = clip; at && at->parent(); at = at->parent()) chain.push_back(at);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::string& name = (*it)->name();
        path += name.starts_with("mc") ? name : "NO_NAME";
        path += "|";
    }
    return path;
}

// The pointer blocks and item lists of the engine or of one character.
std::string InputBlockLines(const PointerBlocks& b, const std::string& br) {
    std::string text;
    const std::pair<const char*, bool> flags[] = {{"WalkBlocked", b.WalkBlocked},
                                                  {"MenuSceneBlocked", b.MenuSceneBlocked},
                                                  {"InventoryBlocked", b.InventoryBlocked},
                                                  {"SceneDragBlocked", b.SceneDragBlocked},
                                                  {"InventoryDragBlocked", b.InventoryDragBlocked}};
    for (const auto& [name, on] : flags)
        if (on) text += std::string(name) + "=true" + br;
    // The lists are held by pointer, so building this table copies no strings.
    const std::pair<const char*, const std::string*> lists[] = {
        {"EnabledMenuItems", &b.EnabledMenuItems},
        {"DisabledMenuItems", &b.DisabledMenuItems},
        {"EnabledSceneDragItems", &b.EnabledSceneDragItems},
        {"DisabledSceneDragItems", &b.DisabledSceneDragItems},
        {"EnabledInventoryDragItems", &b.EnabledInventoryDragItems},
        {"DisabledInventoryDragItems", &b.DisabledInventoryDragItems}};
    for (const auto& [name, list] : lists)
        if (!list->empty()) text += std::string(name) + "=" + *list + br;
    return text;
}

}  // namespace

std::string BuildActionsLog() {
    const std::string br(Engine.RecordBreak);
    std::string text = "---ACTIONS" + br;
    // Actions counts from slot 0, unlike the variables, characters and masks, whose slot 0 is
    // skipped.
    for (int k = 0; k < Engine.nActions && k < static_cast<int>(Engine.Actions.size()); ++k) {
        const std::string& name = Engine.Actions[k];
        if (name == "LOCAL_MODE" || name == "ENGINE_SHOW_FACEBOOK_SHARE") continue;
        text += name + br;
    }
    return text + "---ACTIONS" + br;
}

std::string BuildVarsLog() {
    const std::string br(Engine.RecordBreak);
    std::string text = "---VARS" + br;
    // Name and value share an index, so both sizes limit the loop: a count of 3 with three value
    // slots writes slots 1 and 2.
    for (int k = 1; k <= Engine.nDynamicVars && k < static_cast<int>(Engine.DynamicVarsValue.size()) &&
                    k < static_cast<int>(Engine.DynamicVars.size());
         ++k) {
        text += Engine.DynamicVars[k] + ";" + Engine.DynamicVarsValue[k] + br;
    }
    return text + "---VARS" + br;
}

std::string BuildMouseLog() {
    const std::string br(Engine.RecordBreak);
    std::string text = "---MOUSE" + br;
    if (!Engine.MouseStateCharacterMode) {
        text += "STANDARD" + br;
        if (Engine.MouseBlocked) text += "MouseBlocked=true" + br;
        if (Engine.MouseDisabled) text += "MouseDisabled=true" + br;
        const PointerBlocks& b = Engine.Blocks;
        text += InputBlockLines(b, br);
        // InputBlockLines leaves these two lists out, so they never appear in a character's block.
        if (!b.EnabledInventoryItems.empty()) text += "DraggableItems=" + b.EnabledInventoryItems + br;
        if (!b.DisabledInventoryItems.empty()) text += "NotDraggableItems=" + b.DisabledInventoryItems + br;
    } else {
        text += "MOUSE_BY_CHARACTER" + br;
        // The size becomes a signed int before 1 is taken off, so an empty vector gives -1 and the
        // loop does not run; unsigned arithmetic would wrap to a huge number.
        const int n = std::min(Engine.nMovieCharacters, static_cast<int>(Engine.MovieCharacters.size()) - 1);
        for (int k = 1; k <= n; ++k) {
            const MovieCharacter* c = Engine.MovieCharacters[k].get();
            if (!c) continue;
            text += "CHARACTER=" + c->MovieName + br + InputBlockLines(c->Blocks, br);
        }
    }
    return text + "---MOUSE" + br;
}

std::string BuildMasksLog() {
    std::string text = std::string("MASK_TIT") + kNewLine + "Num=" + std::to_string(Engine.nMasks) +
                       kNewLine + "-" + kNewLine;
    if (Engine.nMasks == 0) text += std::string("NO_MASK") + kNewLine;
    // The shorter vector sets the limit, since each line needs both the clip and its target.
    for (int k = 1; k <= Engine.nMasks &&
                    k < static_cast<int>(std::min(Engine.MaskClips.size(), Engine.MaskTargets.size()));
         ++k) {
        text += ClipPath(Engine.MaskClips[k]) + ";" + ClipPath(Engine.MaskTargets[k]) + kNewLine;
    }
    return text + "-" + kNewLine;
}
