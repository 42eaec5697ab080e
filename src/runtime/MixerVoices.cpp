/*
 * Mixes voices by adding them into a zeroed float buffer and clipping the sum. A voice with a
 * recording steps through it at the ratio of the two sample rates; one whose rec is null is a
 * fading sine tone. fill() runs play() on the voices and drops those for which it returns false.
 * The caller's channel number ties later gain changes and removal to the voice.
 */
#include "runtime/MixerVoices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {
constexpr double kToneMs = 180;  // length of the tone that stands in for a recording
}

MixerVoices::MixerVoices(int rate, int channels)
    : rate_(std::max(1, rate)), channels_(std::max(1, channels)) {}

void MixerVoices::addRecording(uint64_t channel, float gain, std::shared_ptr<const Recording> rec,
                               double startMs, int loops) {
    if (!rec || rec->samples.empty() || rec->rate <= 0) return;
    Voice v;
    v.channel = channel, v.gain = gain;
    // Recording samples per output frame: a 22050 Hz recording on a 44100 Hz device steps by 0.5.
    v.step = double(rec->rate) / rate_;
    v.start = std::clamp(startMs * rec->rate / 1000, 0.0, double(rec->samples.size()));
    v.pos = v.start;
    v.loopsLeft = std::max(1, loops);
    v.rec = std::move(rec);
    voices_.push_back(std::move(v));
}

void MixerVoices::addTone(uint64_t channel, float gain, double hz, double lengthMs) {
    Voice v;
    v.channel = channel, v.gain = gain;
    v.hz = hz;
    // At least 1, because play() divides by samplesTotal. At 44100 Hz a 50 ms sound gets 2205
    // samples, while a 500 ms one is cut to kToneMs, 7938 samples.
    v.samplesTotal = v.samplesLeft =
        std::max(1, static_cast<int>(rate_ * std::min(kToneMs, lengthMs) / 1000));
    voices_.push_back(std::move(v));
}

void MixerVoices::remove(uint64_t channel) {
    std::erase_if(voices_, [&](const Voice& v) { return v.channel == channel; });
}

void MixerVoices::setGain(uint64_t channel, float gain) {
    for (Voice& v : voices_)
        if (v.channel == channel) v.gain = gain;
}

bool MixerVoices::play(Voice& v, float* out, int frames) {
    if (!v.rec) {
        double step = 2 * std::numbers::pi * v.hz / rate_;
        for (int i = 0; i < frames && v.samplesLeft > 0; ++i, --v.samplesLeft) {
            float env = static_cast<float>(v.samplesLeft) / static_cast<float>(v.samplesTotal);
            float s = static_cast<float>(std::sin(v.phase)) * v.gain * env * 0.25f;
            v.phase += step;
            for (int c = 0; c < channels_; ++c) out[i * channels_ + c] += s;
        }
        // Kept across buffers so the sine continues without a jump, and wrapped so it does not
        // grow.
        v.phase = std::fmod(v.phase, 2 * std::numbers::pi);
        return v.samplesLeft > 0;
    }
    const std::vector<float>& s = v.rec->samples;
    double end = double(s.size());
    for (int i = 0; i < frames; ++i) {
        if (v.pos >= end) {
            // A start at the very end leaves nothing to repeat, and the fmod below would divide by
            // zero.
            if (v.loopsLeft <= 1 || v.start >= end) return false;
            --v.loopsLeft;
            // Carries the overshoot into the next loop: with end 1000, start 200 and pos 1000.5,
            // play resumes at 200.5.
            v.pos = v.start + std::fmod(v.pos - end, end - v.start);
        }
        size_t k = size_t(v.pos);
        float frac = float(v.pos - double(k));
        // Interpolates between neighbouring samples; the last one has no neighbour and is held.
        float a = s[k], b = k + 1 < s.size() ? s[k + 1] : a;
        float x = (a + (b - a) * frac) * v.gain;
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] += x;
        v.pos += v.step;
    }
    return true;
}

void MixerVoices::fill(float* out, int samples) {
    std::fill(out, out + samples, 0.0f);
    int frames = samples / channels_;
    std::erase_if(voices_, [&](Voice& v) { return !play(v, out, frames); });
    // Clipping waits for the full sum: 0.8 + 0.7 - 0.6 gives 0.9, where clipping along the way
    // would give 0.4.
    for (int i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace rt
