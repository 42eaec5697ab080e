#pragma once
// The sample side of the window's mixer: the voices of the playing channels,
// mixed into the output device's buffer. A recording plays from its start
// position to its end as many times as its channel loops, each loop from the
// start position again; a sound without a recording plays a short tone.
// Not locked: the owner guards it against its audio thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/SoundRecording.h"

namespace rt {

class MixerVoices {
  public:
    MixerVoices(int rate, int channels);

    void addRecording(uint64_t channel, float gain, std::shared_ptr<const Recording> rec, double startMs,
                      int loops);
    void addTone(uint64_t channel, float gain, double hz, double lengthMs);
    void remove(uint64_t channel);
    void setGain(uint64_t channel, float gain);
    size_t size() const { return voices_.size(); }

    // Writes `samples` output samples (frames times channels), clipped to
    // -1..1; voices that reach their end are dropped.
    void fill(float* out, int samples);

  private:
    struct Voice {
        uint64_t channel = 0;
        float gain = 1;
        std::shared_ptr<const Recording> rec;
        double pos = 0, step = 1, start = 0;  // in the recording's samples
        int loopsLeft = 1;
        double hz = 440, phase = 0;  // the tone
        int samplesLeft = 0, samplesTotal = 1;
    };
    bool play(Voice& v, float* out, int frames);
    int rate_, channels_;
    std::vector<Voice> voices_;
};

}  // namespace rt
