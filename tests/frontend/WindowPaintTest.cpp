// The window repaints only what changed: on the real game, through the title,
// the introduction and the first scenes, the repainted picture stays the
// picture a full repaint gives.

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/Painter.h"
#include "scenes/RoomPlay.h"

namespace {

struct WindowPaint : RoomPlay {
    rt::Painter window, full;
    int checks = 0, partial = 0, unchanged = 0;

    void SetUp() override {
        RoomPlay::SetUp();
        // After every script line, as the window would paint the frame.
        player->addCheck([this]() -> std::optional<std::string> {
            rt::DamageRegion region = stage.damage().take(800, 500);
            ++checks;
            if (region.empty()) ++unchanged;
            if (!region.empty() && !region.full) ++partial;
            window.renderRegion(*root, region);
            full.render(*root);
            for (int y = 0; y < 500; ++y)
                if (std::memcmp(window.data() + size_t(y) * window.stride(),
                                full.data() + size_t(y) * full.stride(), 800 * 4) != 0)
                    return "the repainted picture differs from a full repaint in row " + std::to_string(y);
            return std::nullopt;
        });
    }
};

TEST_F(WindowPaint, RepaintedFramesMatchFullRepaintsThroughTheFirstScenes) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(Play("cabinet.txt"), 0) << Why();
    ASSERT_EQ(Play("coat_rack.txt"), 0) << Why();
    // Scene changes repaint the stage whole; taps in a scene repaint parts of it.
    EXPECT_GE(partial, 10) << checks << " checks";
    EXPECT_GE(unchanged, 10) << checks << " checks";
}

}  // namespace
