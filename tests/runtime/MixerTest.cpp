/*
 * Runs one set of playback checks against both SilentMixer and SdlMixer, then a few that concern
 * one of them alone. Time comes from a ManualClock, so sounds end without real waiting. Control
 * goes round in a fixed order: the clock is advanced, poll() queues the completions that became
 * due, and drain() runs the onComplete callbacks. The SDL tests at the end choose the audio driver
 * through an environment variable before they build a mixer.
 */
#include "runtime/Mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RecordingFiles.h"

namespace rt {
namespace {

// M is the mixer class under test. The fixture holds it through the Mixer base, so the shared
// tests use the common interface alone.
template <typename M>
struct MixerFixture : ::testing::Test {
    ManualClock clock;
    EventQueue queue;
    SoundLibrary library;
    // Declared after the clock, queue and library it is built on, so it is destroyed before them.
    std::unique_ptr<Mixer> mixer;
    std::vector<std::string> log;

    MixerFixture() {
        // The second value is the length in milliseconds: "beep" ends after 1000, "short" after
        // 100.
        library.add({"beep", 1000, 440});
        library.add({"short", 100, 880});
        mixer = std::make_unique<M>(clock, queue, library);
    }
    // Advances the clock and delivers what became due, as the front-end does between ticks.
    void step(double ms) {
        // The order matters: poll() must see the new time, and drain() must come after poll() to
        // deliver in the same step.
        clock.advance(ms);
        mixer->poll();
        queue.drain();
    }
};

using MixerKinds = ::testing::Types<SilentMixer, SdlMixer>;
// Each TYPED_TEST below is compiled and run once for each type in the list. The base class depends
// on that type, which is why members are reached through this->.
TYPED_TEST_SUITE(MixerFixture, MixerKinds);

TYPED_TEST(MixerFixture, CompletesAfterLengthTimesLoopsFromTheStartPosition) {
    // endsAt and probeAt count from the play() call, the positions from the start of the sound.
    // For a start at 250 with two loops, each pass lasts 750, so the end comes at 1500. At 1000
    // the second pass is 250 in, which gives position 250 + 250 = 500.
    struct Case {
        double startMs;
        int loops;
        double endsAt;
        double probeAt, positionAtProbe;
    } cases[] = {
        {0, 1, 1000, 400, 400},  {0, 3, 3000, 2500, 500},
        {250, 1, 750, 500, 750}, {250, 2, 1500, 1000, 500},  // the second loop starts again at 250
        {0, 0, 1000, 999, 999},                              // fewer than one loop plays once
    };
    for (const auto& c : cases) {
        this->clock.set(0);
        bool done = false;
        auto ch = this->mixer->play("beep", c.startMs, c.loops);
        ASSERT_NE(ch, nullptr);
        ch->onComplete = [&] { done = true; };
        EXPECT_EQ(ch->positionMs(), c.startMs);
        this->step(c.probeAt);
        EXPECT_DOUBLE_EQ(ch->positionMs(), c.positionAtProbe)
            << "start " << c.startMs << " loops " << c.loops;
        // Stops one millisecond short of the end, for example 1000 - 400 - 1 = 599 after the
        // probe, so the single millisecond below must be what completes the sound.
        this->step(c.endsAt - c.probeAt - 1);
        EXPECT_FALSE(done) << "start " << c.startMs << " loops " << c.loops;
        EXPECT_TRUE(ch->isPlaying());
        this->step(1);
        EXPECT_TRUE(done) << "start " << c.startMs << " loops " << c.loops;
        EXPECT_FALSE(ch->isPlaying());
        EXPECT_EQ(ch->positionMs(), 1000) << "an ended channel rests at the end";
    }
}

TYPED_TEST(MixerFixture, CompletionIsDeliveredThroughTheQueueOnlyOnce) {
    auto ch = this->mixer->play("short");
    int count = 0;
    ch->onComplete = [&] { ++count; };
    // step() is taken apart here to look between poll() and drain(), while the completion is still
    // an event in the queue.
    this->clock.advance(100);
    this->mixer->poll();
    EXPECT_EQ(count, 0) << "completion waits for the queue";
    EXPECT_EQ(this->queue.size(), 1u);
    this->queue.drain();
    // Polling again long after the end must not queue the finished sound a second time.
    this->step(1000);
    EXPECT_EQ(count, 1);
}

TYPED_TEST(MixerFixture, StopKeepsThePositionForAResume) {
    bool done = false;
    auto ch = this->mixer->play("beep", 0, 1);
    ch->onComplete = [&] { done = true; };
    this->step(300);
    ch->stop();
    // Goes well past the 1000 ms at which the sound would have ended had it not been stopped.
    this->step(5000);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_FALSE(done) << "a stopped channel never completes";
    EXPECT_EQ(ch->positionMs(), 300);

    // Resuming is a new play() from the kept position. 1000 - 300 leaves 700 ms, so 699 is not
    // enough and one more is.
    auto resumed = this->mixer->play("beep", ch->positionMs());
    resumed->onComplete = [&] { done = true; };
    this->step(699);
    EXPECT_FALSE(done);
    this->step(1);
    EXPECT_TRUE(done);
}

TYPED_TEST(MixerFixture, DetachedCompletionIsNotDelivered) {
    bool done = false;
    auto ch = this->mixer->play("short");
    ch->onComplete = [&] { done = true; };
    this->clock.advance(100);
    this->mixer->poll();  // completion queued
    // The event is already in the queue, so the callback has to be looked up at delivery and not
    // captured when poll() queues it.
    ch->onComplete = nullptr;
    this->queue.drain();
    EXPECT_FALSE(done);
}

TYPED_TEST(MixerFixture, MissingNameGivesNoChannel) {
    EXPECT_EQ(this->mixer->play("no_such_sound"), nullptr);
    EXPECT_EQ(this->mixer->playingCount(), 0u);
}

TYPED_TEST(MixerFixture, StopAllAndVolumes) {
    bool done = false;
    // The last argument is the volume: 0.5 is kept as it is, while the 7 given to the other
    // channel comes out as 1.
    auto a = this->mixer->play("beep", 0, SoundChannel::kMaxLoops, 0.5);
    auto b = this->mixer->play("short", 0, 2, 7);
    a->onComplete = [&] { done = true; };
    EXPECT_EQ(a->loops(), SoundChannel::kMaxLoops);
    EXPECT_EQ(a->volume(), 0.5);
    EXPECT_EQ(b->volume(), 1) << "volume is clamped to 0..1";
    b->setVolume(-1);
    EXPECT_EQ(b->volume(), 0);
    this->mixer->setMasterVolume(0);
    EXPECT_EQ(this->mixer->masterVolume(), 0);
    // "short" lasts 100 ms and plays twice, so after 150 ms it is 50 ms into its second pass.
    this->step(150);
    EXPECT_EQ(b->positionMs(), 50) << "a muted channel keeps its timing";
    this->mixer->stopAll();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(a->positionMs(), 150);
    EXPECT_EQ(this->mixer->playingCount(), 0u);
    this->step(1e6);
    EXPECT_FALSE(done);
}

TYPED_TEST(MixerFixture, ChannelOutlivesItsMixer) {
    auto ch = this->mixer->play("beep");
    this->step(200);
    // The test still holds the channel when the mixer goes. It must then read as stopped, at the
    // position it had reached.
    this->mixer.reset();
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->positionMs(), 200);
    // No mixer stands behind the channel now, and both calls must still return normally.
    ch->stop();
    ch->setVolume(0.3);
}

TEST(MixerLoopsTest, VeryLongLoopsKeepExactPositions) {
    ManualClock clock;
    EventQueue queue;
    SoundLibrary library;
    library.add({"music", 24000, 330});
    SilentMixer mixer(clock, queue, library);
    auto ch = mixer.play("music", 0, SoundChannel::kMaxLoops);
    // This is 120,000,001,234 ms, far beyond 32 bits but exact in a double. The whole loops must
    // drop out and leave 1234, with no error built up over five million passes.
    clock.advance(24000.0 * 5'000'000 + 1234);
    mixer.poll();
    EXPECT_TRUE(ch->isPlaying());
    EXPECT_DOUBLE_EQ(ch->positionMs(), 1234);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Sets an environment variable for the life of the object.
struct ScopedEnv {
    std::string name, old;
    // Tells an unset variable from one set to empty text, so the destructor can remove the first
    // and restore the second.
    bool had;
    ScopedEnv(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        // The text is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        if (had) old = o;
        setenv(n, value, 1);
    }
    ~ScopedEnv() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(SdlMixerTest, OpensAnAudioDeviceOrFallsBackToSilence) {
    ManualClock clock;
    EventQueue queue;
    SoundLibrary library;
    library.add({"beep", 100, 440});
    {
        // Declared before the mixer, so the driver is chosen when the mixer is built and stays set
        // until it is destroyed.
        ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
        SdlMixer mixer(clock, queue, library);
        EXPECT_TRUE(mixer.hasOutput()) << mixer.outputError();
        // The clock does not move in this block, so the mixer is destroyed while this sound is
        // still playing.
        mixer.play("beep");
        mixer.setMasterVolume(0.5);
    }
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlMixer mixer(clock, queue, library);
    EXPECT_FALSE(mixer.hasOutput());
    EXPECT_FALSE(mixer.outputError().empty());
    bool done = false;
    auto ch = mixer.play("beep");
    ch->onComplete = [&] { done = true; };
    clock.advance(100);
    mixer.poll();
    queue.drain();
    EXPECT_TRUE(done) << "a mixer without a device keeps the timing";
}

TEST(SdlMixerTest, ARecordingThatDoesNotDecodeIsToldOnceAndTheToneStandsIn) {
    TempFolder dir;
    std::string bad = dir.path + "/bad.ogg";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // mixer reads them.
    std::ofstream(bad, std::ios::binary) << "OggS but nothing after it";
    ManualClock clock;
    EventQueue queue;
    SoundLibrary library;
    library.add({"door", 300, 440, bad});
    library.add({"slam", 1400, 110, std::string(THIMBRAL_ASSET_DIR) + "/sounds/puerta_slam.ogg"});
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlMixer mixer(clock, queue, library);
    ASSERT_TRUE(mixer.hasOutput()) << mixer.outputError();
    std::vector<std::string> told;
    mixer.setProblemSink([&](const std::string& p) { told.push_back(p); });
    int done = 0;
    // The local pointer goes away after each pass, yet all three completions are expected later. A
    // playing channel must therefore be kept alive by something other than its caller.
    for (const char* name : {"door", "door", "slam"}) {
        auto ch = mixer.play(name);
        ASSERT_NE(ch, nullptr) << name;
        ch->onComplete = [&] { ++done; };
    }
    // Looked at before the clock moves, so the report must have been made by the time the play()
    // calls return. The second "door" must not repeat it, and "slam" must not add one.
    ASSERT_EQ(told.size(), 1u) << "the damaged recording is tried once";
    EXPECT_NE(told[0].find("\"door\""), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(bad), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("a tone stands in"), std::string::npos) << told[0];
    // 1400 is the longest length, so this one poll() has to complete the two 300 ms sounds as
    // well.
    clock.advance(1400);
    mixer.poll();
    queue.drain();
    EXPECT_EQ(done, 3) << "every channel keeps its timing";
}

}  // namespace
}  // namespace rt
