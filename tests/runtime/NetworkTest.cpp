#include "runtime/Network.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

TEST(NetworkTest, ChangeEventOnlyWhenTheSettingChanges) {
    EventQueue queue;
    NetworkMonitor net(queue);
    std::vector<bool> changes;
    net.onChange = [&](bool r) { changes.push_back(r); };
    EXPECT_TRUE(net.reachable()) << "reachable by default";
    net.setReachable(true);
    net.setReachable(false);
    net.setReachable(false);
    EXPECT_FALSE(net.reachable());
    EXPECT_TRUE(changes.empty()) << "delivered through the queue";
    queue.drain();
    net.setReachable(true);
    queue.drain();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(NetworkTest, ProbeReportsOnceUnlessStopped) {
    EventQueue queue;
    NetworkMonitor net(queue, false);
    std::vector<bool> a, b;
    net.startProbe([&](bool r) { a.push_back(r); });
    uint64_t stopped = net.startProbe([&](bool r) { b.push_back(r); });
    net.stopProbe(stopped);
    queue.drain();
    queue.drain();
    EXPECT_EQ(a, (std::vector<bool>{false}));
    EXPECT_TRUE(b.empty());
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

TEST(NetworkTest, EventsOfAGoneMonitorAreDropped) {
    EventQueue queue;
    bool called = false;
    {
        NetworkMonitor net(queue);
        net.onChange = [&](bool) { called = true; };
        net.setReachable(false);
        net.startProbe([&](bool) { called = true; });
    }
    queue.drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace rt
