/*
 * Keeps the latest report lines in memory and passes each new one to the sink and then the echo,
 * when these are set. TraceCode builds its short codes and writes them through TraceLog.
 */
#include "engine/TraceLog.h"

#include "engine/EngineHost.h"

namespace {
// Made on first use, so a line can be logged even while other static objects are being
// constructed.
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
std::function<void(const std::string&)>& Echo() {
    static std::function<void(const std::string&)> echo;
    return echo;
}
}  // namespace

void TraceLog(const std::string& line) {
    std::vector<std::string>& lines = Lines();
    // The oldest line goes first, so the list never exceeds 1000.
    if (lines.size() >= kTraceLogLinesKept) lines.erase(lines.begin());
    lines.push_back(line);
    if (Sink()) Sink()(line);
    if (Echo()) Echo()(line);
}

const std::vector<std::string>& TraceLogLines() {
    return Lines();
}

void ClearTraceLog() {
    Lines().clear();
}

void SetTraceLogSink(std::function<void(const std::string&)> sink) {
    Sink() = std::move(sink);
}

void SetTraceLogEcho(std::function<void(const std::string&)> echo) {
    Echo() = std::move(echo);
}

void TraceCode(const char* code, int index, int itemIndex) {
    if (!Host().TestBuild()) return;
    std::string line = code + std::to_string(index);
    if (itemIndex > 0) line += ";" + std::to_string(itemIndex);
    TraceLog(line);
}
