#pragma once
// The hint table: one row per step of play, named by the flag that the step
// raises, with optional skip conditions ("FLAG" or "IN_INVENTORY@ITEM" terms
// joined by ";") and links. The row number is also the hint picture's frame.

#include <optional>
#include <string>

// Appends a row. A test build halts on a duplicate name and adds nothing.
void AddHint(const std::string& name, const std::optional<std::string>& conditions = {},
             const std::optional<std::string>& links = {});
// The first row of that name, or -1.
int FindHint(const std::string& name);
// CurrentHint becomes the first row whose flag is unset and whose skip
// conditions do not hold; rows skipped through an inventory term get their
// flag. No such row: CurrentHint is kept.
void SelectCurrentHint();
// Rows with inventory terms whose conditions now hold get their flag.
void MarkHintsByInventory();
bool HintShown(const std::string& name);
// The game's 64 rows, in play order.
void RegisterHints();
// The names of all rows joined by ";" (the hints cache).
std::string HintNamesText();
