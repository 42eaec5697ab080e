#pragma once
// zlib-format (RFC 1950) compression for imported and exported game data.
// Inflating outside data is bounded: a result above maxOutput is refused
// rather than grown without limit.

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

struct InflateResult {
    bool ok = false;
    std::string data;
    std::string error;
};

constexpr size_t kMaxInflatedBytes = 64u << 20;

// Fails on damaged or truncated input, on bytes after the end of the stream,
// and when the output would exceed maxOutput.
InflateResult Inflate(std::string_view compressed, size_t maxOutput = kMaxInflatedBytes);
// level 0..9, or -1 for zlib's default. Input above 1 GiB is refused ("").
std::string Deflate(std::string_view data, int level = -1);

}  // namespace rt
