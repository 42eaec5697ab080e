#include "runtime/Clock.h"

#include <chrono>
#include <ctime>

namespace rt {

double RealClock::nowMs() const {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int64_t RealClock::epochMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

// Breaks epoch milliseconds into calendar fields, in the zone `split` uses.
LocalTime Breakdown(int64_t ms, std::tm* (*split)(const std::time_t*, std::tm*)) {
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    split(&secs, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

}  // namespace

LocalTime RealClock::localTime() const {
    return Breakdown(epochMs(), localtime_r);
}

LocalTime UtcTime(int64_t epochMs) {
    return Breakdown(epochMs, gmtime_r);
}

// Manual runs report UTC so that logs do not depend on the machine's zone.
LocalTime ManualClock::localTime() const {
    return UtcTime(epochMs());
}

}  // namespace rt
