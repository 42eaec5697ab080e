/*
 * Packs texts with Deflate and checks that Inflate restores them exactly, or refuses bad input
 * with a telling error and no data.
 */
#include "runtime/Compression.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

TEST(CompressionTest, RoundTripsText) {
    // Covers an empty text, which still packs to some bytes, one with multi-byte letters, and a
    // long repetitive one that unpacks to far more than its packed size.
    for (std::string text : {std::string(""), std::string("GAME_DATA_START|Привет|GAME_DATA_END"),
                             std::string(300000, 'a') + "tail"}) {
        std::string packed = Deflate(text);
        ASSERT_FALSE(packed.empty());
        auto r = Inflate(packed);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.data, text);
    }
}

TEST(CompressionTest, RefusesDamagedTruncatedTrailingAndOversizedData) {
    std::string text(200000, 'z');
    std::string packed = Deflate(text);
    std::string flipped = packed;
    flipped[flipped.size() / 2] ^= 0x55;
    flipped[flipped.size() - 1] ^= 0x55;  // the checksum
    // expected is a part of the error message, so the rest of its wording may change.
    struct Case {
        std::string input;
        size_t limit;
        const char* expected;
    } cases[] = {
        {"plain text, not zlib", kMaxInflatedBytes, "damaged"},
        {"", kMaxInflatedBytes, "truncated"},
        {packed.substr(0, packed.size() / 2), kMaxInflatedBytes, "truncated"},
        {packed.substr(0, packed.size() - 1), kMaxInflatedBytes, "truncated"},
        {flipped, kMaxInflatedBytes, "damaged"},
        {packed + "x", kMaxInflatedBytes, "after the end"},
        {packed, text.size() - 1, "larger than"},
    };
    for (const auto& c : cases) {
        auto r = Inflate(c.input, c.limit);
        EXPECT_FALSE(r.ok) << c.expected;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        // A refusal must not hand back the part unpacked before the fault.
        EXPECT_TRUE(r.data.empty());
    }
    // The limit is inclusive: 200000 bytes pass here, while the row with 199999 fails.
    EXPECT_TRUE(Inflate(packed, text.size()).ok) << "exactly the limit is allowed";
}

}  // namespace
}  // namespace rt
