#pragma once
// The rows of a saved record. Each record kind has one table of fields, in
// the order its record holds them: the field's saved name, the kind of value
// it holds, and how the value is taken from the object and put back into it.
// The record's writer, its reader and the section's saved field-name list are
// all made from that one table, so a name, a written line and a read line can
// never drift apart.
//
// Rows are made from member pointers: Field<&Item::Frozen>("Frozen") takes
// the kind from the member's type (bool: a flag; int, double: a number;
// std::string: a text; an object pointer: a reference; rt::Clip*: a clip;
// std::optional<X>: X or no value); Field<&Outer, &Inner> is a field kept in
// a member's member (Field<&EngineState::mcPopUp, &PopUpMirror::x>);
// OptionField<&Task::tween, &TweenState::CurrentX> is a field kept in an
// option record, which a load makes only to hold a value other than the
// default. List<&M, Base> is a list field whose entries start at Base (1:
// entry 0 holds nothing and is saved as no value).

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/ClipRef.h"
#include "save/CheckedValue.h"
#include "save/RecordText.h"
#include "save/StateSerializer.h"
#include "save/StateValue.h"
#include "tasks/Task.h"

enum class FieldKind {
    Number,
    Text,
    Flag,
    TextOrNumber,  // a task's value as the script gave it
    Item,
    Scene,
    Task,
    Friend,
    SortRule,
    MovieCharacter,
    Block,
    Voice,
    Dialog,
    Gesture,
    Clip,
    List,
    NoValue,  // always saved as no value; a saved value is not read
};

template <class T>
struct RecordField {
    const char* Name;
    FieldKind Kind;
    StateValue (*Get)(const T&);
    // False when the value is not of the field's kind: the field keeps its value.
    bool (*Put)(T&, const StateValue&);
    // Whether Put would take the value, asked without an object (a load
    // checks every record before it reads one). Null: Put takes anything.
    bool (*Accepts)(const StateValue&) = nullptr;
    // Appends the encoded value of Get straight from the object, without
    // making the StateValue (the record writer's way). Null: through Get.
    void (*Append)(RecordText& out, const T&, const char* name) = nullptr;
    // The load's check and reader, decoding each line once: CheckLine reads
    // a saved line straight into what the check keeps of it (record: where
    // the record's text begins), true when the field takes that value; false
    // sends the line the general way (a decode, then Accepts), which also
    // names what is wrong. PutKept puts a kept value as Put would put its
    // StateValue; false when it is not of the field's kind (the reader then
    // goes through Put). Null: the general way.
    bool (*CheckLine)(std::string_view line, const char* record, record_codec::CheckedValue& out) = nullptr;
    bool (*PutKept)(T&, const record_codec::CheckedValue& value, const char* record) = nullptr;
    // For a flag, a number or no value (at most kMaxShortValue characters):
    // what Append writes, written at `at`; returns its end. A record writer
    // makes room once for a run of such rows. Null: the row goes through Append.
    char* (*WriteShort)(char* at, const T&) = nullptr;
    // Whether WriteShort is set, as a constant a record writer can branch on
    // when the program is built (a function's address is not one in every build).
    bool WritesShort = false;
};

template <class T>
using RecordTable = std::span<const RecordField<T>>;

namespace record_fields {

inline StateValue ToState(bool v) {
    return v;
}
inline StateValue ToState(int v) {
    return v;
}
inline StateValue ToState(double v) {
    return v;
}
inline StateValue ToState(const std::string& v) {
    return v;
}
template <class P>
requires kIsStateObject<P> StateValue ToState(P* p) {
    return StateValue(p);
}
// A clip that is gone is saved as no clip.
inline StateValue ToState(const rt::ClipRef& c) {
    return StateValue(c.get());
}
inline StateValue ToState(const CompactClipRef& c) {
    return StateValue(c.get());
}
inline StateValue ToState(const TaskValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return {};
}
template <class X>
StateValue ToState(const std::optional<X>& v) {
    return v ? ToState(*v) : StateValue();
}

inline bool FromState(const StateValue& s, bool& out) {
    if (!s.isBool()) return false;
    out = s.asBool();
    return true;
}
inline bool FromState(const StateValue& s, double& out) {
    if (!s.isNumber()) return false;
    out = s.asNumber();
    return true;
}
// Whole numbers in int range only.
inline bool IsWholeInt(double d) {
    return std::isfinite(d) && std::trunc(d) == d && d >= -2147483648.0 && d <= 2147483647.0;
}
inline bool FromState(const StateValue& s, int& out) {
    if (!s.isNumber() || !IsWholeInt(s.asNumber())) return false;
    out = static_cast<int>(s.asNumber());
    return true;
}
inline bool FromState(const StateValue& s, std::string& out) {
    const std::string* text = s.text();
    if (!text) return false;
    out = *text;
    return true;
}
template <class P>
requires kIsStateObject<P>
bool FromState(const StateValue& s, P*& out) {
    if (s.isUndefined()) {
        out = nullptr;
        return true;
    }
    if (!s.holds<P*>()) return false;
    out = s.as<P>();
    return true;
}
inline bool FromState(const StateValue& s, rt::ClipRef& out) {
    rt::Clip* c = nullptr;
    if (!FromState(s, c)) return false;
    out = c;
    return true;
}
inline bool FromState(const StateValue& s, CompactClipRef& out) {
    rt::Clip* c = nullptr;
    if (!FromState(s, c)) return false;
    out = c;
    return true;
}
inline bool FromState(const StateValue& s, TaskValue& out) {
    if (s.isUndefined())
        out = std::monostate{};
    else if (s.isText())
        out = s.asText();
    else if (s.isNumber())
        out = s.asNumber();
    else if (s.isBool())
        out = s.asBool();
    else
        return false;
    return true;
}
template <class X>
bool FromState(const StateValue& s, std::optional<X>& out) {
    if (s.isUndefined()) {
        out.reset();
        return true;
    }
    X x{};
    if (!FromState(s, x)) return false;
    out = std::move(x);
    return true;
}

// AppendEncodedValue(ToState(v)), written straight into out: numbers,
// flags and texts need no StateValue and go with the short pieces;
// references and clips are made one. The short ones are inlined in the
// record writers.
[[gnu::always_inline]] inline void AppendNone(RecordText& out,
                                              std::string_view sep = EngineState::TagSeparator) {
    out.take(saved_text::WriteNone(out.room(kMaxShortValue), sep));
}
[[gnu::always_inline]] inline void AppendState(RecordText& out, bool v, const char*) {
    out.take(saved_text::WriteFlag(out.room(kMaxShortValue), v, EngineState::TagSeparator));
}
[[gnu::always_inline]] inline void AppendState(RecordText& out, double v, const char*) {
    out.take(saved_text::WriteNumber(out.room(kMaxShortValue), v, EngineState::TagSeparator));
}
inline void AppendState(RecordText& out, int v, const char* name) {
    AppendState(out, static_cast<double>(v), name);
}
// An empty text, most of a record's, is its tag alone.
[[gnu::always_inline]] inline void AppendState(RecordText& out, const std::string& v, const char* name) {
    if (v.empty())
        return out.take(saved_text::WriteTag(out.room(kMaxShortValue), 'S', EngineState::TagSeparator));
    StateSerializer::AppendText(out, v, name);
}
template <class V>
void AppendState(RecordText& out, const V& v, const char* name) {
    StateSerializer::AppendEncodedValue(out.flushed(), ToState(v), name);
}
// A reference to nothing is no value.
template <class P>
requires kIsStateObject<P>
[[gnu::always_inline]] inline void AppendState(RecordText& out, P* p, const char* name) {
    if (!p) return AppendNone(out);
    StateSerializer::AppendEncodedValue(out.flushed(), ToState(p), name);
}
inline void AppendState(RecordText& out, const TaskValue& v, const char* name) {
    if (const auto* s = std::get_if<std::string>(&v)) return AppendState(out, *s, name);
    if (const auto* d = std::get_if<double>(&v)) return AppendState(out, *d, name);
    if (const auto* b = std::get_if<bool>(&v)) return AppendState(out, *b, name);
    AppendNone(out);
}
template <class X>
void AppendState(RecordText& out, const std::optional<X>& v, const char* name) {
    if (v) return AppendState(out, *v, name);
    AppendNone(out);
}

// AppendState of the values that are always short, written at `at`.
template <class V>
inline constexpr bool kWritesShort =
    std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, double>;
template <class X>
inline constexpr bool kWritesShort<std::optional<X>> = kWritesShort<X>;
[[gnu::always_inline]] inline char* WriteShort(char* at, bool v) {
    return saved_text::WriteFlag(at, v, EngineState::TagSeparator);
}
[[gnu::always_inline]] inline char* WriteShort(char* at, double v) {
    return saved_text::WriteNumber(at, v, EngineState::TagSeparator);
}
[[gnu::always_inline]] inline char* WriteShort(char* at, int v) {
    return WriteShort(at, static_cast<double>(v));
}
template <class X>
char* WriteShort(char* at, const std::optional<X>& v) {
    return v ? WriteShort(at, *v) : saved_text::WriteNone(at, EngineState::TagSeparator);
}

// A record's compact and shared texts are saved as the text (or no value)
// they stand for.
inline StateValue ToState(const CompactText& v) {
    return v.str();
}
inline StateValue ToState(const CompactOptionalText& v) {
    return v ? StateValue(*v) : StateValue();
}
inline StateValue ToState(const SharedText& v) {
    return v.str();
}
inline bool FromState(const StateValue& s, SharedText& out) {
    const std::string* text = s.text();
    if (!text) return false;
    out = *text;
    return true;
}
[[gnu::always_inline]] inline void AppendState(RecordText& out, const SharedText& v, const char* name) {
    AppendState(out, v.str(), name);
}
inline bool FromState(const StateValue& s, CompactText& out) {
    const std::string* text = s.text();
    if (!text) return false;
    out = *text;
    return true;
}
inline bool FromState(const StateValue& s, CompactOptionalText& out) {
    if (s.isUndefined()) {
        out.reset();
        return true;
    }
    const std::string* text = s.text();
    if (!text) return false;
    out = *text;
    return true;
}
[[gnu::always_inline]] inline void AppendState(RecordText& out, const CompactText& v, const char* name) {
    AppendState(out, v.str(), name);
}
inline void AppendState(RecordText& out, const CompactOptionalText& v, const char* name) {
    if (v) return AppendState(out, *v, name);
    AppendNone(out);
}

template <class V>
inline constexpr bool kIsOptional = false;
template <class X>
inline constexpr bool kIsOptional<std::optional<X>> = true;

// Whether FromState would take the value into a V, asked without making
// one: a check of every record copies no text.
template <class V>
bool Takes(const StateValue& s) {
    if constexpr (std::is_same_v<V, bool>)
        return s.isBool();
    else if constexpr (std::is_same_v<V, double>)
        return s.isNumber();
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, CompactText> ||
                       std::is_same_v<V, SharedText>)
        return s.isText();
    else if constexpr (std::is_same_v<V, CompactOptionalText>)
        return s.isUndefined() || s.isText();
    else if constexpr (std::is_same_v<V, TaskValue>)
        return s.isUndefined() || s.isText() || s.isNumber() || s.isBool();
    else if constexpr (std::is_same_v<V, rt::ClipRef> || std::is_same_v<V, CompactClipRef>)
        return Takes<rt::Clip*>(s);
    else if constexpr (std::is_pointer_v<V> && kIsStateObject<std::remove_pointer_t<V>>)
        return s.isUndefined() || s.holds<V>();
    else if constexpr (kIsOptional<V>)
        return s.isUndefined() || Takes<typename V::value_type>(s);
    else {
        V v{};
        return FromState(s, v);
    }
}

// What a saved line holds after its tag letter and the top separator
// ("N_%12": "12"), when its tag is that letter; else none.
inline std::optional<std::string_view> TaggedRest(std::string_view line, char tag) {
    constexpr std::string_view sep = EngineState::TagSeparator;
    if (line.size() <= sep.size() || line[0] != tag) return std::nullopt;
    for (size_t k = 0; k < sep.size(); ++k)
        if (line[1 + k] != sep[k]) return std::nullopt;
    return line.substr(1 + sep.size());
}

// Texts held compactly read and keep as the std::string (or optional one)
// they stand for.
template <class V>
inline constexpr bool kIsCompactText = std::is_same_v<V, CompactText> || std::is_same_v<V, SharedText>;

template <class V>
inline constexpr bool kIsReferenceValue = std::is_same_v<V, rt::ClipRef> ||
                                          std::is_same_v<V, CompactClipRef> ||
                                          (std::is_pointer_v<V> && kIsStateObject<std::remove_pointer_t<V>>);

// CheckLine of a field of kind V: a flag, a number, a text or no value read
// straight into what the check keeps, as the general decode would keep it;
// false for any other line (a reference, a clip, a number word, a value of
// another kind), which the general way reads.
template <class V>
bool CheckLineAs(std::string_view line, const char* record, record_codec::CheckedValue& out) {
    if constexpr (kIsReferenceValue<V> || kIsOptional<V> || std::is_same_v<V, TaskValue>) {
        if (TaggedRest(line, 'U')) {
            out.emplace<std::monostate>();
            return true;
        }
    }
    if constexpr (kIsOptional<V>) {
        return CheckLineAs<typename V::value_type>(line, record, out);
    } else if constexpr (kIsCompactText<V>) {
        return CheckLineAs<std::string>(line, record, out);
    } else if constexpr (std::is_same_v<V, CompactOptionalText>) {
        return CheckLineAs<std::optional<std::string>>(line, record, out);
    } else if constexpr (std::is_same_v<V, TaskValue>) {
        return CheckLineAs<std::string>(line, record, out) || CheckLineAs<double>(line, record, out) ||
               CheckLineAs<bool>(line, record, out);
    } else if constexpr (std::is_same_v<V, bool>) {
        const std::optional<std::string_view> rest = TaggedRest(line, 'B');
        if (!rest || rest->size() != 1) return false;
        out.emplace<bool>((*rest)[0] != 'f');
        return true;
    } else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, int>) {
        const std::optional<std::string_view> rest = TaggedRest(line, 'N');
        if (!rest || rest->find(EngineState::TagSeparator) != std::string_view::npos) return false;
        const std::optional<double> n = rest->empty() ? std::optional<double>(0.0) : ParseNumber(*rest);
        if (!n) return false;
        if constexpr (std::is_same_v<V, int>)
            if (!IsWholeInt(*n)) return false;
        out.emplace<double>(*n);
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        const std::optional<std::string_view> rest = TaggedRest(line, 'S');
        if (!rest) return false;
        out = record_codec::KeptText{static_cast<uint32_t>(rest->data() - record),
                                     static_cast<uint32_t>(rest->size())};
        return true;
    } else {
        return false;
    }
}

// FromKept of a text field, held as a std::string or compactly.
template <class V>
bool FromKeptText(const record_codec::CheckedValue& kept, const char* record, V& out) {
    if constexpr (std::is_same_v<V, CompactOptionalText>) {
        if (std::holds_alternative<std::monostate>(kept)) {
            out.reset();
            return true;
        }
    }
    const auto* t = std::get_if<record_codec::KeptText>(&kept);
    if (t) out = std::string_view(record + t->At, t->Size);
    return t;
}

// FromState of a kept value (record: where the record's text begins); false
// when the value is not of kind V, or is one that FromState would refuse.
template <class V>
bool FromKept(const record_codec::CheckedValue& kept, const char* record, V& out) {
    if constexpr (kIsOptional<V>) {
        if (std::holds_alternative<std::monostate>(kept)) {
            out.reset();
            return true;
        }
        typename V::value_type x{};
        if (!FromKept(kept, record, x)) return false;
        out = std::move(x);
        return true;
    } else if constexpr (std::is_same_v<V, TaskValue>) {
        if (std::holds_alternative<std::monostate>(kept)) {
            out = std::monostate{};
            return true;
        }
        if (const auto* t = std::get_if<record_codec::KeptText>(&kept)) {
            out = std::string(record + t->At, t->Size);
            return true;
        }
        if (const double* d = std::get_if<double>(&kept)) {
            out = *d;
            return true;
        }
        if (const bool* b = std::get_if<bool>(&kept)) {
            out = *b;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<V, bool>) {
        const bool* b = std::get_if<bool>(&kept);
        if (b) out = *b;
        return b;
    } else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, int>) {
        const double* d = std::get_if<double>(&kept);
        if (!d) return false;
        if constexpr (std::is_same_v<V, int>) {
            if (!IsWholeInt(*d)) return false;
            out = static_cast<int>(*d);
        } else {
            out = *d;
        }
        return true;
    } else if constexpr (std::is_same_v<V, std::string> || kIsCompactText<V> ||
                         std::is_same_v<V, CompactOptionalText>) {
        return FromKeptText(kept, record, out);
    } else if constexpr (kIsReferenceValue<V>) {
        if (std::holds_alternative<std::monostate>(kept)) {
            out = nullptr;
            return true;
        }
        if constexpr (std::is_pointer_v<V> && !std::is_same_v<V, rt::Clip*>) {
            const V* p = std::get_if<V>(&kept);
            if (p) out = *p;
            return p;
        }
        return false;
    } else {
        return false;
    }
}

template <class V>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return FieldKind::Flag;
    else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, double>)
        return FieldKind::Number;
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, CompactText> ||
                       std::is_same_v<V, CompactOptionalText> || std::is_same_v<V, SharedText>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<V, TaskValue>)
        return FieldKind::TextOrNumber;
    else if constexpr (std::is_same_v<V, ::Item*>)
        return FieldKind::Item;
    else if constexpr (std::is_same_v<V, ::Scene*>)
        return FieldKind::Scene;
    else if constexpr (std::is_same_v<V, ::Task*>)
        return FieldKind::Task;
    else if constexpr (std::is_same_v<V, ::Friend*>)
        return FieldKind::Friend;
    else if constexpr (std::is_same_v<V, ::SortRule*>)
        return FieldKind::SortRule;
    else if constexpr (std::is_same_v<V, ::MovieCharacter*>)
        return FieldKind::MovieCharacter;
    else if constexpr (std::is_same_v<V, ::Block*>)
        return FieldKind::Block;
    else if constexpr (std::is_same_v<V, ::Voice*>)
        return FieldKind::Voice;
    else if constexpr (std::is_same_v<V, ::Dialog*>)
        return FieldKind::Dialog;
    else if constexpr (std::is_same_v<V, ::Gesture*>)
        return FieldKind::Gesture;
    else if constexpr (std::is_same_v<V, rt::Clip*> || std::is_same_v<V, rt::ClipRef> ||
                       std::is_same_v<V, CompactClipRef>)
        return FieldKind::Clip;
    else
        return KindOf<typename V::value_type>();  // std::optional<X>
}

template <class E>
inline constexpr bool kIsReference = std::is_pointer_v<E> || std::is_same_v<E, rt::ClipRef>;

// The entries of a list from Base on; the entries before Base are saved as no value.
template <int Base, class E>
StateValue ListToState(const std::vector<E>& v) {
    StateList list;
    list.reserve(v.size());
    for (size_t k = 0; k < v.size(); ++k)
        list.push_back(k < static_cast<size_t>(Base) ? StateValue() : ToState(static_cast<E>(v[k])));
    return list;
}

// AppendEncodedValue(ListToState<Base>(v)), written straight into out.
// A clip that cannot be saved makes the whole list "ERROR": lists of clips
// go through their StateValue.
template <int Base, class E>
void AppendList(RecordText& out, const std::vector<E>& v, const char* name) {
    if constexpr (std::is_same_v<E, rt::Clip*> || std::is_same_v<E, rt::ClipRef>) {
        StateSerializer::AppendEncodedValue(out.flushed(), ListToState<Base>(v), name);
    } else {
        constexpr std::string_view element = EngineState::ArrayTagSeparator;
        out.take(saved_text::WriteTag(out.room(kMaxShortValue), 'A', EngineState::TagSeparator));
        for (size_t k = 0; k < v.size(); ++k) {
            if (k) out.put(EngineState::ArrayItemSeparator);
            const E& e = v[k];
            if (k < static_cast<size_t>(Base))
                AppendNone(out, element);
            else if constexpr (std::is_same_v<E, bool>)
                out.take(saved_text::WriteFlag(out.room(kMaxShortValue), static_cast<bool>(e), element));
            else if constexpr (std::is_arithmetic_v<E>)
                out.take(saved_text::WriteNumber(out.room(kMaxShortValue), e, element));
            else if constexpr (std::is_same_v<E, std::string>)
                StateSerializer::AppendText(out, e, nullptr, true);
            else
                StateSerializer::AppendValue(out.flushed(), ToState(static_cast<E>(e)), {}, true);
        }
    }
}

// Refills the list from a saved list. Entries before Base read as nothing;
// a reference that finds no object is dropped; an entry of another kind
// refuses the whole list.
template <int Base, class E>
bool ListFromState(const StateValue& s, std::vector<E>& out) {
    const StateListPtr& list = s.list();
    if (!list) return false;
    std::vector<E> read(static_cast<size_t>(Base));
    read.reserve(list->size());
    for (size_t k = Base; k < list->size(); ++k) {
        const StateValue& entry = (*list)[k];
        if constexpr (kIsReference<E>) {
            if (entry.isUndefined()) continue;
        } else if constexpr (std::is_same_v<E, std::string>) {
            if (entry.isUndefined()) {
                read.emplace_back();
                continue;
            }
        }
        E e{};
        if (!FromState(entry, e)) return false;
        read.push_back(e);
    }
    out = std::move(read);
    return true;
}

// Whether ListFromState would take the value into a std::vector<E>, asked
// without making one.
template <int Base, class E>
bool ListTakes(const StateValue& s) {
    const StateListPtr& list = s.list();
    if (!list) return false;
    for (size_t k = Base; k < list->size(); ++k) {
        const StateValue& entry = (*list)[k];
        if constexpr (kIsReference<E> || std::is_same_v<E, std::string>)
            if (entry.isUndefined()) continue;
        if (!Takes<E>(entry)) return false;
    }
    return true;
}

template <auto M>
struct Member;
template <class C, class V, V C::*M>
requires(!std::is_same_v<V, CopyOnWriteValue>) struct Member<M> {
    using Class = C;
    using Value = V;
    static StateValue Get(const C& o) { return ToState(o.*M); }
    static void Append(RecordText& out, const C& o, const char* name) { AppendState(out, o.*M, name); }
    static char* WriteShort(char* at, const C& o) { return record_fields::WriteShort(at, o.*M); }
    static bool Put(C& o, const StateValue& s) { return FromState(s, o.*M); }
    static bool Accepts(const StateValue& s) { return Takes<V>(s); }
    static bool PutKept(C& o, const record_codec::CheckedValue& v, const char* record) {
        return FromKept(v, record, o.*M);
    }
};

// A value that reads as another until written (CopyOnWriteValue) saves as
// the value it reads as; a load that puts back what it reads as leaves it
// following.
template <class C, CopyOnWriteValue C::*M>
struct Member<M> {
    using Class = C;
    using Value = TaskValue;
    static StateValue Get(const C& o) { return ToState((o.*M).get()); }
    static void Append(RecordText& out, const C& o, const char* name) {
        AppendState(out, (o.*M).get(), name);
    }
    static bool Put(C& o, const StateValue& s) {
        TaskValue v;
        if (!FromState(s, v)) return false;
        o.*M = v;
        return true;
    }
    static bool Accepts(const StateValue& s) { return Takes<TaskValue>(s); }
    static bool PutKept(C& o, const record_codec::CheckedValue& kept, const char* record) {
        TaskValue v;
        if (!FromKept(kept, record, v)) return false;
        o.*M = v;
        return true;
    }
};

// A field of a record that the object keeps in a member of its own.
template <auto Outer, auto Inner>
struct NestedMember;
template <class C, class O, O C::*Outer, class V, V O::*Inner>
struct NestedMember<Outer, Inner> {
    using Class = C;
    using Value = V;
    static StateValue Get(const C& o) { return ToState(o.*Outer.*Inner); }
    static void Append(RecordText& out, const C& o, const char* name) {
        AppendState(out, o.*Outer.*Inner, name);
    }
    static char* WriteShort(char* at, const C& o) { return record_fields::WriteShort(at, o.*Outer.*Inner); }
    static bool Put(C& o, const StateValue& s) { return FromState(s, o.*Outer.*Inner); }
    static bool Accepts(const StateValue& s) { return Takes<V>(s); }
    static bool PutKept(C& o, const record_codec::CheckedValue& v, const char* record) {
        return FromKept(v, record, o.*Outer.*Inner);
    }
};

inline bool SameValue(const rt::ClipRef& a, const rt::ClipRef& b) {
    return a.get() == b.get();
}
template <class V>
bool SameValue(const V& a, const V& b) {
    return a == b;
}

// A field kept in an option record of the object (OptionRecord): read from
// the record's defaults while the object holds none; a load that puts back
// the default leaves the record unmade.
template <auto Record, auto Inner>
struct OptionMember;
template <class C, class O, OptionRecord<O> C::*Record, class V, V O::*Inner>
struct OptionMember<Record, Inner> {
    using Class = C;
    using Value = V;
    static StateValue Get(const C& o) { return ToState((o.*Record).view().*Inner); }
    static void Append(RecordText& out, const C& o, const char* name) {
        AppendState(out, (o.*Record).view().*Inner, name);
    }
    static char* WriteShort(char* at, const C& o) {
        return record_fields::WriteShort(at, (o.*Record).view().*Inner);
    }
    static bool Put(C& o, const StateValue& s) {
        V v{};
        if (!FromState(s, v)) return false;
        Keep(o, std::move(v));
        return true;
    }
    static bool Accepts(const StateValue& s) { return Takes<V>(s); }
    static bool PutKept(C& o, const record_codec::CheckedValue& kept, const char* record) {
        V v{};
        if (!FromKept(kept, record, v)) return false;
        Keep(o, std::move(v));
        return true;
    }
    // The record is made only for a value other than its default.
    static void Keep(C& o, V v) {
        OptionRecord<O>& record = o.*Record;
        if (record.held() || !SameValue(v, record.view().*Inner)) record.edit().*Inner = std::move(v);
    }
};

template <auto M, int Base>
struct ListMember;
template <class C, class E, std::vector<E> C::*M, int Base>
struct ListMember<M, Base> {
    using Class = C;
    static StateValue Get(const C& o) { return ListToState<Base>(o.*M); }
    static void Append(RecordText& out, const C& o, const char* name) { AppendList<Base>(out, o.*M, name); }
    static bool Put(C& o, const StateValue& s) { return ListFromState<Base>(s, o.*M); }
    static bool Accepts(const StateValue& s) { return ListTakes<Base, E>(s); }
};
// A list held compactly saves as the list it reads as; a load that puts back
// what it reads as leaves it unmade.
template <class C, class E, size_t Slots, CompactList<E, Slots> C::*M, int Base>
struct ListMember<M, Base> {
    using Class = C;
    static StateValue Get(const C& o) { return ListToState<Base>((o.*M).view()); }
    static void Append(RecordText& out, const C& o, const char* name) {
        AppendList<Base>(out, (o.*M).view(), name);
    }
    static bool Put(C& o, const StateValue& s) {
        std::vector<E> read;
        if (!ListFromState<Base>(s, read)) return false;
        if (read != (o.*M).view()) o.*M = std::move(read);
        return true;
    }
    static bool Accepts(const StateValue& s) { return ListTakes<Base, E>(s); }
};

// Row::WriteShort where the row's value is always short, else null.
template <class Row>
constexpr auto ShortWriterOf() -> char* (*)(char*, const typename Row::Class&) {
    if constexpr (kWritesShort<typename Row::Value>)
        return &Row::WriteShort;
    else
        return nullptr;
}

// The row of a field read through Row, with the check and put of its own kind.
template <class Row>
constexpr RecordField<typename Row::Class> TypedRow(const char* name) {
    return {name,
            KindOf<typename Row::Value>(),
            &Row::Get,
            &Row::Put,
            &Row::Accepts,
            &Row::Append,
            &CheckLineAs<typename Row::Value>,
            &Row::PutKept,
            ShortWriterOf<Row>(),
            kWritesShort<typename Row::Value>};
}
}  // namespace record_fields

template <auto M>
constexpr RecordField<typename record_fields::Member<M>::Class> Field(const char* name) {
    return record_fields::TypedRow<record_fields::Member<M>>(name);
}

template <auto Outer, auto Inner>
constexpr RecordField<typename record_fields::NestedMember<Outer, Inner>::Class> Field(const char* name) {
    return record_fields::TypedRow<record_fields::NestedMember<Outer, Inner>>(name);
}

template <auto Record, auto Inner>
constexpr RecordField<typename record_fields::OptionMember<Record, Inner>::Class> OptionField(
    const char* name) {
    return record_fields::TypedRow<record_fields::OptionMember<Record, Inner>>(name);
}

template <auto M, int Base>
constexpr RecordField<typename record_fields::ListMember<M, Base>::Class> List(const char* name) {
    using Row = record_fields::ListMember<M, Base>;
    return {name, FieldKind::List, &Row::Get, &Row::Put, &Row::Accepts, &Row::Append};
}

template <class C>
constexpr RecordField<C> NoValue(const char* name) {
    return {name, FieldKind::NoValue, [](const C&) { return StateValue(); },
            [](C&, const StateValue&) { return true; }};
}

// The names of a table's fields, in order.
template <class T>
std::vector<std::string> FieldNamesOf(RecordTable<T> table) {
    std::vector<std::string> names;
    names.reserve(table.size());
    for (const RecordField<T>& f : table) names.emplace_back(f.Name);
    return names;
}
