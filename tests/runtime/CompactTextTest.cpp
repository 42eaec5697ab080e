#include "runtime/CompactText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each text set in turn reads back as a std::string would, a copy keeps its
// own text, and the empty text is the same as none set.
TEST(CompactText, ReadsAsTheTextLastSet) {
    CompactText t;
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t, "");
    for (const char* text : {"mcCandle", "", "a longer text than the short-string buffer holds", "x"}) {
        t = text;
        EXPECT_EQ(t.str(), text);
        EXPECT_EQ(t.empty(), std::string(text).empty()) << text;
        EXPECT_EQ(t.size(), std::string(text).size()) << text;
        EXPECT_STREQ(t.c_str(), text);
    }
    CompactText copy = t;
    EXPECT_EQ(copy, "x");
    copy = "changed";
    EXPECT_EQ(t, "x");
    EXPECT_EQ(copy, "changed");
    const std::string joined = "Main.Root." + copy;
    EXPECT_EQ(joined, "Main.Root.changed");
    EXPECT_EQ(false ? std::string("s") : copy, "changed");
}

// Appending builds the text as on a std::string (a path's commands are
// written so); the last letter and letter searches read it.
TEST(CompactText, AppendsAsAString) {
    CompactText t;
    std::string s;
    for (std::string_view piece : {"", "M", "LQ", "", "Z"}) {
        t += piece;
        s += piece;
        EXPECT_EQ(t, s);
    }
    t += 'L';
    s += 'L';
    EXPECT_EQ(t, s);
    EXPECT_EQ(t.back(), 'L');
    EXPECT_EQ(t.find_first_of("QZ"), s.find_first_of("QZ"));
    EXPECT_EQ(t.find_first_of("X"), std::string::npos);
    CompactText none;
    none += "";
    EXPECT_TRUE(none.empty());
}

// Unset, "" and a text stay three different values, as with std::optional.
TEST(CompactOptionalText, UnsetEmptyAndTextAreDistinct) {
    const struct {
        std::optional<std::string> value;
    } cases[] = {{std::nullopt}, {std::string()}, {std::string("LUNCH")}};
    for (const auto& c : cases) {
        CompactOptionalText t;
        t = c.value;
        EXPECT_EQ(t.has_value(), c.value.has_value());
        EXPECT_TRUE(t == c.value);
        EXPECT_EQ(t == std::nullopt, !c.value);
        EXPECT_EQ(t == "", c.value == std::string());
        const CompactOptionalText copy = t;
        EXPECT_TRUE(copy == t);
        EXPECT_EQ(std::optional<std::string>(copy), c.value);
        EXPECT_EQ(t.value_or("none"), c.value.value_or("none"));
    }
    CompactOptionalText t("x");
    t.reset();
    EXPECT_FALSE(t.has_value());
}

// A text of the set is kept once, whoever holds it; holders compare by it.
TEST(SharedText, EqualTextsShareOneCopy) {
    SharedText a{"NORMAL"}, b;
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b, "");
    b = std::string("NOR") + "MAL";
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.c_str(), b.c_str());
    b = "LUNCH";
    EXPECT_NE(a, b);
    EXPECT_EQ(b, "LUNCH");
    EXPECT_EQ(a, "NORMAL");
    b = "";
    EXPECT_EQ(b, SharedText());
}

}  // namespace
