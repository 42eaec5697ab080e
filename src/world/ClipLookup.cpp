#include "world/ClipLookup.h"

#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"

rt::Clip* ChildClip(rt::Clip* clip, std::string_view name) {
    return clip ? clip->childByName(name).get() : nullptr;
}

rt::Point PointerPosition() {
    rt::Stage* stage = Host().Stage();
    return stage ? stage->pointer() : rt::Point{};
}
