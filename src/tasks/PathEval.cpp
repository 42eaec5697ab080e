/*
 * Turns the text of a clip path into a PathTarget. `eval` splits the text and chooses the clip to
 * start from, `Walk` follows the names from there, and `PathTarget::Call` runs the operation if
 * the path ended in one.
 */
#include "tasks/PathEval.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "tasks/ConditionText.h"
#include "world/Scene.h"

namespace {

bool HasMember(const rt::Clip* c, const std::string& name) {
    return c && (c->childByName(name) || c->hasOp(name) || c->has(name));
}

PathTarget Walk(rt::Clip* from, const std::vector<std::string>& parts, size_t first) {
    PathTarget t;
    rt::Clip* cur = from;
    if (!cur) return t;
    for (size_t k = first; k < parts.size(); ++k) {
        const std::string& name = parts[k];
        const bool last = k + 1 == parts.size();
        // A child wins over an operation of the same name, and an operation over a field. A field
        // holding a clip is followed like a child; another value counts only as the last part.
        if (auto child = cur->childByName(name)) {
            cur = child.get();
            continue;
        }
        if (last && cur->hasOp(name)) {
            t.clip = cur;
            t.operation = name;
            return t;
        }
        if (cur->has(name)) {
            rt::Value v = cur->get(name);
            if (rt::ClipPtr c = v.asClip()) {
                cur = c.get();
                continue;
            }
            if (last) {
                t.value = v;
                return t;
            }
        }
        return PathTarget{};
    }
    t.clip = cur;
    return t;
}

}  // namespace

bool PathTarget::Call() const {
    if (!IsOperation()) return false;
    clip->callOp(operation);
    return true;
}

PathTarget PathEval::eval(rt::Clip* start, const std::string& path, bool) {
    std::vector<std::string> parts = SplitText(path, '/');
    // Dots separate parts only when the text has no slash: "a/b.c" gives "a" and "b.c".
    if (parts.size() == 1) parts = SplitText(path, '.');
    rt::Clip* root = Host().Root();
    if (parts[0] == "_root") return Walk(root, parts, 1);
    if (parts.size() >= 2 && parts[0] == "Main" && parts[1] == "Root") return Walk(root, parts, 2);
    if (HasMember(start, parts[0])) return Walk(start, parts, 0);
    if (Engine.curScene && Engine.curScene->Movie) {
        // Tried with the whole path, unsplit, before falling back to the root.
        if (auto child = Engine.curScene->Movie->childByName(path)) {
            PathTarget t;
            t.clip = child.get();
            return t;
        }
    }
    return Walk(root, parts, 0);
}
