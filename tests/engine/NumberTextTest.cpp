/*
 * Fixes the rules for turning text into numbers, numbers into text and for comparing two values
 * given as texts. Each test walks a table or list of values and reports the failing case by its
 * message or text. Parsing and writing belong together, since a written number must read back to
 * the same value, and the comparison depends on which texts count as numbers.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ParseRow {
    const char* text;
    // An empty optional means that the text is no number, which keeps it apart from a text that
    // reads as 0.
    std::optional<double> expected;
    const char* message;
};

TEST(NumberTextTest, ParsesWholeTextsOnly) {
    // The whole text must be used up, so a valid start such as 12 in 12abc is not enough, and
    // spaces count as extra characters. The two ends of the range differ: a value too small for a
    // double becomes 0, while one too large is refused.
    const ParseRow rows[] = {
        {"10", 10, "plain integer"},
        {"-1", -1, "negative"},
        {"+4", 4, "explicit plus"},
        {"2.5", 2.5, "fraction"},
        {".5", 0.5, "fraction without integer part"},
        {"3.", 3, "trailing point"},
        {"0012", 12, "leading zeros, as typed on a keypad"},
        {"-999999999999999", -999999999999999.0, "fifteen digits"},
        {"12345678901234567891", 12345678901234567891.0, "more digits than a whole number holds exactly"},
        {"1e3", 1000, "exponent"},
        {"1E-2", 0.01, "negative exponent"},
        {"1e-400", 0, "underflow reads as zero"},
        {"", std::nullopt, "empty text is no number"},
        {"12abc", std::nullopt, "a leading numeric part is not enough"},
        {"abc", std::nullopt, "word"},
        {" 3", std::nullopt, "leading space"},
        {"3 ", std::nullopt, "trailing space"},
        {".", std::nullopt, "point alone"},
        {"-", std::nullopt, "sign alone"},
        {"1e", std::nullopt, "exponent without digits"},
        {"NaN", std::nullopt, "NaN is never a number"},
        {"Infinity", std::nullopt, "infinity is never a number"},
        {"inf", std::nullopt, "inf spelling"},
        {"1e400", std::nullopt, "overflow is no number"},
        {"0x10", std::nullopt, "hex"},
        {"1,5", std::nullopt, "comma"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ParseNumber(row.text), row.expected) << row.message << ": \"" << row.text << "\"";
    }
}

TEST(NumberTextTest, WritesWholeNumbersWithoutFractionAndOthersShortest) {
    // Whole numbers are written out in digits below 1e21, so 5e20 takes 21 digits and 1e21
    // switches to an exponent. Fractions get the fewest digits that still read back exactly: 0.1
    // needs one, but 0.1 + 0.2 is a slightly different double and needs seventeen.
    const struct {
        double value;
        const char* expected;
        const char* message;
    } rows[] = {
        {3, "3", "small whole number"},
        {-1, "-1", "negative whole number"},
        {10, "10", "ten"},
        {1000000, "1000000", "a million stays in digits"},
        {123456789012345.0, "123456789012345", "large whole number"},
        {-9e17, "-900000000000000000", "whole number of eighteen digits"},
        {5e20, "500000000000000000000", "whole number beyond the integer range, still in digits"},
        {-0.0, "0", "negative zero"},
        {2.5, "2.5", "fraction"},
        {0.1, "0.1", "shortest form of a binary fraction"},
        {0.1 + 0.2, "0.30000000000000004", "needs all digits to read back"},
        {1e21, "1e+21", "beyond the digit range"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(NumberToText(row.value), row.expected) << row.message;
    }
}

TEST(NumberTextTest, WrittenNumbersReadBackToTheSameValue) {
    for (double v : {0.0, 1.0, -7.0, 2.5, 0.1, 1.0 / 3.0, 1e-7, 6.02e23, -123.456, 9007199254740993.0}) {
        std::optional<double> back = ParseNumber(NumberToText(v));
        // Stops before the next line reads an empty optional. The comparison there is exact, with
        // no tolerance, because the written text must lose nothing.
        ASSERT_TRUE(back.has_value()) << NumberToText(v);
        EXPECT_EQ(*back, v) << NumberToText(v);
    }
}

}  // namespace

namespace {

TEST(NumberTextTest, ComparesNumbersAsNumbersAndElseAsTexts) {
    const struct {
        const char* left;
        const char* op;
        const char* right;
        // When set, the length of the left text is compared instead of its value, and the right
        // side must be a number or empty. So abcd > 3 becomes 4 > 3, while abc against x is false
        // whatever the operator.
        bool byLength;
        bool expected;
        const char* message;
    } rows[] = {
        {"10", ">=", "3", false, true, "numeric, where text order would say otherwise"},
        {"10", "<", "9", false, false, "numeric less"},
        {"10", "=", "10.0", false, true, "equal numbers in different spellings"},
        {"10", "==", "10", false, true, "double equals"},
        {"0", "=", "", false, true, "empty text reads as 0"},
        {"abc", ">=", "3", false, true, "a word compares as text"},
        {"ABC", "=", "abc", false, false, "texts compare exactly"},
        {"ABC", "!=", "abd", false, true, "text inequality"},
        {"12abc", "=", "12", false, false, "a number prefix does not make a number"},
        {"1", "<>", "2", false, false, "unknown operator"},
        {"", "", "", false, false, "missing operator"},
        {"abcd", ">", "3", true, true, "length 4 > 3"},
        {"\xD0\x96\xD0\x96", "=", "2", true, true, "length counts characters, not bytes"},
        {"abc", "=", "x", true, false, "by length needs a number on the right"},
        {"", "=", "", true, true, "empty length against empty right"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CompareValues(row.left, row.op, row.right, row.byLength), row.expected) << row.message;
    }
}

}  // namespace
