/*
 * Drives timers by a hand-moved clock, so no timer case has to wait in real time. An expiry passes
 * two stages: poll finds what is due by the clock and posts it to the queue, and drain runs the
 * handlers. Cases either take both stages in one step or split them, to act on a timer between its
 * expiry and its delivery. The last cases check the queue and the clocks without a timer.
 */
#include "runtime/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rt {
namespace {

// Members are initialised in this order, so clock and queue must stay above service, which is
// built from them.
struct TimerFixture : ::testing::Test {
    ManualClock clock;
    EventQueue queue;
    TimerService service{clock, queue};
    std::vector<std::string> log;

    // Advances the clock and delivers what became due, as the front-end does between ticks.
    void step(double ms) {
        // poll sees only time already advanced, and drain delivers only what poll has posted, so
        // the three calls must keep this order.
        clock.advance(ms);
        service.poll();
        queue.drain();
    }
};

TEST_F(TimerFixture, OneShotFiresOnceAtItsDelayThroughTheQueue) {
    Timer t(service, 100);
    t.onTimer = [&] { log.push_back("timer"); };
    t.onComplete = [&] { log.push_back("complete"); };
    t.start();
    step(99);
    EXPECT_TRUE(log.empty());
    clock.advance(1);
    service.poll();
    EXPECT_TRUE(log.empty()) << "expiry must wait for the queue to be drained";
    queue.drain();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "complete"}));
    EXPECT_FALSE(t.running());
    step(500);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimerFixture, RepeatingTimerCountsAndCompletesAfterLastRepeat) {
    Timer t(service, 40, 3);
    // The count is already raised when the handler runs, so the first entry is t1, not t0.
    t.onTimer = [&] { log.push_back("t" + std::to_string(t.currentCount())); };
    t.onComplete = [&] { log.push_back("done"); };
    t.start();
    // Five delays pass for three repeats; the last two must add nothing after "done".
    for (int i = 0; i < 5; ++i) step(40);
    EXPECT_EQ(log, (std::vector<std::string>{"t1", "t2", "t3", "done"}));
}

TEST_F(TimerFixture, StopDiscardsAnExpiryAlreadyQueued) {
    Timer t(service, 10);
    t.onTimer = [&] { log.push_back("timer"); };
    t.start();
    clock.advance(10);
    service.poll();
    // The expiry is already in the queue, so its delivery has to come to nothing at the drain.
    t.stop();
    queue.drain();
    EXPECT_TRUE(log.empty());
}

TEST_F(TimerFixture, RestartCountsFromTheRestartAndResetRewindsTheCount) {
    Timer t(service, 100, 2);
    t.onTimer = [&] { log.push_back("timer"); };
    t.start();
    step(60);
    t.stop();
    step(60);
    t.start();
    // 60 ms before the stop and 60 after the restart make 120, past the delay of 100, so an empty
    // log proves that the first 60 are not carried over.
    step(60);
    EXPECT_TRUE(log.empty()) << "a restarted timer waits its whole delay again";
    step(40);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(t.currentCount(), 1);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    EXPECT_FALSE(t.running());
}

TEST_F(TimerFixture, TimerDestroyedBeforeDeliveryIsNotCalled) {
    auto t = std::make_unique<Timer>(service, 10);
    t->onTimer = [&] { log.push_back("timer"); };
    t->start();
    clock.advance(10);
    service.poll();
    // This is the unique_ptr's reset, which destroys the timer while its expiry is still queued;
    // Timer's own reset would be t->reset().
    t.reset();
    queue.drain();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(service.activeCount(), 0u);
}

TEST_F(TimerFixture, HandlerMayDestroyItsOwnTimer) {
    auto t = std::make_unique<Timer>(service, 10);
    // The timer dies inside its own delivery, so nothing after the handler may use it, and
    // onComplete must stay silent.
    t->onTimer = [&] { t.reset(); };
    t->onComplete = [&] { log.push_back("complete"); };
    t->start();
    step(10);
    EXPECT_TRUE(log.empty());
}

// Class-wide game state may keep a timer after the services are gone.
TEST(TimerServiceTest, ATimerMayOutliveItsService) {
    ManualClock clock;
    EventQueue queue;
    auto service = std::make_unique<TimerService>(clock, queue);
    auto t = std::make_unique<Timer>(*service, 10);
    t->start();
    // The timer is still running when its service goes, so its destructor must not reach back into
    // the service.
    service.reset();
    t.reset();
}

TEST_F(TimerFixture, DueTimersDeliverInOrderOfDueTime) {
    Timer late(service, 30), early(service, 10);
    late.onTimer = [&] { log.push_back("late"); };
    early.onTimer = [&] { log.push_back("early"); };
    late.start();
    early.start();
    // One step makes both due in the same poll, so only the due times, 10 before 30, can put early
    // first.
    step(50);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));
}

TEST(EventQueueTest, EventsPostedDuringDrainWaitForTheNextDrain) {
    EventQueue q;
    std::vector<int> order;
    q.post([&] {
        // The third event is posted while the drain runs and must wait, so a handler that keeps
        // posting cannot hold one drain forever.
        order.push_back(1);
        q.post([&] { order.push_back(3); });
    });
    q.post([&] { order.push_back(2); });
    EXPECT_EQ(q.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(ClockTest, ManualClockAdvancesAndKeepsWallTimeInStep) {
    ManualClock c;
    EXPECT_EQ(c.nowMs(), 0);
    c.advance(40);
    c.advance(40);
    EXPECT_EQ(c.nowMs(), 80);
    EXPECT_EQ(c.epochMs(), ManualClock::kDefaultEpochMs + 80);
    LocalTime t = c.localTime();
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.millisecond, 80);
}

TEST(ClockTest, UtcTimeBreaksDownEpochMilliseconds) {
    // The rows fill LocalTime as hour, minute, second, millisecond, year, month, day. The 3723004
    // ms added to midnight are 3600000 + 120000 + 3000 + 4, hence 1, 2, 3, 4.
    struct Row {
        int64_t ms;
        LocalTime want;
    } rows[] = {
        {0, {0, 0, 0, 0, 1970, 1, 1}},
        {951782400000 + 3723004, {1, 2, 3, 4, 2000, 2, 29}},  // leap day
        {1798761599999, {23, 59, 59, 999, 2026, 12, 31}},
    };
    for (const Row& r : rows) {
        LocalTime t = UtcTime(r.ms);
        EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond}),
                  std::vector<int>({r.want.year, r.want.month, r.want.day, r.want.hour, r.want.minute,
                                    r.want.second, r.want.millisecond}))
            << r.ms;
    }
}

TEST(ClockTest, RealClockIsMonotonic) {
    RealClock c;
    double a = c.nowMs();
    double b = c.nowMs();
    EXPECT_LE(a, b);
    EXPECT_GT(c.epochMs(), ManualClock::kDefaultEpochMs);
}

}  // namespace
}  // namespace rt
