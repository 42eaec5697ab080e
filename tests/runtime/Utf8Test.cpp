/*
 * Pins down how the UTF-8 helpers split a text into letters, with broken input as the main
 * concern. Counting, stepping, cutting and decoding must agree on one split, in which a byte that
 * belongs to no valid sequence is a letter of one byte. Decoding turns such a byte into
 * kReplacement. The text helpers checked last change the case of ASCII letters and leave ñ as it
 * is.
 */
#include "runtime/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/TextUtil.h"

namespace rt {
namespace {

// Every counter and stepper reads a text the same way, broken bytes included.
TEST(Utf8Test, LettersOfValidAndBrokenTexts) {
    struct Case {
        std::string text;
        size_t letters;
        std::vector<size_t> widths;  // bytes of each letter, in order
        bool valid;
    } cases[] = {
        {"", 0, {}, true},
        {"abc", 3, {1, 1, 1}, true},
        {"ñé", 2, {2, 2}, true},
        {"Привет", 6, {2, 2, 2, 2, 2, 2}, true},
        {"€😀", 2, {3, 4}, true},
        {std::string("a\0b", 3), 3, {1, 1, 1}, true},  // NUL is a letter
        {"\xEF\xBF\xBD", 1, {3}, true},                // U+FFFD written out is valid
        {"\xC3", 1, {1}, false},                       // truncated
        {"\xC3(", 2, {1, 1}, false},                   // bad continuation
        {"\x80\x80", 2, {1, 1}, false},                // stray continuations
        {"\xC0\xAF", 2, {1, 1}, false},                // overlong
        {"\xED\xA0\x80", 3, {1, 1, 1}, false},         // surrogate
        {"\xF4\x90\x80\x80", 4, {1, 1, 1, 1}, false},  // above U+10FFFF
        {"\xE2\x82"
         "a\xE2\x82\xAC",
         4,
         {1, 1, 1, 3},
         false},  // a cut euro, then a whole one
        {"\xFF", 1, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(utf8::Length(c.text), c.letters);
        EXPECT_EQ(utf8::IsValid(c.text), c.valid);
        std::vector<size_t> widths;
        // The step uses the width the body has just pushed. LetterBytes must give at least 1
        // before the end, or this loop would not finish; 0 is kept for the end itself.
        for (size_t pos = 0; pos < c.text.size(); pos += widths.back())
            widths.push_back(utf8::LetterBytes(c.text, pos));
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(utf8::LetterBytes(c.text, c.text.size()), 0u);
    }
}

TEST(Utf8Test, PrefixKeepsWholeLetters) {
    // The limit counts letters, not bytes: the ten letters kept take eleven bytes, because Í has
    // two.
    EXPECT_EQ(utf8::Prefix("NO  DEBERÍAS", 10), "NO  DEBERÍ");
    EXPECT_EQ(utf8::Prefix("Привет", 2), "Пр");
    EXPECT_EQ(utf8::Prefix("ab", 5), "ab");
    EXPECT_EQ(utf8::Prefix("ab", 0), "");
    // The lone lead byte is a letter of its own, so a prefix of one letter ends before é.
    EXPECT_EQ(utf8::Prefix("\xC3"
                           "é",
                           1),
              "\xC3");
}

TEST(Utf8Test, NextDecodesAndAppendEncodes) {
    const std::string text = "aé€😀\xFF";
    std::vector<char32_t> letters;
    // Next moves pos past the letter it decodes, so the loop has no step of its own.
    for (size_t pos = 0; pos < text.size();) letters.push_back(utf8::Next(text, pos));
    EXPECT_EQ(letters, (std::vector<char32_t>{U'a', U'é', U'€', U'😀', utf8::kReplacement}));
    std::string out;
    for (char32_t c : letters) utf8::Append(out, c);
    // The round trip is not exact for broken input: the single byte FF comes back as the three
    // bytes of U+FFFD.
    EXPECT_EQ(out, "aé€😀\xEF\xBF\xBD");
    out.clear();
    // A surrogate and a value above U+10FFFF have no UTF-8 form, so each is written as U+FFFD.
    utf8::Append(out, 0xD800);
    utf8::Append(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextUtilTest, CaseAndBlanks) {
    EXPECT_EQ(text::Upper("mcBox_1 ñ"), "MCBOX_1 ñ");
    EXPECT_EQ(text::Lower("Es_ES.UTF-8"), "es_es.utf-8");
    EXPECT_EQ(text::Capitalized("hELLO"), "Hello");
    EXPECT_EQ(text::Capitalized(""), "");
    EXPECT_TRUE(text::EqualsNoCase("Frances", "FRANCES"));
    EXPECT_FALSE(text::EqualsNoCase("Frances", "France"));
    EXPECT_TRUE(text::StartsWithNoCase("HTTPS://x", "https://"));
    EXPECT_FALSE(text::StartsWithNoCase("http", "https://"));
    EXPECT_EQ(text::Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(text::Trim(" \t "), "");
    // The given set replaces the default one: with only the blank listed, the tab stays.
    EXPECT_EQ(text::Trim("\ta ", " "), "\ta");
    EXPECT_EQ(text::TrimEnd("1.1.45\r\n\r\n", "\r\n"), "1.1.45");
    EXPECT_EQ(text::TrimEnd("\n", "\r\n"), "");
}

}  // namespace
}  // namespace rt
