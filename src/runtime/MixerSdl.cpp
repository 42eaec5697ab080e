/*
 * Gives the mixer an audible output: an SDL audio device whose callback, on SDL's audio thread,
 * pulls samples from MixerVoices. The mixer's hooks add, remove and re-gain voices by channel id,
 * under the device lock. out_ is set only after a device has opened; while it is null the hooks
 * return at once and channels keep their timing without sound.
 */
#include <SDL.h>

#include "runtime/Mixer.h"
#include "runtime/MixerVoices.h"
#include "runtime/RecordingCache.h"

namespace rt {

struct SdlMixer::Output {
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<MixerVoices> voices;  // guarded by the device lock
    RecordingCache decoded;               // main thread only

    static void Callback(void* self, Uint8* stream, int len) {
        static_cast<Output*>(self)->voices->fill(reinterpret_cast<float*>(stream),
                                                 len / static_cast<int>(sizeof(float)));
    }
};

SdlMixer::SdlMixer(const Clock& clock, EventQueue& queue, const SoundLibrary& library)
    : Mixer(clock, queue, library) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    audioUp_ = true;
    auto out = std::make_unique<Output>();
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Output::Callback;
    // Output is on the heap, so this pointer stays valid when ownership moves to out_.
    want.userdata = out.get();
    out->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (out->device == 0) {
        error_ = SDL_GetError();
        return;
    }
    // Uses what the device granted, as rate and channel count may differ from the request. A
    // format change was not allowed, so the callback can treat the stream as floats.
    out->voices = std::make_unique<MixerVoices>(have.freq > 0 ? have.freq : 44100,
                                                have.channels > 0 ? have.channels : 1);
    out_ = std::move(out);
    // SDL opens a device paused, so the callback first runs here, when voices exists.
    SDL_PauseAudioDevice(out_->device, 0);
}

SdlMixer::~SdlMixer() {
    if (out_) {
        // Closing the device ends the callback before the voices it reads are freed.
        SDL_CloseAudioDevice(out_->device);
        out_.reset();
    }
    if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::hasOutput() const {
    return out_ != nullptr;
}

std::shared_ptr<const Recording> SdlMixer::recordingOf(const SoundInfo& info) {
    if (!out_ || info.file.empty()) return nullptr;
    std::string why;
    std::shared_ptr<const Recording> rec = out_->decoded.get(info.file, &why);
    if (!why.empty())
        reportProblem("sound \"" + info.name + "\": " + info.file + ": " + why + "; a tone stands in");
    return rec;
}

void SdlMixer::channelStarted(const SoundChannel& c) {
    if (!out_) return;
    float gain = static_cast<float>(c.volume() * masterVolume());
    // Fetched before the lock is taken, since decoding under it would hold up the audio callback.
    std::shared_ptr<const Recording> rec = recordingOf(c.sound());
    SDL_LockAudioDevice(out_->device);
    if (rec)
        out_->voices->addRecording(c.id(), gain, std::move(rec), c.startMs(), c.loops());
    else
        out_->voices->addTone(c.id(), gain, c.sound().toneHz, c.sound().lengthMs);
    SDL_UnlockAudioDevice(out_->device);
}

void SdlMixer::channelEnded(const SoundChannel& c) {
    if (!out_) return;
    SDL_LockAudioDevice(out_->device);
    // The voice may have run out and been dropped already; then this removes nothing.
    out_->voices->remove(c.id());
    SDL_UnlockAudioDevice(out_->device);
}

void SdlMixer::volumesChanged() {
    if (!out_) return;
    SDL_LockAudioDevice(out_->device);
    for (auto& c : active()) out_->voices->setGain(c->id(), static_cast<float>(c->volume() * masterVolume()));
    SDL_UnlockAudioDevice(out_->device);
}

}  // namespace rt
