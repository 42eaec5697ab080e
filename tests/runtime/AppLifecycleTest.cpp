/*
 * Queues activation changes and an exit request, then drains the queue once to check which
 * callbacks run and in what order.
 */
#include "runtime/AppLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

TEST(AppLifecycleTest, EventsAreDeliveredBetweenFramesWithoutRepeats) {
    EventQueue queue;
    AppLifecycle app(queue);
    std::vector<std::string> log;
    app.onActivate = [&] { log.push_back("activate"); };
    app.onDeactivate = [&] { log.push_back(app.active() ? "deactivate while active?" : "deactivate"); };
    app.onExiting = [&] { log.push_back("exiting"); };
    app.activate();  // already active
    app.deactivate();
    app.deactivate();
    EXPECT_TRUE(app.active()) << "the state changes when the event is delivered";
    app.activate();
    app.exiting();
    EXPECT_TRUE(log.empty());
    queue.drain();
    // Repeats are judged at delivery: the first activate() finds the app active and the second
    // deactivate() finds it inactive, so five calls give three entries.
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
    EXPECT_TRUE(app.active());
}

}  // namespace
}  // namespace rt
