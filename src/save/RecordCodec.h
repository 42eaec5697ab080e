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

#include "save/CheckedValue.h"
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
// The most a short row's line takes: its value and the break.
inline constexpr size_t kMaxShortLine = kMaxShortValue + EngineState::RecordBreak.size();
// The end of the run of short rows (RecordField::WritesShort) from row k on,
// no longer than one room of RecordText holds.
template <const auto& Table>
constexpr size_t ShortRunEnd(size_t k) {
    const size_t last = k + RecordText::kMaxRoom / kMaxShortLine;
    while (k < std::size(Table) && k < last && Table[k].WritesShort) ++k;
    return k;
}
template <const auto& Table, size_t K, class T>
[[gnu::always_inline]] inline char* WriteShortRow(char* at, const T& obj) {
    constexpr auto write = Table[K].WriteShort;
    return saved_text::Write(write(at, obj), EngineState::RecordBreak);
}
// Rows K, K+1, ... of a run of short rows, in one room, written through a
// cursor of their own.
template <const auto& Table, size_t K, class T, size_t... J>
void AppendShortRows(RecordText& out, const T& obj, std::index_sequence<J...>) {
    char* at = out.room(sizeof...(J) * kMaxShortLine);
    ((at = WriteShortRow<Table, K + J>(at, obj)), ...);
    out.take(at);
}
// The rows from K on, each run of short rows at once.
template <const auto& Table, size_t K, class T>
void AppendRowsFrom(RecordText& out, const T& obj) {
    if constexpr (K < std::size(Table)) {
        constexpr size_t end = ShortRunEnd<Table>(K);
        if constexpr (end > K) {
            AppendShortRows<Table, K>(out, obj, std::make_index_sequence<end - K>());
            AppendRowsFrom<Table, end>(out, obj);
        } else {
            AppendRow<Table, K>(out, obj);
            AppendRowsFrom<Table, K + 1>(out, obj);
        }
    }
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

// The values the load's check decoded, kept so that its readers do not decode
// the same lines again: by section, in the order the check met the records,
// each record taken once by a reader of the same text. Kept only while the
// load's check runs (KeepCheckedRecords); dropped by ForgetCheckedRecords,
// when a load begins and when it ends. A kept record views the text it was
// checked in, which must live until then: the parsed slot entries (read again
// only when a load begins) or the texts handed over by KeepTexts.
// The lines that a field cannot read itself (lists, references, clips) are
// kept by line, with what the general decode made of them; the value of each
// line that its field's own read took (a flag, a number, a text, no value)
// is kept by line beside them, so that the reader neither splits the record
// again nor reads those lines twice.
struct CheckedRecord {
    std::string_view Text;  // the record as checked
    // The kept lines in line order, each with its value.
    std::vector<std::pair<uint32_t, CheckedValue>> Kept;
    // By line: the value its field's CheckLine read; ReadAgain for a line
    // that is in Kept or was not read so. Empty: none kept.
    std::vector<CheckedValue> Own;
    std::vector<StateListPtr> Lists;  // the lists of its lines (KeptList)
    size_t ValueCount = 0;            // the lines checked: every line before the empty end
    size_t LineCount = 0;             // the record's lines, the empty end included
    bool Taken = false;
    // The kept value of the line, or null when the line is not kept.
    const CheckedValue* find(size_t line) const;
    // find for a reader that asks in line order: the search goes on from
    // `from`, where the last one stopped (0 to begin).
    const CheckedValue* find(size_t line, size_t& from) const {
        if (from > Kept.size() || (from > 0 && Kept[from - 1].first >= line)) from = 0;
        while (from < Kept.size() && Kept[from].first < line) ++from;
        return from < Kept.size() && Kept[from].first == line ? &Kept[from].second : nullptr;
    }
    // The value of the line that its field's own read took, or null.
    const CheckedValue* own(size_t line) const {
        return line < Own.size() && !std::holds_alternative<ReadAgain>(Own[line]) ? &Own[line] : nullptr;
    }
    // A kept value as a value; no value when it must be read again.
    StateValue value(const CheckedValue& kept) const;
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
// Keeps a record that the check built itself (CheckRecord); its vectors are
// moved in. Nothing is kept while the check keeps no records.
void KeepChecked(SaveSection section, CheckedRecord&& record);
// What the check keeps of a line that it decoded into value (a list is moved
// into the record's lists).
CheckedValue KeptValue(CheckedRecord& kept, const StateValue& value, std::string_view line);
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
// linesOut: given the record's lines when it passes.
template <class T>
std::string CheckRecord(RecordTable<T> table, SaveSection section, std::string_view text,
                        std::vector<std::string_view>* linesOut = nullptr) {
    const SaveSectionInfo& info = SectionInfo(section);
    const size_t fields = (Engine.*info.SavedFieldNames).size();
    // Reused from record to record: they hold one record while it is checked.
    static std::vector<std::string_view> lines;
    static std::vector<StateValue> values;  // the lines read the general way
    static std::vector<uint32_t> readBy;    // the row (from 1) whose CheckLine read the line; 0: none
    static std::vector<uint32_t> general;   // the rows whose line is read the general way, in order
    static record_codec::CheckedRecord kept;
    StateSerializer::SplitRecordLines(text, lines, fields + 1);
    auto kind = [&] { return std::string("a record of ") + info.Name; };
    if (fields == 0) return kind() + " has no saved field order";
    if (lines.size() != fields + 1 || !lines.back().empty())
        return kind() + " has " + std::to_string(lines.size() - 1) + " whole lines for " +
               std::to_string(fields) + " fields";
    // What is kept of the record is built as it is checked, and kept once
    // the record passes.
    kept.Text = text;
    kept.ValueCount = fields;
    kept.LineCount = lines.size();
    kept.Taken = false;
    kept.Kept.clear();
    kept.Lists.clear();
    kept.Own.assign(fields, record_codec::ReadAgain{});
    readBy.assign(fields, 0);
    general.clear();
    // Each field that reads its own kind decodes its line itself, and its
    // bounds are asked at once; the first row found outside them is named
    // after any line that does not read and any row before it that takes
    // no such value, as a check in row order would name them.
    const std::vector<const record_codec::NumberBounds*>& bounds = record_codec::FieldBounds(table, section);
    size_t outOfBounds = table.size();
    for (size_t k = 0; k < table.size(); ++k) {
        const RecordField<T>& f = table[k];
        const int line = record_codec::SavedLine(section, k);
        if (f.Kind == FieldKind::NoValue || line < 0 || line >= static_cast<int>(fields)) continue;
        record_codec::CheckedValue own;
        if (f.CheckLine && readBy[line] == 0 && f.CheckLine(lines[line], text.data(), own)) {
            readBy[line] = static_cast<uint32_t>(k + 1);
            kept.Own[line] = own;
            const double* number = std::get_if<double>(&own);
            if (const record_codec::NumberBounds* b = bounds[k];
                b && number && outOfBounds == table.size() && !(*number >= b->Low && *number <= b->High))
                outOfBounds = k;
            continue;
        }
        general.push_back(static_cast<uint32_t>(k));
    }
    // The other lines, read the general way, and kept. A text is not made:
    // its kind is all a field asks, and what is kept of it views its line.
    values.resize(fields);
    for (size_t k = 0; k < fields; ++k) {
        if (readBy[k] != 0) continue;
        StateSerializer::DecodeCheck check;
        values[k] = StateSerializer::DecodeCheckedKind(lines[k], check);
        if (check.Unreadable) return kind() + ": line " + std::to_string(k) + " does not read";
        if (check.FarTag != 0)
            return kind() + ": line " + std::to_string(k) + " " + record_codec::FarReferenceText(check);
        kept.Kept.emplace_back(static_cast<uint32_t>(k), record_codec::KeptValue(kept, values[k], lines[k]));
    }
    for (const uint32_t k : general) {
        if (k > outOfBounds) break;
        const RecordField<T>& f = table[k];
        const int line = record_codec::SavedLine(section, k);
        // A line that another field's CheckLine read is readable: only its
        // kind is asked here.
        if (readBy[line] != 0) {
            StateSerializer::DecodeCheck check;
            values[line] = StateSerializer::DecodeCheckedKind(lines[line], check);
        }
        const StateValue& value = values[line];
        if (f.Accepts && !f.Accepts(value)) return kind() + ": field " + f.Name + " takes no such value";
        if (const record_codec::NumberBounds* b = bounds[k];
            b && value.isNumber() && !(value.asNumber() >= b->Low && value.asNumber() <= b->High))
            return kind() + ": field " + f.Name + " lies outside its bounds";
    }
    if (outOfBounds < table.size())
        return kind() + ": field " + table[outOfBounds].Name + " lies outside its bounds";
    record_codec::KeepChecked(section, std::move(kept));
    if (linesOut) *linesOut = lines;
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
// through it per field, and each run of short rows written in one room (for
// the records a save writes by the hundred).
template <const auto& Table, class T>
void AppendEncodedRecordOf(std::string& out, const T& obj) {
    RecordText text(out);
    record_codec::AppendRowsFrom<Table, 0>(text, obj);
}

template <class T>
std::string EncodeRecord(RecordTable<T> table, const T& obj) {
    std::string out;
    AppendEncodedRecord(out, table, obj);
    return out;
}

namespace record_codec {
// A record's lines, split from its text at the first that is asked for.
// The split is reused from record to record: a record's lines live while it
// is read.
class RecordLines {
  public:
    RecordLines(std::string_view text, size_t count) : text_(text), count_(count) {}
    std::string_view at(int line) { return split()[line]; }
    size_t size() { return split().size(); }

  private:
    const std::vector<std::string_view>& split() {
        static std::vector<std::string_view> lines;
        if (!split_) StateSerializer::SplitRecordLines(text_, lines, count_);
        split_ = true;
        return lines;
    }
    std::string_view text_;
    size_t count_;
    bool split_ = false;
};

// Puts the value of field f's line without the general way: what the check
// read of it (`checked`, when it has that), or else the field's own read of
// the line. False when the field takes it only the general way.
template <class T>
bool PutOwnRead(const RecordField<T>& f, T& obj, const CheckedValue* checked, RecordLines& lines, int line,
                const char* record) {
    if (checked) return f.PutKept && f.PutKept(obj, *checked, record);
    CheckedValue own;
    return f.CheckLine && f.CheckLine(lines.at(line), record, own) && f.PutKept(obj, own, record);
}
}  // namespace record_codec

// label names the object in trace lines ("item CANDLE"). A record the check
// kept gives the values of its lines, kept or read by their fields' own
// reads; each other line is read by its field's own read, or else the
// general way.
template <class T>
void DecodeRecord(RecordTable<T> table, SaveSection section, std::string_view text, T& obj,
                  std::string_view label) {
    if (text.empty()) return;
    record_codec::CheckedRecord* checked = record_codec::TakeCheckedRecord(section, text);
    // A checked record is split only when one of its lines must be read
    // from its text (a clip, a field that takes no such value).
    record_codec::RecordLines lines(text, checked ? checked->LineCount : 0);
    const size_t checkedLines = checked ? checked->ValueCount : 0;
    size_t keptFrom = 0;
    const int lineCount = static_cast<int>(checked ? checked->LineCount : lines.size());
    int undecoded = 0;
    for (size_t k = 0; k < table.size(); ++k) {
        const RecordField<T>& f = table[k];
        if (f.Kind == FieldKind::NoValue) continue;
        const int line = record_codec::SavedLine(section, k);
        if (line < 0 || line >= lineCount) continue;
        // A line that a field's own read took in the check is not in Kept.
        const record_codec::CheckedValue* ownRead = checked ? checked->own(line) : nullptr;
        const record_codec::CheckedValue* kept =
            !ownRead && static_cast<size_t>(line) < checkedLines ? checked->find(line, keptFrom) : nullptr;
        const bool fromCheck = kept && !std::holds_alternative<record_codec::ReadAgain>(*kept);
        if (record_codec::PutOwnRead(f, obj,
                                     ownRead     ? ownRead
                                     : fromCheck ? kept
                                                 : nullptr,
                                     lines, line, text.data()))
            continue;
        // The general way: the line's value, then Put.
        StateValue value;
        bool read = true;
        if (fromCheck)
            value = checked->value(*kept);
        else
            read = record_codec::DecodeLine(lines.at(line), value);
        if (read && f.Put(obj, value)) {
            // The check refused every reference beyond its saved list.
            if (value.isUndefined() && !fromCheck)
                record_codec::ReportReferenceOutOfRange(section, f.Name, label, lines.at(line));
            continue;
        }
        if (++undecoded <= record_codec::kNamedUndecodedFields)
            record_codec::ReportUndecodedField(section, f.Name, label, lines.at(line));
    }
    // A record is taken once: what was kept of it is read.
    if (checked) {
        checked->Kept = {};
        checked->Lists = {};
        checked->Own = {};
    }
    if (undecoded > record_codec::kNamedUndecodedFields)
        record_codec::ReportMoreUndecodedFields(section, label,
                                                undecoded - record_codec::kNamedUndecodedFields);
    ClampRecord(table, section, obj, label);
}
