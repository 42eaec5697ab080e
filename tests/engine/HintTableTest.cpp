/*
 * Checks the hint table from choosing a row to showing its picture. SelectCurrentHint walks the
 * rows in order and stops at the first one without its flag whose skip condition does not hold;
 * ShowCurrentHint then moves the hint clip to that row and turns its pages. HintTable loads the
 * game's own rows, HintPicture replaces them with three small ones, and HintsInPlay plays the real
 * game to see a flag set by a pick-up.
 */
#include "engine/HintTable.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/HintPicture.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "runtime/SymbolDef.h"
#include "scenes/RoomPlay.h"

namespace {

struct RootHost : EngineHost {
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::Clip* Root() override { return root.get(); }
};

struct HintTable : ::testing::Test {
    RootHost host;
    void SetUp() override {
        ResetEngine();
        SetEngineHost(&host);
        RegisterHints();
    }
    void TearDown() override {
        // The host is a member of the fixture, so the engine must forget it before it is
        // destroyed.
        SetEngineHost(nullptr);
        ResetEngine();
    }
    std::string Current() { return Engine.HintNames[Engine.CurrentHint]; }
};

TEST_F(HintTable, TheGameHasItsSixtyFourRowsInPlayOrder) {
    ASSERT_EQ(Engine.nHints, 64);
    EXPECT_EQ(Engine.HintNames[1], "HINT_COAT_SLEEVE");
    EXPECT_EQ(Engine.HintNames[57], "THE_END");
    EXPECT_EQ(Engine.HintNames[64], "HINT_PREMIUM_END");
    int withSkips = 0;
    // Rows are numbered from 1, which leaves 0 free to mean that no hint is selected. The negation
    // adds 1 for each row that has a skip condition.
    for (int k = 1; k <= 64; ++k) withSkips += !Engine.HintConditions[k].empty();
    EXPECT_EQ(withSkips, 13);
    EXPECT_EQ(FindHint("HINT_SWITCH_PLACED"), 33);
    EXPECT_EQ(FindHint("NOT_A_HINT"), -1);
}

TEST_F(HintTable, TheCurrentHintIsTheFirstOpenRowWhoseSkipsDoNotHold) {
    SelectCurrentHint();
    EXPECT_EQ(Current(), "HINT_COAT_SLEEVE");
    AddAction("HINT_HINTBOOK_TAKEN");
    AddAction("HINT_LEFT_VC_OPEN");
    SelectCurrentHint();
    EXPECT_EQ(Current(), "HINT_OUTLET_MOVED") << "rows 1 and 3 skipped through row 4's flag";
    EXPECT_FALSE(HasAction("HINT_COAT_SLEEVE")) << "a flag term gives no flag";
    // Rows 5 to 44 are closed by their own flags and rows 45 to 51 by the skip condition, so the
    // choice falls on row 52.
    for (int k = 5; k <= 44; ++k) AddAction(Engine.HintNames[k]);
    AddAction("VAMPIRE_SAFE_UNLOCKED");
    SelectCurrentHint();
    EXPECT_EQ(Current(), "HINT_SCREW_REMOVED") << "rows 45 to 51 skipped";
    for (int k = 1; k <= 64; ++k) AddAction(Engine.HintNames[k]);
    SelectCurrentHint();
    EXPECT_EQ(Current(), "HINT_SCREW_REMOVED") << "no open row keeps the hint";
}

TEST_F(HintTable, AnInventoryTermThatNamesNoItemDoesNotHold) {
    // Drops the rows loaded by the fixture, so that FIRST becomes row 1. An item name that is not
    // known counts as not carried: the row is neither skipped nor marked.
    ResetEngine();
    AddHint("FIRST", std::string("IN_INVENTORY@NO_SUCH_ITEM"));
    AddHint("SECOND");
    EXPECT_EQ(Engine.nInventoryHints, 1);
    SelectCurrentHint();
    EXPECT_EQ(Engine.CurrentHint, 1);
    MarkHintsByInventory();
    EXPECT_FALSE(HasAction("FIRST"));
}

TEST_F(HintTable, ATestBuildRefusesADuplicateRow) {
    struct TestHost : RootHost {
        bool TestVersion() override { return true; }
    } tester;
    SetEngineHost(&tester);
    // The refused row leaves the count at 64, and in a test build it also halts the game, so the
    // mistake cannot go unnoticed.
    AddHint("HINT_COAT_SLEEVE");
    EXPECT_EQ(Engine.nHints, 64);
    EXPECT_TRUE(Engine.GameOver);
}

// The whole game: a row that an inventory item completes gets its flag when
// the player picks that item up.
struct HintsInPlay : RoomPlay {};

TEST_F(HintsInPlay, TakingAnItemMarksTheRowsItCompletes) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    // This extra row depends on the candle alone. Checking for the flag before and after the tap
    // shows that the pick-up sets it, not the opening of the cabinet.
    AddHint("HINT_CANDLE_CARRIED", std::string("IN_INVENTORY@CANDLE_INVENTORY"));
    const std::string script =
        "tap AUX_CABINET\n"
        "idle 20\n"
        "expect DONTHAVE@HINT_CANDLE_CARRIED\n"
        "tap CANDLE\n"
        "idle 10\n"
        "expect ITEM_IN_INVENTORY@CANDLE_INVENTORY\n"
        "expect HAVE@HINT_CANDLE_CARRIED\n";
    EXPECT_EQ(PlayText(script, "candle_hint.txt"), 0) << Why();
}

// mcViewHint.mcHints with three hints: three pages, one page, and a hint
// linked to the other two.
struct HintPicture : HintTable {
    rt::Library library;
    void SetUp() override {
        // Takes the place of the base set-up without calling it, so the table holds only these
        // three rows while the base tear-down still applies.
        ResetEngine();
        SetEngineHost(&host);
        AddHint("THREE_PAGES");
        AddHint("ONE_PAGE");
        AddHint("LINKED", std::nullopt, std::string("THREE_PAGES;UNKNOWN;ONE_PAGE"));
        rt::SymbolDef hints;
        hints.name = "Hints";
        hints.frames = 3;
        for (int frame = 1; frame <= 3; ++frame) {
            auto page = std::make_shared<rt::SymbolDef>();
            // Frame n of the clip holds the page of hint n and nothing else, which is why the
            // tests can read it as child 0. Only the first page has three frames to turn.
            page->frames = frame == 1 ? 3 : 1;
            rt::ChildDef child;
            child.inlineSymbol = page;
            child.fromFrame = child.toFrame = frame;
            hints.children.push_back(child);
        }
        library.define(hints);
        rt::ClipPtr view = host.root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcViewHint"));
        rt::ClipPtr clip = library.instantiate("Hints");
        clip->setName("mcHints");
        view->addChild(clip);
    }
    rt::ClipPtr Hints() { return host.root->descendant("mcViewHint.mcHints"); }
};

TEST_F(HintPicture, EachShowingTurnsOnePageUntilTheLast) {
    Engine.CurrentHint = 1;
    std::vector<int> pages;
    // The count rises by one with each showing and stops at the number of pages: five showings of
    // hint 1 end at 3, and two of hint 2 stay at 1.
    for (int k = 0; k < 5; ++k) {
        ShowCurrentHint();
        pages.push_back(Hints()->childAt(0)->currentFrame());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(Engine.HintShowCounts[1], 3);
    EXPECT_TRUE(HintShown("THREE_PAGES"));
    Engine.CurrentHint = 2;
    ShowCurrentHint();
    ShowCurrentHint();
    EXPECT_EQ(Hints()->currentFrame(), 2);
    EXPECT_EQ(Engine.HintShowCounts[2], 1);
}

TEST_F(HintPicture, ShowingALinkedHintMarksItsLinksShown) {
    Engine.CurrentHint = 3;
    ShowCurrentHint();
    EXPECT_TRUE(HintShown("LINKED"));
    EXPECT_TRUE(HintShown("THREE_PAGES"));
    EXPECT_TRUE(HintShown("ONE_PAGE"));
    EXPECT_FALSE(HintShown("UNKNOWN"));
    // The counts may not reach as far as hint 1 if it was never turned, so a short vector is read
    // as 0.
    EXPECT_EQ(Engine.HintShowCounts.size() > 1 ? Engine.HintShowCounts[1] : 0, 0) << "links are not turned";
}

TEST_F(HintPicture, NoSelectedHintShowsNothing) {
    Engine.CurrentHint = 0;
    ShowCurrentHint();
    EXPECT_EQ(Hints()->currentFrame(), 1);
    EXPECT_FALSE(HintShown("THREE_PAGES"));
}

}  // namespace
