/*
 * Turns JSON asset files into checked symbol definitions and text tables, and hands them to a
 * library. The text is parsed as JSON, parseSymbol walks the result top down and throws AssetError
 * at the first problem, and MergeAssets joins the sets of several files and refuses duplicates.
 * Whether a symbol or text key that a child refers to exists is checked in separate passes,
 * because the definition may stand in a file merged later. A folder can be loaded whole, or
 * installed with its symbol-only files left until one of their symbols is needed; those are then
 * parsed and checked in the same way.
 */
#include "runtime/Assets.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>

#include "runtime/Escape.h"
#include "runtime/Library.h"
#include "runtime/Storage.h"

namespace rt {

namespace {

using json = JsonValue;

// Where a problem is: the file and the symbol path ("mcExit/mcSave" for an
// inline symbol placed as mcSave inside mcExit).
struct Ctx {
    // A reference, so the file name must outlive the Ctx; the symbol path is a copy, which
    // parseSymbolHead overwrites once it has read the name.
    const std::string& file;
    std::string symbol;

    // Being noreturn, it can end a function that returns a value, as oneOf and actionFrame do. A
    // message reads "file: symbol: problem".
    [[noreturn]] void fail(const std::string& problem) const {
        throw AssetError(file + ": " + symbol + ": " + problem);
    }
};

// A value's place in messages: a path, or the place of its object and the
// member's name (".x"). Joined into text only when a message is made.
class Where {
  public:
    // Keeps the address of the string and copies nothing, so a Where must not outlive the string
    // or the object place it was made from. Temporaries built in a call's arguments last until
    // that call returns, which is enough for the parsers here.
    Where(const std::string& path) : path_(&path) {}  // NOLINT: a path is a place
    Where(const char* path) : member_(path) {}        // NOLINT
    Where(const Where& object, const char* member) : object_(&object), member_(member) {}
    // An item of an array: "children[3]", or of an object's array member (".keys[3]").
    Where(const char* array, size_t index) : member_(array), index_(index) {}
    Where(const Where& object, const char* array, size_t index)
        : object_(&object), member_(array), index_(index) {}
    // A named child: "child door".
    static Where child(const std::string& name) {
        Where w(name);
        w.prefix_ = "child ";
        return w;
    }
    std::string str() const {
        // Builds the text from the outermost object inwards. The place ".keys" with index 1,
        // inside "children" with index 3, first gets "children[3]" from its object and then gives
        // "children[3].keys[1]".
        std::string s = prefix_ + (object_ ? object_->str() : path_ ? *path_ : std::string()) + member_;
        if (index_ != kNoIndex) s += "[" + std::to_string(index_) + "]";
        return s;
    }
    // True for the "" that parseSymbolHead passes for the symbol itself; unknownKey then leaves
    // out the place and its colon.
    bool empty() const { return !object_ && (!path_ || path_->empty()) && !*member_; }
    friend std::string operator+(const Where& w, const char* text) { return w.str() + text; }

  private:
    // The largest size_t marks a place without an index, so that index 0 is still printed as
    // "[0]".
    static constexpr size_t kNoIndex = size_t(-1);
    const char* prefix_ = "";
    const std::string* path_ = nullptr;
    const Where* object_ = nullptr;
    const char* member_ = "";
    size_t index_ = kNoIndex;
};

// The integer test stands before the number test, so a value that passes both is reported as an
// integer.
std::string typeName(const json& v) {
    if (v.isInteger()) return "an integer";
    if (v.isNumber()) return "a number";
    if (v.isString()) return "a string";
    if (v.isBool()) return "a boolean";
    if (v.isArray()) return "an array";
    if (v.isObject()) return "an object";
    return "null";
}

[[noreturn]] void wrongType(const Ctx& c, const Where& what, const char* expected, const json& v) {
    c.fail(what + ": expected " + expected + ", got " + typeName(v));
}

// The key is cut to 32 bytes, as file text quoted in messages is elsewhere, so a huge key cannot
// swell the message.
[[noreturn]] void unknownKey(const Ctx& c, const Where& what, const json& m) {
    c.fail((what.empty() ? "" : what + ": ") + "unknown key '" + std::string(m.key().substr(0, 32)) + "'");
}

// Fails on the first member whose key is not allowed, so a misspelt key is reported instead of
// leaving a default in place unnoticed. Callers make sure that obj is an object first.
void checkKeys(const Ctx& c, const json& obj, const Where& what,
               std::initializer_list<std::string_view> allowed) {
    for (const json* m : obj.items()) {
        bool ok = false;
        for (std::string_view a : allowed) ok = ok || m->hasKey(a);
        if (!ok) unknownKey(c, what, *m);
    }
}

// An object's members under the keys it may hold, each found in one pass:
// slot k holds the member under keys[k], or nullptr. A member under any
// other key fails as checkKeys tells it.
template <size_t N>
std::array<const json*, N> membersOf(const Ctx& c, const json& obj, const Where& what,
                                     const std::array<std::string_view, N>& keys) {
    // The braces set the slots to nullptr, which the parsers take to mean that the member is
    // absent and the default stays.
    std::array<const json*, N> found{};
    for (const json* m : obj.items()) {
        size_t k = 0;
        while (k < N && !m->hasKey(keys[k])) ++k;
        // k reaching N means that no key matched; the test must come before the store below, which
        // would otherwise write past the array.
        if (k == N) unknownKey(c, what, *m);
        found[k] = m;
    }
    return found;
}

const json* member(const json& obj, std::string_view key) {
    return obj.find(key);
}

double asNumber(const Ctx& c, const json& v, const Where& what) {
    if (!v.isNumber()) wrongType(c, what, "a number", v);
    double d = v.number();
    // The bound is 1e9 in either direction, the same one asInt keeps. The finite test is needed on
    // its own account, because a comparison with NaN is false and would let it through.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) c.fail(what + ": number out of range");
    return d;
}

int asInt(const Ctx& c, const json& v, const Where& what) {
    if (!v.isInteger()) wrongType(c, what, "an integer", v);
    // Unsigned values are compared as unsigned, since one above the int64_t range could turn
    // negative if read as signed. Both branches check the bound of 1000000000 before the cast, and
    // that bound fits a 32-bit int.
    if (v.isUnsigned()) {
        if (v.unsignedInteger() > 1000000000u) c.fail(what + ": number out of range");
        return static_cast<int>(v.unsignedInteger());
    }
    int64_t i = v.integer();
    if (i < -1000000000 || i > 1000000000) c.fail(what + ": number out of range");
    return static_cast<int>(i);
}

bool asBool(const Ctx& c, const json& v, const Where& what) {
    if (!v.isBool()) wrongType(c, what, "a boolean", v);
    return v.boolean();
}

std::string asString(const Ctx& c, const json& v, const Where& what) {
    if (!v.isString()) wrongType(c, what, "a string", v);
    const std::string_view s = v.text();
    // The limit counts bytes, not characters, so text with accented letters in UTF-8 reaches it
    // with fewer characters.
    if (s.size() > AssetLimits::kMaxTextBytes) c.fail(what + ": text too long");
    return std::string(s);
}

// Returns its own argument, so a caller checks the type and size and binds the array in one step,
// before it reserves memory or reads an item.
const json& asArray(const Ctx& c, const json& v, const Where& what, size_t maxSize) {
    if (!v.isArray()) wrongType(c, what, "an array", v);
    if (v.size() > maxSize) c.fail(what + ": more than " + std::to_string(maxSize) + " entries");
    return v;
}

const json& asObject(const Ctx& c, const json& v, const Where& what) {
    if (!v.isObject()) wrongType(c, what, "an object", v);
    return v;
}

// Returns -1 for a character that is not a hex digit. asColor tests all the digits for that before
// it computes with them.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

Color asColor(const Ctx& c, const json& v, const Where& what) {
    std::string s = asString(c, v, what);
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    // Checks every character after the '#', so the byte lambda below can use hexDigit without
    // looking for -1.
    for (size_t i = 1; ok && i < s.size(); ++i) ok = hexDigit(s[i]) >= 0;
    if (!ok) c.fail(what + ": expected \"#rrggbb\" or \"#rrggbbaa\", got \"" + s.substr(0, 32) + "\"");
    // Joins two digits into a byte: for "#1a2b3c", byte(1) reads '1' and 'a' and gives 1 * 16 + 10
    // = 26.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(hexDigit(s[i]) * 16 + hexDigit(s[i + 1])); };
    Color col;
    col.r = byte(1);
    col.g = byte(3);
    col.b = byte(5);
    // Alpha is kept as a fraction, unlike the colour bytes: "80" is 128, and 128 / 255 is about
    // 0.502. With only six digits the default of Color stays.
    if (s.size() == 9) col.a = byte(7) / 255.0;
    return col;
}

// Returns the matching string itself. The list of choices, such as "left, center, right", is put
// together only when nothing matched and a message is needed.
std::string oneOf(const Ctx& c, const json& v, const Where& what, std::initializer_list<const char*> values) {
    std::string s = asString(c, v, what);
    for (const char* a : values)
        if (s == a) return s;
    std::string list;
    for (const char* a : values) list += (list.empty() ? "" : ", ") + std::string(a);
    c.fail(what + ": \"" + s.substr(0, 32) + "\" is not one of " + list);
}

std::string asKind(const Ctx& c, const json& v, const Where& what) {
    return oneOf(c, v, what, {"movieclip", "container", "button", "shape"});
}

// A frame range: n (that frame only), [from] (to the last frame) or
// [from, to]; to 0 means the last frame.
void asFrameRange(const Ctx& c, const json& v, const Where& what, int frames, int& from, int& to) {
    // In a symbol of 20 frames, 5 gives 5..5, [5] gives from 5 and to 0, and [5, 9] gives 5..9. An
    // empty array and one of three items both fail.
    if (v.isInteger()) {
        from = to = asInt(c, v, what);
    } else {
        const json& a = asArray(c, v, what, 2);
        if (a.empty()) c.fail(what + ": expected [from] or [from, to]");
        from = asInt(c, *a.items()[0], what);
        to = a.size() > 1 ? asInt(c, *a.items()[1], what) : 0;
    }
    // Testing from first means it is at least 1 below, so a negative to is caught as a range that
    // ends before it starts. An explicit [5, 0] passes and means the same as [5].
    if (from < 1 || from > frames)
        c.fail(what + ": frame " + std::to_string(from) + " outside 1.." + std::to_string(frames));
    if (to != 0 && to < from)
        c.fail(what + ": range " + std::to_string(from) + ".." + std::to_string(to) +
               " ends before it starts");
    if (to > frames)
        c.fail(what + ": range " + std::to_string(from) + ".." + std::to_string(to) + " outside 1.." +
               std::to_string(frames));
}

// Compares plain ASCII ranges, so the result does not depend on the locale and accented letters
// are refused.
bool isNameChar(char ch, bool upperOnly) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
           (!upperOnly && ch >= 'a' && ch <= 'z');
}

// A text table's name ("CuartoDoor") or a key ("LOCKED_IN"): letters, digits
// and "_", a key in upper case, both beginning with a letter.
bool isTextName(std::string_view s, bool key) {
    // Refuses a digit or "_" in first place; the remaining rules are left to isNameChar. For a
    // key, a lower-case letter in any position fails there.
    if (s.empty() || s.size() > 64 || (s[0] >= '0' && s[0] <= '9') || s[0] == '_') return false;
    return std::all_of(s.begin(), s.end(), [key](char ch) { return isNameChar(ch, key); });
}

// Splits at the first dot: "CuartoDoor.LOCKED_IN" passes. "CuartoDoor.A.B" fails because the key
// part "A.B" still holds a dot, and "CuartoDoor.locked" fails because a key is upper case.
bool isTextRef(std::string_view s) {
    const size_t dot = s.find('.');
    return dot != std::string_view::npos && isTextName(s.substr(0, dot), false) &&
           isTextName(s.substr(dot + 1), true);
}

// Takes either a plain string, which is short for an object with just "text", or an object.
// Members left out keep the defaults of TextDef.
TextDef parseText(const Ctx& c, const json& v, const Where& what) {
    TextDef t;
    if (v.isString()) {
        t.text = asString(c, v, what);
        return t;
    }
    asObject(c, v, what);
    // The keys a text may hold, by their slots in `got`.
    // clang-format off
    enum { TextKey, Key, Reveal, Font, Size, TextColor, Bold, Align, Width, Height, WordWrap, Multiline, AutoSize,
           Input, KeyCount };
    // The order must match the enum above, because membersOf fills slots by position. A new key
    // goes into both lists at the same place, before KeyCount in the enum.
    static constexpr std::array<std::string_view, KeyCount> kKeys = {
        "text", "key", "reveal", "font", "size", "color", "bold", "align", "width", "height", "wordWrap",
        "multiline", "autoSize", "input"};
    // clang-format on
    const auto got = membersOf(c, v, what, kKeys);
    if (auto* m = got[TextKey]) t.text = asString(c, *m, Where(what, ".text"));
    if (auto* m = got[Key]) {
        if (got[TextKey]) c.fail(what + ": \"text\" and \"key\" exclude each other");
        const std::string key = asString(c, *m, Where(what, ".key"));
        // Only the form is checked here; the table may be in another file, so CheckTextKeys looks
        // for the text itself after the files are merged.
        if (!isTextRef(key)) c.fail(what + ".key: expected \"Table.KEY\", got \"" + key.substr(0, 64) + "\"");
        t.key = key;
    }
    if (auto* m = got[Reveal]) {
        t.reveal = asNumber(c, *m, Where(what, ".reveal"));
        if (t.reveal < 0 || t.reveal > 1) c.fail(what + ".reveal: expected 0..1");
    }
    if (auto* m = got[Font]) t.font = asString(c, *m, Where(what, ".font"));
    if (auto* m = got[Size]) t.size = asNumber(c, *m, Where(what, ".size"));
    // Stands outside the test for the member, so it also runs on the default size, which must
    // therefore lie in the same range.
    if (t.size <= 0 || t.size > 500) c.fail(what + ".size: expected 0 < size <= 500");
    if (auto* m = got[TextColor]) t.color = asColor(c, *m, Where(what, ".color"));
    if (auto* m = got[Bold]) t.bold = asBool(c, *m, Where(what, ".bold"));
    if (auto* m = got[Align]) t.align = oneOf(c, *m, Where(what, ".align"), {"left", "center", "right"});
    if (auto* m = got[Width]) t.width = asNumber(c, *m, Where(what, ".width"));
    if (auto* m = got[Height]) t.height = asNumber(c, *m, Where(what, ".height"));
    // Zero is allowed for both, whether given or left as a default; only a negative value fails.
    if (t.width < 0 || t.height < 0) c.fail(what + ": negative size");
    if (auto* m = got[WordWrap]) t.wordWrap = asBool(c, *m, Where(what, ".wordWrap"));
    if (auto* m = got[Multiline]) t.multiline = asBool(c, *m, Where(what, ".multiline"));
    if (auto* m = got[AutoSize])
        t.autoSize = oneOf(c, *m, Where(what, ".autoSize"), {"none", "left", "center", "right"});
    if (auto* m = got[Input]) t.input = asBool(c, *m, Where(what, ".input"));
    return t;
}

// An exact count of 0 means any count up to kMaxPoints, including none, so callers that pass 0
// check the length themselves. A bad item is reported under the place of the whole list.
std::vector<double> numberList(const Ctx& c, const json& v, const Where& what, size_t exact) {
    const json& a = asArray(c, v, what, AssetLimits::kMaxPoints);
    if (exact && a.size() != exact) c.fail(what + ": expected " + std::to_string(exact) + " numbers");
    std::vector<double> out;
    out.reserve(a.size());
    for (const json* n : a.items()) out.push_back(asNumber(c, *n, what));
    return out;
}

// "M x y L x y Q cx cy x y Z", separated by blanks or commas.
void parsePath(const Ctx& c, const std::string& text, ShapeDef& s) {
    std::string tok;
    std::vector<std::string> toks;
    // A letter ends the token before it and is a token by itself, so "M10,20L30,40" splits into M,
    // 10, 20, L, 30, 40 without blanks. The letters e and E stay inside a number, which keeps
    // "1e3" in one piece. A sign does not begin a new token, so "10-5" is refused later as a bad
    // number.
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch)) || ch == ',') {
            if (!tok.empty()) toks.push_back(std::move(tok)), tok.clear();
        } else if (std::isalpha(static_cast<unsigned char>(ch)) && ch != 'e' && ch != 'E') {
            if (!tok.empty()) toks.push_back(std::move(tok)), tok.clear();
            toks.emplace_back(1, ch);
        } else {
            tok += ch;
        }
    }
    if (!tok.empty()) toks.push_back(std::move(tok));
    // Counts the command letters along with the numbers, since both are tokens.
    if (toks.size() > AssetLimits::kMaxPoints) c.fail("path: too many numbers");
    s.args.reserve(toks.size());
    size_t i = 0;
    while (i < toks.size()) {
        const std::string& op = toks[i++];
        size_t need = 0;
        if (op == "M" || op == "L")
            need = 2;
        else if (op == "Q")
            need = 4;
        else if (op == "Z")
            need = 0;
        else
            c.fail("path: unknown command '" + op.substr(0, 16) + "' (M, L, Q, Z)");
        // The first command must set a starting point. After that, ops and args grow side by side:
        // "M 0 0 L 10 0 Q 15 5 10 10 Z" gives the ops "MLQZ" and eight args, to be taken as two,
        // two, four and none.
        if (s.ops.empty() && op != "M") c.fail("path: must begin with M");
        s.ops += op;
        for (size_t k = 0; k < need; ++k, ++i) {
            // Tested before each number, because the path may end in the middle of a command. A
            // command letter where a number is due, as in "M 1 L 2 3", gets past this test and
            // fails as a bad number.
            if (i >= toks.size()) c.fail("path: " + op + " needs " + std::to_string(need) + " numbers");
            const std::string& t = toks[i];
            size_t used = 0;
            double d = 0;
            // std::stod throws on text without a number and on one too large for a double. Both
            // cases set used to 0, so they end in the same message as a token that is a number
            // only in part.
            try {
                d = std::stod(t, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != t.size() || !std::isfinite(d) || std::fabs(d) > 1e9)
                c.fail("path: bad number '" + t.substr(0, 16) + "'");
            s.args.push_back(d);
        }
    }
    if (s.ops.empty()) c.fail("path: empty");
}

// Reads one geometry and its optional paint and frame range. The argument frames is the frame
// count of the symbol that holds the shape, and bounds that range.
ShapeDef parseShape(const Ctx& c, const json& v, const Where& what, int frames) {
    asObject(c, v, what);
    // The keys a shape may hold, by their slots in `got`.
    // clang-format off
    enum { RectKey, RoundRectKey, EllipseKey, PolygonKey, LineKey, PathKey, Fill, Stroke, StrokeWidth, Frames,
           KeyCount };
    // Paired with the enum by position, as in parseText.
    static constexpr std::array<std::string_view, KeyCount> kKeys = {
        "rect", "roundRect", "ellipse", "polygon", "line", "path", "fill", "stroke", "strokeWidth", "frames"};
    // clang-format on
    const auto got = membersOf(c, v, what, kKeys);
    ShapeDef s;
    // Counts the geometry keys present. A shape with both "rect" and "path" reaches 2 and one with
    // only "fill" stays at 0; both are refused after the last geometry has been read.
    int found = 0;
    // Reads [x, y, width, height], with a radius as a fifth number when n is 5. numberList has
    // already made sure of the count, so the indexing stays in bounds.
    auto box = [&](const json& m, const Where& w, size_t n) {
        auto nums = numberList(c, m, w, n);
        s.x = nums[0], s.y = nums[1], s.w = nums[2], s.h = nums[3];
        if (s.w < 0 || s.h < 0) c.fail(w + ": negative width or height");
        if (n == 5) {
            s.radius = nums[4];
            if (s.radius < 0) c.fail(w + ": negative radius");
        }
    };
    if (auto* m = got[RectKey]) ++found, s.kind = ShapeDef::Kind::Rect, box(*m, Where(what, ".rect"), 4);
    if (auto* m = got[RoundRectKey])
        ++found, s.kind = ShapeDef::Kind::RoundRect, box(*m, Where(what, ".roundRect"), 5);
    if (auto* m = got[EllipseKey])
        ++found, s.kind = ShapeDef::Kind::Ellipse, box(*m, Where(what, ".ellipse"), 4);
    if (auto* m = got[PolygonKey]) {
        ++found, s.kind = ShapeDef::Kind::Polygon;
        s.points = numberList(c, *m, Where(what, ".polygon"), 0);
        // Points lie flat in one list, so three points are six numbers. An odd count would leave
        // an x without its y.
        if (s.points.size() < 6 || s.points.size() % 2)
            c.fail(what + ".polygon: expected x,y pairs of 3 points or more");
    }
    if (auto* m = got[LineKey]) {
        ++found, s.kind = ShapeDef::Kind::Line;
        s.points = numberList(c, *m, Where(what, ".line"), 0);
        if (s.points.size() < 4 || s.points.size() % 2)
            c.fail(what + ".line: expected x,y pairs of 2 points or more");
        // Gives a line a stroke even when the shape names none. It must come before "stroke" is
        // read below, or it would replace the colour from the file.
        s.stroke = Color{};
    }
    if (auto* m = got[PathKey]) {
        ++found, s.kind = ShapeDef::Kind::Path;
        parsePath(c, asString(c, *m, Where(what, ".path")), s);
    }
    if (found != 1) c.fail(what + ": expected exactly one of rect, roundRect, ellipse, polygon, line, path");
    if (auto* m = got[Fill]) s.fill = asColor(c, *m, Where(what, ".fill"));
    if (auto* m = got[Stroke]) s.stroke = asColor(c, *m, Where(what, ".stroke"));
    if (auto* m = got[StrokeWidth]) {
        s.strokeWidth = asNumber(c, *m, Where(what, ".strokeWidth"));
        if (s.strokeWidth < 0) c.fail(what + ".strokeWidth: negative");
    }
    if (auto* m = got[Frames]) asFrameRange(c, *m, Where(what, ".frames"), frames, s.fromFrame, s.toFrame);
    return s;
}

// The range from..to is that of the child, so for a child on frames 5..9 a key on frame 4 or 10
// fails. The caller passes a real last frame in to, not the 0 that can stand for it in a ChildDef.
KeyDef parseKey(const Ctx& c, const json& v, const Where& what, int from, int to) {
    asObject(c, v, what);
    checkKeys(c, v, what, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"});
    KeyDef k;
    auto* f = member(v, "frame");
    // The frame is the one member a key must have; the others are read only where present.
    if (!f) c.fail(what + ": missing \"frame\"");
    k.frame = asInt(c, *f, Where(what, ".frame"));
    if (k.frame < from || k.frame > to)
        c.fail(what + ".frame: frame " + std::to_string(k.frame) + " outside the child's frames " +
               std::to_string(from) + ".." + std::to_string(to));
    if (auto* m = member(v, "x")) k.x = asNumber(c, *m, Where(what, ".x"));
    if (auto* m = member(v, "y")) k.y = asNumber(c, *m, Where(what, ".y"));
    if (auto* m = member(v, "scaleX")) k.scaleX = asNumber(c, *m, Where(what, ".scaleX"));
    if (auto* m = member(v, "scaleY")) k.scaleY = asNumber(c, *m, Where(what, ".scaleY"));
    if (auto* m = member(v, "rotation")) k.rotation = asNumber(c, *m, Where(what, ".rotation"));
    if (auto* m = member(v, "alpha")) {
        k.alpha = asNumber(c, *m, Where(what, ".alpha"));
        if (*k.alpha < 0 || *k.alpha > 1) c.fail(what + ".alpha: expected 0..1");
    }
    if (auto* m = member(v, "visible")) k.visible = asBool(c, *m, Where(what, ".visible"));
    if (auto* m = member(v, "tween")) k.tween = asBool(c, *m, Where(what, ".tween"));
    return k;
}

// Declared ahead because parseChild and parseSymbol call each other through inline symbols.
std::shared_ptr<SymbolDef> parseSymbol(const Ctx& outer, const json& v, bool named, int depth);

// The argument frames is the frame count of the symbol that holds the child, and depth counts the
// inline symbols around it, 0 directly inside a symbol from the file's list or the root.
ChildDef parseChild(const Ctx& c, const json& v, const Where& what, int frames, int depth) {
    asObject(c, v, what);
    // The keys a child may hold, by their slots in `got`.
    // clang-format off
    enum { Name, Symbol, Inline, Text, X, Y, Scale, ScaleX, ScaleY, Rotation, Alpha, Visible, MouseEnabled,
           MouseChildren, Frames, Keys, Kind, KeyCount };
    // In the order of the enum above, which membersOf relies on.
    static constexpr std::array<std::string_view, KeyCount> kKeys = {
        "name", "symbol", "inline", "text", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
        "visible", "mouseEnabled", "mouseChildren", "frames", "keys", "kind"};
    // clang-format on
    const auto got = membersOf(c, v, what, kKeys);
    ChildDef ch;
    if (auto* m = got[Name]) ch.name = asString(c, *m, Where(what, ".name"));
    // From here on, messages say "child door" where the child has a name and "children[3]" where
    // it has none. w points at ch.name, so the name must stay as it is while w is in use.
    const Where w = ch.name.empty() ? what : Where::child(ch.name);
    // Counts what the child shows. None leaves nothing to place and two would be ambiguous, so
    // anything but 1 fails below.
    int sources = 0;
    if (auto* m = got[Symbol]) {
        ++sources;
        ch.symbol = asString(c, *m, Where(w, ".symbol"));
        if (ch.symbol.empty()) c.fail(w + ".symbol: empty name");
    }
    if (auto* m = got[Inline]) {
        ++sources;
        // Tested before the recursion, so that a deeply nested file ends in a message and the
        // parser's own recursion stays bounded.
        if (depth >= AssetLimits::kMaxInlineDepth) c.fail(w + ": inline symbols nested too deep");
        // Extends the symbol path: the child mcSave inside mcExit becomes "mcExit/mcSave", and an
        // unnamed fourth child becomes "mcExit/children[3]".
        Ctx inner{c.file, c.symbol + "/" + (ch.name.empty() ? what.str() : ch.name)};
        ch.inlineSymbol = parseSymbol(inner, *m, false, depth + 1);
    }
    if (auto* m = got[Text]) ++sources, ch.text = parseText(c, *m, Where(w, ".text"));
    if (sources != 1) c.fail(w + ": expected exactly one of symbol, inline, text");
    if (auto* m = got[X]) ch.x = asNumber(c, *m, Where(w, ".x"));
    if (auto* m = got[Y]) ch.y = asNumber(c, *m, Where(w, ".y"));
    // Read before scaleX and scaleY, so that these can override one axis: "scale" 2 with "scaleY"
    // 3 gives 2 across and 3 down.
    if (auto* m = got[Scale]) ch.scaleX = ch.scaleY = asNumber(c, *m, Where(w, ".scale"));
    if (auto* m = got[ScaleX]) ch.scaleX = asNumber(c, *m, Where(w, ".scaleX"));
    if (auto* m = got[ScaleY]) ch.scaleY = asNumber(c, *m, Where(w, ".scaleY"));
    if (auto* m = got[Rotation]) ch.rotation = asNumber(c, *m, Where(w, ".rotation"));
    if (auto* m = got[Alpha]) {
        ch.alpha = asNumber(c, *m, Where(w, ".alpha"));
        if (ch.alpha < 0 || ch.alpha > 1) c.fail(w + ".alpha: expected 0..1");
    }
    if (auto* m = got[Visible]) ch.visible = asBool(c, *m, Where(w, ".visible"));
    if (auto* m = got[MouseEnabled]) ch.mouseEnabled = asBool(c, *m, Where(w, ".mouseEnabled"));
    if (auto* m = got[MouseChildren]) ch.mouseChildren = asBool(c, *m, Where(w, ".mouseChildren"));
    // Must be read before "keys", whose frames are checked against the range set here.
    if (auto* m = got[Frames]) asFrameRange(c, *m, Where(w, ".frames"), frames, ch.fromFrame, ch.toFrame);
    if (auto* m = got[Kind]) ch.kind = asKind(c, *m, Where(w, ".kind"));
    if (auto* m = got[Keys]) {
        const json& a = asArray(c, *m, Where(w, ".keys"), AssetLimits::kMaxKeys);
        // Frames start at 1, so 0 lets the first key pass on any frame. The test below asks for a
        // strict rise, which also refuses two keys on the same frame.
        int last = 0;
        // Turns the 0 that means the last frame into its number, as parseKey compares against it
        // directly.
        int to = ch.toFrame == 0 ? frames : ch.toFrame;
        ch.keys.reserve(a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            KeyDef k = parseKey(c, *a.items()[i], Where(w, ".keys", i), ch.fromFrame, to);
            if (k.frame <= last) c.fail(w + ".keys: frames must rise");
            last = k.frame;
            ch.keys.push_back(k);
        }
    }
    return ch;
}

// Turns a member name of "actions" into a frame. Fewer than ten digits are read as a number, which
// std::stoi can hold, since 999999999 fits an int. A label made up of such digits is therefore
// taken as a frame number and not looked up.
int actionFrame(const Ctx& c, const SymbolDef& s, const std::string& key) {
    bool digits = !key.empty() && key.size() < 10 &&
                  std::all_of(key.begin(), key.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (digits) {
        int f = std::stoi(key);
        if (f < 1 || f > s.frames)
            c.fail("actions: frame " + key + " outside 1.." + std::to_string(s.frames));
        return f;
    }
    // A label may stand on several frames; the first one in the order of s.labels is taken.
    for (const auto& [frame, label] : s.labels)
        if (label == key) return frame;
    c.fail("actions: \"" + key.substr(0, 32) + "\" is neither a frame number nor a label");
}

bool hasLabel(const SymbolDef& s, const std::string& label) {
    for (const auto& [frame, l] : s.labels)
        if (l == label) return true;
    return false;
}

// Needs the labels and the frame count of s to be read already, since the target of a goto is
// checked against them at once.
ActionDef parseAction(const Ctx& c, const SymbolDef& s, const json& v, const Where& what) {
    ActionDef a;
    if (v.isString()) {
        std::string k(v.text());
        // A default ActionDef stands for stop, so it is returned unchanged.
        if (k == "stop") return a;
        if (k == "play") return a.kind = ActionDef::Kind::Play, a;
        c.fail(what + ": unknown action \"" + k.substr(0, 32) + "\"");
    }
    if (!v.isObject()) wrongType(c, what, "\"stop\", \"play\", {\"goto\"} or {\"signal\"}", v);
    if (auto* g = member(v, "goto")) {
        // An object with both "goto" and "signal" comes into this branch and fails here, because
        // "signal" is not among the allowed keys.
        checkKeys(c, v, what, {"goto", "play"});
        // Without "play", a goto stops on its target frame.
        bool play = false;
        if (auto* p = member(v, "play")) play = asBool(c, *p, Where(what, ".play"));
        a.kind = play ? ActionDef::Kind::GotoAndPlay : ActionDef::Kind::GotoAndStop;
        // A string is looked up as a label even if it consists of digits, unlike the member names
        // that actionFrame reads. The label is kept as text in the action, while an integer goes
        // into a.frame.
        if (g->isString()) {
            a.label = asString(c, *g, Where(what, ".goto"));
            if (!hasLabel(s, a.label))
                c.fail(what + ".goto: unknown label \"" + a.label.substr(0, 32) + "\"");
        } else if (g->isInteger()) {
            a.frame = asInt(c, *g, Where(what, ".goto"));
            if (a.frame < 1 || a.frame > s.frames)
                c.fail(what + ".goto: frame " + std::to_string(a.frame) + " outside 1.." +
                       std::to_string(s.frames));
        } else {
            wrongType(c, Where(what, ".goto"), "a frame number or a label", *g);
        }
        return a;
    }
    if (auto* sig = member(v, "signal")) {
        checkKeys(c, v, what, {"signal", "arg"});
        a.kind = ActionDef::Kind::Signal;
        a.label = asString(c, *sig, Where(what, ".signal"));
        if (a.label.empty()) c.fail(what + ".signal: empty name");
        if (auto* arg = member(v, "arg")) a.arg = asString(c, *arg, Where(what, ".arg"));
        return a;
    }
    c.fail(what + ": expected \"goto\" or \"signal\"");
}

// Children may share a name as long as their frame ranges do not meet, so one name can stand for
// different clips over time. Needs the whole list of children, and compares only those whose names
// are equal.
void checkDuplicateNames(const Ctx& c, const SymbolDef& s) {
    // The named children by name, each name's in their order.
    std::vector<const ChildDef*> named;
    for (const auto& ch : s.children)
        if (!ch.name.empty()) named.push_back(&ch);
    // Brings equal names together, which spares comparing all pairs of children. The vector holds
    // pointers into s.children, so that list must not change during the check.
    std::stable_sort(named.begin(), named.end(),
                     [](const ChildDef* a, const ChildDef* b) { return a->name < b->name; });
    // The indexes first to end - 1 cover one run of equal names, and the next run starts at end.
    for (size_t first = 0, end = 0; first < named.size(); first = end) {
        end = first + 1;
        while (end < named.size() && named[end]->name == named[first]->name) ++end;
        for (size_t i = first; i < end; ++i)
            for (size_t j = i + 1; j < end; ++j) {
                // A last frame of 0 stands for the symbol's last frame and must be resolved before
                // the ranges can be compared.
                int a0 = named[i]->fromFrame, a1 = named[i]->toFrame ? named[i]->toFrame : s.frames;
                int b0 = named[j]->fromFrame, b1 = named[j]->toFrame ? named[j]->toFrame : s.frames;
                // Both ends belong to a range: 1..5 and 5..9 meet, and the message names frame 5,
                // the larger of the two starts. 1..4 and 5..9 do not meet.
                if (a0 <= b1 && b0 <= a1)
                    c.fail("child " + named[first]->name + ": two instances of that name on frame " +
                           std::to_string(std::max(a0, b0)));
            }
    }
}

// The symbol's name (required of a named one, refused on an inline one),
// its keys, frame count and kind.
void parseSymbolHead(Ctx& c, SymbolDef& s, const json& v, bool named) {
    // The name is read before anything else and put into c, so that later messages, even the one
    // about an unknown key, give the symbol's name instead of its index in the list.
    if (auto* m = member(v, "name")) {
        if (!named) c.fail("an inline symbol has no name");
        s.name = asString(c, *m, "name");
        if (s.name.empty()) c.fail("name: empty");
        c.symbol = s.name;
    } else if (named) {
        c.fail("symbol without \"name\"");
    }
    checkKeys(c, v, "", {"name", "frames", "kind", "labels", "scenes", "shapes", "children", "actions"});
    // Has to be settled before the labels, scenes, shapes, children and actions are read, because
    // they are all checked against this count. Without the member, the default of SymbolDef
    // applies.
    if (auto* m = member(v, "frames")) {
        s.frames = asInt(c, *m, "frames");
        if (s.frames < 1) c.fail("frames: must be 1 or more, got " + std::to_string(s.frames));
        if (s.frames > AssetLimits::kMaxFrames)
            c.fail("frames: more than " + std::to_string(AssetLimits::kMaxFrames));
    }
    if (auto* m = member(v, "kind")) s.kind = asKind(c, *m, "kind");
}

// A frame may have several labels and a label several frames; just the same pair given twice is
// refused.
void addLabel(const Ctx& c, SymbolDef& s, int frame, const std::string& label) {
    if (label.empty()) c.fail("labels: empty label");
    if (frame < 1 || frame > s.frames)
        c.fail("label \"" + label.substr(0, 32) + "\" on missing frame " + std::to_string(frame) +
               " (frames 1.." + std::to_string(s.frames) + ")");
    // Looks only at the labels already on this frame, so the same label on another frame is no
    // clash.
    for (auto [it, end] = s.labels.equal_range(frame); it != end; ++it)
        if (it->second == label) c.fail("label \"" + label.substr(0, 32) + "\" twice on one frame");
    s.labels.emplace(frame, label);
}

// Labels as {"label": frame} or as [frame, "label"] pairs.
void parseLabels(const Ctx& c, SymbolDef& s, const json& m) {
    // The object form has the label as its key and the frame as its value. The pair form suits one
    // label on several frames, as in [1, "open"] and [9, "open"].
    if (m.isObject()) {
        if (m.size() > AssetLimits::kMaxFrames * 4u) c.fail("labels: too many");
        for (const json* it : m.items())
            addLabel(c, s, asInt(c, *it, "labels." + std::string(it->key().substr(0, 32))),
                     std::string(it->key()));
        return;
    }
    const json& a = asArray(c, m, "labels", AssetLimits::kMaxFrames * 4u);
    for (const json* pair : a.items()) {
        const json& p = asArray(c, *pair, "labels entry", 2);
        if (p.size() != 2) c.fail("labels: expected [frame, \"label\"] pairs");
        addLabel(c, s, asInt(c, *p.items()[0], "labels entry"), asString(c, *p.items()[1], "labels entry"));
    }
}

// Compares the scene with those already in s.scenes but does not add it, so the caller must append
// each result before it parses the next.
SceneDef parseScene(const Ctx& c, const SymbolDef& s, const json& v, const std::string& w) {
    asObject(c, v, w);
    checkKeys(c, v, w, {"name", "from"});
    SceneDef sc;
    auto* n = member(v, "name");
    auto* f = member(v, "from");
    if (!n || !f) c.fail(w + ": needs \"name\" and \"from\"");
    sc.name = asString(c, *n, Where(w, ".name"));
    sc.fromFrame = asInt(c, *f, Where(w, ".from"));
    if (sc.name.empty()) c.fail(w + ".name: empty");
    if (sc.fromFrame < 1 || sc.fromFrame > s.frames)
        c.fail(w + ".from: frame " + std::to_string(sc.fromFrame) + " outside 1.." +
               std::to_string(s.frames));
    // Comparing with the last scene is enough, since the earlier ones have passed the same test.
    // Starts of 1, 10, 10 fail on the third.
    if (!s.scenes.empty() && sc.fromFrame <= s.scenes.back().fromFrame)
        c.fail(w + ": scenes must start on rising frames");
    for (const auto& other : s.scenes)
        if (other.name == sc.name) c.fail(w + ": scene \"" + sc.name.substr(0, 32) + "\" twice");
    return sc;
}

void parseScenes(const Ctx& c, SymbolDef& s, const json& m) {
    const json& a = asArray(c, m, "scenes", 256);
    for (size_t i = 0; i < a.size(); ++i)
        s.scenes.push_back(parseScene(c, s, *a.items()[i], "scenes[" + std::to_string(i) + "]"));
    // The frames before the first named scene form "Scene 1".
    if (!s.scenes.empty() && s.scenes.front().fromFrame > 1) {
        // A scene of that name starting on a later frame would clash with the one about to be put
        // in front.
        for (const auto& other : s.scenes)
            if (other.name == "Scene 1") c.fail("scenes: \"Scene 1\" must start on frame 1");
        // Scenes that start on 10 and 30 become three, starting on 1, 10 and 30. This must wait
        // until the list is complete, because the test for rising frames looks at its last entry.
        s.scenes.insert(s.scenes.begin(), SceneDef{"Scene 1", 1});
    }
}

// The check for shared names comes after the loop, when the ranges of all the children are known.
void parseChildren(const Ctx& c, SymbolDef& s, const json& m, int depth) {
    const json& a = asArray(c, m, "children", AssetLimits::kMaxChildren);
    s.children.reserve(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        s.children.push_back(parseChild(c, *a.items()[i], Where("children", i), s.frames, depth));
    checkDuplicateNames(c, s);
}

// Actions by frame: one action or a list of them a frame.
void parseActions(const Ctx& c, SymbolDef& s, const json& m) {
    asObject(c, m, "actions");
    if (m.size() > static_cast<size_t>(AssetLimits::kMaxFrames)) c.fail("actions: too many frames");
    for (const json* it : m.items()) {
        const std::string key(it->key());
        int frame = actionFrame(c, s, key);
        std::string w = "actions." + key.substr(0, 32);
        auto& list = s.actions[frame];
        // One frame can be written in two ways, as "5" and as a label that stands on frame 5, so
        // the clash is looked for on the resolved frame and not on the key.
        if (!list.empty()) c.fail(w + ": frame " + std::to_string(frame) + " given twice");
        if (it->isArray()) {
            const json& a = asArray(c, *it, w, AssetLimits::kMaxActions);
            for (size_t i = 0; i < a.size(); ++i)
                list.push_back(parseAction(c, s, *a.items()[i], w + "[" + std::to_string(i) + "]"));
        } else {
            list.push_back(parseAction(c, s, *it, w));
        }
    }
}

// Parses a symbol from the file's list, the root or an inline symbol. named says whether a "name"
// is required or refused, and depth is passed on to parseChild to limit inline nesting.
std::shared_ptr<SymbolDef> parseSymbol(const Ctx& outer, const json& v, bool named, int depth) {
    // Works on a copy, since parseSymbolHead puts the symbol's name into it and the caller's place
    // must stay as it was.
    Ctx c{outer.file, outer.symbol};
    if (!v.isObject()) wrongType(c, "symbol", "an object", v);
    auto s = std::make_shared<SymbolDef>();
    s->sourceFile = c.file;
    // The order of the steps matters: the head gives the frame count that the others check
    // against, and the labels must be in place before the actions that refer to them.
    parseSymbolHead(c, *s, v, named);
    if (auto* m = member(v, "labels")) parseLabels(c, *s, *m);
    if (auto* m = member(v, "scenes")) parseScenes(c, *s, *m);
    if (auto* m = member(v, "shapes")) {
        const json& a = asArray(c, *m, "shapes", AssetLimits::kMaxShapes);
        s->shapes.reserve(a.size());
        for (size_t i = 0; i < a.size(); ++i)
            s->shapes.push_back(parseShape(c, *a.items()[i], Where("shapes", i), s->frames));
    }
    if (auto* m = member(v, "children")) parseChildren(c, *s, *m, depth);
    if (auto* m = member(v, "actions")) parseActions(c, *s, *m);
    return s;
}

// A text table: {"KEY": {"es": "...", "en": "...", ...}, ...}, named after
// its file.
TextTable parseTexts(const std::string& file, const json& v) {
    TextTable table;
    // The table is named by the file name without folder and extension: "ui/CuartoDoor.json" gives
    // "CuartoDoor", the part before the dot in a text reference.
    table.name = std::filesystem::path(file).stem().string();
    table.sourceFile = file;
    const Ctx c{file, "texts"};
    if (!isTextName(table.name, false))
        c.fail("the file's name \"" + table.name.substr(0, 64) +
               "\" is no table name (letters, digits and \"_\", beginning with a letter)");
    if (!v.isObject()) c.fail("expected an object of texts by key, got " + typeName(v));
    if (v.size() > AssetLimits::kMaxTexts)
        c.fail("more than " + std::to_string(AssetLimits::kMaxTexts) + " texts");
    for (const json* it : v.items()) {
        const std::string key(it->key());
        // Puts the text key in the place of the symbol, so that messages about one entry name its
        // key.
        const Ctx e{file, key.substr(0, 64)};
        if (!isTextName(key, true))
            e.fail("not a text key (upper-case letters, digits and \"_\", beginning with a letter)");
        if (!it->isObject()) e.fail("expected an object of texts by language code, got " + typeName(*it));
        // An entry without a language would count as known when references are checked, yet have
        // nothing to show.
        if (it->empty()) e.fail("no text in any language");
        TextEntry entry;
        entry.reserve(it->size());
        for (const json* lang : it->items()) {
            const std::string code(lang->key());
            // The casts matter because std::islower is undefined for a negative char, such as a
            // byte of a UTF-8 letter. "en" passes, while "EN" and "eng" fail.
            if (code.size() != 2 || !std::islower(static_cast<unsigned char>(code[0])) ||
                !std::islower(static_cast<unsigned char>(code[1])))
                e.fail("\"" + code.substr(0, 16) + "\" is not a two-letter language code");
            entry.emplace(code, asString(e, *lang, code));
        }
        table.entries.emplace(key, std::move(entry));
    }
    return table;
}

// Visits a symbol's children, inline symbols included, for reference checks.
template <typename F>
void forEachChild(const SymbolDef& s, F&& f, int depth = 0) {
    // Goes down into inline symbols but does not follow a child that places a symbol by name;
    // CheckReferences does that itself. f gets the symbol that directly holds the child, and an
    // inline one has no name.
    if (depth > AssetLimits::kMaxInlineDepth) return;
    for (const auto& ch : s.children) {
        f(s, ch);
        if (ch.inlineSymbol) forEachChild(*ch.inlineSymbol, f, depth + 1);
    }
}

// Reads no more than kMaxFileBytes allows and turns a failed read into the AssetError that the
// other functions here throw.
std::string readFile(const std::string& path) {
    ReadResult r = ReadRegularFile(path, AssetLimits::kMaxFileBytes);
    if (!r.ok) throw AssetError(r.error);
    return std::move(r.data);
}

}  // namespace

// Returns nullptr for an unknown name. A listed symbol that is itself called "root" goes before
// the root timeline. The pointer stays good while the set, or another owner, keeps the definition.
const SymbolDef* AssetSet::find(std::string_view name) const {
    auto it = symbols.find(std::string(name));
    if (it != symbols.end()) return it->second.get();
    if (name == "root" && root) return root.get();
    return nullptr;
}

// Gives the definition a child shows: its inline symbol, or else the one looked up by name. A text
// child has none, and a name missing from this set gives nullptr as well.
const SymbolDef* AssetSet::symbolOf(const ChildDef& child) const {
    if (child.inlineSymbol) return child.inlineSymbol.get();
    if (child.text || child.symbol.empty()) return nullptr;
    auto it = symbols.find(child.symbol);
    return it == symbols.end() ? nullptr : it->second.get();
}

// Returns the first child of that name in list order. Others of the same name on other frames are
// not seen; holdsPath is the one that tries them all.
const ChildDef* AssetSet::childNamed(const SymbolDef& symbol, std::string_view name) {
    for (const auto& ch : symbol.children)
        if (ch.name == name) return &ch;
    return nullptr;
}

namespace {

// Any instance of the step's name may hold the rest: one name can stand for
// different clips on different frames.
bool holdsPath(const AssetSet& set, const SymbolDef& s, std::string_view path, int depth) {
    // Each call takes one step off the path, so this bounds the recursion for a very long path.
    if (depth > 64) return false;
    // For "door.knob.light" the step is "door" and the rest "knob.light". Without a dot, substr
    // takes the whole path as the step and the rest is empty, which marks the last step.
    size_t dot = path.find('.');
    std::string_view step = path.substr(0, dot);
    std::string_view rest = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    for (const auto& ch : s.children) {
        if (ch.name != step) continue;
        if (rest.empty()) return true;
        const SymbolDef* next = set.symbolOf(ch);
        // Returns only on success; otherwise the loop goes on to the next child of the same name.
        if (next && holdsPath(set, *next, rest, depth + 1)) return true;
    }
    return false;
}

}  // namespace

// An empty path asks only whether the symbol exists.
bool AssetSet::has(std::string_view symbolName, std::string_view childPath) const {
    const SymbolDef* s = find(symbolName);
    if (!s) return false;
    return childPath.empty() || holdsPath(*this, *s, childPath, 0);
}

// Collects all the missing clips before it throws, so one run reports the lot. If mcDoor lacks
// both, the message ends in "missing clips mcDoor.knob, mcDoor.lock".
void AssetSet::require(std::string_view symbolName, const std::vector<std::string>& childPaths) const {
    std::string missing;
    auto add = [&](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
    // With no paths the loop below has nothing to do, so the symbol itself is checked here.
    if (childPaths.empty() && !find(symbolName)) add(std::string(symbolName));
    for (const auto& p : childPaths) {
        if (has(symbolName, p)) continue;
        // A path under the root is listed alone, without "root." in front.
        add(symbolName == "root" ? p : std::string(symbolName) + (p.empty() ? "" : "." + p));
    }
    if (!missing.empty())
        throw AssetError("assets: missing clip" +
                         std::string(missing.find(',') == std::string::npos ? " " : "s ") + missing);
}

// An empty path becomes a list of one empty path, which has() takes as a question about the symbol
// alone.
void AssetSet::require(std::string_view symbolName, std::string_view childPath) const {
    require(symbolName, std::vector<std::string>{std::string(childPath)});
}

namespace {

// ParseAssetText's work once the text has parsed.
AssetSet AssetSetOf(const json& doc, const std::string& fileName) {
    // Reads the top level of a file, where texts, a root and symbols may stand together. The key
    // "sounds" is accepted but not read here.
    if (!doc.isObject()) throw AssetError(fileName + ": expected an object with \"symbols\" or \"root\"");
    for (const json* it : doc.items())
        if (it->key() != "symbols" && it->key() != "root" && it->key() != "sounds" && it->key() != "texts")
            throw AssetError(fileName + ": unknown key '" + std::string(it->key().substr(0, 32)) + "'");
    AssetSet set;
    if (auto* t = member(doc, "texts")) {
        TextTable table = parseTexts(fileName, *t);
        set.texts.emplace(table.name, std::move(table));
    }
    if (auto* r = member(doc, "root")) {
        Ctx rc{fileName, "root"};
        // Looks at the name ahead of the parse, so that messages carry it from the start. Its
        // presence also decides the named argument: the root may go without a name, which a listed
        // symbol may not, and is then called "root".
        const json* n = r->find("name");
        if (n && n->isString() && !n->text().empty()) rc.symbol = std::string(n->text());
        set.root = parseSymbol(rc, *r, n != nullptr, 0);
        if (set.root->name.empty()) set.root->name = "root";
    }
    if (auto* m = member(doc, "symbols")) {
        if (!m->isArray()) throw AssetError(fileName + ": symbols: expected an array, got " + typeName(*m));
        if (m->size() > AssetLimits::kMaxSymbols)
            throw AssetError(fileName + ": symbols: more than " + std::to_string(AssetLimits::kMaxSymbols));
        for (size_t i = 0; i < m->size(); ++i) {
            // The index serves as the place until parseSymbol has read the name.
            Ctx sc{fileName, "symbols[" + std::to_string(i) + "]"};
            auto s = parseSymbol(sc, *m->items()[i], true, 0);
            if (set.symbols.count(s->name))
                throw AssetError(fileName + ": " + s->name + ": symbol defined twice");
            set.symbols.emplace(s->name, std::move(s));
        }
    }
    return set;
}

}  // namespace

AssetSet ParseAssetText(std::string_view text, const std::string& fileName) {
    // The size is tested before the parse, so an oversized text costs no parsing.
    if (text.size() > AssetLimits::kMaxFileBytes)
        throw AssetError(fileName + ": file larger than " + std::to_string(AssetLimits::kMaxFileBytes) +
                         " bytes");
    JsonDocument parsed;
    if (std::string why; !parsed.parse(text, &why)) throw AssetError(fileName + ": " + why);
    // The JSON values belong to parsed, so it has to live until the set is built from them.
    return AssetSetOf(parsed.root(), fileName);
}

// Moves the contents of from over, and names both files when something is defined twice. The moves
// happen one by one, so after a throw into may already hold a part of from; the loaders here give
// the whole set up in that case.
void MergeAssets(AssetSet& into, AssetSet&& from) {
    if (from.root) {
        if (into.root)
            throw AssetError(from.root->sourceFile + ": " + from.root->name +
                             ": root timeline already defined in " + into.root->sourceFile);
        into.root = std::move(from.root);
    }
    for (auto& [name, s] : from.symbols) {
        auto it = into.symbols.find(name);
        if (it != into.symbols.end())
            throw AssetError(s->sourceFile + ": " + name + ": symbol already defined in " +
                             it->second->sourceFile);
        into.symbols.emplace(name, std::move(s));
    }
    // A table takes its name from its file, so two files of the same name in different folders
    // clash here when both hold texts.
    for (auto& [name, t] : from.texts) {
        auto it = into.texts.find(name);
        if (it != into.texts.end())
            throw AssetError(t.sourceFile + ": texts \"" + name + "\" already defined in " +
                             it->second.sourceFile);
        into.texts.emplace(name, std::move(t));
    }
}

namespace {

// ResolveAssetReferences, where a symbol of `elsewhere` (a file read later,
// which checks its own references then) counts as known.
void CheckReferences(const AssetSet& set, const std::set<std::string, std::less<>>& elsewhere) {
    // An inline symbol has no name, so the message falls back to the symbol at the top that
    // contains it. The file is always that of the top symbol.
    auto checkUnknown = [&](const SymbolDef& top) {
        forEachChild(top, [&](const SymbolDef& owner, const ChildDef& ch) {
            // A child without a symbol name shows text or an inline symbol and has nothing to look
            // up.
            if (ch.symbol.empty() || set.symbols.count(ch.symbol) || elsewhere.count(ch.symbol)) return;
            std::string where = owner.name.empty() ? top.name : owner.name;
            throw AssetError(top.sourceFile + ": " + where + ": child " +
                             (ch.name.empty() ? "(unnamed)" : ch.name) + ": unknown symbol \"" + ch.symbol +
                             "\"");
        });
    };
    if (set.root) checkUnknown(*set.root);
    for (const auto& [name, s] : set.symbols) checkUnknown(*s);

    // A symbol that holds itself would instantiate without end.
    enum Mark { White, Grey, Black };
    // The marks of a depth-first walk: White is not yet visited and is what a new map entry starts
    // as, Grey is on the current path, Black is done. Meeting a Grey symbol closes a loop, and a
    // Black one needs no second walk.
    std::map<const SymbolDef*, Mark> marks;
    std::vector<const SymbolDef*> stack;
    // A std::function, since a lambda cannot call itself by the name of an auto variable.
    std::function<void(const SymbolDef&)> visit = [&](const SymbolDef& s) {
        marks[&s] = Grey;
        stack.push_back(&s);
        if (stack.size() > AssetLimits::kMaxNesting)
            throw AssetError(s.sourceFile + ": " + s.name + ": symbols placed inside each other more than " +
                             std::to_string(AssetLimits::kMaxNesting) + " deep");
        forEachChild(s, [&](const SymbolDef&, const ChildDef& ch) {
            auto found = ch.symbol.empty() ? set.symbols.end() : set.symbols.find(ch.symbol);
            // A symbol known only from elsewhere has no definition in this set, so the walk ends
            // at it.
            if (found == set.symbols.end()) return;
            const SymbolDef* next = found->second.get();
            Mark m = marks[next];
            if (m == Grey) {
                std::string chain;
                // The loop begins where next stands on the stack, and what led to it is left out.
                // If A places B and B places A, the chain reads "A > B > A".
                auto from = std::find(stack.begin(), stack.end(), next);
                for (auto it = from; it != stack.end(); ++it) chain += (*it)->name + " > ";
                throw AssetError(next->sourceFile + ": " + next->name + ": symbol holds itself (" + chain +
                                 next->name + ")");
            }
            if (m == White) visit(*next);
        });
        // Both steps must follow the walk over the children: until then the symbol is on the
        // current path and has to be found as Grey.
        stack.pop_back();
        marks[&s] = Black;
    };
    // The root is not visited: children are looked up in set.symbols alone, so none can lead back
    // to it, and a loop among symbols is found from the symbols themselves.
    for (const auto& [name, s] : set.symbols)
        if (marks[s.get()] == White) visit(*s);
}

// ResolveTextKeys with the texts that `known` finds.
void CheckTextKeys(const AssetSet& set, const std::function<bool(const std::string&)>& known) {
    // Inline symbols are named by their path, as the parser names them.
    std::function<void(const SymbolDef&, const std::string&, const std::string&, int)> check =
        [&](const SymbolDef& s, const std::string& file, const std::string& where, int depth) {
            if (depth > AssetLimits::kMaxInlineDepth) return;
            for (const ChildDef& ch : s.children) {
                const std::string child = ch.name.empty() ? "(unnamed)" : ch.name;
                // An empty key means that the text was written out in the file, which needs no
                // table.
                if (ch.text && !ch.text->key.empty() && !known(ch.text->key))
                    throw AssetError(file + ": " + where + ": child " + child + ": unknown text \"" +
                                     ch.text->key + "\"");
                if (ch.inlineSymbol) check(*ch.inlineSymbol, file, where + "/" + child, depth + 1);
            }
        };
    if (set.root) check(*set.root, set.root->sourceFile, set.root->name, 0);
    for (const auto& [name, s] : set.symbols) check(*s, s->sourceFile, name, 0);
}

}  // namespace

// Counts nothing as defined elsewhere, so the set must be complete by now.
void ResolveAssetReferences(const AssetSet& set) {
    CheckReferences(set, {});
}

void ResolveTextKeys(const AssetSet& set) {
    CheckTextKeys(set, [&](const std::string& ref) {
        // parseText let through only keys of the form "Table.KEY", so the dot is there and splits
        // the table's name from the key.
        const size_t dot = ref.find('.');
        auto t = set.texts.find(ref.substr(0, dot));
        return t != set.texts.end() && t->second.find(std::string_view(ref).substr(dot + 1));
    });
}

// Works on a copy, so the caller's set keeps its text tables; the symbol definitions are shared,
// not duplicated.
void InstallAssets(const AssetSet& set, Library& library) {
    InstallAssets(AssetSet(set), library);
}

// Defines the symbols in the library and replaces the whole text catalogue. The root timeline is
// not defined there, so a caller that needs it must keep it, as InstallAssetDir does.
void InstallAssets(AssetSet&& set, Library& library) {
    for (const auto& [name, def] : set.symbols) library.define(def);
    // Cleared first, so that no table of an earlier set remains beside the new ones.
    Texts().clear();
    Texts().add(std::move(set.texts));
}

// The file must define all the symbols it places. Text keys are not looked up here, so one without
// a table in the file passes.
AssetSet LoadAssetFile(const std::string& path) {
    AssetSet set = ParseAssetText(readFile(path), path);
    ResolveAssetReferences(set);
    return set;
}

namespace {

// The clip files of the folder, sorted by path.
std::vector<std::filesystem::path> AssetFiles(const std::string& dir) {
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem calls from throwing their own exception type;
    // problems are reported as AssetError instead.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw AssetError(dir + ": not a folder");
    std::vector<fs::path> files;
    // The sound list is the sound library's: a damaged one leaves the game
    // without sounds, not without clips.
    const fs::path soundList = fs::path(dir) / kSoundListFile;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json" && it->path() != soundList)
            files.push_back(it->path());
    if (ec) throw AssetError(dir + ": cannot list (" + ec.message() + ")");
    // The order in which a folder lists its files is unspecified. Sorting makes the merge order,
    // and with it the file blamed for a duplicate, the same on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// The depth of a file's top that tells whether it can be read later: the
// root, its list, the symbols and their members.
constexpr size_t kTopDepth = 3;

// The names of the symbols of a file that holds symbols and nothing else,
// each an object with a name of its own, from the file's top: such a file
// can be read later. Nothing for any other file.
std::optional<std::vector<std::string>> SymbolsOnly(const json& doc) {
    // Any doubt about the file gives nullopt, not an error: the caller then parses the file in
    // full, and that parse reports the problem in its own words.
    const json* list = doc.isObject() && doc.size() == 1 ? doc.find("symbols") : nullptr;
    if (!list || !list->isArray() || list->size() > AssetLimits::kMaxSymbols) return std::nullopt;
    std::vector<std::string> names;
    // Views into doc are enough here, since doc outlives this call; the returned names are copies
    // because they outlive doc.
    std::set<std::string_view> seen;
    for (const json* symbol : list->items()) {
        const json* name = symbol->isObject() ? symbol->find("name") : nullptr;
        if (!name || !name->isString() || name->text().empty() ||
            name->text().size() > AssetLimits::kMaxTextBytes || !seen.insert(name->text()).second)
            return std::nullopt;
        names.emplace_back(name->text());
    }
    return names;
}

}  // namespace

// Reads the whole folder at once. The checks wait until all files are merged, as a file may place
// symbols from one that sorts after it.
AssetSet LoadAssetDir(const std::string& dir) {
    AssetSet all;
    for (const auto& f : AssetFiles(dir)) MergeAssets(all, ParseAssetText(readFile(f.string()), f.string()));
    ResolveAssetReferences(all);
    ResolveTextKeys(all);
    return all;
}

// Reads at once the files that hold a root, texts or anything irregular, and leaves the
// symbol-only ones to loaders in the library. Duplicate names and the references of what is read
// now are checked before anything is installed. Returns the root timeline, or null if no file has
// one.
std::shared_ptr<SymbolDef> InstallAssetDir(const std::string& dir, Library& library) {
    AssetSet now;
    std::map<std::string, std::string> later;  // symbol name -> its file, read at first need
    // Shared because the loaders keep it after this function returns. It is filled in the loop
    // below and so is complete before the first loader is handed over.
    auto names = std::make_shared<std::set<std::string, std::less<>>>();  // every symbol's name
    // The duplicate test of MergeAssets, widened to symbols whose files are still to be read. It
    // looks among both kinds and names the file that came first.
    auto claim = [&](const std::string& name, const std::string& file) {
        auto read = now.symbols.find(name);
        const std::string* other = read != now.symbols.end() ? &read->second->sourceFile.str() : nullptr;
        if (auto waits = later.find(name); waits != later.end()) other = &waits->second;
        if (other) throw AssetError(file + ": " + name + ": symbol already defined in " + *other);
        names->insert(name);
    };
    std::vector<std::pair<std::string, std::vector<std::string>>> files;  // read later, with their symbols
    for (const auto& f : AssetFiles(dir)) {
        const std::string path = f.string();
        const std::string text = readFile(path);
        JsonDocument top;
        // The top is parsed to a small depth, enough for the symbol names. A failure is not
        // reported here: the file then takes the path through ParseAssetText, which throws with
        // the reason.
        const bool parsed = text.size() <= AssetLimits::kMaxFileBytes && top.parse(text, nullptr, kTopDepth);
        std::optional<std::vector<std::string>> symbols = parsed ? SymbolsOnly(top.root()) : std::nullopt;
        if (symbols) {
            for (const std::string& name : *symbols) claim(name, path);
            for (const std::string& name : *symbols) later.emplace(name, path);
            // Moves the names away, so it must follow the loops that use them.
            files.emplace_back(path, std::move(*symbols));
            continue;
        }
        // A top that holds the whole file (a text table) serves as it is.
        AssetSet set = parsed && top.whole() ? AssetSetOf(top.root(), path) : ParseAssetText(text, path);
        // Claimed before the merge, since afterwards the symbols would stand in now and clash with
        // themselves.
        for (const auto& [name, s] : set.symbols) claim(name, path);
        MergeAssets(now, std::move(set));
    }
    // Passing all the names lets a symbol read now place one whose file waits.
    CheckReferences(now, *names);
    // All the text tables are present at this point, because a file that holds "texts" is never
    // put off.
    ResolveTextKeys(now);
    // Taken before now is moved into the library's installation below.
    std::shared_ptr<SymbolDef> root = now.root;
    InstallAssets(std::move(now), library);
    // A file read later is checked then as it would have been now, its text
    // keys against the catalogue.
    for (auto& [path, symbols] : files)
        library.defineLater(std::move(symbols), [path = path, names](std::string* error) {
            // Filled only after all the checks have passed, so a file with a problem gives back an
            // empty list and the message in error.
            std::vector<std::shared_ptr<const SymbolDef>> defs;
            try {
                // The file is read again from disk at this point; from the first pass only its
                // path and symbol names were kept.
                AssetSet set = ParseAssetText(readFile(path), path);
                CheckReferences(set, *names);
                // The set used at installation is gone by then, so the keys are looked up in the
                // catalogue that InstallAssets filled.
                CheckTextKeys(set, [](const std::string& ref) { return Texts().find(ref) != nullptr; });
                for (auto& [name, s] : set.symbols) defs.push_back(std::move(s));
            } catch (const AssetError& e) {
                *error = e.what();
            }
            return defs;
        });
    return root;
}

std::string ExecutablePath() {
    // readlink does not end the text with a zero byte, so the string is made from the returned
    // length. Where the link cannot be read, the result is empty, and FindAssetDir answers that
    // with an empty result too.
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

std::string FindAssetDir(const std::string& exePath, std::vector<std::string>* looked) {
    namespace fs = std::filesystem;
    if (exePath.empty()) return "";
    const fs::path bin = fs::path(exePath).parent_path();
    // Installed (<prefix>/bin and <prefix>/share/thimbral/assets), then beside the program, where
    // the build links the source tree's folder.
    for (const fs::path& candidate : {bin / ".." / "share" / "thimbral" / "assets", bin / "assets"}) {
        // Resolves ".." in the text alone, without asking the file system: "/usr/bin/../share"
        // becomes "/usr/share".
        const fs::path dir = candidate.lexically_normal();
        // Noted before the test, so the list also names the folders that failed and a caller can
        // say where it looked.
        if (looked) looked->push_back(dir.string());
        if (IsAssetDir(dir.string())) return dir.string();
    }
    return "";
}

// A folder counts as an asset folder if it holds a regular file root.json. An error, such as a
// missing folder, gives false and does not throw.
bool IsAssetDir(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(dir) / "root.json", ec);
}

}  // namespace rt
