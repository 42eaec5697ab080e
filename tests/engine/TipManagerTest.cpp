/*
 * Checks the tip button's timing and the choice of the next tip. AddTip hands the tips to the
 * active TipManager, and each TipTick stands for one frame: TipTicksDone grows towards
 * TipTicksNeeded while the bar fills, then the bar gives way to the button of the current
 * language. Tips whose flags are held are passed over.
 */
#include "engine/TipManager.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/FlowTestWorld.h"

namespace {

// The root's tip panel and tip button with their parts; the bar is 50 wide.
struct Tips : ::testing::Test, FlowTestWorld {
    rt::ClipPtr button;
    void SetUp() override {
        host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTips"));
        button = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTipButton"));
        for (const char* n : {"mcProgressTip", "mcProgressTipBorder", "btnShowTipSpanish",
                              "btnShowTipEnglish", "mcShowTipDisabledSpanish", "mcShowTipDisabledEnglish"}) {
            // Each part gets a drawn rectangle, because a clip takes its width from its content
            // and the bar's width is measured later.
            rt::ClipPtr part = button->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
            part->graphics().beginFill(0x000000);
            part->graphics().drawRect(0, 0, 50, 6);
        }
        AddTip("T1", "Mira el cajón", "Look at the drawer", "DRAWER_OPEN");
        // The extra flag is a second way to mark the tip as done.
        AddTip("T2", "Usa la llave", "Use the key", "KEY_USED", std::string("KEY_TIP_DONE"));
    }
    bool Shown(const char* part) { return button->childByName(part)->visible(); }
    TipManager& M() { return *Engine.ActiveTipManager; }
};

TEST_F(Tips, BarFillsOverTheMinutesThenTheButtonShowsAtMostMaxTips) {
    EXPECT_EQ(M().TipCount, 2);
    EXPECT_EQ(M().TipTicksNeeded, 3000) << "two minutes at 25 frames a second";
    for (const char* n : {"mcProgressTip", "btnShowTipSpanish", "mcShowTipDisabledSpanish"})
        EXPECT_FALSE(Shown(n));
    M().TipTick();
    EXPECT_FALSE(Shown("btnShowTipSpanish")) << "nothing before a tip button was offered";

    M().ShowTipButton();
    EXPECT_TRUE(Shown("btnShowTipSpanish"));
    EXPECT_FALSE(Shown("btnShowTipEnglish")) << "only the current language's";
    M().TipTicksDone = 0;  // a tip was taken: the count starts again
    M().TipTick();
    EXPECT_FALSE(Shown("btnShowTipSpanish"));
    EXPECT_TRUE(Shown("mcProgressTip"));
    // Counts from 1 because the tick above was the first. After 1500 of 3000 ticks the bar is at
    // half of its 50, which is 25.
    for (int k = 1; k < 1500; ++k) M().TipTick();
    EXPECT_DOUBLE_EQ(button->childByName("mcProgressTip")->width(), 25);
    for (int k = 0; k < 1500; ++k) M().TipTick();
    EXPECT_TRUE(Shown("btnShowTipSpanish")) << "the full bar offers the next tip";
    EXPECT_FALSE(Shown("mcProgressTip"));

    // Three tips are the most that are offered. The next tick hides the button, and the one after
    // moves the count to 4, which marks the button as removed.
    M().TipsShownCount = 3;
    M().TipTick();
    EXPECT_FALSE(Shown("btnShowTipSpanish"));
    M().TipTick();
    EXPECT_EQ(M().TipsShownCount, 4) << "removed for good";
    EXPECT_FALSE(Shown("btnShowTipSpanish"));
}

TEST_F(Tips, NextTipSkipsTipsWhoseFlagsAreHeld) {
    EXPECT_EQ(M().NextTip(), "Mira el cajón");
    AddAction("DRAWER_OPEN");
    EXPECT_EQ(M().NextTip(), "Usa la llave");
    EXPECT_EQ(M().CurrentTipIndex, 2);
    // KEY_USED is not held here, so the extra flag alone is enough to skip the second tip.
    AddAction("KEY_TIP_DONE");
    EXPECT_EQ(M().NextTip(), "NO_MORE_TIPS");
}

}  // namespace
