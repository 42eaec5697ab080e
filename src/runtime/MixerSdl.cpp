#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/Mixer.h"

namespace rt {

namespace {
constexpr double kToneMs = 180;  // length of the tone that stands in for a recording
}

struct SdlMixer::Output {
    struct Voice {
        uint64_t channel;
        double hz;
        float gain;
        double phase = 0;
        int samplesLeft;
        int samplesTotal;
    };
    SDL_AudioDeviceID device = 0;
    int rate = 44100;
    int channels = 1;
    std::vector<Voice> voices;  // guarded by the device lock

    static void Callback(void* self, Uint8* stream, int len) {
        static_cast<Output*>(self)->fill(reinterpret_cast<float*>(stream),
                                         len / static_cast<int>(sizeof(float)));
    }

    void fill(float* out, int samples) {
        std::fill(out, out + samples, 0.0f);
        int frames = samples / channels;
        for (auto& v : voices) {
            double step = 2 * std::numbers::pi * v.hz / rate;
            for (int i = 0; i < frames && v.samplesLeft > 0; ++i, --v.samplesLeft) {
                float env = static_cast<float>(v.samplesLeft) / static_cast<float>(v.samplesTotal);
                float s = static_cast<float>(std::sin(v.phase)) * v.gain * env * 0.25f;
                v.phase += step;
                for (int c = 0; c < channels; ++c) out[i * channels + c] += s;
            }
            v.phase = std::fmod(v.phase, 2 * std::numbers::pi);
        }
        voices.erase(
            std::remove_if(voices.begin(), voices.end(), [](const Voice& v) { return v.samplesLeft <= 0; }),
            voices.end());
    }
};

SdlMixer::SdlMixer(const Clock& clock, EventQueue& queue, const SoundLibrary& library)
    : Mixer(clock, queue, library) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    auto out = std::make_unique<Output>();
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Output::Callback;
    want.userdata = out.get();
    out->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (out->device == 0) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    out->rate = have.freq > 0 ? have.freq : 44100;
    out->channels = have.channels > 0 ? have.channels : 1;
    out_ = std::move(out);
    SDL_PauseAudioDevice(out_->device, 0);
}

SdlMixer::~SdlMixer() {
    if (!out_) return;
    SDL_CloseAudioDevice(out_->device);
    out_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::hasOutput() const {
    return out_ != nullptr;
}

void SdlMixer::channelStarted(const SoundChannel& c) {
    if (!out_) return;
    int total = std::max(1, static_cast<int>(out_->rate * std::min(kToneMs, c.sound().lengthMs) / 1000));
    Output::Voice v{c.id(), c.sound().toneHz, static_cast<float>(c.volume() * masterVolume()), 0, total,
                    total};
    SDL_LockAudioDevice(out_->device);
    out_->voices.push_back(v);
    SDL_UnlockAudioDevice(out_->device);
}

void SdlMixer::channelEnded(const SoundChannel& c) {
    if (!out_) return;
    SDL_LockAudioDevice(out_->device);
    auto& vs = out_->voices;
    vs.erase(
        std::remove_if(vs.begin(), vs.end(), [&](const Output::Voice& v) { return v.channel == c.id(); }),
        vs.end());
    SDL_UnlockAudioDevice(out_->device);
}

void SdlMixer::volumesChanged() {
    if (!out_) return;
    SDL_LockAudioDevice(out_->device);
    for (auto& v : out_->voices)
        for (auto& c : active())
            if (c->id() == v.channel) v.gain = static_cast<float>(c->volume() * masterVolume());
    SDL_UnlockAudioDevice(out_->device);
}

}  // namespace rt
