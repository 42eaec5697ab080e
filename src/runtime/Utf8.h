#pragma once
// UTF-8 text by letters (code points). Every caller counts and steps the same
// way: a byte that does not start a valid sequence (a stray continuation, a
// truncated, overlong or surrogate sequence) is one letter of its own, read
// as U+FFFD, so a broken text is never cut inside a valid letter.

#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The letter at pos (pos < text.size()); pos moves past it.
char32_t Next(std::string_view text, size_t& pos);
// The number of bytes of the letter at pos; 0 at or past the end.
size_t LetterBytes(std::string_view text, size_t pos);
// The number of letters.
size_t Length(std::string_view text);
// The first `letters` letters (the whole text when it has fewer).
std::string_view Prefix(std::string_view text, size_t letters);
// Whether every byte belongs to a valid letter (NUL is a letter).
bool IsValid(std::string_view text);
// Appends a code point; one outside Unicode or a surrogate appends U+FFFD.
void Append(std::string& out, char32_t letter);

}  // namespace rt::utf8
