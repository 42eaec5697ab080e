#pragma once
// Keeps a text from breaking the saved-game framing. "_$" opens both slot
// file separators and is always written "-$"; with lineBreaks a CR before LF
// is dropped (records are split at CR LF); with listItems "_#", which joins
// list elements, is written "-#".

#include <string>
#include <string_view>

// True when the text had to change.
bool GuardSavedText(std::string_view text, bool lineBreaks, bool listItems, std::string& out);
