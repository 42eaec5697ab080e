/*
 * Turns a StateValue into tagged text and back: one tag letter, a separator, then the value, as in
 * "B_%t". Writing runs through AppendAt and its visitor, reading through Decode; a list goes one
 * level deep, its elements coded by the same two functions with a separator of their own. Engine
 * objects are saved as their index, and on reading most kinds are renumbered through the index
 * maps in Engine, so the registries and maps must be filled before anything is decoded. The
 * checked decoders also note in a DecodeCheck what they could not read.
 */
#include "save/StateSerializer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/NumberText.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "save/RecordCodec.h"
#include "save/RecordText.h"
#include "save/TextGuard.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/BlockAdmin.h"
#include "world/ClipLookup.h"
#include "world/Dialog.h"
#include "world/Gesture.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/SortRule.h"
#include "world/Voice.h"

namespace {

// More elements than any list of the game holds; a longer saved list is
// damage and reads as no value.
constexpr size_t kMaxListElements = 1u << 16;

std::string_view TopSeparator() {
    return Engine.TagSeparator;
}
std::string_view ElementSeparator() {
    return Engine.ArrayTagSeparator;
}
std::string_view ItemSeparator() {
    return Engine.ArrayItemSeparator;
}

// Registries count from 1, so index 0 gives null and can stand for "none". The index may come from
// a damaged save, hence the test against both the count and the vector's real size.
template <class T>
T* At(const std::vector<std::shared_ptr<T>>& registry, int count, long index) {
    if (index < 1 || index > count || index >= static_cast<long>(registry.size())) return nullptr;
    return registry[index].get();
}

// Turns an index of the saved game into the index of this run. With the map {0, 2, 1} saved 1
// becomes 2, while saved 3 lies outside and becomes 0, which At answers with null.
long Mapped(const std::vector<int>& map, long savedIndex) {
    return savedIndex > 0 && savedIndex < static_cast<long>(map.size()) ? map[savedIndex] : 0;
}

// The semicolons around the name make it match whole names: "box" is not found in ";bigbox;". The
// list must therefore begin and end with a semicolon.
bool IsDesignClipName(const std::string& name) {
    return !name.empty() && std::string_view(StateSerializer::DesignClipNames).find(";" + name + ";") !=
                                std::string_view::npos;
}

// Appends the text, guarded so that it cannot break its record.
void AppendSavableText(std::string& out, std::string_view text, std::string_view designName,
                       bool listElement) {
    // Marks where this text begins in out, so that the trace line can quote the guarded form and
    // not the record before it.
    const size_t start = out.size();
    if (!AppendGuardedText(out, text, true, listElement)) return;
    TraceLog("saved text " + (designName.empty() ? std::string("in a list") : std::string(designName)) +
             " would break its record (\"" + std::string(text.substr(0, 60)) + "\"); written as \"" +
             std::string(std::string_view(out).substr(start, 60)) + "\"");
}

// A short value, written on the stack and appended in one step.
template <class Write>
void AppendShort(std::string& out, Write write) {
    // The writer returns the end of what it put here, which closes the range to append. It must
    // stay within kMaxShortValue characters, as nothing checks the length.
    char text[kMaxShortValue];
    out.append(text, write(text));
}

void AppendTag(std::string& out, char tag, std::string_view sep) {
    AppendShort(out, [&](char* at) { return saved_text::WriteTag(at, tag, sep); });
}

void AppendNumberAt(std::string& out, double d, std::string_view sep) {
    AppendShort(out, [&](char* at) { return saved_text::WriteNumber(at, d, sep); });
}

void AppendFlagAt(std::string& out, bool b, std::string_view sep) {
    AppendShort(out, [&](char* at) { return saved_text::WriteFlag(at, b, sep); });
}

void AppendTextAt(std::string& out, std::string_view text, std::string_view designName, std::string_view sep,
                  bool element) {
    AppendTag(out, 'S', sep);
    AppendSavableText(out, text, designName, element);
}

std::string_view SeparatorOf(bool element) {
    return element ? ElementSeparator() : TopSeparator();
}

// Appends "ERROR", "DESIGN" or the clip's tagged path.
void AppendClip(std::string& out, const rt::Clip& clip, std::string_view designName, std::string_view sep) {
    // Text fields and buttons count as design clips when they bear the name of the field that
    // holds them, movie clips and containers when DesignClipNames lists them. Other kinds cannot
    // be saved and become "ERROR".
    const rt::ClipKind kind = clip.kind();
    char tag = 'M';
    bool design = false;
    switch (kind) {
        case rt::ClipKind::Text:
            tag = 'D';
            design = clip.name() == designName;
            break;
        case rt::ClipKind::Button:
            tag = 'B';
            design = clip.name() == designName;
            break;
        case rt::ClipKind::MovieClip:
        case rt::ClipKind::Container:
            design = IsDesignClipName(clip.name());
            break;
        default:
            out += "ERROR";
            return;
    }
    // The bare word replaces the path only while DesignCheck is on; Decode gives no value for it.
    if (StateSerializer::DesignCheck && design) {
        out += "DESIGN";
        return;
    }
    // A clip without a path from the root is written as the tag 'U' alone and so reads back as no
    // value.
    const std::optional<std::string> path = DottedClipPath(&clip, Host().Root());
    AppendTag(out, path ? tag : 'U', sep);
    if (path) out += *path;
}

template <class T>
void AppendIndexed(std::string& out, char tag, std::string_view sep, const T& obj) {
    // WriteTag returns the place behind the tag, where the number goes on, so tag and index land
    // in one append.
    AppendShort(out,
                [&](char* at) { return WriteNumberText(saved_text::WriteTag(at, tag, sep), obj.Index); });
}

// Voices and dialog lines have no index map; the ID behind the index lets DecodeReference see
// whether the index still names the same object. Index 3 with the ID "hello" gives "V_%3_%hello".
template <class T>
void AppendIndexedWithId(std::string& out, char tag, std::string_view sep, const T& obj) {
    AppendIndexed(out, tag, sep, obj);
    out += sep;
    AppendSavableText(out, obj.ID, {}, false);
}

// Appends the encoded value to out.
void AppendAt(std::string& out, const StateValue& value, std::string_view designName, std::string_view sep) {
    // The separator alone tells an element from a top value, so EncodeValue called with the list's
    // element separator treats its value as an element and refuses a list. The visitor
    // dereferences object, clip and list pointers as they are: a null one must not get here.
    const bool element = sep == ElementSeparator();
    struct Visitor {
        std::string& out;
        std::string_view designName, sep;
        bool element;
        void operator()(std::monostate) const { AppendTag(out, 'U', sep); }
        void operator()(double d) const { AppendNumberAt(out, d, sep); }
        void operator()(const std::string& s) const { AppendTextAt(out, s, designName, sep, element); }
        void operator()(bool b) const { AppendFlagAt(out, b, sep); }
        void operator()(Item* p) const { AppendIndexed(out, 'I', sep, *p); }
        void operator()(Scene* p) const { AppendIndexed(out, 'E', sep, *p); }
        void operator()(Task* p) const { AppendIndexed(out, 'T', sep, *p); }
        void operator()(Friend* p) const { AppendIndexed(out, 'F', sep, *p); }
        void operator()(SortRule* p) const { AppendIndexed(out, 'L', sep, *p); }
        void operator()(MovieCharacter* p) const { AppendIndexed(out, 'O', sep, *p); }
        void operator()(SceneGroup* p) const { AppendIndexed(out, 'Z', sep, *p); }
        void operator()(Block* p) const { AppendIndexed(out, 'K', sep, *p); }
        void operator()(Voice* p) const { AppendIndexedWithId(out, 'V', sep, *p); }
        void operator()(Dialog* p) const { AppendIndexedWithId(out, 'D', sep, *p); }
        void operator()(Gesture* p) const { AppendIndexed(out, 'G', sep, *p); }
        void operator()(rt::Clip* c) const { AppendClip(out, *c, designName, sep); }
        void operator()(const StateListPtr& list) const {
            // The format has no second level: the inner list becomes "ERROR", and the check after
            // each element then gives up the outer list as well.
            if (element) {
                out += "ERROR";
                return;
            }
            // An element that cannot be saved makes the whole list "ERROR".
            const size_t start = out.size();
            AppendTag(out, 'A', sep);
            for (size_t k = 0; k < list->size(); ++k) {
                if (k) out += ItemSeparator();
                const size_t at = out.size();
                AppendAt(out, (*list)[k], {}, ElementSeparator());
                // Compares exactly what the element added. A saved text that reads "ERROR" is no
                // match, because its tag stands before it.
                if (std::string_view(out).substr(at) == "ERROR") {
                    // Cuts away the list's tag and the elements already written, but nothing that
                    // the caller had in out before.
                    out.resize(start);
                    out += "ERROR";
                    return;
                }
            }
        }
        void operator()(FunctionValue) const { out += "FUNCTION"; }
        void operator()(UnsupportedValue) const { out += "ERROR"; }
    };
    std::visit(Visitor{out, designName, sep, element}, value.variant());
}

}  // namespace

void StateSerializer::AppendEncodedValue(std::string& out, const StateValue& value,
                                         std::string_view designName) {
    AppendAt(out, value, designName, TopSeparator());
}

void StateSerializer::AppendValue(std::string& out, const StateValue& value, std::string_view designName,
                                  bool element) {
    AppendAt(out, value, designName, SeparatorOf(element));
}

void StateSerializer::AppendText(std::string& out, std::string_view text, std::string_view designName,
                                 bool element) {
    AppendTextAt(out, text, designName, SeparatorOf(element), element);
}

void StateSerializer::AppendText(RecordText& out, std::string_view text, const char* designName,
                                 bool element) {
    // An empty text (many of a record's) is its tag alone; a short one is
    // copied with its tag and checked in the same pass; a long one is
    // checked, then put.
    constexpr size_t kShort = 256;
    // Asks for room for the tag alone, so an empty text skips both the copy and the check.
    if (text.empty())
        return out.take(saved_text::WriteTag(out.room(kMaxShortValue), 'S', SeparatorOf(element)));
    if (text.size() <= kShort) {
        char* const at = saved_text::WriteTag(out.room(kMaxShortValue + kShort), 'S', SeparatorOf(element));
        // CopyUnguarded gives null when the text needs guarding. The room is not taken then, so
        // the characters already copied there do not count and the text is written anew below.
        if (char* end = CopyUnguarded(at, text, true, element)) return out.take(end);
    } else if (!NeedsGuard(text, true, element)) {
        out.take(saved_text::WriteTag(out.room(kMaxShortValue), 'S', SeparatorOf(element)));
        return out.put(text);
    }
    // Reached only by a text that needs guarding, short or long, with nothing of it taken yet: the
    // string overload writes both tag and text. A null design name becomes an empty one here.
    AppendText(out.flushed(), text, designName ? designName : "", element);
}

// An empty separator stands for the top one, as in DecodeValue.
std::string StateSerializer::EncodeValue(const StateValue& value, std::string_view designName,
                                         std::string_view separator) {
    std::string out;
    AppendAt(out, value, designName, separator.empty() ? TopSeparator() : separator);
    return out;
}

namespace {

// a == b for the short separators, compared in place: a decode compares
// them several times for every value it reads.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k]) return false;
    return true;
}

// The texts that stand for a number without being digits; DecodeNumber does not report them as
// unreadable.
bool IsNumberWord(std::string_view t) {
    return t.empty() || t == "NaN" || t == "Infinity" || t == "-Infinity";
}

// The tags of references to the engine's objects.
constexpr std::string_view kReferenceTags = "IETFLOZKVDG";

// Declared ahead because Decode and DecodeList call each other.
StateValue Decode(std::string_view text, std::string_view sep, const StateListPtr& reuseArray,
                  StateSerializer::DecodeCheck* check);

// A number: its digits, or a word for the numbers that have none.
StateValue DecodeNumber(std::string_view valueText, StateSerializer::DecodeCheck* check) {
    if (valueText.empty()) return 0.0;
    if (valueText == "Infinity") return std::numeric_limits<double>::infinity();
    if (valueText == "-Infinity") return -std::numeric_limits<double>::infinity();
    const std::optional<double> n = ParseNumber(valueText);
    // "NaN" and a text that cannot be parsed both give NaN; only the second is flagged.
    if (check && !n && !IsNumberWord(valueText)) check->Unreadable = true;
    return n ? *n : std::numeric_limits<double>::quiet_NaN();
}

// A reference's saved index: a whole number from 1 up, else 0; read once for
// the value and for the check.
long DecodeIndex(char tag, std::string_view valueText, bool element, StateSerializer::DecodeCheck* check) {
    // 7 is taken as it is; 0, -3 and 2.5 give 0 and are flagged as unreadable.
    const std::optional<double> n = ParseNumber(valueText);
    const bool whole = n && *n >= 1 && std::trunc(*n) == *n;
    if (check && !whole) check->Unreadable = true;
    // Keeps the first reference that lies beyond the saved range and ignores later ones. With a
    // range of 10, an item index of 12 is noted here and still returned; Mapped then finds nothing
    // for it.
    if (check && whole && check->FarTag == 0 &&
        *n > static_cast<double>(StateSerializer::SavedReferenceRange(tag))) {
        check->FarTag = tag;
        check->FarIndex = *n;
        check->FarInList = element;
    }
    // The bound is tested before the cast, because converting a double that does not fit into long
    // is undefined, and long has 32 bits on some platforms.
    return whole && *n <= 2147483647.0 ? static_cast<long>(*n) : 0;
}

// The object that a reference of that tag and saved index names, or none.
// Voices and dialog lines must also match their saved ID.
StateValue DecodeReference(char tag, long index, bool hasId, std::string_view idText) {
    // The kinds with an index map are looked up by their renumbered index. Voices, dialog lines
    // and gestures use the saved index directly, and a voice or dialog line whose ID differs from
    // the saved one reads as none.
    switch (tag) {
        case 'I':
            return At(Engine.Items, Engine.nItems, Mapped(Engine.ItemIndexMap, index));
        case 'E':
            return At(Engine.Scenes, Engine.nScenes, Mapped(Engine.SceneIndexMap, index));
        case 'T':
            return At(Engine.Tasks, Engine.nTasks, Mapped(Engine.TaskIndexMap, index));
        case 'F':
            return At(Engine.Friends, Engine.nFriends, Mapped(Engine.FriendIndexMap, index));
        case 'L':
            return At(Engine.SortRules, Engine.nSortRules, Mapped(Engine.SortRuleIndexMap, index));
        case 'O':
            return At(Engine.MovieCharacters, Engine.nMovieCharacters,
                      Mapped(Engine.MovieCharacterIndexMap, index));
        case 'Z':
            return At(Engine.SceneGroups, Engine.nSceneGroups, Mapped(Engine.SceneGroupIndexMap, index));
        case 'K':
            // Blocks belong to the dialog administration; until that exists there is no registry
            // to look in.
            if (!Engine.DialogAdmin) return {};
            return At(Engine.DialogAdmin->Blocks, Engine.DialogAdmin->nBlocks,
                      Mapped(Engine.BlockIndexMap, index));
        case 'V': {
            // A reference saved without an ID is accepted on its index alone.
            Voice* v = At(Engine.Voices, Engine.nVoices, index);
            return v && (!hasId || v->ID == idText) ? v : nullptr;
        }
        case 'D': {
            Dialog* d = At(Engine.Dialogs, Engine.nDialogs, index);
            return d && (!hasId || d->ID == idText) ? d : nullptr;
        }
        case 'G':
            return At(Engine.Gestures, Engine.nGestures, index);
        default:
            return {};
    }
}

// A list's elements, each decoded with the element separator. A list
// longer than any of the game reads as no value; the check still looks at
// every element.
StateValue DecodeList(std::string_view rest, const StateListPtr& reuseArray,
                      StateSerializer::DecodeCheck* check) {
    // A list passed in is refilled in place, so whoever shares it sees the new elements; otherwise
    // a new one is made.
    StateListPtr list = reuseArray ? reuseArray : std::make_shared<StateList>();
    list->clear();
    // Nothing behind the tag means an empty list. It cannot be a list with one empty text, since
    // that element would still show its own tag.
    if (rest.empty()) return list;
    const std::string_view join = ItemSeparator();
    bool tooLong = false;
    for (size_t start = 0;;) {
        // 65536 elements are still accepted; the next one trips this test. A reused list is
        // emptied as well, and without a check the reading stops at once.
        if (!tooLong && list->size() == kMaxListElements) {
            TraceLog("a saved list holds more than " + std::to_string(kMaxListElements) +
                     " elements; read as no value");
            list->clear();
            if (!check) return {};
            tooLong = true;
        }
        const size_t end = rest.find(join, start);
        // Elements get no list to reuse, as an element cannot be a list.
        StateValue item = Decode(rest.substr(start, end == std::string_view::npos ? end : end - start),
                                 ElementSeparator(), nullptr, check);
        if (!tooLong) list->push_back(std::move(item));
        if (end == std::string_view::npos) break;
        start = end + join.size();
    }
    if (tooLong) return {};
    return list;
}

// DecodeValue; with a check, also notes in the same pass what a whole save
// never holds.
StateValue Decode(std::string_view text, std::string_view sep, const StateListPtr& reuseArray,
                  StateSerializer::DecodeCheck* check) {
    // A flag alone ("B_%t", "B_%f"), the commonest line of a record, read
    // as the general path below reads it.
    if (text.size() == sep.size() + 2 && text[0] == 'B' && SameText(text.substr(1, sep.size()), sep))
        return text.back() != 'f';
    // Decides whether a list may follow and which bare words are acceptable.
    const bool element = SameText(sep, ElementSeparator());
    // One tag letter, then the first separator.
    if (text.size() <= sep.size() || !SameText(text.substr(1, sep.size()), sep) ||
        SameText(text.substr(0, sep.size()), sep)) {
        // AppendAt writes these three words without a tag for what it does not save, so at the top
        // level they are expected and not flagged. Inside a list they count as unreadable like any
        // other text without a tag.
        if (check && (element || (text != "DESIGN" && text != "FUNCTION" && text != "ERROR")))
            check->Unreadable = true;
        return {};
    }
    const char tag = text[0];
    const std::string_view rest = text.substr(1 + sep.size());
    // Texts and lists take the rest whole: no search for a second separator.
    const size_t second = tag == 'S' || tag == 'A' ? std::string_view::npos : rest.find(sep);
    // For "V_%3_%hello" the rest is "3_%hello": the value is "3" and the ID "hello". Without a
    // second separator the value is the whole rest.
    const std::string_view valueText = rest.substr(0, second);
    const bool hasId = second != std::string_view::npos;
    switch (tag) {
        case 'U':
            return {};
        case 'N':
            return DecodeNumber(valueText, check);
        case 'S':
            return std::string(rest);
        case 'B':
            // Everything but "f" is true, an empty value included; the shortcut at the top follows
            // the same rule and must change together with this one.
            return valueText != "f";
        case 'M':
            // The path is resolved while decoding, against the root as it is now, so the clips
            // must have been built by then.
            return ResolveDottedPath(Host().Root(), valueText);
        case 'A':
            // A list met as an element leaves the switch and is flagged below.
            if (!element) return DecodeList(rest, reuseArray, check);
            break;
        default:
            if (kReferenceTags.find(tag) != std::string_view::npos)
                return DecodeReference(tag, DecodeIndex(tag, valueText, element, check), hasId,
                                       hasId ? rest.substr(second + sep.size()) : std::string_view());
            break;
    }
    // A list inside a list, or no tag of the format.
    if (check) check->Unreadable = true;
    return {};
}

}  // namespace

StateValue StateSerializer::DecodeValue(std::string_view text, std::string_view separator,
                                        const StateListPtr& reuseArray) {
    return Decode(text, separator.empty() ? TopSeparator() : separator, reuseArray, nullptr);
}

StateValue StateSerializer::DecodeCheckedValue(std::string_view text, DecodeCheck& check) {
    return Decode(text, TopSeparator(), nullptr, &check);
}

// For callers that need the kind of a value and not its text: a text gives an empty string, which
// spares the copy. No check is lost, since Decode flags nothing in a text; other values are
// decoded in full.
StateValue StateSerializer::DecodeCheckedKind(std::string_view text, DecodeCheck& check) {
    if (TextOf(text)) return std::string();
    return Decode(text, TopSeparator(), nullptr, &check);
}

// The view points into the text passed in and lives no longer than it does.
std::optional<std::string_view> StateSerializer::TextOf(std::string_view text) {
    // As Decode reads a tag: one letter, then the separator.
    const std::string_view sep = TopSeparator();
    // These are the tests that Decode makes before it trusts a tag; the two must stay alike, or a
    // value would count as text in one and not in the other.
    if (text.size() <= sep.size() || text[0] != 'S' || !SameText(text.substr(1, sep.size()), sep) ||
        SameText(text.substr(0, sep.size()), sep))
        return std::nullopt;
    return text.substr(1 + sep.size());
}

// The highest index that a reference of this tag can have. A map's entry 0 is unused, so a map of
// 11 entries gives 10, and an empty map gives 0, which makes any index too far. Voices, dialog
// lines and gestures have no map and use this run's counts; an unknown tag gives -1.
long StateSerializer::SavedReferenceRange(char tag) {
    auto saved = [](const std::vector<int>& map) { return std::max(static_cast<long>(map.size()) - 1, 0L); };
    switch (tag) {
        case 'I':
            return saved(Engine.ItemIndexMap);
        case 'E':
            return saved(Engine.SceneIndexMap);
        case 'T':
            return saved(Engine.TaskIndexMap);
        case 'F':
            return saved(Engine.FriendIndexMap);
        case 'L':
            return saved(Engine.SortRuleIndexMap);
        case 'O':
            return saved(Engine.MovieCharacterIndexMap);
        case 'Z':
            return saved(Engine.SceneGroupIndexMap);
        case 'K':
            return saved(Engine.BlockIndexMap);
        case 'V':
            return Engine.nVoices;
        case 'D':
            return Engine.nDialogs;
        case 'G':
            return Engine.nGestures;
        default:
            return -1;
    }
}

StateValue StateSerializer::ReadField(int position, const std::vector<std::string_view>& lines,
                                      std::string_view separator, const StateValue& current) {
    // A field without a line in the record keeps its current value; a negative position is one way
    // to say so.
    if (position < 0 || position >= static_cast<int>(lines.size())) return current;
    // If the current value holds a list, a saved list is decoded into that same object, so current
    // changes along with the result.
    return DecodeValue(lines[position], separator, current.list());
}

// The lines are views into the record, which must outlive them.
std::vector<std::string_view> StateSerializer::SplitRecordLines(std::string_view record, size_t expected) {
    std::vector<std::string_view> lines;
    SplitRecordLines(record, lines, expected);
    return lines;
}

void StateSerializer::SplitRecordLines(std::string_view record, std::vector<std::string_view>& lines,
                                       size_t expected) {
    lines.clear();
    // The loop below has CR and LF written into it, so a different separator must stop the build
    // instead of splitting wrongly.
    static_assert(EngineState::EntrySeparator == "\r\n");
    // Without an expected count the LFs are counted first: one more than their number is enough
    // room, since a line needs at least one LF to end.
    lines.reserve(expected ? expected : std::count(record.begin(), record.end(), '\n') + 1);
    // Each line ends at the first CR LF: the search runs on the LF.
    const char* const text = record.data();
    const char* const end = text + record.size();
    const char* start = text;
    for (const char* at = start; at < end;) {
        const char* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
        if (!lf) break;
        at = lf + 1;
        // A lone LF is part of its line: the search moves on while start stays, so "a LF b CR LF
        // c" gives "a LF b" and "c". The first test also keeps lf[-1] from reading before the
        // record when an LF opens it.
        if (lf == start || lf[-1] != '\r') continue;
        lines.emplace_back(start, lf - 1 - start);
        start = at;
    }
    // What follows the last separator is a line too, so an empty record gives one empty line and a
    // record that ends in CR LF gives an empty last one.
    lines.emplace_back(start, end - start);
}

// Stores the addresses of the maps inside Engine, not copies, so a map filled later is seen
// through FieldMap without binding again.
void StateSerializer::BindFieldMaps() {
    for (const SaveSectionInfo& s : SaveSections())
        BoundFieldMaps[static_cast<size_t>(s.Section)] = &(Engine.*s.FieldMap);
}

// Null until BindFieldMaps has run, and again after Reset.
const std::vector<int>* StateSerializer::FieldMap(SaveSection section) {
    return BoundFieldMaps[static_cast<size_t>(section)];
}

void StateSerializer::Reset() {
    DesignCheck = false;
    BoundFieldMaps = {};
    // They view the slot entries of the engine that is reset.
    record_codec::ForgetCheckedRecords();
}

// Two lists are equal when their elements are, whichever objects hold them; comparing the variants
// alone would compare the pointers. Elements come back to this operator. A NaN is unequal even to
// itself, so a value that holds one always differs.
bool StateValue::operator==(const StateValue& o) const {
    const StateListPtr& a = list();
    const StateListPtr& b = o.list();
    if (a && b) return *a == *b;
    return v_ == o.v_;
}
