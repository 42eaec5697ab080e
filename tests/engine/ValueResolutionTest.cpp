#include "engine/ValueResolution.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Variables in a map; "CODE" holds text the player typed.
class FakeHost : public ResolveHost {
  public:
    std::map<std::string, std::string> vars;
    std::set<std::string> literalNames;
    std::vector<std::string> lookups;
    std::vector<std::string> halts;
    std::vector<std::string> pathsAsked;
    bool testBuild = false;

    std::optional<VarLookup> Lookup(const std::string& name, Task*) override {
        lookups.push_back(name);
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return VarLookup{it->second, literalNames.count(name) > 0};
    }
    rt::Clip* EvalRootPath(const std::string& path) override {
        pathsAsked.push_back(path);
        return nullptr;
    }
    bool TestBuild() override { return testBuild; }
    void Halt(const std::string& reason) override { halts.push_back(reason); }
};

struct Row {
    const char* text;
    bool literalOnly;
    ScriptValue::Kind kind;
    const char* expected;
    const char* message;
};

TEST(ValueResolutionTest, ResolvesEachFormOfArgument) {
    FakeHost host;
    host.vars = {{"SAFE_REEL", "2"},     {"VAMPIRE_REEL_2", "BAT"},
                 {"DIAL_POSITION", "7"}, {"POINTER", "SAFE_REEL"},
                 {"LEVEL", "3"},         {"EMPTY", ""},
                 {"OPEN", "<"}};
    const Row rows[] = {
        {"Symbol<VAMPIRE_REEL_<SAFE_REEL>>", false, ScriptValue::Kind::Text, "SymbolBAT", "nested template"},
        {"<DIAL_POSITION>_DIAL", false, ScriptValue::Kind::Text, "7_DIAL", "template that begins with '<'"},
        {"A<LEVEL>B<LEVEL>", false, ScriptValue::Kind::Text, "A3B3", "two placeholders"},
        {"<LEVEL>", false, ScriptValue::Kind::Text, "3", "whole placeholder"},
        {"<NOPE>", false, ScriptValue::Kind::None, "", "whole placeholder of a missing variable"},
        {"<EMPTY>", false, ScriptValue::Kind::Text, "", "whole placeholder of an empty value"},
        {"LEVEL", false, ScriptValue::Kind::Text, "3", "plain variable name"},
        {"LEVEL", true, ScriptValue::Kind::Text, "LEVEL", "literal-only keeps a plain name"},
        {"WORD", false, ScriptValue::Kind::Text, "WORD", "a word that is no variable stands for itself"},
        {"*POINTER", false, ScriptValue::Kind::Text, "SAFE_REEL",
         "indirection gives the named variable's value"},
        {"*POINTER", true, ScriptValue::Kind::Text, "SAFE_REEL", "indirection applies in literal-only too"},
        {"*", false, ScriptValue::Kind::Text, "*", "a lone star is a plain name"},
        {"A<B", false, ScriptValue::Kind::Text, "A<B", "one bracket only is no template"},
        {"COUNT>3", false, ScriptValue::Kind::Text, "COUNT>3", "closing bracket only is no template"},
        {"A>B<LEVEL>", false, ScriptValue::Kind::Text, "A>B3", "a stray '>' stands for itself"},
        {"x<OPEN>LEVEL>", false, ScriptValue::Kind::Text, "x3", "a value may open an outer name"},
        {"<MISSING>_X", false, ScriptValue::Kind::Text, "_X",
         "missing variable inside a template stands for nothing"},
    };
    for (const auto& row : rows) {
        ScriptValue v = ResolveValueWith(host, row.text, nullptr, row.literalOnly);
        EXPECT_EQ(v.kind, row.kind) << row.message;
        EXPECT_EQ(v.AsText(), row.expected) << row.message;
        EXPECT_EQ(v.literal.size(), v.AsText().size()) << row.message;
    }
    EXPECT_TRUE(host.halts.empty());
}

TEST(ValueResolutionTest, NestedNamesAreLookedUpInsideOut) {
    FakeHost host;
    host.vars = {{"SAFE_REEL", "2"}, {"VAMPIRE_REEL_2", "BAT"}};
    ResolveValueWith(host, "Symbol<VAMPIRE_REEL_<SAFE_REEL>>", nullptr, false);
    EXPECT_EQ(host.lookups, (std::vector<std::string>{"SAFE_REEL", "VAMPIRE_REEL_2"}));
}

TEST(ValueResolutionTest, LiteralOnlyDoesNoLookupOfAPlainName) {
    FakeHost host;
    ResolveValueWith(host, "LEVEL", nullptr, true);
    EXPECT_TRUE(host.lookups.empty());
}

TEST(ValueResolutionTest, MissingTemplateVariableHaltsATestBuild) {
    FakeHost host;
    host.testBuild = true;
    ScriptValue v = ResolveValueWith(host, "<MISSING>_X", nullptr, false);
    EXPECT_EQ(v.AsText(), "");
    ASSERT_EQ(host.halts.size(), 1u);
    EXPECT_NE(host.halts[0].find("MISSING"), std::string::npos);
}

TEST(ValueResolutionTest, RootPathsThatLeadNowhere) {
    const struct {
        const char* text;
        bool testBuild;
        ScriptValue::Kind kind;
        const char* expected;
        size_t halts;
        const char* message;
    } rows[] = {
        {"Main.Root.mcNothing", false, ScriptValue::Kind::Text, "Main.Root.mcNothing", 0,
         "plain path keeps the text"},
        {"Main.Root.mcNothing", true, ScriptValue::Kind::Text, "Main.Root.mcNothing", 1, "test build halts"},
        {"<PATH>", false, ScriptValue::Kind::None, "", 0, "placeholder holding a dead path"},
        {"*PATH", true, ScriptValue::Kind::None, "", 1, "indirection to a dead path halts a test build"},
        {"Main.Root.<CLIP>", true, ScriptValue::Kind::None, "", 1, "template giving a dead path"},
    };
    for (const auto& row : rows) {
        FakeHost host;
        host.testBuild = row.testBuild;
        host.vars = {{"PATH", "Main.Root.mcGone"}, {"CLIP", "mcGone"}};
        ScriptValue v = ResolveValueWith(host, row.text, nullptr, false);
        EXPECT_EQ(v.kind, row.kind) << row.message;
        EXPECT_EQ(v.AsText(), row.expected) << row.message;
        EXPECT_EQ(host.halts.size(), row.halts) << row.message;
        ASSERT_EQ(host.pathsAsked.size(), 1u) << row.message;
        EXPECT_EQ(host.pathsAsked[0].rfind("mc", 0), 0u)
            << row.message << ": path is asked without its prefix";
    }
}

TEST(ValueResolutionTest, PlayerTextIsTakenLiterally) {
    FakeHost host;
    host.literalNames = {"CODE"};
    host.vars = {{"LEVEL", "3"}, {"CODE_3", "OPEN"}};
    const struct {
        const char* typed;
        const char* text;
        const char* expected;
        const char* message;
    } rows[] = {
        {"Main.Root.mcDoor", "<CODE>", "Main.Root.mcDoor", "a typed path stays text in a placeholder"},
        {"Main.Root.mcDoor", "*CODE", "Main.Root.mcDoor", "a typed path stays text behind a star"},
        {"Main.Root.mcDoor", "<CODE>x", "Main.Root.mcDoorx", "a typed path stays text in a template"},
        {"LEVEL>", "<CODE>", "LEVEL>", "typed brackets are text"},
        {"<LEVEL>", "A<CODE>", "A<LEVEL>", "a typed name in brackets is not looked up"},
        {"3", "<CODE_<CODE>>", "OPEN", "content may still build a name from the typed text"},
    };
    for (const auto& row : rows) {
        host.vars["CODE"] = row.typed;
        host.pathsAsked.clear();
        ScriptValue v = ResolveValueWith(host, row.text, nullptr, false);
        EXPECT_TRUE(v.IsText()) << row.message;
        EXPECT_EQ(v.AsText(), row.expected) << row.message;
        EXPECT_TRUE(host.pathsAsked.empty()) << row.message;
    }
    host.vars["CODE"] = "12";
    ScriptValue v = ResolveValueWith(host, "CODE", nullptr, false);
    EXPECT_EQ(v.literal, std::vector<bool>(2, true));
}

}  // namespace
