#include "world/WalkGrid.h"

#include <algorithm>

namespace {
int RoundHalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}
}  // namespace

WalkGridSize WalkGridDimensions(double left, double top, double right, double bottom, int cellWidth,
                                int cellHeight) {
    WalkGridSize s;
    if (cellWidth <= 0 || cellHeight <= 0) return s;
    s.nCols = std::max(0, RoundHalfUp((right - left + 1) / cellWidth));
    s.nRows = std::max(0, RoundHalfUp((bottom - top + 1) / cellHeight));
    return s;
}

void AllocateWalkCells(WalkCells& cells, int nRows, int nCols) {
    if (static_cast<int>(cells.size()) < nRows) cells.resize(nRows);
    for (int r = 0; r < nRows; ++r) cells[r].assign(std::max(0, nCols), 0);
}

void DecodeWalkRuns(const std::vector<double>& runs, WalkCells& cells) {
    if (cells.empty()) return;
    const long long cols = static_cast<long long>(cells[0].size());
    const long long rows = static_cast<long long>(cells.size());
    const long long total = cols * rows;
    if (total == 0) return;
    auto setRange = [&](long long from, long long to) {  // 1-based counts, to exclusive
        from = std::max<long long>(from, 1);
        to = std::min(to, total + 1);
        for (long long n = from; n < to; ++n) {
            const long long idx = n - 1;
            auto& row = cells[idx / cols];
            const long long c = idx % cols;
            if (c < static_cast<long long>(row.size())) row[c] = 1;
        }
    };
    bool walkable = false;
    long long start = 0;
    long long last = 0;
    for (double v : runs) {
        if (v == -1 || !std::isfinite(v)) break;
        const long long n = static_cast<long long>(v);
        if (n < last) break;
        last = n;
        if (!walkable) {
            start = n;
        } else {
            setRange(start, n);
        }
        walkable = !walkable;
    }
    if (walkable) setRange(start, total + 1);
}

std::vector<double> EncodeWalkRuns(const WalkCells& cells) {
    std::vector<double> runs;
    bool walkable = false;
    long long n = 0;
    const size_t cols = cells.empty() ? 0 : cells[0].size();
    for (const auto& row : cells) {
        for (size_t c = 0; c < cols; ++c) {
            ++n;
            const bool w = c < row.size() && row[c] != 0;
            if (w != walkable) {
                runs.push_back(static_cast<double>(n));
                walkable = w;
            }
        }
    }
    runs.push_back(-1);
    return runs;
}

bool CellHoldsWalkable(const WalkCells& cells, int row, int col) {
    if (row < 0 || col < 0 || row >= static_cast<int>(cells.size())) return false;
    const auto& r = cells[row];
    if (col >= static_cast<int>(r.size())) return false;
    return r[col] != 0;
}

GridCell PointToGridCell(double x, double y, double left, double top, int cellWidth, int cellHeight) {
    GridCell c;
    if (cellWidth <= 0 || cellHeight <= 0) return c;
    c.col = static_cast<int>(std::floor((x - left) / cellWidth));
    c.row = static_cast<int>(std::floor((y - top) / cellHeight));
    return c;
}

void GridCellCentre(int row, int col, double left, double top, int cellWidth, int cellHeight, double& x,
                    double& y) {
    x = left + col * cellWidth + cellWidth / 2.0;
    y = top + row * cellHeight + cellHeight / 2.0;
}
