#pragma once
// Clip paths: "Main.Root.mcCuartoTouch.ManageDots", "_root/mcPanel",
// "mcGuiaPanelIntro". A path names a clip, an operation a clip offers, or a
// field of a clip.

#include <optional>
#include <string>

#include "runtime/Clip.h"

struct PathTarget {
    rt::Clip* clip = nullptr;        // the clip named, or the owner of the operation
    std::string operation;           // set when the path ends in an operation of `clip`
    std::optional<rt::Value> value;  // set when the path ends in a field

    bool IsNothing() const { return !clip && !value; }
    bool IsClip() const { return clip && operation.empty(); }
    bool IsOperation() const { return clip && !operation.empty(); }
    // Calls the operation without arguments; false when the target is none.
    bool Call() const;
};

class PathEval {
  public:
    // Never fails: a missing part gives nothing.
    static PathTarget eval(rt::Clip* start, const std::string& path, bool flag = false);
};
