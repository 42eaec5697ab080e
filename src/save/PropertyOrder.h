#pragma once
// The field-order file "class_properties_order.txt" and the field maps. The
// file stores the fifteen current field-name lists as sections, each
// "NAME@" + the names joined by "|" + "#". At a load it gives each
// section's saved list, and each current field is mapped to the line that
// holds it in the saved records.

#include <string>
#include <string_view>
#include <vector>

#include "save/SaveKeyLists.h"

inline constexpr const char* kPropertyOrderFile = "class_properties_order.txt";

// section + "@" + the names joined by "|".
std::string JoinPropertyOrder(std::string_view section, const std::vector<std::string>& names);
// The whole file text from the engine's fifteen current lists.
std::string PropertyOrderText();
// Writes the file into the slot folder once per run (PropertyOrderSaved);
// false when the write failed, which leaves it to be tried at the next save.
bool SavePropertyOrder();

// Splits the field text at "|" into the saved list (empty text: no names).
void SplitPropertyOrder(std::vector<std::string>& savedList, std::string_view fieldText);
// Fills the fifteen saved lists from a field-order text; pieces of unknown
// sections are ignored, and sections the text lacks stay empty.
void ParsePropertyOrder(std::string_view text);
// Empties the fifteen saved lists, with their room: once the field maps are
// built, nothing reads them.
void ForgetSavedFieldNames();
// Reads the file of the slot folder and parses it.
void LoadPropertyOrder();

// map[i] is the saved line of current[i], or -1; the guess keeps the shift
// of the last match, so lists that differ by a few runs map in linear time.
void MapPropertyPositions(const std::vector<std::string>& current, const std::vector<std::string>& saved,
                          std::vector<int>& map);
void MapAllPropertyPositions();
