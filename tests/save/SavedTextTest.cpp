// The pieces the record writers put their text together with: the guard that
// keeps a text from breaking its record, the short values written at a
// cursor, and the buffer that gathers them before they reach the string.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "save/RecordFields.h"
#include "save/RecordText.h"
#include "save/StateSerializer.h"
#include "save/TextGuard.h"

namespace {

TEST(TextGuard, EveryChangeOfALongTextIsMadeAndTheRunsBetweenThemKept) {
    const struct {
        std::string text;
        bool lineBreaks, listItems;
        std::string written;
    } cases[] = {
        {"plain text", true, true, "plain text"},
        {"", true, true, ""},
        {"_$", false, false, "-$"},
        {"$_$ and _$_$ and $$", false, false, "$-$ and -$-$ and $$"},
        {"_#", false, false, "_#"},
        {"_#a_#b", false, true, "-#a-#b"},
        {"a\r\nb\r\r\nc\r\n", true, false, "a\nb\nc\n"},
        {"a\r\nb", false, false, "a\r\nb"},
        {"\r\n_$_#\r", true, true, "\n-$-#\r"},
        {"__$", false, false, "_-$"},
        {"_\r\n$", true, false, "_\n$"},
        {std::string(5000, 'x') + "_$" + std::string(5000, 'y') + "_$", false, false,
         std::string(5000, 'x') + "-$" + std::string(5000, 'y') + "-$"},
    };
    for (const auto& c : cases) {
        std::string out = "\r_";  // what the string held before stays as it is
        const bool changed = AppendGuardedText(out, c.text, c.lineBreaks, c.listItems);
        EXPECT_EQ(out, "\r_" + c.written) << c.text.substr(0, 40);
        EXPECT_EQ(changed, c.written != c.text) << c.text.substr(0, 40);
        EXPECT_EQ(NeedsGuard(c.text, c.lineBreaks, c.listItems), changed) << c.text.substr(0, 40);
        std::string copy(c.text.size(), '?');
        const char* end = CopyUnguarded(copy.data(), c.text, c.lineBreaks, c.listItems);
        EXPECT_EQ(end == nullptr, changed) << c.text.substr(0, 40);
        if (end) {
            EXPECT_EQ(copy, c.text);
        }
    }
}

TEST(SavedNumbers, ARecordWritesEveryNumberAsTheValueEncodingDoes) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "N_%0"},
        {-0.0, "N_%0"},
        {12, "N_%12"},
        {-3, "N_%-3"},
        {2.5, "N_%2.5"},
        {0.1 + 0.2, "N_%0.30000000000000004"},
        {5e20, "N_%500000000000000000000"},
        {1e21, "N_%1e+21"},
        {5e-324, "N_%5e-324"},
        {-2.2250738585072014e-308, "N_%-2.2250738585072014e-308"},
        {1.7976931348623157e308, "N_%1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "N_%NaN"},
        {HUGE_VAL, "N_%Infinity"},
        {-HUGE_VAL, "N_%-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StateSerializer::EncodeValue(StateValue(c.value)), c.text);
        std::string record;
        {
            RecordText out(record);
            record_fields::AppendState(out, c.value, "Field");
        }
        EXPECT_EQ(record, c.text);
    }
}

TEST(RecordText, PiecesReachTheStringInTheOrderTheyWerePut) {
    std::string text = "head|";
    const std::string longPiece(5000, 'L');
    std::string expected = "head|";
    {
        RecordText out(text);
        for (int k = 0; k < 600; ++k) {
            out.put("ab");
            expected += "ab";
            if (k % 100 == 7) {
                // A writer that appends to the string itself comes after what was put.
                out.flushed() += "<own>";
                expected += "<own>";
            }
            if (k % 250 == 3) {
                out.put(longPiece);
                expected += longPiece;
            }
            out.take(saved_text::WriteFlag(out.room(kMaxShortValue), k % 2 == 0, "_%"));
            expected += k % 2 == 0 ? "B_%t" : "B_%f";
        }
    }
    EXPECT_EQ(text, expected);
}

// A writer drops what it put after a point (a clip with no variables
// leaves no line), whether that still waits in the buffer or has reached
// the string.
TEST(RecordText, ATruncateDropsWhatCameAfterThePointWhereverItLies) {
    std::string text = "head|";
    {
        RecordText out(text);
        out.put("line1");
        const size_t kept = out.size();
        out.put("-dropped");
        out.truncate(kept);  // in the buffer
        EXPECT_EQ(out.size(), kept);
        out.put(";");
        const size_t line = out.size();
        out.put("ab");
        out.flushed() += "cd";  // in the string
        out.put("ef");
        out.truncate(line + 3);
        EXPECT_EQ(out.size(), line + 3);
        out.put("!");
    }
    EXPECT_EQ(text, "head|line1;abc!");
}

}  // namespace
