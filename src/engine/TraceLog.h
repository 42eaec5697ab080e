#pragma once
// The trace log: lines kept in memory and handed to a sink (a log file in
// test builds, the test's own capture in tests).

#include <functional>
#include <string>
#include <vector>

void TraceLog(const std::string& line);

// Every line written since the last ClearTraceLog.
const std::vector<std::string>& TraceLogLines();
void ClearTraceLog();
// Receives each line as it is written; empty detaches.
void SetTraceLogSink(std::function<void(const std::string&)> sink);
