#pragma once
// The classic URL escape of saved-game and log text: letters, digits and
// @*_+-./ stay as they are; other characters below 256 become %XX and the
// rest %uXXXX, one per UTF-16 code unit (upper-case hex). Text here is UTF-8.

#include <string>
#include <string_view>

namespace rt {

std::string Escape(std::string_view text);
// Reverses Escape and also decodes plain %XX URL encoding. A malformed escape
// stays as literal text; a lone surrogate becomes U+FFFD.
std::string Unescape(std::string_view text);

// Bytes of unknown origin made safe to print in a message: control
// characters and bytes that are not UTF-8 are written as \xNN (\uNNNN for
// the upper control range); after maxChars characters the rest becomes "...".
std::string PrintableText(std::string_view bytes, size_t maxChars);

}  // namespace rt
