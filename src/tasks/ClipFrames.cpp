/*
 * Moves clips to frames given as text, finds clips by path and reads task values as bool, number
 * or text. The three value readers accept any type the value may hold and fall back to false, 0 or
 * "".
 */
#include "tasks/ClipFrames.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "world/Scene.h"

bool GotoClipFrame(rt::Clip& clip, const std::string& frame, bool play) {
    if (frame.empty()) return false;
    // "12" goes to frame 12, while "0" and "2.5" are treated as labels. The upper bound keeps the
    // conversion to int in range.
    if (auto n = ParseNumber(frame); n && *n == std::floor(*n) && *n >= 1 && *n <= 1e6) {
        const int f = static_cast<int>(*n);
        return play ? clip.gotoAndPlay(f) : clip.gotoAndStop(f);
    }
    return play ? clip.gotoAndPlay(frame) : clip.gotoAndStop(frame);
}

void MarkPlaying(rt::Clip& clip, bool playing) {
    clip.set("IsPlaying", playing);
}

rt::Clip* FindClipByPath(const std::string& path) {
    std::string p = path;
    if (p.rfind(RootPathPrefix, 0) == 0) p = p.substr(RootPathPrefix.size());
    if (p.empty()) return nullptr;
    // The root clip wins; the current scene is searched only when the root has no such path.
    if (rt::Clip* c = FindRootPath(p)) return c;
    return Engine.curScene ? Engine.curScene->FindMovie(p) : nullptr;
}

bool ValueAsBool(const TaskValue& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* d = std::get_if<double>(&v)) return *d != 0;
    // The match is exact: "True" or "yes" reads as false.
    if (const auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "TRUE" || *s == "1";
    return false;
}

double ValueAsNumber(const TaskValue& v) {
    // Infinity and NaN become 0, so callers can calculate with the result.
    if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? *d : 0;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const auto* s = std::get_if<std::string>(&v)) return ParseNumber(*s).value_or(0);
    return 0;
}

std::string ValueAsText(const TaskValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return NumberToText(*d);
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return "";
}
