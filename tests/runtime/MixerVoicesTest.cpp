/*
 * Gives MixerVoices tiny hand-made recordings and compares the mixed samples with values worked
 * out by hand. Each voice is added under a number, which setGain() and remove() use later to reach
 * it. Successive Mix() calls carry on from where the voices stand.
 */
#include "runtime/MixerVoices.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

std::shared_ptr<const Recording> Ramp(int rate, std::vector<float> samples) {
    auto r = std::make_shared<Recording>();
    r->rate = rate;
    r->samples = std::move(samples);
    return r;
}

// The count is of floats, not frames: a stereo mixer takes two for each step in time.
std::vector<float> Mix(MixerVoices& m, int samples) {
    // The buffer starts at 9, far outside the range of sound, so a sample that fill() skips or
    // adds onto shows up.
    std::vector<float> out(size_t(samples), 9.0f);
    m.fill(out.data(), samples);
    return out;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    // A failed ASSERT leaves this helper, which keeps the loop below from reading past the shorter
    // list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << what << ", sample " << i;
}

TEST(MixerVoicesTest, RecordingsPlayFromTheirStartForEachLoop) {
    auto four = Ramp(1000, {0.1f, 0.2f, 0.3f, 0.4f});
    // At 1000 samples a second one millisecond is one sample, so a start at 1 skips 0.1 in both
    // loops.
    struct Case {
        const char* what;
        double startMs;
        int loops;
        float gain;
        std::vector<float> out;
    } cases[] = {
        {"once", 0, 1, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}},
        {"twice from the second sample", 1, 2, 1, {0.2f, 0.3f, 0.4f, 0.2f, 0.3f, 0.4f, 0, 0}},
        {"at half volume", 0, 1, 0.5f, {0.05f, 0.1f, 0.15f, 0.2f, 0}},
        {"from the end: nothing left", 4, 3, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        MixerVoices m(1000, 1);
        m.addRecording(1, c.gain, four, c.startMs, c.loops);
        ExpectSamples(Mix(m, int(c.out.size())), c.out, c.what);
        EXPECT_EQ(m.size(), 0u) << c.what << ": a voice that played to its end is dropped";
    }
}

TEST(MixerVoicesTest, OtherRatesAreInterpolatedAndVoicesAddUpClipped) {
    MixerVoices m(2000, 2);  // twice the recording's rate, in stereo
    m.addRecording(1, 1, Ramp(1000, {0, 0.5f, 1}), 0, 1);
    // Each output frame moves half a recording sample, so 0.25 lies midway between 0 and 0.5. Four
    // frames leave the voice standing on its last sample, 1, which the next mix adds in.
    ExpectSamples(Mix(m, 8), {0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f}, "half steps, both channels");

    m.addRecording(2, 1, Ramp(2000, {0.8f, 0.8f, 0.8f}), 0, 1);
    m.addRecording(3, 1, Ramp(2000, {0.6f, 0.6f, 0.6f}), 0, 1);
    m.setGain(3, 0.5f);
    std::vector<float> out = Mix(m, 2);
    EXPECT_NEAR(out[0], 1.0f, 1e-6) << "1 + 0.8 + 0.3 is clipped";
    // Voice 3 is left alone at its second sample: 0.6 at gain 0.5 gives 0.3.
    m.remove(2);
    m.remove(1);
    EXPECT_NEAR(Mix(m, 2)[0], 0.3f, 1e-6);
}

TEST(MixerVoicesTest, ASoundWithoutARecordingPlaysAShortToneThatEnds) {
    MixerVoices m(1000, 1);
    m.addTone(1, 1, 250, 5000);
    // 400 samples are 400 ms here, enough to run past the end of the tone.
    std::vector<float> out = Mix(m, 400);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_EQ(out[300], 0.0f) << "the tone lasts 180 ms, not the sound's length";
    EXPECT_EQ(m.size(), 0u);
}

}  // namespace
}  // namespace rt
