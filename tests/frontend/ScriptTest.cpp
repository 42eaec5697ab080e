/*
 * Feeds short scripts as text to ParseScript, together with a registry of commands, and checks the
 * Script that comes back. A line that parses lands in lines with its number, command, args and
 * rest; a refused one lands in errors as a report that begins with file name and line number. One
 * bad line doesn't end the parse, so both lists can be filled by the same text. The registry
 * decides which commands exist and how their arguments are checked, so a test can add to it before
 * parsing.
 */
#include "frontend/Script.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// Returns a fresh registry by value, so commands that one test adds or replaces can't reach
// another test.
CommandRegistry Builtins() {
    CommandRegistry r;
    AddBuiltinCommands(r);
    return r;
}

TEST(ScriptTest, GoodLinesAreKeptInOrderWithTheirNumbers) {
    const std::string text =
        "# a comment\n"
        "\n"
        "tap 400 250\r\n"
        "   tap   mcPresentation.btnMainJugar   \n"
        "\t# an indented comment\n"
        "wait 0\n"
        "wait 25\n"
        "screenshot title_1\n"
        "key Escape\n"
        "quit";  // no newline at the end
    Script s = ParseScript(text, "good.txt", Builtins());
    // The message is evaluated only when the assertion fails, so front() isn't called on the empty
    // list of a good parse.
    ASSERT_TRUE(s.ok()) << s.errors.front();
    struct Want {
        int number;
        const char* command;
        std::vector<std::string> args;
    };
    const Want want[] = {
        {3, "tap", {"400", "250"}},
        {4, "tap", {"mcPresentation.btnMainJugar"}},
        {6, "wait", {"0"}},
        {7, "wait", {"25"}},
        {8, "screenshot", {"title_1"}},
        {9, "key", {"Escape"}},
        {10, "quit", {}},
    };
    // Must stop the test on a mismatch, because the loop indexes want by the size of s.lines.
    ASSERT_EQ(s.lines.size(), std::size(want));
    for (size_t i = 0; i < s.lines.size(); ++i) {
        EXPECT_EQ(s.lines[i].number, want[i].number) << i;
        EXPECT_EQ(s.lines[i].command, want[i].command) << i;
        EXPECT_EQ(s.lines[i].args, want[i].args) << i;
    }
    // rest is the text after the command with the blanks around it trimmed.
    EXPECT_EQ(s.lines[1].rest, "mcPresentation.btnMainJugar");
}

TEST(ScriptTest, BadLinesAreReportedWithFileAndLine) {
    struct Case {
        const char* line;
        const char* message;  // the whole report after "bad.txt:2: "
    };
    // Names are case-sensitive, so "Tap" is unknown. A lone number counts as half a point and not
    // as a clip path, and x = 800 is already off the 800-wide stage.
    const Case cases[] = {
        {"tapp 1 2", "unknown command 'tapp'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap", "malformed 'tap': expects X Y or a clip path (usage: tap X Y | tap PATH)"},
        {"tap 1 2 3", "malformed 'tap 1 2 3': expects X Y or a clip path (usage: tap X Y | tap PATH)"},
        {"tap 400", "malformed 'tap 400': a point needs both X and Y (usage: tap X Y | tap PATH)"},
        {"tap x 2", "malformed 'tap x 2': X and Y must be numbers (usage: tap X Y | tap PATH)"},
        {"tap 800 10",
         "malformed 'tap 800 10': the point lies outside the 800x500 stage (usage: tap X Y | tap PATH)"},
        {"tap -1 10",
         "malformed 'tap -1 10': the point lies outside the 800x500 stage (usage: tap X Y | tap PATH)"},
        {"tap mcA..btn",
         "malformed 'tap mcA..btn': a clip path is names separated by single dots (usage: tap X Y | tap "
         "PATH)"},
        {"wait", "malformed 'wait': N must be a whole number of frames (usage: wait N)"},
        {"wait -3", "malformed 'wait -3': N must be a whole number of frames (usage: wait N)"},
        {"wait 2.5", "malformed 'wait 2.5': N must be a whole number of frames (usage: wait N)"},
        {"wait 10 frames", "malformed 'wait 10 frames': N must be a whole number of frames (usage: wait N)"},
        {"screenshot", "malformed 'screenshot': expects one file name (usage: screenshot NAME)"},
        {"screenshot ../up",
         "malformed 'screenshot ../up': NAME must be a plain file name (usage: screenshot NAME)"},
        {"screenshot ..",
         "malformed 'screenshot ..': NAME must be a plain file name (usage: screenshot NAME)"},
        {"key", "malformed 'key': expects one key name (usage: key NAME)"},
        {"quit now", "malformed 'quit now': takes no arguments (usage: quit)"},
    };
    for (const Case& c : cases) {
        // The bad line sits between two good ones, which fixes its number at 2.
        Script s = ParseScript(std::string("wait 1\n") + c.line + "\nquit\n", "bad.txt", Builtins());
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0], std::string("bad.txt:2: ") + c.message);
        EXPECT_EQ(s.lines.size(), 2u) << "the good lines around it are kept: " << c.line;
    }
}

TEST(ScriptTest, EveryBadLineIsReported) {
    Script s = ParseScript("tapp\nwait 1\nwait x\n", "s.txt", Builtins());
    ASSERT_EQ(s.errors.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(s.errors[0].rfind("s.txt:1: ", 0), 0u);
    EXPECT_EQ(s.errors[1].rfind("s.txt:3: ", 0), 0u);
}

TEST(ScriptTest, RegisteredCommandsAreParsedAndCanExtendABuiltin) {
    CommandRegistry r = Builtins();
    r.add({"expect", {"expect CONDITION"}, "Checks a condition.", nullptr, nullptr});
    // A game "tap ITEM_ID" that handles its own ids and hands the rest on.
    std::optional<ScriptCommand> builtinTap =
        r.find("tap") ? std::optional<ScriptCommand>(*r.find("tap")) : std::nullopt;
    // add hands back the entry it replaced. The lambda holds its own copy of the old command,
    // taken before this call, so delegating to it doesn't lead back into the new check.
    auto previous = r.add({"tap",
                           {"tap X Y", "tap PATH", "tap ITEM_ID"},
                           "Taps a point, a clip or an item.",
                           [builtinTap](const ScriptLine& l) -> std::string {
                               // An empty string means the line is accepted; other text is the
                               // reason for refusal.
                               if (l.args.size() == 1 && l.args[0].rfind("ITEM_", 0) == 0) return {};
                               return builtinTap->check(l);
                           },
                           nullptr});
    ASSERT_TRUE(previous.has_value());
    EXPECT_EQ(previous->usage, (std::vector<std::string>{"tap X Y", "tap PATH"}));

    // "tap ITEM_LLAVE" passes the new check, while "tap 1" falls through to the builtin one and is
    // refused.
    Script s = ParseScript("expect HAVE@llave; IN_SCENE@CUARTO_DOOR\ntap ITEM_LLAVE\ntap 1\n", "g.txt", r);
    ASSERT_EQ(s.lines.size(), 2u);
    EXPECT_EQ(s.lines[0].rest, "HAVE@llave; IN_SCENE@CUARTO_DOOR");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].rfind("g.txt:3: malformed 'tap 1'", 0), 0u) << s.errors[0];

    std::string help = r.helpText();
    EXPECT_NE(help.find("expect CONDITION"), std::string::npos) << help;
    EXPECT_NE(help.find("tap ITEM_ID"), std::string::npos) << help;
    EXPECT_NE(help.find("screenshot NAME"), std::string::npos) << help;
}

TEST(ScriptTest, NumbersMustBeWholeWords) {
    EXPECT_EQ(ParseNumber("12.5"), 12.5);
    EXPECT_EQ(ParseNumber("-3"), -3);
    // strtod alone would accept "nan", "inf", " 1" and "0x10", and would read 12 from "12px";
    // "1e999" overflows a double.
    for (const char* bad : {"", "1e999", "nan", "inf", "12px", " 1", "0x10"})
        EXPECT_FALSE(ParseNumber(bad).has_value()) << bad;
    EXPECT_EQ(ParseCount("40"), 40);
    // The last value is too large for 64 bits and must give no result instead of a wrapped or
    // clamped count.
    for (const char* bad : {"", "-1", "1.0", "+", "99999999999999999999"})
        EXPECT_FALSE(ParseCount(bad).has_value()) << bad;
}

}  // namespace
}  // namespace frontend
