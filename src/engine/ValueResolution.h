#pragma once
// Resolution of task arguments: variable names, templates with names in angle
// brackets (nestable), "*" indirection and clip paths below the root clip.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/StartupLoad.h"

namespace rt {
class Clip;
}  // namespace rt

class Task;
class Item;

// What an argument resolves to: nothing, a text, or a clip.
struct ScriptValue {
    enum class Kind { None, Text, Clip };
    Kind kind = Kind::None;
    std::string text;
    // One mark per byte of text, true where the byte came from text the player
    // typed. Marked bytes never open or close a variable name, never act as a
    // condition operator and never make a clip path.
    std::vector<bool> literal;
    rt::Clip* clip = nullptr;

    static ScriptValue None() { return {}; }
    static ScriptValue Text(std::string text, bool literal = false);
    static ScriptValue Of(rt::Clip* clip);

    bool IsNone() const { return kind == Kind::None; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsClip() const { return kind == Kind::Clip; }
    // The text, or "" for nothing and for a clip.
    const std::string& AsText() const;
    // True when any byte of the text came from player input.
    bool HasLiteral() const;
    // Bytes [pos, pos + len) as a value of their own, marks kept.
    ScriptValue Slice(size_t pos, size_t len = std::string::npos) const;
};

// A variable as the resolver sees it.
struct VarLookup {
    std::string value;
    bool literal = false;  // the value is text the player typed
};

// The engine services the resolver needs; the engine's own binding is used by
// ResolveValue, tests may give their own.
class ResolveHost {
  public:
    virtual ~ResolveHost() = default;
    // Looks a name up (pseudo-names included); records it as the last lookup.
    virtual std::optional<VarLookup> Lookup(const std::string& name, Task* task) = 0;
    // The clip at a dotted path below the root clip (the text after
    // "Main.Root."), or null.
    virtual rt::Clip* EvalRootPath(const std::string& path) = 0;
    virtual bool TestBuild() = 0;
    // Content error: halts the engine.
    virtual void Halt(const std::string& reason) = 0;
};

inline constexpr std::string_view RootPathPrefix = "Main.Root.";

ScriptValue ResolveValueWith(ResolveHost& host, std::string_view text, Task* task, bool literalOnly);

// The clip at a dotted path of child names below the application's root
// clip, or null.
rt::Clip* FindRootPath(const std::string& dottedPath);

// Builds with TestVersion or ShowTaskLog: some content errors halt them only.
bool IsTestBuild();

// Resolves an argument against the engine's variables and root clip.
ScriptValue ResolveValue(std::string_view text, Task* task = nullptr, bool literalOnly = false);
// ResolveValue's text ("" for nothing or a clip).
std::string ResolveText(std::string_view text, Task* task = nullptr, bool literalOnly = false);

struct GridCellRecord;

// The item index: "|" then, per item but the start objects, its ID, "|", its
// slot right-aligned in four characters, "@|". Built from slot BatchIndex on,
// in time slices of the start-up load: true when the last item is done, false
// when sliceExpired said so (resume at BatchIndex).
bool BuildItemIndex(bool (*sliceExpired)() = TimeSliceExpired);
// The item's registry slot, or -1 (also before the index exists).
int FindItemIndex(const std::string& name);
// The first item with that ID, by a plain scan of the registry.
Item* FindItemByName(const std::string& name);

// Cells of the current scene's walk grid; nothing is clamped.
void PointToCell(double x, double y, GridCellRecord& out);
void CellToPoint(int row, int col, GridCellRecord& out);

// Stops a clip and every timeline clip inside it.
void stopAll(rt::Clip* clip);
