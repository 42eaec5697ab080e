#pragma once
// The authored form of a library symbol: what the asset loader reads from
// assets/*.json and what Library instantiates into Clip trees.
//
// Frames are numbered from 1. A frame range [from, to] is inclusive; to == 0
// means "to the symbol's last frame".

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/CompactText.h"
#include "runtime/PackedList.h"

namespace rt {

struct Color {
    uint8_t r = 0, g = 0, b = 0;
    double a = 1.0;
};

// One drawing command of a shape. Paths are in the owning clip's coordinates.
struct ShapeDef {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Line, Path };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, w = 0, h = 0;  // Rect, RoundRect, Ellipse (bounding box)
    double radius = 0;                  // RoundRect corner radius
    PackedList<double> points;          // Polygon, Line: x0,y0,x1,y1,...
    // Path: a sequence of segments. op 'M' moveTo(x,y), 'L' lineTo(x,y),
    // 'Q' curveTo(cx,cy,x,y), 'Z' close. args holds the numbers in order.
    CompactText ops;
    PackedList<double> args;
    std::optional<Color> fill;
    std::optional<Color> stroke;
    double strokeWidth = 1.0;
    int fromFrame = 1, toFrame = 0;
};

// Most fields show a keyed text (text left empty); fonts, alignments and
// auto-size modes are a small set, held once.
struct TextDef {
    CompactText text;
    SharedText key;     // "Table.KEY" of the catalogue (runtime/Texts.h), in place of text
    double reveal = 1;  // the leading share of the text's letters shown (typed-out writing)
    SharedText font{"DejaVu Sans"};
    double size = 15;
    Color color;
    bool bold = false;
    SharedText align{"left"};  // left, center, right
    double width = 100, height = 20;
    bool wordWrap = true;
    bool multiline = true;
    SharedText autoSize{"none"};  // none, left, center, right
    bool input = false;           // an editable input field
};

// Authored per-frame transform keys of a placed child. Between two keys the
// values are interpolated linearly when the earlier key has tween = true.
struct KeyDef {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    bool tween = false;
};

// An optional value kept on the heap: a placed child holds a text field's
// definition only when it is one, so the many other children stay small.
template <class T>
class HeapOptional {
  public:
    HeapOptional() = default;
    HeapOptional(const T& v) : p_(std::make_unique<T>(v)) {}
    HeapOptional(const HeapOptional& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
    HeapOptional(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(const HeapOptional& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
        return *this;
    }
    HeapOptional& operator=(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(T v) {
        p_ = std::make_unique<T>(std::move(v));
        return *this;
    }
    HeapOptional& operator=(std::nullopt_t) {
        p_.reset();
        return *this;
    }

    bool has_value() const { return p_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *p_; }
    const T& operator*() const { return *p_; }
    T* operator->() { return p_.get(); }
    const T* operator->() const { return p_.get(); }
    void reset() { p_.reset(); }

  private:
    std::unique_ptr<T> p_;
};

// A map kept on the heap, for maps most symbols leave empty (labels,
// actions): the empty map is no pointer. Reads see an empty map until the
// first write makes one.
template <class Map>
class HeapMap {
  public:
    using key_type = typename Map::key_type;
    using mapped_type = typename Map::mapped_type;
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;

    HeapMap() = default;
    HeapMap(std::initializer_list<value_type> items) { *this = items; }
    HeapMap& operator=(std::initializer_list<value_type> items) {
        if (items.size() == 0)
            p_.reset();
        else
            p_ = Map(items);
        return *this;
    }

    const Map& map() const { return p_ ? *p_ : Empty(); }
    const_iterator begin() const { return map().begin(); }
    const_iterator end() const { return map().end(); }
    bool empty() const { return map().empty(); }
    size_t size() const { return map().size(); }
    size_t count(const key_type& k) const { return map().count(k); }
    const_iterator find(const key_type& k) const { return map().find(k); }
    auto equal_range(const key_type& k) const { return map().equal_range(k); }
    const mapped_type& at(const key_type& k) const { return map().at(k); }

    mapped_type& operator[](const key_type& k) { return made()[k]; }
    template <class... A>
    auto emplace(A&&... args) {
        return made().emplace(std::forward<A>(args)...);
    }
    auto insert(const value_type& v) { return made().insert(v); }

  private:
    static const Map& Empty() {
        static const Map none;
        return none;
    }
    Map& made() {
        if (!p_) p_ = Map();
        return *p_;
    }
    HeapOptional<Map> p_;
};

struct ChildDef {
    std::string name;    // instance name; empty = unnamed (runtime gives "instanceN")
    CompactText symbol;  // library symbol to instantiate, or empty when inline/text
    std::shared_ptr<struct SymbolDef> inlineSymbol;  // an anonymous symbol defined in place
    HeapOptional<TextDef> text;                      // a text field instead of a clip
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;        // the instance itself takes the pointer
    bool mouseChildren = true;       // its children take the pointer
    int fromFrame = 1, toFrame = 0;  // the parent frames on which this instance exists
    PackedList<KeyDef> keys;
    CompactText kind;  // optional display kind override: "button", "container", ...
};

// A frame action: "stop", "play", a go-to, or a named signal that code-driven
// clips (or the game's global signal handler) answer.
struct ActionDef {
    enum class Kind { Stop, Play, GotoAndStop, GotoAndPlay, Signal };
    Kind kind = Kind::Stop;
    int frame = 0;      // go-to by number when label is empty
    std::string label;  // go-to by label, or the signal's name
    std::string arg;    // optional signal argument
};

struct SceneDef {  // a named timeline scene of a multi-scene timeline (the root)
    std::string name;
    int fromFrame = 1;
};

struct SymbolDef {
    CompactText name;  // export name; empty for inline symbols (most symbols)
    int frames = 1;
    SharedText kind{"movieclip"};                     // movieclip, container, button, shape
    HeapMap<std::multimap<int, std::string>> labels;  // frame -> label; several labels per frame allowed
    std::vector<SceneDef> scenes;                     // empty = one scene
    std::vector<ChildDef> children;                   // in drawing order, back to front
    std::vector<ShapeDef> shapes;  // the symbol's own drawing, back to front, below children
    HeapMap<std::map<int, std::vector<ActionDef>>> actions;  // frame -> actions, run in order
    SharedText sourceFile;                                   // for error messages
};

}  // namespace rt
