#pragma once
// Keeps a text from breaking the saved-game framing. "_$" opens both slot
// file separators and is always written "-$"; with lineBreaks a CR before LF
// is dropped (records are split at CR LF); with listItems "_#", which joins
// list elements, is written "-#".

#include <string>
#include <string_view>

// Whether the text changes when it is guarded.
bool NeedsGuard(std::string_view text, bool lineBreaks, bool listItems);
// The text copied to `at` as it stands, checked in the same pass: the end of
// the copy, or null when the text needs its guard (the copy is then of no use).
char* CopyUnguarded(char* at, std::string_view text, bool lineBreaks, bool listItems);
// The guarded text appended to out; true when the text had to change.
bool AppendGuardedText(std::string& out, std::string_view text, bool lineBreaks, bool listItems);
