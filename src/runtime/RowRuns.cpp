#include "runtime/RowRuns.h"

#include <algorithm>
#include <cstring>

#include "runtime/FreeRoom.h"

namespace rt {

namespace {

// Runs shorter than this are kept as pixels: a short run costs as much as
// its pixels, and copying pixels beats filling many short runs.
constexpr int kShortestRun = 4;

// Pixels a run's fill writes at a time.
constexpr uint32_t kBlock = 8;

const uint32_t* RowOf(const uint8_t* data, size_t stride, int y) {
    return reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
}

}  // namespace

void RowRuns::code(const uint8_t* data, size_t stride, int width, int height) {
    clear();
    if (!data || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    rows_.reserve(size_t(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = RowOf(data, stride, y);
        if (y > 0 && std::memcmp(row, RowOf(data, stride, y - 1), size_t(width) * 4) == 0) {
            rows_.push_back(rows_.back());
            continue;
        }
        rows_.push_back({uint32_t(spans_.size()), 0});
        const uint32_t* const rowEnd = row + width;
        bool inKept = false;  // the last span keeps its pixels
        for (const uint32_t* p = row; p < rowEnd;) {
            const uint32_t* runEnd = std::find_if(p + 1, rowEnd, [v = *p](uint32_t q) { return q != v; });
            const uint32_t end = uint32_t(runEnd - row);
            if (runEnd - p >= kShortestRun) {
                spans_.push_back({end, 0, *p});
                inKept = false;
            } else {
                if (inKept)
                    spans_.back().end = end;
                else
                    spans_.push_back({end, 1, uint32_t(pixels_.size())});
                pixels_.insert(pixels_.end(), p, runEnd);
                inKept = true;
            }
            p = runEnd;
        }
        rows_.back().end = uint32_t(spans_.size());
    }
    const size_t plainBytes = size_t(width) * height * 4;
    if (spans_.size() * sizeof(Span) + pixels_.size() * 4 + rows_.size() * sizeof(Row) > plainBytes / 2) {
        clear();
        width_ = width;
        height_ = height;
        plain_ = true;
        pixels_.resize(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            std::memcpy(pixels_.data() + size_t(y) * width, RowOf(data, stride, y), size_t(width) * 4);
        return;
    }
    spans_.shrink_to_fit();
    pixels_.shrink_to_fit();
}

void RowRuns::decode(int x, int y, int w, uint8_t* to) const {
    if (w <= 0) return;
    if (plain_) {
        std::memcpy(to, pixels_.data() + size_t(y) * width_ + x, size_t(w) * 4);
        return;
    }
    const Span* first = spans_.data() + rows_[size_t(y)].first;
    const Span* last = spans_.data() + rows_[size_t(y)].end;
    // The span holding column x: the first that ends after it.
    const Span* s =
        std::upper_bound(first, last, uint32_t(x), [](uint32_t v, const Span& span) { return v < span.end; });
    uint32_t* const out = reinterpret_cast<uint32_t*>(to) - x;  // indexed by column
    const uint32_t stop = uint32_t(x) + uint32_t(w);
    uint32_t start = s == first ? 0 : uint32_t(s[-1].end);
    for (uint32_t at = uint32_t(x); at < stop; start = s->end, ++s) {
        const uint32_t end = std::min(uint32_t(s->end), stop);
        if (s->kept) {
            std::memcpy(out + at, pixels_.data() + s->value + (at - start), size_t(end - at) * 4);
        } else if (end + kBlock <= stop) {
            // Filled in whole blocks, the last spilling into the next span,
            // which writes over it: fewer turns of the loop to mispredict.
            const uint32_t p = s->value;
            const uint32_t block[kBlock] = {p, p, p, p, p, p, p, p};
            for (uint32_t c = at; c < end; c += kBlock) std::memcpy(out + c, block, sizeof block);
        } else {
            std::fill(out + at, out + end, s->value);
        }
        at = end;
    }
}

void RowRuns::decode(int x, int y, int w, int h, uint8_t* to, size_t stride) const {
    for (int k = 0; k < h; ++k) decode(x, y + k, w, to + size_t(k) * stride);
}

void RowRuns::clear() {
    width_ = height_ = 0;
    plain_ = false;
    FreeRoom(rows_);
    FreeRoom(spans_);
    FreeRoom(pixels_);
}

size_t RowRuns::bytes() const {
    return rows_.capacity() * sizeof(Row) + spans_.capacity() * sizeof(Span) +
           pixels_.capacity() * sizeof(uint32_t);
}

}  // namespace rt
