#include "runtime/RowRuns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace rt {
namespace {

constexpr uint32_t A = 0xFF336699, B = 0xFFFFFFFF, C = 0x80402010;

// Rows of 16 pixels, each a case of the runs a part can meet.
struct RowCase {
    const char* name;
    std::vector<uint32_t> pixels;
};

std::vector<uint32_t> Runs(std::initializer_list<std::pair<int, uint32_t>> runs) {
    std::vector<uint32_t> row;
    for (auto [n, p] : runs) row.insert(row.end(), size_t(n), p);
    return row;
}

const std::vector<RowCase>& Rows() {
    static const std::vector<RowCase> rows = {
        {"flat", Runs({{16, A}})},
        {"alternating",
         [] {
             std::vector<uint32_t> r;
             for (int x = 0; x < 16; ++x) r.push_back(x % 2 ? A : B);
             return r;
         }()},
        {"two runs", Runs({{5, A}, {11, B}})},
        {"one-pixel runs at the ends", Runs({{1, C}, {14, A}, {1, B}})},
        {"the row above again", Runs({{1, C}, {14, A}, {1, B}})},
        {"the row above but its last pixel", Runs({{1, C}, {14, A}, {1, C}})},
        {"three runs", Runs({{3, B}, {4, C}, {9, A}})},
    };
    return rows;
}

// The table's rows, then flat rows enough for the picture to code small;
// each row `stride` bytes apart (a cairo image's rows may be padded).
std::vector<uint8_t> Picture(size_t stride, int flatRows) {
    const auto& rows = Rows();
    std::vector<uint8_t> data(stride * (rows.size() + size_t(flatRows)), 0xAB);
    for (size_t y = 0; y < rows.size() + size_t(flatRows); ++y) {
        const std::vector<uint32_t> row = y < rows.size() ? rows[y].pixels : Runs({{16, C}});
        std::memcpy(data.data() + y * stride, row.data(), row.size() * 4);
    }
    return data;
}

std::vector<uint32_t> Decoded(const RowRuns& runs, int x, int y, int w) {
    std::vector<uint32_t> out(size_t(w) + 1, 0x12345678);  // one beyond, to catch an overrun
    runs.decode(x, y, w, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

// Every part of every row, from one pixel to the whole row, at every
// column: parts at the row's ends, parts starting, ending or lying inside
// a run, parts crossing runs' edges.
void ExpectEveryPartDecodes(const RowRuns& runs) {
    const auto& rows = Rows();
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < 16; ++x)
            for (int w = 1; x + w <= 16; ++w) {
                std::vector<uint32_t> want(rows[y].pixels.begin() + x, rows[y].pixels.begin() + x + w);
                want.push_back(0x12345678);
                ASSERT_EQ(Decoded(runs, x, int(y), w), want)
                    << rows[y].name << ": " << w << " pixels from " << x;
            }
}

TEST(RowRunsTest, PartsOfRowsDecodeToTheirPixels) {
    const int height = int(Rows().size()) + 8;
    for (size_t stride : {size_t(64), size_t(80)}) {
        const std::vector<uint8_t> data = Picture(stride, 8);
        RowRuns runs;
        runs.code(data.data(), stride, 16, height);
        EXPECT_FALSE(runs.plain()) << "mostly flat rows code small";
        EXPECT_LT(runs.bytes(), size_t(16) * height * 4 / 2);
        ExpectEveryPartDecodes(runs);
        EXPECT_EQ(Decoded(runs, 3, height - 1, 10), Runs({{10, C}, {1, 0x12345678}})) << "the last row";
    }
}

TEST(RowRunsTest, APictureThatDoesNotCodeSmallIsKeptPlain) {
    // The table's rows alone: too many short runs for so few pixels.
    const std::vector<uint8_t> data = Picture(64, 0);
    RowRuns runs;
    runs.code(data.data(), 64, 16, int(Rows().size()));
    EXPECT_TRUE(runs.plain());
    ExpectEveryPartDecodes(runs);
}

TEST(RowRunsTest, CodingAgainReplacesThePicture) {
    RowRuns runs;
    const std::vector<uint8_t> first = Picture(64, 0);
    runs.code(first.data(), 64, 16, int(Rows().size()));
    const std::vector<uint8_t> second = Picture(80, 8);
    runs.code(second.data(), 80, 16, int(Rows().size()) + 8);
    EXPECT_EQ(runs.height(), int(Rows().size()) + 8);
    EXPECT_FALSE(runs.plain());
    ExpectEveryPartDecodes(runs);

    // A wall's worth of one colour keeps a few bytes a row.
    std::vector<uint32_t> wall(size_t(800) * 500, A);
    runs.code(reinterpret_cast<const uint8_t*>(wall.data()), 800 * 4, 800, 500);
    EXPECT_LE(runs.bytes(), size_t(500) * 16);
    EXPECT_EQ(Decoded(runs, 0, 499, 800).front(), A);
    runs.clear();
    EXPECT_EQ(runs.bytes(), 0u);
    EXPECT_EQ(runs.width(), 0);
}

}  // namespace
}  // namespace rt
