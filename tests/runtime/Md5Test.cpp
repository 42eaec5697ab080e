/*
 * Checks Md5Hex against fixed digests in two tables, each row pairing an input with its digest in
 * lowercase hex. The first table holds short texts, the second inputs whose lengths lie around the
 * points where MD5's padding changes shape. A row that fails does not stop the rows after it.
 */
#include "runtime/Md5.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Md5Test, KnownVectors) {
    // The text is a std::string so that a row can carry a zero byte with its length.
    struct Case {
        std::string text;
        const char* hex;
    } cases[] = {
        // RFC 1321 test suite
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},  // bytes, not C strings
    };
    for (const auto& c : cases) EXPECT_EQ(Md5Hex(c.text), c.hex) << c.text;
}

// Inputs that end on each side of the block (64 bytes) and of the padding
// length field (56), then long ones; all 256 byte values catch a signed read.
TEST(Md5Test, BlockBoundaries) {
    // The cast keeps the bit pattern of 128 to 255 where char is signed. At 256 bytes the input
    // fills four blocks, so the padding needs a fifth.
    std::string allBytes;
    for (int b = 0; b < 256; ++b) allBytes += static_cast<char>(b);
    // Padding adds one marker byte and an eight-byte length. 55 + 1 + 8 = 64 just fills a block,
    // while 56 spills into a second one. 119 and 120 are the same pair one block later.
    struct Case {
        std::string text;
        const char* hex;
    } cases[] = {
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(57, 'a'), "652b906d60af96844ebd21b674f35e93"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
        {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
        {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
        {allBytes, "e2c865db4162bed963bfaa9ef6ac18f0"},
    };
    // The length labels a row here, since the rows of one letter differ in nothing else.
    for (const auto& c : cases) EXPECT_EQ(Md5Hex(c.text), c.hex) << c.text.size() << " bytes";
}

}  // namespace
}  // namespace rt
