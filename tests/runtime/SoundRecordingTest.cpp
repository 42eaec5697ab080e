/*
 * Checks the length and the decoded samples of Ogg and WAV recordings, and the reasons given for
 * files that are refused. Lengths and samples come from two separate calls, RecordingLengthMs and
 * DecodeRecording, so the tests compare both with known values. Inputs are the game's own sounds,
 * chained Ogg files built from them by WithSerial, and small files written to a temporary folder
 * that goes when the test ends.
 */
#include "runtime/SoundRecording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RecordingFiles.h"

namespace rt {
namespace {

TEST(SoundRecordingTest, DecodesTheGamesOggRecordings) {
    std::string path = std::string(THIMBRAL_ASSET_DIR) + "/sounds/puerta_slam.ogg";
    std::string error;
    std::optional<double> ms = RecordingLengthMs(path, &error);
    ASSERT_TRUE(ms) << error;
    EXPECT_DOUBLE_EQ(*ms, 1400);
    std::shared_ptr<const Recording> rec = DecodeRecording(path, &error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->rate, 22050);
    // One channel of samples is expected: 1400 ms at 22050 a second is 30870.
    EXPECT_EQ(rec->samples.size(), 1400u * 22050 / 1000);
    float peak = 0;
    for (float s : rec->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.5f) << "a slam is loud";
}

// The Ogg file with every page given another stream serial number, its checksums made again.
std::string WithSerial(std::string ogg, uint32_t serial) {
    // The Ogg page checksum: polynomial 0x04c11db7, highest bit first, starting from 0 with no
    // final inversion. The common zlib CRC-32 reflects its bits and would give other sums.
    auto crc = [](const std::string& page) {
        uint32_t r = 0;
        for (unsigned char byte : page) {
            r ^= uint32_t(byte) << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        }
        return r;
    };
    // Walks page by page and expects whole pages. A page header has 27 fixed bytes, the last of
    // them counting the segments; a table of that many sizes follows, then the data. With 2
    // segments of 255 and 10 bytes, a page takes 27 + 2 + 265 = 294 bytes.
    for (size_t at = 0; at + 27 <= ogg.size();) {
        const size_t segments = uint8_t(ogg[at + 26]);
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += uint8_t(ogg[at + 27 + i]);
        // The serial number sits at byte 14 and the checksum at byte 22, both lowest byte first.
        // The checksum must be zero while the sum is taken, since the format defines it over the
        // page with that field cleared.
        for (int i = 0; i < 4; ++i) ogg[at + 14 + i] = char(serial >> (8 * i)), ogg[at + 22 + i] = 0;
        const uint32_t sum = crc(ogg.substr(at, size));
        for (int i = 0; i < 4; ++i) ogg[at + 22 + i] = char(sum >> (8 * i));
        at += size;
    }
    return ogg;
}

TEST(SoundRecordingTest, OggLengthsOfSingleAndChainedStreams) {
    TempFolder dir;
    auto bytes = [](const std::string& name) {
        std::ifstream in(std::string(THIMBRAL_ASSET_DIR) + "/sounds/" + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string slam = bytes("puerta_slam.ogg"), item = bytes("gana_item.ogg"),
                      music = bytes("loop_velmora_juego.ogg");
    // Guards the table below: if the music were replaced by a smaller file, the long cases would
    // no longer reach past the tail.
    ASSERT_GT(music.size(), 64u * 1024) << "one recording is longer than the tail first read for its end";
    // Chained lengths add up: 1400 + 600 = 2000 and 30000 + 600 = 30600. The appended stream gets
    // its own serial number, as Ogg asks of the streams chained in one file.
    struct Case {
        const char* file;
        std::string bytes;
        double ms;  // a chained file lasts as its streams together
    } cases[] = {
        {"short.ogg", item, 600},
        {"long.ogg", music, 30000},
        {"two.ogg", slam + WithSerial(item, 7), 2000},
        {"long_then_short.ogg", music + WithSerial(item, 7), 30600},
    };
    for (const Case& c : cases) {
        std::string path = dir.path + "/" + c.file;
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the file is measured.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        std::optional<double> ms = RecordingLengthMs(path, &error);
        ASSERT_TRUE(ms) << c.file << ": " << error;
        EXPECT_DOUBLE_EQ(*ms, c.ms) << c.file;
    }
}

TEST(SoundRecordingTest, DecodesWavFilesToMono) {
    TempFolder dir;
    // 16-bit values are divided by 32768, so 16384 gives 0.5; stereo pairs are averaged, so 16384
    // and 0 give 0.25. 8-bit samples are unsigned around 128: 255 gives 127 / 128 = 0.9921875 and
    // 0 gives -1.
    struct Case {
        const char* what;
        int rate, channels, bits;
        std::vector<int> values;  // interleaved, in the file's sample range
        std::vector<float> mono;
    } cases[] = {
        {"16-bit mono", 8000, 1, 16, {16384, -16384, 0}, {0.5f, -0.5f, 0}},
        {"16-bit stereo, mixed down", 11025, 2, 16, {16384, 0, -32768, -32768}, {0.25f, -1}},
        {"8-bit mono", 22050, 1, 8, {255, 128, 0}, {0.9921875f, 0, -1}},
    };
    for (const Case& c : cases) {
        std::string path =
            dir.path + "/" + std::to_string(c.bits) + "_" + std::to_string(c.channels) + ".wav";
        WriteWav(path, c.rate, c.channels, c.bits, c.values);
        std::string error;
        std::shared_ptr<const Recording> rec = DecodeRecording(path, &error);
        ASSERT_TRUE(rec) << c.what << ": " << error;
        EXPECT_EQ(rec->rate, c.rate) << c.what;
        ASSERT_EQ(rec->samples.size(), c.mono.size()) << c.what;
        for (size_t i = 0; i < c.mono.size(); ++i)
            EXPECT_NEAR(rec->samples[i], c.mono[i], 0.01) << c.what << " " << i;
        std::optional<double> ms = RecordingLengthMs(path, &error);
        ASSERT_TRUE(ms) << c.what;
        // Length counts sample frames, not stored values: the stereo case holds four values but
        // two frames, so 2 * 1000 / 11025 ms.
        EXPECT_DOUBLE_EQ(*ms, c.mono.size() * 1000.0 / c.rate) << c.what;
    }
}

TEST(SoundRecordingTest, RefusesWhatIsNotARecordingSayingWhy) {
    TempFolder dir;
    std::string ogg = std::string(THIMBRAL_ASSET_DIR) + "/sounds/gana_item.ogg";
    std::ifstream in(ogg, std::ios::binary);
    std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the 120 bytes kept for cut.ogg are a real truncation of the recording.
    ASSERT_GT(good.size(), 200u);
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"empty.ogg", "", "neither WAV nor Ogg Vorbis"},
        {"text.ogg", "just some words, not sound", "neither WAV nor Ogg Vorbis"},
        {"noise.ogg", "OggS" + std::string(300, '\x5a'), "Ogg"},
        {"cut.ogg", good.substr(0, 120), "Ogg"},
        {"bad.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk", "WAV"},
    };
    for (const Case& c : cases) {
        std::string path = dir.path + "/" + c.file;
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(RecordingLengthMs(path, &error)) << c.file;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.file << ": " << error;
        // Cleared so that the next check can't pass on the message left by RecordingLengthMs.
        error.clear();
        EXPECT_EQ(DecodeRecording(path, &error), nullptr) << c.file;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.file << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(RecordingLengthMs(dir.path + "/missing.ogg", &error));
    EXPECT_EQ(error, "cannot be opened");
    // A file past the size limit is refused before it is read.
    std::string huge = dir.path + "/huge.wav";
    std::ofstream(huge, std::ios::binary) << "RIFF\0\0\0\0WAVE";
    // Growing the file fills it with zeros without writing them here, and one byte over the limit
    // tests the boundary itself.
    std::filesystem::resize_file(huge, Recording::kMaxFileBytes + 1);
    EXPECT_EQ(DecodeRecording(huge, &error), nullptr);
    EXPECT_EQ(error, "larger than 32 MiB");
}

}  // namespace
}  // namespace rt
