#include "app/Lifecycle.h"

#include <gtest/gtest.h>

#include "app/Main.h"
#include "support/StageSlot.h"

namespace {

// The pause key's listener is taken off the stage it was put on, and off no
// other: a stage made later at the same address keeps its own listeners.
TEST(Lifecycle, ThePauseKeyListenerLeavesWithItsOwnStage) {
    StageSlot slot;
    Main::State().StageInstance = &slot.make();
    InitAppListeners();
    rt::Stage& second = slot.make();
    int heard = 0;
    second.addKeyListener(rt::KeyEventType::Down, [&](rt::KeyEvent&) { ++heard; });
    ResetLifecycle();
    second.dispatchKey(rt::KeyEventType::Down, "A");
    EXPECT_EQ(heard, 1) << "the first stage's listener was taken off the second";

    // On the second stage the game's listener takes the pause key before
    // the listeners added after it.
    Main::State().StageInstance = &second;
    InitAppListeners();
    int after = 0;
    second.addKeyListener(rt::KeyEventType::Down, [&](rt::KeyEvent&) { ++after; });
    second.dispatchKey(rt::KeyEventType::Down, "Escape");
    EXPECT_EQ(after, 0);
    ResetLifecycle();
    second.dispatchKey(rt::KeyEventType::Down, "Escape");
    EXPECT_EQ(after, 1);
}

}  // namespace
