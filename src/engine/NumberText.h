#pragma once
// The one reading and writing of numbers held in texts (variables, condition
// operands, saved games).

#include <optional>
#include <string>
#include <string_view>

// The number a whole text spells: an optional sign, digits with an optional
// fraction, an optional exponent ("12", "-0.5", ".5", "3.", "1e-7"). Anything
// else, the empty text and surrounding spaces included, is no number. The
// result is always finite.
std::optional<double> ParseNumber(std::string_view text);

// Whole numbers without a fraction ("10", "-1"), any other number as the
// shortest text that ParseNumber reads back to the same value ("2.5", "0.1").
// Negative zero is "0". Callers never pass NaN or infinities.
std::string NumberToText(double value);
// The longest text NumberToText gives ("-2.2250738585072014e-308" has 24).
inline constexpr size_t kMaxNumberText = 32;
// NumberToText written at `at`, which has room for kMaxNumberText
// characters, without making a string; returns the end of what it wrote.
char* WriteNumberText(char* at, double value);

// Compares two condition operands. Each side is a number when ParseNumber
// reads it (the empty text reads as 0), else a text; two numbers compare as
// numbers, anything else as texts. With byLength the left side is replaced by
// its length in characters and the right side must read as a number. op is
// one of "=", "==", "!=", ">", "<", ">=", "<="; any other op gives false.
bool CompareValues(std::string_view left, std::string_view op, std::string_view right, bool byLength = false);
