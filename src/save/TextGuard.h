#pragma once
// Keeps a text from breaking the saved-game framing. "_$" opens both slot
// file separators and is always written "-$"; with lineBreaks a CR before LF
// is dropped (records are split at CR LF); with listItems "_#", which joins
// list elements, is written "-#".

#include <string>
#include <string_view>

// The guarded text appended to out; true when the text had to change.
bool AppendGuardedText(std::string& out, std::string_view text, bool lineBreaks, bool listItems);
