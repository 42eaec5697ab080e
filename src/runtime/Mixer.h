#pragma once
// Sound channels and the mixers that play them. The timing of every channel
// comes from the rt::Clock alone, so a silent run and a run with sound out
// reach the same positions and the same completions on the same frames.
// Completion is found by poll(), which posts the completion events into the
// EventQueue; they are delivered between frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/EventQueue.h"
#include "runtime/Sound.h"
#include "runtime/WeakRef.h"

namespace rt {

class Mixer;
struct Recording;

class SoundChannel {
  public:
    static constexpr int kMaxLoops = 9'999'999;

    // Milliseconds into the sound. While playing it runs from the start
    // position and, at each loop, starts there again; after the last loop it
    // rests at the sound's length; after stop() it keeps where it stopped.
    double positionMs() const;
    bool isPlaying() const { return playing_; }
    // Stops at the current position. No completion is delivered afterwards.
    void stop();
    double volume() const { return volume_; }
    void setVolume(double v);  // clamped to 0..1
    const SoundInfo& sound() const { return info_; }
    int loops() const { return loops_; }
    double startMs() const { return startMs_; }
    uint64_t id() const { return id_; }

    // Runs once when the last loop has played; assign an empty function to
    // detach it (a completion already queued is then not delivered either).
    std::function<void()> onComplete;

    SoundChannel(Mixer* mixer, SoundInfo info, double startMs, int loops, double volume);

  private:
    friend class Mixer;
    double elapsedEnd() const { return (info_.lengthMs - startMs_) * loops_; }
    Mixer* mixer_;
    SoundInfo info_;
    double startMs_;
    int loops_;
    double volume_;
    double startedAt_ = 0;
    double stoppedPosition_ = 0;
    bool playing_ = false;
    uint64_t id_ = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

class Mixer {
  public:
    Mixer(const Clock& clock, EventQueue& queue, const SoundLibrary& library);
    virtual ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Starts a library sound at startMs (clamped to 0..length) for `loops`
    // plays (clamped to 1..kMaxLoops). A name the library lacks gives nullptr.
    SoundChannelPtr play(std::string_view name, double startMs = 0, int loops = 1, double volume = 1);
    // Stops every playing channel but `keep`.
    void stopAll(const SoundChannel* keep = nullptr);
    double masterVolume() const { return master_; }
    void setMasterVolume(double v);  // clamped to 0..1
    size_t playingCount() const { return active_.size(); }

    // Posts completions of the channels whose last loop has ended.
    void poll();

    // Whether sound actually reaches a device.
    virtual bool hasOutput() const { return false; }

    // Where the mixer tells what it could not play as asked (a recording that
    // does not decode, so a tone stands in). Default: ReportRuntimeError.
    void setProblemSink(std::function<void(const std::string&)> sink) { problemSink_ = std::move(sink); }

    const Clock& clock() const { return clock_; }
    const Lifetime& lifetime() const { return lifetime_; }

  protected:
    // Hooks for an output; called on the main thread.
    virtual void channelStarted(const SoundChannel&) {}
    virtual void channelEnded(const SoundChannel&) {}
    virtual void volumesChanged() {}
    const std::vector<SoundChannelPtr>& active() const { return active_; }
    void reportProblem(const std::string& message) const;

  private:
    friend class SoundChannel;
    void end(SoundChannel& c);
    const Clock& clock_;
    EventQueue& queue_;
    const SoundLibrary& library_;
    std::vector<SoundChannelPtr> active_;
    double master_ = 1;
    uint64_t nextId_ = 0;
    std::function<void(const std::string&)> problemSink_;
    Lifetime lifetime_;
};

// The mixer as the game holds it.
using MixerRef = WeakRef<Mixer>;

// Same timing, no output: tests, headless runs and machines without audio.
class SilentMixer : public Mixer {
  public:
    using Mixer::Mixer;
};

// Plays each channel's recording, decoded on its first play and kept for the
// next within a budget (RecordingCache), with the channel's start position,
// loops and volume; a sound without a recording, or whose recording does not
// decode, plays a short synthesised tone (the sound's tone, fading out). When no audio device opens it stays
// silent with the same timing.
class SdlMixer : public Mixer {
  public:
    SdlMixer(const Clock& clock, EventQueue& queue, const SoundLibrary& library);
    ~SdlMixer() override;
    bool hasOutput() const override;
    // Why no device opened, when none did.
    const std::string& outputError() const { return error_; }

    struct Output;

  private:
    std::shared_ptr<const Recording> recordingOf(const SoundInfo& info);
    void channelStarted(const SoundChannel& c) override;
    void channelEnded(const SoundChannel& c) override;
    void volumesChanged() override;
    std::unique_ptr<Output> out_;
    std::string error_;
    // The audio subsystem stays up while the mixer lives, device or not:
    // bringing it down joins the driver's hotplug thread, which sleeps a
    // tenth of a second first, and the window's start would wait for it.
    bool audioUp_ = false;
};

}  // namespace rt
