#pragma once
// Time sources. The window uses RealClock; tests and headless runs use
// ManualClock, which the stage advances by one frame per tick so that every
// run is reproducible.

#include <cstdint>

namespace rt {

struct LocalTime {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int year = 1970, month = 1, day = 1;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Monotonic milliseconds from an arbitrary origin.
    virtual double nowMs() const = 0;
    // Wall-clock milliseconds since the Unix epoch.
    virtual int64_t epochMs() const = 0;
    virtual LocalTime localTime() const = 0;
};

class RealClock : public Clock {
  public:
    double nowMs() const override;
    int64_t epochMs() const override;
    LocalTime localTime() const override;
};

class ManualClock : public Clock {
  public:
    // The wall clock of a manual run starts at a fixed instant (UTC).
    static constexpr int64_t kDefaultEpochMs = 1767225600000;  // 2026-01-01 00:00:00

    explicit ManualClock(int64_t epochStartMs = kDefaultEpochMs) : epochStart_(epochStartMs) {}
    void advance(double ms) { now_ += ms; }
    void set(double ms) { now_ = ms; }
    double nowMs() const override { return now_; }
    int64_t epochMs() const override { return epochStart_ + static_cast<int64_t>(now_); }
    LocalTime localTime() const override;

  private:
    double now_ = 0;
    int64_t epochStart_;
};

// Breaks epoch milliseconds into UTC calendar fields.
LocalTime UtcTime(int64_t epochMs);

}  // namespace rt
