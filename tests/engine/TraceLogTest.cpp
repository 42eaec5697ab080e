/*
 * Checks that the log in memory drops its oldest lines while the sink is given each line.
 */
#include "engine/TraceLog.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceLogTest, MemoryKeepsOnlyTheNewestLinesWhileTheSinkGetsAll) {
    ClearTraceLog();
    size_t sunk = 0;
    SetTraceLogSink([&](const std::string&) { ++sunk; });
    const size_t written = kTraceLogLinesKept + 250;
    for (size_t k = 0; k < written; ++k) TraceLog("line " + std::to_string(k));
    // The sink refers to a local counter and must be removed before the test returns.
    SetTraceLogSink(nullptr);
    EXPECT_EQ(sunk, written);
    ASSERT_EQ(TraceLogLines().size(), kTraceLogLinesKept);
    EXPECT_EQ(TraceLogLines().front(), "line 250");
    EXPECT_EQ(TraceLogLines().back(), "line " + std::to_string(written - 1));
    ClearTraceLog();
}

}  // namespace
