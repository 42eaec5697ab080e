#pragma once
// The trace log: what the game reports of itself (content errors, device
// failures, files it could not use). Each line goes to a sink (the log file
// in the data folder, a test's own capture) and the most recent lines stay in
// memory.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

void TraceLog(const std::string& line);
// Test builds also trace the flows and tasks as compact codes, code + index
// [+ ";" + item index] ("SF;12;3": event list 12 starts on item 3), which the
// bug report's game-data import expands into names. Other builds trace none.
void TraceCode(const char* code, int index, int itemIndex = 0);

// The most recent lines written since the last ClearTraceLog, oldest first;
// older ones are dropped past kTraceLogLinesKept.
inline constexpr size_t kTraceLogLinesKept = 1000;
const std::vector<std::string>& TraceLogLines();
void ClearTraceLog();
// Receives each line as it is written; empty detaches.
void SetTraceLogSink(std::function<void(const std::string&)> sink);
// Also receives each line, after the sink: the on-screen debug log of test
// builds listens here. Empty detaches.
void SetTraceLogEcho(std::function<void(const std::string&)> echo);
