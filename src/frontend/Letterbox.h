#pragma once
// Fitting the stage image into a window of any size, keeping its aspect, and
// mapping window points back to stage points.

#include <algorithm>
#include <cmath>

namespace frontend {

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of the stage's aspect centred in the window.
inline ViewRect LetterboxRect(int windowW, int windowH, int stageW, int stageH) {
    if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0) return {};
    double scale = std::min(double(windowW) / stageW, double(windowH) / stageH);
    int w = std::max(1, int(std::lround(stageW * scale)));
    int h = std::max(1, int(std::lround(stageH * scale)));
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

struct StagePoint {
    double x = 0, y = 0;
    bool inside = false;  // false when the window point lies on a bar
};

// Maps a window point to the stage; points on the bars are clamped to the
// nearest stage edge and marked as outside.
inline StagePoint WindowToStage(const ViewRect& view, double wx, double wy, int stageW, int stageH) {
    if (view.w <= 0 || view.h <= 0) return {};
    double sx = (wx - view.x) * stageW / view.w;
    double sy = (wy - view.y) * stageH / view.h;
    bool inside = sx >= 0 && sy >= 0 && sx < stageW && sy < stageH;
    return {std::clamp(sx, 0.0, double(stageW)), std::clamp(sy, 0.0, double(stageH)), inside};
}

}  // namespace frontend
