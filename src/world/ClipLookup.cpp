/*
 * Finds clips by name and turns a clip into a dotted path and back. DottedClipPath climbs the
 * parents from the clip to the root, and ResolveDottedPath takes the same names down again, so
 * both must be given the same root.
 */
#include "world/ClipLookup.h"

#include <vector>

#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"

rt::Clip* ChildClip(rt::Clip* clip, std::string_view name) {
    return clip ? clip->childNamed(name) : nullptr;
}

rt::Point PointerPosition() {
    rt::Stage* stage = Host().Stage();
    return stage ? stage->pointer() : rt::Point{};
}

std::optional<std::string> DottedClipPath(const rt::Clip* clip, const rt::Clip* root) {
    if (!clip || !root || clip == root) return std::nullopt;
    std::vector<const std::string*> names;
    const rt::Clip* at = clip;
    for (; at && at != root; at = at->parent()) {
        const std::string& name = at->name();
        if (name.empty() || name.find('.') != std::string::npos) return std::nullopt;
        names.push_back(&name);
    }
    // The climb ran out of parents without meeting the root, so the clip is outside its tree.
    if (at != root) return std::nullopt;
    std::string path;
    // The names were gathered from the clip upwards; reading them backwards puts the root's child
    // first.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '.';
        path += **it;
    }
    return path;
}

rt::Clip* ResolveDottedPath(rt::Clip* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    rt::Clip* at = root;
    size_t start = 0;
    while (at) {
        const size_t dot = path.find('.', start);
        const std::string_view name = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // Catches "a..b" and a trailing dot.
        if (name.empty()) return nullptr;
        at = at->childByName(name).get();
        if (dot == std::string_view::npos) return at;
        start = dot + 1;
    }
    return nullptr;
}
