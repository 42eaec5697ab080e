#include "runtime/Escape.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

TEST(EscapeTest, EscapesAndUnescapesTable) {
    struct Case {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"AZaz09@*_+-./", "AZaz09@*_+-./"},
        {"a b", "a%20b"},
        {"x=1&y=2;z#", "x%3D1%26y%3D2%3Bz%23"},
        {"100%", "100%25"},
        {"\n\t~'!", "%0A%09%7E%27%21"},
        {"ñandú", "%F1and%FA"},  // below 256: two hex digits
        {"Привет", "%u041F%u0440%u0438%u0432%u0435%u0442"},
        {"€", "%u20AC"},
        {"a😀b", "a%uD83D%uDE00b"},  // outside the BMP: two code units
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Escape(c.text), c.escaped) << c.text;
        EXPECT_EQ(Unescape(c.escaped), c.text) << c.escaped;
    }
}

TEST(EscapeTest, UnescapeAcceptsLowerCaseAndLeavesMalformedEscapes) {
    struct Case {
        const char* text;
        const char* unescaped;
    } cases[] = {
        {"%e9t%c3", "\xC3\xA9t\xC3\x83"},  // %XX is one character, not a byte
        {"%u00e9", "\xC3\xA9"},
        {"%", "%"},
        {"%4", "%4"},
        {"%zz", "%zz"},
        {"%u12", "%u12"},
        {"%u12G4", "%u12G4"},
        {"%uD83D", "\xEF\xBF\xBD"},  // a lone surrogate
        {"plain+text", "plain+text"},
        {"ya ñ", "ya ñ"},  // raw UTF-8 passes through
    };
    for (const auto& c : cases) EXPECT_EQ(Unescape(c.text), c.unescaped) << c.text;
}

}  // namespace
}  // namespace rt
