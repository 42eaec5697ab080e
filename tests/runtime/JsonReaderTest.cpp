// The asset reader's JSON document against nlohmann-json, whose parser it
// stands in for: the same texts accepted, the same values, the same members
// in the same order, the same messages.

#include "runtime/JsonReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/XorshiftRng.h"

namespace rt {
namespace {

using nlohmann::json;

// "" when the two trees hold the same; otherwise where they part.
std::string Differs(const json& expected, const JsonValue& got, const std::string& at = "$") {
    using T = JsonValue::Type;
    // Translates the library's type to the reader's. The signed and unsigned kinds stay apart, so
    // 1 must be read as Unsigned and -1 as Integer; null falls to the default.
    auto type = [&]() -> T {
        switch (expected.type()) {
            case json::value_t::boolean:
                return T::Boolean;
            case json::value_t::number_integer:
                return T::Integer;
            case json::value_t::number_unsigned:
                return T::Unsigned;
            case json::value_t::number_float:
                return T::Float;
            case json::value_t::string:
                return T::String;
            case json::value_t::array:
                return T::Array;
            case json::value_t::object:
                return T::Object;
            default:
                return T::Null;
        }
    };
    // Checked before any value is fetched, so the getters below are used on matching kinds alone.
    if (type() != got.type()) return at + ": type";
    switch (got.type()) {
        case T::Boolean:
            return expected.get<bool>() == got.boolean() ? "" : at + ": boolean";
        case T::Integer:
            return expected.get<int64_t>() == got.integer() ? "" : at + ": integer";
        case T::Unsigned:
            return expected.get<uint64_t>() == got.unsignedInteger() ? "" : at + ": unsigned";
        case T::Float: {
            const double a = expected.get<double>(), b = got.number();
            // Compares the bytes rather than using ==, which would take 0.0 and -0.0 for equal and
            // miss a lost sign.
            return std::memcmp(&a, &b, sizeof a) == 0 ? "" : at + ": float";
        }
        case T::String:
            return expected.get_ref<const std::string&>() == got.text() ? "" : at + ": text";
        case T::Array: {
            if (expected.size() != got.size()) return at + ": size";
            // Walks both arrays in step and returns the first difference found, its path built on
            // the way down: the third entry of the root is "$[2]".
            for (size_t i = 0; i < got.size(); ++i)
                if (std::string d = Differs(expected[i], *got.items()[i], at + "[" + std::to_string(i) + "]");
                    !d.empty())
                    return d;
            return "";
        }
        case T::Object: {
            if (expected.size() != got.size()) return at + ": size";
            size_t i = 0;
            // The library's default object iterates in key order, not in the order written, so the
            // reader's items must be sorted the same way: {"b": 1, "a": 2} has to give a, then b.
            for (auto it = expected.begin(); it != expected.end(); ++it, ++i) {
                const JsonValue& member = *got.items()[i];
                if (member.key() != it.key()) return at + ": key " + it.key();
                // Compares addresses: looking a key up must lead to the very node that stands at
                // this place among the items, not to an equal one.
                if (got.find(it.key()) != &member) return at + ": find " + it.key();
                if (std::string d = Differs(it.value(), member, at + "." + it.key()); !d.empty()) return d;
            }
            return "";
        }
        default:
            return "";
    }
}

// Parses with both; "" when they agree (on the values, or on the message).
std::string Disagreement(const std::string& text) {
    JsonDocument doc;
    std::string error;
    // The reader runs outside the try block, because it reports a refusal by its return value
    // while the library throws.
    const bool ok = doc.parse(text, &error);
    try {
        // The last two arguments ask for exceptions and for comments to be skipped. Passing
        // iterators hands over the whole length, so a NUL inside the text reaches the library too.
        const json expected = json::parse(text.begin(), text.end(), nullptr, true, true);
        if (!ok) return "refused what nlohmann-json reads: " + error;
        return Differs(expected, doc.root());
    } catch (const json::exception&) {
        if (ok) return "read what nlohmann-json refuses";
        // When both refuse, the message is checked by its beginning or as the special text for an
        // empty file. The full wording is compared with fixed examples in the tests below.
        return error.rfind("invalid JSON", 0) == 0 || error == "empty file, not JSON" ? ""
                                                                                      : "message " + error;
    }
}

TEST(JsonReaderTest, ReadsAsNlohmannJsonDoes) {
    // The number row sits on the borders: 18446744073709551615 is the largest unsigned 64-bit
    // value, and the next one up no longer fits and becomes a float.
    const char* const texts[] = {
        // Members by key, a repeated key keeping its last value.
        R"({"b": 1, "a": [true, false, null], "c": {"z": 1, "a": 2}, "b": "last"})",
        // Numbers: signed and unsigned, too wide for 64 bits, exponents, underflow.
        R"([0, -0, 1, -1, 18446744073709551615, 18446744073709551616, -9223372036854775808,
            -9223372036854775809, 1.5, -0.25, 1e2, 1E+2, 2e-3, 1e-400, 4.9e-324, 1.7976931348623157e308])",
        // Escapes, surrogate pairs, UTF-8 kept as written, a NUL in a text.
        R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u20ac\ud83d\ude00", "é€😀", "\u0000x", ""])",
        // Comments and blanks wherever a blank may stand, a byte-order mark.
        "\xEF\xBB\xBF // lead\n{ /* a */ \"k\" /* b */ : /* c */ [1 , 2] // tail\n}",
        "{\"k\": 1} // the end without a newline",
        "  \"a lone text\"  ",
        "[[[[[[[[[[]]]]]]]]]]",
        "{}",
    };
    for (const char* t : texts) EXPECT_EQ(Disagreement(t), "") << t;
}

// A look at a document's top keeps the values within the depth, passes
// over what lies deeper (strings, comments and brackets told apart) and
// says whether it kept the whole text.
TEST(JsonReaderTest, ALookAtTheTopKeepsOnlyItsDepth) {
    struct Case {
        const char* text;
        // Counted from the root at 0: in the first text, a is at 1, its entries at 2 and b at 3.
        // Depth 3 therefore keeps the whole, depth 2 keeps the inner object without b, and depth 1
        // keeps a as an empty array.
        size_t depth;
        // The second flag is not read when the first is false, as a refused text leaves the loop
        // early.
        bool parses, whole;
        const char* inner;  // the entries of root.a, as a list of their types ("" for none)
    } cases[] = {
        {R"({"a": [1, "x", {"b": 2}], "c": 3})", 3, true, true, "Unsigned String Object"},
        {R"({"a": [1, "x", {"b": 2}], "c": 3})", 2, true, false, "Unsigned String Object"},
        {R"({"a": [1, "x", {"b": 2}], "c": 3})", 1, true, false, ""},
        {R"({"a": [[1, "]"], {"b": "}\"{"}], "c": 3})", 1, true, false, ""},
        {"{\"a\": [[1, // ]\n 2], /* } */ 3]}", 1, true, false, ""},
        {R"({"a": [[1,, 2]], "c": 3})", 1, true, false, ""},  // not looked at
        {R"({"a": [[1, 2]]], "c": 3})", 1, false, false, ""},
        {R"({"a": [[1, "2]]})", 1, false, false, ""},
        {R"({"a": [1, 2]} x)", 1, false, false, ""},
    };
    for (const Case& c : cases) {
        JsonDocument doc;
        std::string error;
        // What lies too deep is skipped without checking its grammar, so "[1,, 2]" passes there.
        // Unbalanced brackets, an unclosed string and text after the end are still refused.
        ASSERT_EQ(doc.parse(c.text, &error, c.depth), c.parses) << c.text << ": " << error;
        if (!c.parses) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(doc.whole(), c.whole) << c.text;
        const JsonValue* a = doc.root().find("a");
        ASSERT_TRUE(a && a->isArray()) << c.text;
        std::string inner;
        // Indexed by the number of the type, so this list must keep the order of JsonValue::Type;
        // a type added in the middle would shift the names after it.
        static const char* const kNames[] = {"Null",  "Boolean", "Integer", "Unsigned",
                                             "Float", "String",  "Array",   "Object"};
        for (const JsonValue* v : a->items())
            inner += (inner.empty() ? "" : " ") + std::string(kNames[static_cast<int>(v->type())]);
        EXPECT_EQ(inner, c.inner) << c.text;
        // A correct c after the skipped part shows that the skipping stopped at the right bracket.
        // One text has no c, hence the condition.
        if (const JsonValue* tail = doc.root().find("c")) {
            EXPECT_EQ(tail->integer(), 3) << c.text;
        }
    }
    JsonDocument whole;
    // With no depth given, the nested text is kept whole.
    ASSERT_TRUE(whole.parse(R"({"a": [[1]]})", nullptr));
    EXPECT_TRUE(whole.whole());
}

TEST(JsonReaderTest, RefusesWhatNlohmannJsonRefusesInItsWords) {
    // The byte strings near the end break UTF-8 in different ways: a byte that cannot start a
    // character, an overlong form, an encoded surrogate, a value above U+10FFFF and a sequence cut
    // short. A byte-order mark is refused when incomplete, repeated or at the end.
    const char* const texts[] = {
        "",
        "   ",
        "{",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\" 1}",
        "{1: 2}",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[1e]",
        "[+1]",
        "[1e999]",
        "[-1e999]",
        "[tru]",
        "[nul]",
        "[True]",
        "\"open",
        "\"tab\there\"",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "\"\xff\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "[1] [2]",
        "[1] x",
        "/* open",
        "/ x",
        "[1] /",
        "\xEF\xBB",
        "\xEF\xBB\xBE{}",
        "{\"a\":1}\xEF\xBB\xBF",
    };
    for (const char* t : texts) EXPECT_EQ(Disagreement(t), "") << t;
    // A NUL ends the text where a token may begin, and in a line comment.
    for (const std::string& t :
         {std::string("[1]\0x", 5), std::string("\"a\0b\"", 5), std::string("[1\0]", 4),
          std::string("[1] //c\0x", 9), std::string("[1] //c\0 ", 9), std::string("[1] /*\0*/", 10),
          std::string("\0", 1)})
        EXPECT_EQ(Disagreement(t), "") << t;
    JsonDocument doc;
    std::string error;
    // Positions count from 1: the first line takes 2 bytes with its newline, and the comma is the
    // 15th character of the second line, so it is byte 2 + 15 = 17.
    EXPECT_FALSE(doc.parse("{\n  \"symbols\": [,]\n}", &error));
    EXPECT_EQ(error,
              "invalid JSON at byte 17 (line 2, column 15): unexpected ','; expected '[', '{', or a literal");
    EXPECT_TRUE(doc.root().isNull()) << "a refused text leaves an empty document";
}

TEST(JsonReaderTest, DeepNestingNeitherOverflowsNorDiffers) {
    // A parser that called itself for every bracket would need 100000 nested calls here. Differs
    // does call itself per level, so this text is not passed through Disagreement.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    JsonDocument doc;
    std::string error;
    ASSERT_TRUE(doc.parse(deep, &error)) << error;
    EXPECT_EQ(doc.root().size(), 1u);
    // The document is used again after a successful parse. The brackets never close, so the error
    // gives the length of the text and no line or column.
    EXPECT_FALSE(doc.parse(std::string(100000, '['), &error));
    EXPECT_EQ(error, "invalid JSON: the text ends early, after byte 100000");
}

// Binary mode keeps the bytes as they are stored. A file that cannot be opened yields an empty
// string, which the caller's check on the original catches.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pieces that reach the reader's corners.
const char* const kPieces[] = {"\\u00e9",
                               "\\ud83d\\ude00",
                               "\\ud800",
                               "\\udc00x",
                               "\\",
                               "\"",
                               "/* c */",
                               "//",
                               "\n",
                               "\xc3\xa9",
                               "\xe2\x82",
                               "\xff",
                               "\xed\xa0\x80",
                               "1e-400",
                               "-0",
                               "1e999",
                               "18446744073709551616",
                               "01",
                               "1.",
                               "-",
                               "tru",
                               "null",
                               "[",
                               "]",
                               "{",
                               "}",
                               ",",
                               ":",
                               "\t",
                               "\x01",
                               "\xEF\xBB\xBF"};

TEST(JsonReaderTest, MutatedRealFilesReadAlike) {
    const std::string dir = THIMBRAL_ASSET_DIR;
    XorshiftRng rng;
    int runs = 0;
    for (const char* name : {"sounds.json", "clues.json", "texts/Screens.json"}) {
        const std::string original = ReadAll(dir + "/" + name);
        ASSERT_FALSE(original.empty()) << name;
        // The unchanged file must agree first; otherwise the mutations would merely repeat its
        // difference.
        EXPECT_EQ(Disagreement(original), "") << name;
        for (int i = 0; i < 400; ++i, ++runs) {
            std::string s = original;
            // Makes one to three edits at random places, later ones working on the result of
            // earlier ones. It stops once the text is empty, since there is no position left to
            // pick.
            for (int e = 1 + static_cast<int>(rng.below(3)); e > 0 && !s.empty(); --e) {
                const size_t at = rng.below(s.size());
                switch (rng.below(4)) {
                    case 0:
                        // Flips a single bit, which can turn one character into another or break a
                        // UTF-8 sequence.
                        s[at] = static_cast<char>(s[at] ^ (1 << rng.below(8)));
                        break;
                    case 1:
                        // Removes one to eight bytes; erase stops at the end of the text if fewer
                        // remain.
                        s.erase(at, 1 + rng.below(8));
                        break;
                    case 2:
                        s.insert(at, kPieces[rng.below(std::size(kPieces))]);
                        break;
                    default:
                        // Cuts the text off here, possibly in the middle of a token.
                        s.resize(at);
                        break;
                }
            }
            ASSERT_EQ(Disagreement(s), "") << name << " mutation " << i;
        }
    }
    // Three files with 400 mutations each; the count shows that no loop was skipped.
    EXPECT_EQ(runs, 1200);
}

}  // namespace
}  // namespace rt
