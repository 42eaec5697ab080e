/*
 * Keeps the hint rows in parallel lists on Engine and decides which hint is current. RegisterHints
 * feeds kRows through AddHint, which also indexes the rows with inventory terms. SelectCurrentHint
 * and MarkHintsByInventory then test the rows' skip terms against raised flags and carried items.
 * Row order matters, because the first row still open wins.
 */
#include "engine/HintTable.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "tasks/ConditionText.h"
#include "world/Item.h"

namespace {

// With the prefix cut out, the rest of the term is an item name, and an unknown item counts as not
// carried. A term without the prefix is a flag.
bool TermHolds(const std::string& term) {
    const size_t at = term.find(Engine.InInventoryPrefix);
    if (at != std::string::npos) {
        std::string id = term;
        id.erase(at, Engine.InInventoryPrefix.size());
        Item* item = FindItemByName(id);
        return item && item->InInventory;
    }
    return HasAction(term);
}

// The terms are alternatives, so one that holds is enough. A row without conditions is never
// skipped, and empty pieces between semicolons are passed over.
bool SkipHolds(int row) {
    const std::string& text = Engine.HintConditions[row];
    if (text.empty()) return false;
    for (const std::string& term : SplitText(text, ';'))
        if (!term.empty() && TermHolds(term)) return true;
    return false;
}

bool HasInventoryTerm(int row) {
    return Engine.HintConditions[row].find(Engine.InInventoryPrefix) != std::string::npos;
}

// skip becomes the row's condition text; nullptr means the row has none.
struct Row {
    const char* name;
    const char* skip;
};

// clang-format off
const Row kRows[] = {
    {"HINT_COAT_SLEEVE", "HINT_LEFT_VC_OPEN"}, {"HINT_HINTBOOK_TAKEN", nullptr},
    {"PAGE_REPAIRED", "HINT_LEFT_VC_OPEN"}, {"HINT_LEFT_VC_OPEN", nullptr},
    {"HINT_OUTLET_MOVED", nullptr}, {"HINT_TOP_LEFT_OPEN", nullptr}, {"HINT_STONE_TAKEN", nullptr},
    {"HINT_BROKEN_BOTTLE", nullptr}, {"HINT_BOTTLE_VIEWED", nullptr}, {"HINT_GLOVE_DRAWER_OPEN", nullptr},
    {"HINT_FUSEBOX_OPEN", nullptr}, {"HINT_GLOVE_FUSEBOX", nullptr}, {"FUSEBOX_SOLVED", nullptr},
    {"CHEST_UNLOCKED", nullptr}, {"CANDLE_LIT", nullptr}, {"RAT_HOLE_LIT", nullptr}, {"PLUG_TAKEN", nullptr},
    {"PLACED_PLUG", nullptr}, {"TAPED_PLUG", nullptr}, {"TV_WORKING", nullptr},
    {"HINT_VHS_DRAWER_OPEN", nullptr}, {"TAPE_INSERTED", nullptr}, {"HINT_TV_ON", nullptr},
    {"GHOST_SHOW_DIAL", nullptr}, {"DIAL_TAKEN", nullptr}, {"DIAL_PLACED", nullptr},
    {"TV_PANEL_OPEN", nullptr}, {"HINT_GLASS_TAKEN", nullptr}, {"HINT_KNIFE_MADE", nullptr},
    {"SCRATCH_THREE_SHOWN", "HINT_VC_RIGHT_OPEN"}, {"HINT_VC_RIGHT_OPEN", nullptr},
    {"HINT_BOWL_DOOR_OPEN", nullptr}, {"HINT_SWITCH_PLACED", nullptr},
    {"HINT_SWITCH_OFF", "HINT_LOCK_REMOVED"}, {"HINT_WINDOW_SWITCH_ON", "HINT_LOCK_REMOVED"},
    {"HINT_CURTAINS_CLOSED", "HINT_LOCK_REMOVED"}, {"HINT_LOCK_REMOVED", nullptr}, {"SACO_MADERA", nullptr},
    {"CHEESE_SLICED", nullptr}, {"BOWL_PLACED", nullptr}, {"BOARD_PLACED", nullptr},
    {"CHEESE_PLACED", nullptr}, {"PUSO_RATON", nullptr}, {"HINT_LOWER_RIGHT_CUPBOARD_OPEN", nullptr},
    {"HINT_CHAIR_CUT", "VAMPIRE_SAFE_UNLOCKED"}, {"GLASS_FILLED", "VAMPIRE_SAFE_UNLOCKED"},
    {"HINT_VAMP_SYMBOL_SEEN", "VAMPIRE_SAFE_UNLOCKED"}, {"HINT_VAMPIRE_CROSS", "VAMPIRE_SAFE_UNLOCKED"},
    {"HINT_VAMPIRE_GARLIC", "VAMPIRE_SAFE_UNLOCKED"}, {"HINT_VAMPIRE_MIRROR", "VAMPIRE_SAFE_UNLOCKED"},
    {"HINT_VAMPIRE_GOBLET", "VAMPIRE_SAFE_UNLOCKED"}, {"HINT_SCREW_REMOVED", nullptr},
    {"HINT_VAMPIRE_MOVED", nullptr}, {"VAMPIRE_SAFE_UNLOCKED", nullptr}, {"HINT_VAMPIRE_SAFE_OPEN", nullptr},
    {"HINT_EXIT_OPEN", nullptr}, {"THE_END", nullptr}, {"HINT_PREMIUM_NIGHTSTAND_OPEN", nullptr},
    {"HINT_PREMIUM_BULB_PLACED", nullptr}, {"HINT_PREMIUM_LAMP_ON", nullptr},
    {"HINT_PREMIUM_VANITY_OPEN", nullptr}, {"HINT_PREMIUM_CHEST_UNLOCKED", nullptr},
    {"HINT_PREMIUM_BLACK_BOX_OPEN", nullptr}, {"HINT_PREMIUM_END", nullptr},
};
// clang-format on

}  // namespace

void AddHint(const std::string& name, const std::optional<std::string>& conditions,
             const std::optional<std::string>& links) {
    // The lookup walks the table, and only a test version does it. Elsewhere a duplicate is
    // appended, and FindHint keeps giving the earlier row.
    if (Host().TestVersion() && FindHint(name) != -1) {
        HaltEngine("hint \"" + name + "\" registered twice");
        return;
    }
    ++Engine.nHints;
    // Slot 0 stays unused, so the lists hold nHints + 1 entries and a row number is its index.
    Engine.HintNames.resize(Engine.nHints + 1);
    Engine.HintConditions.resize(Engine.nHints + 1);
    Engine.HintNames[Engine.nHints] = name;
    Engine.HintConditions[Engine.nHints] = conditions.value_or("");
    // Resized only when too short, so a longer HintLinks keeps its further entries.
    if (static_cast<int>(Engine.HintLinks.size()) <= Engine.nHints)
        Engine.HintLinks.resize(Engine.nHints + 1);
    Engine.HintLinks[Engine.nHints] = links.value_or("");
    if (conditions && conditions->find(Engine.InInventoryPrefix) != std::string::npos) {
        ++Engine.nInventoryHints;
        Engine.InventoryHints.resize(Engine.nInventoryHints + 1);
        // The row number is stored as text; MarkHintsByInventory reads it back with std::stoi.
        Engine.InventoryHints[Engine.nInventoryHints] = std::to_string(Engine.nHints);
    }
}

int FindHint(const std::string& name) {
    for (int k = 1; k <= Engine.nHints; ++k)
        if (Engine.HintNames[k] == name) return k;
    return -1;
}

void SelectCurrentHint() {
    for (int k = 1; k <= Engine.nHints; ++k) {
        if (HasAction(Engine.HintNames[k])) continue;
        if (!SkipHolds(k)) {
            Engine.CurrentHint = k;
            return;
        }
        // An item can leave the inventory again, and the condition would then stop holding;
        // raising the flag makes the skip last. In a row that mixes both kinds of term the flag is
        // raised whichever term held. Rows with flag terms alone stay unraised and are tested
        // again on the next call.
        if (HasInventoryTerm(k)) AddAction(Engine.HintNames[k]);
    }
}

void MarkHintsByInventory() {
    for (int n = 1; n <= Engine.nInventoryHints; ++n) {
        const int row = std::stoi(Engine.InventoryHints[n]);
        // The range test comes first because HintNames is indexed with the row right after it.
        if (row < 1 || row > Engine.nHints || HasAction(Engine.HintNames[row])) continue;
        if (SkipHolds(row)) AddAction(Engine.HintNames[row]);
    }
}

// HintsShown grows only as far as the highest hint marked, so a row beyond its end has not been
// shown.
bool HintShown(const std::string& name) {
    const int row = FindHint(name);
    return row > 0 && row < static_cast<int>(Engine.HintsShown.size()) && Engine.HintsShown[row] == 1;
}

// The order of kRows fixes the row numbers, and with them the picture frames: a row inserted in
// the middle shifts all later ones.
void RegisterHints() {
    for (const Row& r : kRows) {
        if (r.skip)
            AddHint(r.name, std::string(r.skip));
        else
            AddHint(r.name);
    }
}

std::string HintNamesText() {
    std::string text;
    for (int k = 1; k <= Engine.nHints; ++k) {
        if (k > 1) text += ';';
        text += Engine.HintNames[k];
    }
    return text;
}
