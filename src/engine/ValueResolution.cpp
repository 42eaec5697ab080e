/*
 * Turns script text into values and finds items by ID. ResolveValueWith sorts the text into cases
 * (a whole placeholder, text with placeholders, a star name, a root path, a bare name) and reaches
 * variables and clips through a ResolveHost; EngineResolveHost ties that to the running engine.
 * Characters that come from player text carry a literal mark, which keeps them from acting as an
 * opening bracket or a path prefix. Items are found through an index text that BuildItemIndex
 * writes and FindItemIndex reads. Helpers convert grid cells and stop clip trees.
 */
#include "engine/ValueResolution.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "engine/NumberText.h"
#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "world/Item.h"
#include "world/Scene.h"

ScriptValue ScriptValue::Text(std::string text, bool literal) {
    ScriptValue v;
    v.kind = Kind::Text;
    // One mark per character; the size must be taken before the text is moved away.
    v.literal.assign(text.size(), literal);
    v.text = std::move(text);
    return v;
}

ScriptValue ScriptValue::Of(rt::Clip* clip) {
    if (!clip) return None();
    ScriptValue v;
    v.kind = Kind::Clip;
    v.clip = clip;
    return v;
}

const std::string& ScriptValue::AsText() const {
    static const std::string empty;
    return kind == Kind::Text ? text : empty;
}

bool ScriptValue::HasLiteral() const {
    return std::find(literal.begin(), literal.end(), true) != literal.end();
}

ScriptValue ScriptValue::Slice(size_t pos, size_t len) const {
    ScriptValue v;
    v.kind = Kind::Text;
    // Clamped, so a slice of 5 characters from position 3 with length 10 gives 2. The marks are
    // cut with the text to stay in step.
    if (pos > text.size()) pos = text.size();
    len = std::min(len, text.size() - pos);
    v.text = text.substr(pos, len);
    const auto from = literal.begin() + static_cast<std::ptrdiff_t>(pos);
    v.literal.assign(from, from + static_cast<std::ptrdiff_t>(len));
    return v;
}

namespace {

bool StartsWithRootPath(std::string_view text) {
    return text.starts_with(RootPathPrefix);
}

// A root path made from content, not from player text.
bool IsRootPath(const ScriptValue& v) {
    if (!v.IsText() || !StartsWithRootPath(v.text)) return false;
    // One player character within the prefix is enough to refuse the path; marks further on do not
    // matter.
    for (size_t i = 0; i < RootPathPrefix.size(); ++i) {
        if (v.literal[i]) return false;
    }
    return true;
}

rt::Clip* EvalRoot(ResolveHost& host, const std::string& text) {
    return host.EvalRootPath(text.substr(RootPathPrefix.size()));
}

ScriptValue FromLookup(const VarLookup& found) {
    return ScriptValue::Text(found.value, found.literal);
}

// Replaces every name in angle brackets by its value, innermost first. A
// value's own characters may complete an outer name. Returns nothing after a
// halt on a missing name in a test build.
std::optional<ScriptValue> Substitute(ResolveHost& host, std::string_view text, Task* task) {
    struct Entry {
        char c;
        bool literal;
    };
    std::vector<Entry> stack;
    size_t openers = 0;  // unmarked '<' on the stack
    for (char c : text) {
        // Only the input's own '>' closes a name. One that arrives inside a value is pushed below
        // as plain content.
        if (c != '>' || openers == 0) {
            // A '>' without an open '<' stands for itself.
            stack.push_back({c, false});
            if (c == '<') ++openers;
            continue;
        }
        std::string name;
        bool nameLiteral = false;
        // Popping yields the name backwards, down to the nearest opener that is not player text.
        while (!stack.empty()) {
            Entry e = stack.back();
            stack.pop_back();
            if (e.c == '<' && !e.literal) {
                --openers;
                break;
            }
            name.push_back(e.c);
            nameLiteral = nameLiteral || e.literal;
        }
        std::reverse(name.begin(), name.end());
        std::optional<VarLookup> found = host.Lookup(name, task);
        if (!found) {
            if (host.TestBuild()) {
                host.Halt("Variable not defined: " + name + " in " + std::string(text));
                return std::nullopt;
            }
            continue;  // a missing value stands for nothing
        }
        // The value goes back on the stack and can finish an outer name: with N holding 2, the
        // name ITEM<N> becomes ITEM2. A '<' from player text is not counted, so it opens nothing.
        for (char v : found->value) {
            stack.push_back({v, found->literal});
            if (v == '<' && !found->literal) ++openers;
        }
    }
    ScriptValue out;
    out.kind = ScriptValue::Kind::Text;
    out.text.reserve(stack.size());
    for (const Entry& e : stack) {
        out.text.push_back(e.c);
        out.literal.push_back(e.literal);
    }
    return out;
}

}  // namespace

// The cases are tried in a fixed order, and brackets come first, so text holding one never reaches
// the star, path or bare-name cases.
ScriptValue ResolveValueWith(ResolveHost& host, std::string_view text, Task* task, bool literalOnly) {
    const size_t lt = text.find('<');
    const size_t gt = text.find('>');

    // A whole placeholder: "<NAME>".
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>' &&
        text.find('<', 1) == std::string_view::npos) {
        std::optional<VarLookup> found = host.Lookup(std::string(text.substr(1, text.size() - 2)), task);
        // None, and no halt in a test build either, unlike the mixed case below. A root path that
        // leads nowhere ends as None too.
        if (!found) return ScriptValue::None();
        ScriptValue v = FromLookup(*found);
        if (IsRootPath(v)) return ScriptValue::Of(EvalRoot(host, v.text));
        return v;
    }

    if ((lt == 0) || (lt != std::string_view::npos && gt != std::string_view::npos)) {
        std::optional<ScriptValue> v = Substitute(host, text, task);
        if (!v) return ScriptValue::Text("");
        if (IsRootPath(*v)) {
            rt::Clip* clip = EvalRoot(host, v->text);
            if (!clip && host.TestBuild()) host.Halt("Clip path leads nowhere: " + v->text);
            return ScriptValue::Of(clip);
        }
        return *v;
    }

    if (lt != std::string_view::npos || gt != std::string_view::npos)
        return ScriptValue::Text(std::string(text));

    if (text.size() >= 2 && text.front() == '*') {
        std::optional<VarLookup> found = host.Lookup(std::string(text.substr(1)), task);
        // A missing star name gives empty text, where a whole placeholder gives None.
        if (!found) return ScriptValue::Text("");
        ScriptValue v = FromLookup(*found);
        if (IsRootPath(v)) {
            rt::Clip* clip = EvalRoot(host, v.text);
            if (!clip && host.TestBuild()) host.Halt("Clip path leads nowhere: " + v.text);
            return ScriptValue::Of(clip);
        }
        return v;
    }

    if (StartsWithRootPath(text)) {
        rt::Clip* clip = EvalRoot(host, std::string(text));
        if (clip) return ScriptValue::Of(clip);
        if (host.TestBuild()) host.Halt("Clip path leads nowhere: " + std::string(text));
        return ScriptValue::Text(std::string(text));
    }

    // Stops only the bare-name lookup; placeholders, star names and paths are resolved above
    // regardless.
    if (literalOnly) return ScriptValue::Text(std::string(text));

    std::optional<VarLookup> found = host.Lookup(std::string(text), task);
    // Unlike the other cases, a value that holds a root path stays text here.
    if (found) return FromLookup(*found);
    return ScriptValue::Text(std::string(text));
}

// ---- Engine binding -------------------------------------------------------

rt::Clip* FindRootPath(const std::string& dottedPath) {
    rt::Clip* at = Host().Root();
    if (!at || dottedPath.empty()) return nullptr;
    size_t start = 0;
    // Goes down one name per dot: mcA.mcB asks the root for mcA and that clip for mcB. A missing
    // child ends the walk with null.
    while (at) {
        const size_t dot = dottedPath.find('.', start);
        const std::string name =
            dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        at = at->childByName(name).get();
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return at;
}

bool IsTestBuild() {
    return Host().TestBuild();
}

namespace {

class EngineResolveHost : public ResolveHost {
  public:
    std::optional<VarLookup> Lookup(const std::string& name, Task* task) override {
        // Noted before the lookup, so a name that is not found is recorded too.
        Engine.LastVarLookupName = name;
        std::optional<std::string> value = GetDynamicVar(name, task);
        if (!value) return std::nullopt;
        return VarLookup{*value, HoldsPlayerText(name)};
    }
    rt::Clip* EvalRootPath(const std::string& path) override { return FindRootPath(path); }
    bool TestBuild() override { return IsTestBuild(); }
    void Halt(const std::string& reason) override { HaltEngine(reason); }
};

}  // namespace

ScriptValue ResolveValue(std::string_view text, Task* task, bool literalOnly) {
    EngineResolveHost host;
    return ResolveValueWith(host, text, task, literalOnly);
}

std::string ResolveText(std::string_view text, Task* task, bool literalOnly) {
    return ResolveValue(text, task, literalOnly).AsText();
}

// ---- Item index -----------------------------------------------------------

namespace {

// Slot 5 of DOOR gives "DOOR|   5@|". FindItemIndex reads exactly four characters before the @, so
// the padding is needed and slots must stay below 10000.
std::string IndexEntry(const Item& item, int slot) {
    std::string number = std::to_string(slot);
    if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
    return item.ID + "|" + number + "@|";
}

}  // namespace

bool BuildItemIndex(bool (*sliceExpired)()) {
    if (!Engine.ResolveCacheText) Engine.ResolveCacheText = "|";
    if (Engine.BatchIndex < 1) Engine.BatchIndex = 1;
    while (Engine.BatchIndex <= Engine.nItems) {
        // Moved on before the slice test, so a pause after slot 7 resumes at 8. After the last
        // item the test is skipped, and a null sliceExpired never pauses.
        const int slot = Engine.BatchIndex++;
        const Item* item = Engine.Items[slot].get();
        // Items of Tipo S stay out of the index; FindItemByName still finds them.
        if (item && item->Tipo != "S") *Engine.ResolveCacheText += IndexEntry(*item, slot);
        if (Engine.BatchIndex <= Engine.nItems && sliceExpired && sliceExpired()) return false;
    }
    return true;
}

namespace {

// Where a search of the index text finds each item ID: "|ID|   5@|" entries
// read from a copy of the text, made again whenever the text differs from
// it. `plain` is false when the text holds anything but such entries with
// IDs free of "|" and "@"; the text is then searched.
struct IndexLookup {
    std::string text;
    std::unordered_map<std::string_view, size_t> entryAt;  // views into `text`
    bool plain = false;

    void read(const std::string& from) {
        // The views point into the old text, so they go before it is replaced.
        entryAt.clear();
        text = from;
        plain = !text.empty() && text[0] == '|';
        // The position stands on the bar before an ID, and the bar that ends one entry opens the
        // next: in "|A|   1@|B|   2@|" A is at 0 and B at 8.
        for (size_t at = 0; plain && at + 1 < text.size();) {
            const size_t idEnd = text.find('|', at + 1);
            const size_t numberEnd = idEnd == std::string::npos ? idEnd : text.find('|', idEnd + 1);
            if (numberEnd == std::string::npos) {
                plain = false;
                break;
            }
            const std::string_view id(text.data() + at + 1, idEnd - at - 1);
            const std::string_view number(text.data() + idEnd + 1, numberEnd - idEnd - 1);
            if (id.find('@') != std::string_view::npos || number.empty() || number.back() != '@' ||
                number.find('@') != number.size() - 1)
                plain = false;
            entryAt.emplace(id, at);  // the first entry of an ID is the one a search meets
            at = numberEnd;
        }
    }
};

}  // namespace

int FindItemIndex(const std::string& name) {
    if (!Engine.ResolveCacheText) return -1;
    const std::string& index = *Engine.ResolveCacheText;
    // A name without "|" or "@" can only match a whole ID of a plain text.
    static IndexLookup lookup;
    size_t at = std::string::npos;
    const bool plainName = name.find_first_of("|@") == std::string::npos;
    // Comparing the whole text catches any change to the index, so nobody has to invalidate the
    // copy.
    if (plainName && lookup.text != index) lookup.read(index);
    if (plainName && lookup.plain) {
        const auto it = lookup.entryAt.find(name);
        if (it == lookup.entryAt.end()) return -1;
        at = it->second;
    } else {
        at = index.find("|" + name + "|");
    }
    if (at == std::string::npos) return -1;
    // The first @ after the match ends its number. For the entry "DOOR|   5@|" the four characters
    // before it trim to 5.
    const size_t mark = index.find('@', at + 1);
    if (mark == std::string::npos || mark < 4) return -1;
    std::optional<double> slot = ParseNumber(rt::text::Trim(index.substr(mark - 4, 4), " "));
    // A number outside 1 to nItems counts as not found, so a result other than -1 is a slot in
    // range.
    if (!slot || *slot < 1 || *slot > Engine.nItems) return -1;
    return static_cast<int>(*slot);
}

Item* FindItemByName(const std::string& name) {
    for (int k = 1; k <= Engine.nItems; ++k) {
        if (Engine.Items[k] && Engine.Items[k]->ID == name) return Engine.Items[k].get();
    }
    return nullptr;
}

// ---- Grid cells and clip trees ---------------------------------------------

void PointToCell(double x, double y, GridCellRecord& out) {
    const Scene* scene = Engine.curScene;
    if (!scene || !scene->WalkRangeRect || scene->CellWidth <= 0 || scene->CellHeight <= 0) return;
    // Rounded down before the cast, so points left of the range give negative columns: with cells
    // 7 wide, 3 to the left is -1, not 0. At 20 to the right it is column 2.
    out.Col = static_cast<int>(std::floor((x - scene->WalkRangeRect->left) / scene->CellWidth));
    out.Row = static_cast<int>(std::floor((y - scene->WalkRangeRect->top) / scene->CellHeight));
}

void CellToPoint(int row, int col, GridCellRecord& out) {
    const Scene* scene = Engine.curScene;
    if (!scene || !scene->WalkRangeRect) return;
    // Gives the middle of the cell: column 2 of 7-wide cells with the edge at 100 is 117.5.
    out.x = col * scene->CellWidth + scene->WalkRangeRect->left + scene->CellWidth / 2.0;
    out.y = row * scene->CellHeight + scene->WalkRangeRect->top + scene->CellHeight / 2.0;
}

void stopAll(rt::Clip* clip) {
    if (!clip) return;
    if (clip->kind() == rt::ClipKind::MovieClip) clip->stop();
    for (const rt::ClipPtr& child : clip->children()) {
        // A child with children is stopped by its own call; a childless one is stopped here.
        // Containers that are not movie clips are still searched.
        if (!child || !child->canHoldChildren()) continue;
        if (child->numChildren() > 0) {
            stopAll(child.get());
        } else if (child->kind() == rt::ClipKind::MovieClip) {
            child->stop();
        }
    }
}
