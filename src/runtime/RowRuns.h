#pragma once
// A picture of 32-bit pixels kept row by row as runs of equal pixels: a
// flat wall or panel keeps a few runs a row instead of every pixel. Pixels
// that change at almost every column (antialiased edges, gradients) are
// kept as they are, in spans between the runs. Each row's spans are found
// through a row index (a row the same as the one above shares its spans),
// and a part of a row is written straight into a target without decoding
// what lies before it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

class RowRuns {
  public:
    // Keeps width x height pixels read from rows `stride` bytes apart. A
    // picture that would not code to less than half its plain rows (a
    // photo, a fine pattern) is kept plain instead, which copies faster.
    void code(const uint8_t* data, size_t stride, int width, int height);
    // Writes pixels x .. x + w - 1 of row y to `to` (w * 4 bytes, aligned
    // as pixels); the part must lie within the picture.
    void decode(int x, int y, int w, uint8_t* to) const;
    // The same for rows y .. y + h - 1, written `stride` bytes apart from `to`.
    void decode(int x, int y, int w, int h, uint8_t* to, size_t stride) const;
    // Lets the picture go: nothing kept.
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    bool plain() const { return plain_; }
    // The bytes the picture keeps.
    size_t bytes() const;

  private:
    // Columns up to `end` (from the previous span's end, or 0): one pixel
    // repeated, or the pixels kept from pixels_[value] on.
    struct Span {
        uint32_t end : 31;
        uint32_t kept : 1;
        uint32_t value;  // the pixel, or where the kept pixels start
    };
    struct Row {
        uint32_t first, end;  // its spans: spans_[first] .. spans_[end - 1]
    };
    int width_ = 0, height_ = 0;
    bool plain_ = false;  // pixels_ holds the rows whole
    std::vector<Row> rows_;
    std::vector<Span> spans_;
    std::vector<uint32_t> pixels_;  // the kept pixels (every pixel, when plain)
};

}  // namespace rt
