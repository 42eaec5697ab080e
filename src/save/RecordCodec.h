#pragma once
// Writing and reading one saved record from its field table. A record is one
// line per field, in table order, each the field's encoded value followed by
// CR LF. Reading takes field k from the line that the section's field map
// gives (line k while no maps are bound), so a record of an older build is
// read by field name; a field the saved game lacks keeps its value, and a
// line that does not decode into its field leaves the field as it was, with
// a trace line naming it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "save/RecordFields.h"
#include "save/SaveKeyLists.h"
#include "save/StateSerializer.h"

namespace record_codec {

// The break that ends each line of a record.
[[gnu::always_inline]] inline void AppendRecordBreak(RecordText& out) {
    constexpr std::string_view kBreak = EngineState::RecordBreak;
    out.take(saved_text::Write(out.room(kBreak.size()), kBreak));
}
// Whether the row writes its value itself (see RecordField::Append).
template <class T>
bool WritesItself(const RecordField<T>& f) {
    return f.Append != nullptr;
}
// Row k of the table as AppendEncodedRecord writes it: its value and the break.
template <const auto& Table, size_t K, class T>
void AppendRow(RecordText& out, const T& obj) {
    constexpr const RecordField<T>& f = Table[K];
    if (WritesItself(f))
        f.Append(out, obj, f.Name);
    else
        StateSerializer::AppendEncodedValue(out.flushed(), f.Get(obj), f.Name);
    AppendRecordBreak(out);
}
template <const auto& Table, class T, size_t... K>
void AppendRows(RecordText& out, const T& obj, std::index_sequence<K...>) {
    (AppendRow<Table, K>(out, obj), ...);
}
// The saved line of field k of the section, or -1.
inline int SavedLine(SaveSection section, size_t k) {
    const std::vector<int>* map = StateSerializer::BoundFieldMaps[static_cast<size_t>(section)];
    if (!map) return static_cast<int>(k);
    return k < map->size() ? (*map)[k] : -1;
}
// The line's value, or false when the line is no value of the format (no
// known tag, a number or an index that does not read as one, a list inside a
// list).
bool DecodeLine(std::string_view line, StateValue& out);
// The first few lines of a record that do not read are named one by one; the
// rest of a damaged record is counted in one line.
inline constexpr int kNamedUndecodedFields = 3;
void ReportUndecodedField(SaveSection section, const char* field, std::string_view label,
                          std::string_view line);
void ReportMoreUndecodedFields(SaveSection section, std::string_view label, int count);
// A reference that read as none because its index lies beyond the saved list
// of its kind (or the registry, for kinds without one) is damage, not an
// object the build no longer has: it gets a trace line.
void ReportReferenceOutOfRange(SaveSection section, const char* field, std::string_view label,
                               std::string_view line);
// "" when the decode met no reference beyond the saved list of its kind;
// else which one lies beyond.
std::string FarReferenceText(const StateSerializer::DecodeCheck& check);

// The sizes and counts a saved game can set, and their bounds: a record
// whose value lies outside is damage, and a reader that meets one anyway
// puts it back within.
struct NumberBounds {
    SaveSection Section;
    const char* Field;
    double Low, High;
};
// The bounds of a field, or null.
const NumberBounds* BoundsOf(SaveSection section, const char* field);
// BoundsOf each field of the table, by position: looked up by name once
// for the table and section last asked (a check and its readers ask for
// every record of a kind in turn), and again when another is asked.
template <class T>
const std::vector<const NumberBounds*>& FieldBounds(RecordTable<T> table, SaveSection section) {
    static const RecordField<T>* keptTable = nullptr;
    static SaveSection keptSection{};
    static std::vector<const NumberBounds*> kept;
    if (keptTable != table.data() || kept.size() != table.size() || keptSection != section) {
        kept.clear();
        for (const RecordField<T>& f : table) kept.push_back(BoundsOf(section, f.Name));
        keptTable = table.data();
        keptSection = section;
    }
    return kept;
}

// Damage that a reader met while it read (a line that does not read, a
// reference or an index out of range, a record of the wrong length): each
// report notes it, so that the load can refuse the save instead of playing on
// with what was left. Cleared when a load begins.
void NoteDamage(std::string what);
const std::string& FirstDamage();
int DamageCount();
void ClearDamage();

// A checked line's value as the check keeps it, 16 bytes a line: a value
// that owns nothing (no value, a number, a flag, an object) as it is; a text
// as where its characters lie in the record (KeptText); a list as its place
// in the record's lists (KeptList). A clip (clips are restored between the
// check and the readers) is decoded again from its line (ReadAgain).
struct KeptText {
    uint32_t At = 0, Size = 0;
};
struct KeptList {
    uint32_t Index = 0;
};
struct ReadAgain {
    uint32_t At = 0, Size = 0;
};
using CheckedValue =
    std::variant<std::monostate, double, bool, KeptText, KeptList, ReadAgain, Item*, Scene*, Task*, Friend*,
                 SortRule*, MovieCharacter*, SceneGroup*, Block*, Voice*, Dialog*, Gesture*>;

// The values the load's check decoded, kept so that its readers do not decode
// the same lines again: by section, in the order the check met the records,
// each record taken once by a reader of the same text. Kept only while the
// load's check runs (KeepCheckedRecords); dropped by ForgetCheckedRecords,
// when a load begins and when it ends. A kept record views the text it was
// checked in, which must live until then: the parsed slot entries (read again
// only when a load begins) or the texts handed over by KeepTexts.
struct CheckedRecord {
    std::string_view Text;             // the record as checked
    std::vector<CheckedValue> Values;  // the value of each line
    std::vector<StateListPtr> Lists;   // the lists of its lines (KeptList)
    size_t LineCount = 0;              // the record's lines, the empty end included
    bool Taken = false;
    // The line's value; no value when it must be read again.
    StateValue value(size_t line) const;
    // The line's text, when the reader must decode it again; else empty.
    std::string_view readAgain(size_t line) const {
        const ReadAgain* again = std::get_if<ReadAgain>(&Values[line]);
        return again ? Text.substr(again->At, again->Size) : std::string_view();
    }
    bool hasValue(size_t line) const { return !std::holds_alternative<ReadAgain>(Values[line]); }
};
void KeepCheckedRecords(bool keep);
// Entry texts that kept records view and that nothing else keeps (an entry
// read from its own file): owned here while the records are kept, else
// dropped. A list, so that handing them over moves no text.
void KeepTexts(std::list<std::string> texts);
// Keeps the values the check decoded for the record `text`, which must live
// until the records are forgotten. lines: the record's lines, when the caller
// has split them already (else they are split here).
void KeepChecked(SaveSection section, std::string_view text, const std::vector<StateValue>& values,
                 const std::vector<std::string_view>& lines = {});
// The kept record of that text not yet taken, or null; taken.
CheckedRecord* TakeCheckedRecord(SaveSection section, std::string_view text);
// The kept values of that record, empty when there are none; taken out.
std::vector<StateValue> TakeChecked(SaveSection section, std::string_view text);
void ForgetCheckedRecords();
// The line holds a clip reference, alone or in a list.
bool NamesClip(std::string_view line);

}  // namespace record_codec

// "" when the record reads whole; else what is wrong with it. Whole: as many
// lines as the saved section names fields, each ended by CR LF, each a value
// of the format whose references lie within their saved lists, and each value
// one that its field takes, within the field's bounds. Needs the field maps
// and the index maps of the load.
template <class T>
std::string CheckRecord(RecordTable<T> table, SaveSection section, std::string_view text) {
    const SaveSectionInfo& info = SectionInfo(section);
    const size_t fields = (Engine.*info.SavedFieldNames).size();
    const std::vector<std::string_view> lines = StateSerializer::SplitRecordLines(text, fields + 1);
    auto kind = [&] { return std::string("a record of ") + info.Name; };
    if (fields == 0) return kind() + " has no saved field order";
    if (lines.size() != fields + 1 || !lines.back().empty())
        return kind() + " has " + std::to_string(lines.size() - 1) + " whole lines for " +
               std::to_string(fields) + " fields";
    // Reused from record to record: a record's values live while it is
    // checked. A text is not made: its kind is all a field asks, and what is
    // kept of it views its line.
    static std::vector<StateValue> values;
    values.resize(fields);
    for (size_t k = 0; k < fields; ++k) {
        StateSerializer::DecodeCheck check;
        values[k] = StateSerializer::DecodeCheckedKind(lines[k], check);
        if (check.Unreadable) return kind() + ": line " + std::to_string(k) + " does not read";
        if (check.FarTag != 0)
            return kind() + ": line " + std::to_string(k) + " " + record_codec::FarReferenceText(check);
    }
    const std::vector<const record_codec::NumberBounds*>& bounds = record_codec::FieldBounds(table, section);
    for (size_t k = 0; k < table.size(); ++k) {
        const RecordField<T>& f = table[k];
        const int line = record_codec::SavedLine(section, k);
        if (f.Kind == FieldKind::NoValue || line < 0 || line >= static_cast<int>(fields)) continue;
        const StateValue& value = values[line];
        if (f.Accepts && !f.Accepts(value)) return kind() + ": field " + f.Name + " takes no such value";
        if (const record_codec::NumberBounds* b = bounds[k];
            b && value.isNumber() && !(value.asNumber() >= b->Low && value.asNumber() <= b->High))
            return kind() + ": field " + f.Name + " lies outside its bounds";
    }
    record_codec::KeepChecked(section, text, values, lines);
    return {};
}

// Puts the numbers of the fields that have bounds back within them.
template <class T>
void ClampRecord(RecordTable<T> table, SaveSection section, T& obj, std::string_view label) {
    const std::vector<const record_codec::NumberBounds*>& bounds = record_codec::FieldBounds(table, section);
    for (size_t k = 0; k < table.size(); ++k) {
        const RecordField<T>& f = table[k];
        const record_codec::NumberBounds* b = bounds[k];
        if (!b) continue;
        const StateValue v = f.Get(obj);
        if (!v.isNumber() || (v.asNumber() >= b->Low && v.asNumber() <= b->High)) continue;
        const double within = std::isnan(v.asNumber()) ? b->Low : std::clamp(v.asNumber(), b->Low, b->High);
        record_codec::NoteDamage(std::string("saved ") + SectionInfo(section).Name + " field " + f.Name +
                                 " of " + std::string(label) + " lies outside its bounds");
        f.Put(obj, StateValue(within));
    }
}

// The record of obj appended to out.
template <class T>
void AppendEncodedRecord(std::string& out, RecordTable<T> table, const T& obj) {
    RecordText text(out);
    for (const RecordField<T>& f : table) {
        if (f.Append)
            f.Append(text, obj, f.Name);
        else
            StateSerializer::AppendEncodedValue(text.flushed(), f.Get(obj), f.Name);
        record_codec::AppendRecordBreak(text);
    }
}

// AppendEncodedRecord of a table fixed when the program is built, each
// row's writer called straight, without a walk of the table and a call
// through it per field (for the records a save writes by the hundred).
template <const auto& Table, class T>
void AppendEncodedRecordOf(std::string& out, const T& obj) {
    RecordText text(out);
    record_codec::AppendRows<Table>(text, obj, std::make_index_sequence<std::size(Table)>());
}

template <class T>
std::string EncodeRecord(RecordTable<T> table, const T& obj) {
    std::string out;
    AppendEncodedRecord(out, table, obj);
    return out;
}

// label names the object in trace lines ("item CANDLE"). A record the check
// kept gives its values; its lines are split only for the lines that name
// clips and for trace lines.
template <class T>
void DecodeRecord(RecordTable<T> table, SaveSection section, std::string_view text, T& obj,
                  std::string_view label) {
    if (text.empty()) return;
    record_codec::CheckedRecord* checked = record_codec::TakeCheckedRecord(section, text);
    std::vector<std::string_view> lines;
    if (!checked) lines = StateSerializer::SplitRecordLines(text);
    auto lineText = [&](int line) {
        if (lines.empty()) lines = StateSerializer::SplitRecordLines(text, checked->LineCount);
        return lines[line];
    };
    const size_t kept = checked ? checked->Values.size() : 0;
    const int lineCount = static_cast<int>(checked ? checked->LineCount : lines.size());
    int undecoded = 0;
    for (size_t k = 0; k < table.size(); ++k) {
        const RecordField<T>& f = table[k];
        if (f.Kind == FieldKind::NoValue) continue;
        const int line = record_codec::SavedLine(section, k);
        if (line < 0 || line >= lineCount) continue;
        StateValue value;
        bool read = false;
        bool fromCheck = false;
        if (static_cast<size_t>(line) < kept && checked->hasValue(line)) {
            value = checked->value(line);
            read = fromCheck = true;
        } else {
            read = record_codec::DecodeLine(
                static_cast<size_t>(line) < kept ? checked->readAgain(line) : lineText(line), value);
        }
        if (read && f.Put(obj, value)) {
            // The check refused every reference beyond its saved list.
            if (value.isUndefined() && !fromCheck)
                record_codec::ReportReferenceOutOfRange(section, f.Name, label, lineText(line));
            continue;
        }
        if (++undecoded <= record_codec::kNamedUndecodedFields)
            record_codec::ReportUndecodedField(section, f.Name, label, lineText(line));
    }
    // A record is taken once: what was kept of it is read.
    if (checked) {
        checked->Values = {};
        checked->Lists = {};
    }
    if (undecoded > record_codec::kNamedUndecodedFields)
        record_codec::ReportMoreUndecodedFields(section, label,
                                                undecoded - record_codec::kNamedUndecodedFields);
    ClampRecord(table, section, obj, label);
}
