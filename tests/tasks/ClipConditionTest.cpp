/*
 * Tests the conditions that a clip carries as text: the constructor splits the text at ';' into
 * terms of kind, name, operator and value, and CheckHaveCondition then asks whether they hold for
 * the current flags, the variables and the clip handed in. The first test reads the parsed terms,
 * the second runs a table of texts against fixed state, and the third asks one object again while
 * the flags change. Unlike in a task's conditions, an unknown kind is passed over here.
 */
#include "tasks/ClipCondition.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/Flags.h"
#include "runtime/Clip.h"

namespace {

class ClipConditionTest : public ::testing::Test {
  protected:
    // Flags and dynamic variables live in the global engine state, so it is cleared before a test
    // and again after it, for whatever runs next.
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
};

TEST_F(ClipConditionTest, ParsesTermsIntoKindNameAndExpectedValue) {
    ClipCondition c("mcGraph/mcDrawer", "HAVE@top_open;bare;DYNVAR@reel=ab=cd;ORIENTATION@Positive@x;=X");
    ASSERT_EQ(c.nConditions, 5);
    const struct {
        const char* kind;
        const char* name;
        const char* op;
        const char* value;
        const char* message;
    } rows[] = {
        {"HAVE", "TOP_OPEN", "", "", "name upper-cased"},
        {"HAVE", "BARE", "", "", "a bare flag is HAVE"},
        {"DYNVAR", "REEL", "=", "AB", "value upper-cased and cut at a second '='"},
        {"ORIENTATION", "POSITIVE", "", "", "pieces after the second '@' are ignored"},
        {"HAVE", "=X", "", "", "'=' as the first character does not split"},
    };
    // Terms count from 1, so term k is compared with row k - 1.
    for (int k = 1; k <= c.nConditions; ++k) {
        const auto& row = rows[k - 1];
        EXPECT_EQ(c.Conditions[k].Kind, row.kind) << row.message;
        EXPECT_EQ(c.Conditions[k].Name, row.name) << row.message;
        EXPECT_EQ(c.Conditions[k].Op, row.op) << row.message;
        EXPECT_EQ(c.Conditions[k].Value, row.value) << row.message;
    }
}

TEST_F(ClipConditionTest, EvaluatesEveryTermKind) {
    AddAction("DRAWER_OPEN");
    // WORD and LOWER differ only in case, because the expected value is upper-cased and the stored
    // one is not: bat in the text becomes BAT, which equals WORD but not LOWER.
    SetDynamicVar("REEL", "10");
    SetDynamicVar("WORD", "BAT");
    SetDynamicVar("LOWER", "bat");
    // The table keeps bare pointers, so these handles must outlive the loop.
    rt::ClipPtr right = rt::Clip::create();
    rt::ClipPtr mirrored = rt::Clip::create();
    mirrored->setScaleX(-1);
    rt::ClipPtr flat = rt::Clip::create();
    // Zero is neither above nor below zero, yet both facings accept it, so each facing test rules
    // out only the opposite sign.
    flat->setScaleX(0);

    const struct {
        const char* text;
        const rt::Clip* clip;
        bool expected;
        const char* message;
    } rows[] = {
        {"HAVE@DRAWER_OPEN", nullptr, true, "flag present"},
        {"drawer_open", nullptr, true, "bare flag, upper-cased"},
        {"HAVE@DRAWER_OPEN;DONTHAVE@CASSETTE_TAKEN", nullptr, true, "both terms hold"},
        {"DONTHAVE@DRAWER_OPEN", nullptr, false, "flag present fails DONTHAVE"},
        {"", nullptr, false, "empty text is HAVE of the empty name"},
        {"DYNVAR@REEL=10", nullptr, true, "variable equals"},
        {"DYNVAR@REEL=10.0", nullptr, true, "numbers compare as numbers"},
        {"DYNVAR@REEL=9", nullptr, false, "variable differs"},
        {"DYNVAR@WORD=bat", nullptr, true, "expected value upper-cased"},
        {"DYNVAR@LOWER=bat", nullptr, false, "stored value is not upper-cased"},
        {"DYNVAR@MISSING=0", nullptr, false, "undefined variable fails"},
        {"DYNVAR@REEL", nullptr, false, "no expected value"},
        {"DYNVAR@REEL=9;DYNVAR@REEL=10", nullptr, false, "a failing first DYNVAR decides"},
        {"DYNVAR@<X>=1", nullptr, false, "no resolution of placeholders"},
        {"ORIENTATION@POSITIVE", nullptr, false, "orientation without a clip fails"},
        {"ORIENTATION@POSITIVE", right.get(), true, "positive scale"},
        {"ORIENTATION@NEGATIVE", right.get(), false, "positive scale is not negative"},
        {"ORIENTATION@NEGATIVE", mirrored.get(), true, "mirrored clip"},
        {"ORIENTATION@POSITIVE", mirrored.get(), false, "mirrored is not positive"},
        {"ORIENTATION@POSITIVE;ORIENTATION@NEGATIVE", flat.get(), true, "zero scale satisfies both"},
        {"ORIENTATION@SIDEWAYS", right.get(), true, "other facing words hold"},
        {"IN_SCENE@ANYWHERE;HAVE@DRAWER_OPEN", nullptr, true, "unknown kinds are skipped"},
    };
    for (const auto& row : rows) {
        ClipCondition c("mcGraph", row.text);
        EXPECT_EQ(c.CheckHaveCondition(row.clip), row.expected) << row.message << ": " << row.text;
    }
}

// A condition tested again after the flags change answers for the new flags,
// however they changed; the same condition object is asked every time, as
// the per-frame refresh asks it.
TEST_F(ClipConditionTest, AnswersForTheFlagsAfterEachChange) {
    const ClipCondition open("mcDrawer", "HAVE@DRAWER_OPEN;DONTHAVE@CASSETTE_TAKEN");
    const struct {
        // Lambdas without captures convert to this function pointer type, so a step can act only
        // on global state.
        void (*change)();
        bool expected;
        const char* message;
    } steps[] = {
        {[] {}, false, "no flag yet"},
        {[] { AddAction("DRAWER_OPEN"); }, true, "a flag added"},
        {[] { AddAction("CASSETTE_TAKEN"); }, false, "a second flag added"},
        {[] { RemoveAction("CASSETTE_TAKEN"); }, true, "a flag removed"},
        {[] { RemoveActions("DRAWER_OPEN"); }, false, "a flag removed from a list"},
        {[] { AddActions("DRAWER_OPEN;OTHER"); }, true, "flags added from a list"},
        {[] { ResetEngine(); }, false, "the engine reset"},
    };
    // The steps build on each other: DRAWER_OPEN stays from the second step until RemoveActions
    // takes it, so their order matters. Asking twice shows that the answer is still right when
    // nothing has changed since the last call.
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(open.CheckHaveCondition(nullptr), step.expected) << step.message;
        EXPECT_EQ(open.CheckHaveCondition(nullptr), step.expected) << step.message << ", asked again";
    }
}

}  // namespace
