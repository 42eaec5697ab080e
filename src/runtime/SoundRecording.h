#pragma once
// Recorded sounds: WAV (read by SDL) and Ogg Vorbis (libvorbisfile), decoded
// to mono samples for the mixer. Files are checked before use: a file too
// large, too long, or not a recording of a known kind is refused with a
// message, never half-read.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct Recording {
    static constexpr size_t kMaxFileBytes = 32u << 20;
    static constexpr double kMaxSeconds = 600;

    int rate = 0;                // samples per second
    std::vector<float> samples;  // mono, -1..1
    double lengthMs() const { return rate > 0 ? samples.size() * 1000.0 / rate : 0; }
};

// How long the recording at path plays, read from its headers where the
// format allows. nullopt, with the reason in *error, when it cannot be read.
std::optional<double> RecordingLengthMs(const std::string& path, std::string* error = nullptr);

// The whole recording, channels mixed down to one. Null, with the reason in
// *error, when it cannot be decoded.
std::shared_ptr<const Recording> DecodeRecording(const std::string& path, std::string* error = nullptr);

}  // namespace rt
