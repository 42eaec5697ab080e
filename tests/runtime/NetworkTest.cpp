/*
 * Checks how NetworkMonitor announces changes of its reachable setting and answers probes. Both go
 * through an EventQueue, so the callbacks run when drain() is called and not inside the call that
 * caused them. The last test adds an HttpClient and a silent local server, and pumps client and
 * queue until the probe answers.
 */
#include "runtime/Network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runtime/Http.h"
#include "support/Loopback.h"

namespace rt {
namespace {

TEST(NetworkTest, ChangeEventOnlyWhenTheSettingChanges) {
    EventQueue queue;
    NetworkMonitor net(queue);
    std::vector<bool> changes;
    net.onChange = [&](bool r) { changes.push_back(r); };
    EXPECT_TRUE(net.reachable()) << "reachable by default";
    // Of the four setReachable() calls in this test, this one and the second false repeat the
    // current value, so two events are expected.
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
    // The setting starts as unreachable and no probe client is given, so the probe is expected to
    // answer false.
    NetworkMonitor net(queue, false);
    std::vector<bool> a, b;
    net.startProbe([&](bool r) { a.push_back(r); });
    uint64_t stopped = net.startProbe([&](bool r) { b.push_back(r); });
    net.stopProbe(stopped);
    queue.drain();
    // The second drain would bring out a probe that reports again.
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
        // A change and a probe's answer are both still queued when the monitor is destroyed at the
        // end of this block.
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

namespace rt {
namespace {

// A server that takes the connection and never answers holds a probe no
// longer than the probe's time-out: the probe then answers unreachable.
TEST(NetworkTest, AServerThatNeverAnswersIsUnreachableAfterTheProbesTimeOut) {
    int port = 0;
    // Nothing in the test accepts or reads from this socket, so a request to it gets no reply.
    const int server = BindLoopback(&port, true);
    EventQueue queue;
    // Declared before the monitor that keeps a pointer to it, so it is destroyed after the
    // monitor.
    HttpClient http(queue);
    NetworkMonitor net(queue, true);
    net.setProbeClient(&http);
    net.setProbeAddress("http://127.0.0.1:" + std::to_string(port) + "/");
    net.setProbeTimeoutMs(300);
    std::vector<bool> answers;
    const auto start = std::chrono::steady_clock::now();
    net.startProbe([&](bool r) { answers.push_back(r); });
    EXPECT_EQ(net.probesPending(), 1u);
    // The ten-second limit turns a missing answer into failed checks below instead of a hang. Each
    // turn moves the request on first and then drains the answer it may have queued.
    while (answers.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
        http.waitForFinished(50);
        http.poll();
        queue.drain();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    ::close(server);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_LT(waited, std::chrono::seconds(3)) << "the probe's own time-out, not the client's";
    // The setting began as true, so the failed probe must have changed it too.
    EXPECT_FALSE(net.reachable());
    EXPECT_EQ(net.probesPending(), 0u);
}

}  // namespace
}  // namespace rt
