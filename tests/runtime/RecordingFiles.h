#pragma once
// Small recordings written for the sound tests.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rt {

// A fresh folder under the test's temporary folder, removed afterwards.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string tmpl = ::testing::TempDir() + "/recordingsXXXXXX";
        if (char* made = mkdtemp(tmpl.data())) path = made;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// A PCM WAV file: values are interleaved samples of `bits` (8 or 16).
inline void WriteWav(const std::string& path, int rate, int channels, int bits,
                     const std::vector<int>& values) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) { out.put(char(v)), out.put(char(v >> 8)); };
    uint32_t bytes = uint32_t(values.size() * bits / 8);
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * bits / 8));
    u16(uint16_t(channels * bits / 8));
    u16(uint16_t(bits));
    out << "data";
    u32(bytes);
    for (int v : values) {
        if (bits == 8)
            out.put(char(uint8_t(v)));
        else
            u16(uint16_t(int16_t(v)));
    }
}

}  // namespace rt
