#pragma once
// A movie clip placed at (x, y) holding one filled w x h rectangle at its
// origin.

#include <string>

#include "runtime/Clip.h"

inline rt::ClipPtr Box(const std::string& name, double x, double y, double w, double h) {
    auto clip = rt::Clip::create(rt::ClipKind::MovieClip, name);
    clip->setX(x);
    clip->setY(y);
    clip->graphics().beginFill(0);
    clip->graphics().drawRect(0, 0, w, h);
    clip->graphics().endFill();
    return clip;
}
