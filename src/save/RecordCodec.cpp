/*
 * Stores what a load's check decoded until the readers want it, and gathers the damage that
 * readers report. While KeepCheckedRecords is on, each record given to KeepChecked is stored under
 * its section; a reader then asks TakeCheckedRecord for the same text and gets the stored values,
 * and ForgetCheckedRecords drops them all. Stored texts are positions in the record's text, so
 * that text must outlive them. The other functions test single lines and word the trace lines.
 */
#include "save/RecordCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <list>
#include <optional>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/TraceLog.h"

namespace record_codec {

namespace {

long ReferenceRange(char tag) {
    return StateSerializer::SavedReferenceRange(tag);
}

std::string gFirstDamage;
int gDamageCount = 0;

// The check's decoded records of each section, in the order the check met
// them (see KeepChecked), and where the next reader's record likely lies.
struct CheckedSection {
    // A deque, because TakeCheckedRecord hands out pointers to its records and appending to a
    // deque moves none of them.
    std::deque<CheckedRecord> Records;
    size_t Next = 0;
};
bool gKeepChecked = false;
std::array<CheckedSection, kSaveSectionCount> gChecked;
std::list<std::string> gKeptTexts;  // see KeepTexts

// The index of a reference value ("I_%12", or "I_&12" inside a list) when
// it lies beyond the saved list of its kind.
std::optional<double> IndexBeyondRange(std::string_view value, std::string_view sep) {
    if (value.size() < 1 + sep.size() || value.substr(1, sep.size()) != sep) return std::nullopt;
    const long range = ReferenceRange(value[0]);
    if (range < 0) return std::nullopt;
    const std::string_view rest = value.substr(1 + sep.size());
    const std::optional<double> index = ParseNumber(rest.substr(0, rest.find(sep)));
    if (!index || *index <= static_cast<double>(range)) return std::nullopt;
    return index;
}

std::string RangeText(char tag, double index) {
    return "refers to number " + NumberToText(index) + " of " + std::to_string(ReferenceRange(tag)) +
           " (tag " + std::string(1, tag) + ")";
}

// Sizes and counts that a whole save never holds beyond these. (Indexes into
// boxes, grids and paths are checked by their readers against what they index.)
constexpr double kMaxStack = 99;
constexpr double kMaxPopUpSize = 4000;
constexpr double kMaxGridCells = 1000;  // rows or columns of a walk grid
// Both ends are allowed values. A row makes CheckRecord refuse a record outside it and ClampRecord
// pull the field back; a Field that matches no name in the record table has no effect.
const NumberBounds kBounds[] = {
    {SaveSection::Engine, "GameFrameRate", 0, 1000},
    {SaveSection::Engine, "mcPopUp_font_size", 1, 100},
    {SaveSection::Engine, "mcPopUp2_font_size", 1, 100},
    {SaveSection::Engine, "mcPopUp3_font_size", 1, 100},
    {SaveSection::Engine, "mcPopUp_width", 0, kMaxPopUpSize},
    {SaveSection::Engine, "mcPopUp_height", 0, kMaxPopUpSize},
    {SaveSection::Engine, "mcPopUp2_width", 0, kMaxPopUpSize},
    {SaveSection::Engine, "mcPopUp2_height", 0, kMaxPopUpSize},
    {SaveSection::Engine, "mcPopUp3_width", 0, kMaxPopUpSize},
    {SaveSection::Engine, "mcPopUp3_height", 0, kMaxPopUpSize},
    {SaveSection::Item, "InvMultipleCount", 0, kMaxStack},
    {SaveSection::Scene, "nCols", 0, kMaxGridCells},
    {SaveSection::Scene, "nRows", 0, kMaxGridCells},
};

}  // namespace

const NumberBounds* BoundsOf(SaveSection section, const char* field) {
    for (const NumberBounds& b : kBounds)
        if (b.Section == section && std::strcmp(field, b.Field) == 0) return &b;
    return nullptr;
}

std::string FarReferenceText(const StateSerializer::DecodeCheck& check) {
    if (check.FarTag == 0) return {};
    return (check.FarInList ? "in a list " : "") + RangeText(check.FarTag, check.FarIndex);
}

void NoteDamage(std::string what) {
    if (gDamageCount++ == 0) gFirstDamage = std::move(what);
}

const std::string& FirstDamage() {
    return gFirstDamage;
}

int DamageCount() {
    return gDamageCount;
}

void ClearDamage() {
    gDamageCount = 0;
    gFirstDamage.clear();
}

void KeepCheckedRecords(bool keep) {
    gKeepChecked = keep;
}

void KeepTexts(std::list<std::string> texts) {
    // Splicing relinks the list nodes, so the strings keep their addresses and views into them
    // hold, even for short texts stored inside the string object.
    if (gKeepChecked) gKeptTexts.splice(gKeptTexts.end(), texts);
}

// A line that names a clip and read as no value is read again, once the
// clips are back.
CheckedValue KeptValue(CheckedRecord& kept, const StateValue& value, std::string_view line) {
    // Positions count from the start of kept.Text, so the caller must set Text first, and line
    // must be a view into that same text, not a copy of it.
    auto at = [&](std::string_view part) { return static_cast<uint32_t>(part.data() - kept.Text.data()); };
    const auto size = [](std::string_view part) { return static_cast<uint32_t>(part.size()); };
    return std::visit(
        [&](const auto& v) -> CheckedValue {
            using V = std::decay_t<decltype(v)>;
            // A clip pointer is left out here and falls through to ReadAgain, so its reader finds
            // the clip anew from the line.
            if constexpr (std::is_same_v<V, double> || std::is_same_v<V, bool> ||
                          (std::is_pointer_v<V> && !std::is_same_v<V, rt::Clip*>)) {
                return CheckedValue(std::in_place_type<V>, v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                // The characters are found in the line and not taken from v, because CheckRecord
                // decodes by kind and leaves the text out.
                const std::string_view text = StateSerializer::TextOf(line).value_or(std::string_view());
                return KeptText{at(text), size(text)};
            } else if constexpr (std::is_same_v<V, StateListPtr>) {
                kept.Lists.push_back(v);
                return KeptList{static_cast<uint32_t>(kept.Lists.size() - 1)};
            } else if constexpr (std::is_same_v<V, std::monostate>) {
                if (!NamesClip(line)) return v;
            }
            return ReadAgain{at(line), size(line)};
        },
        value.variant());
}

const CheckedValue* CheckedRecord::find(size_t line) const {
    // The binary search needs Kept in rising line order, which holds because KeepChecked and
    // CheckRecord append line by line. Lines can be absent: CheckRecord puts those that a field
    // read itself in Own.
    const auto at = std::lower_bound(Kept.begin(), Kept.end(), line,
                                     [](const auto& kept, size_t l) { return kept.first < l; });
    return at != Kept.end() && at->first == line ? &at->second : nullptr;
}

// A value to be read again and a kept empty value both come back as no value, so callers test for
// ReadAgain first.
StateValue CheckedRecord::value(const CheckedValue& kept) const {
    return std::visit(
        [&](const auto& v) -> StateValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, KeptText>)
                return std::string(Text.substr(v.At, v.Size));
            else if constexpr (std::is_same_v<V, KeptList>)
                return Lists[v.Index];
            else if constexpr (std::is_same_v<V, ReadAgain> || std::is_same_v<V, std::monostate>)
                return {};
            else
                return StateValue(v);
        },
        kept);
}

void KeepChecked(SaveSection section, std::string_view text, const std::vector<StateValue>& values,
                 const std::vector<std::string_view>& lines) {
    if (!gKeepChecked) return;
    CheckedRecord& kept = gChecked[static_cast<size_t>(section)].Records.emplace_back();
    kept.Text = text;
    const std::vector<std::string_view> split =
        lines.empty() ? StateSerializer::SplitRecordLines(text) : std::vector<std::string_view>();
    const std::vector<std::string_view>& all = lines.empty() ? split : lines;
    kept.LineCount = all.size();
    // The empty end after the last line break is a line but has no value: two values for the lines
    // "a", "b" and "" give a LineCount of 3 and a ValueCount of 2.
    kept.ValueCount = std::min(values.size(), all.size());
    kept.Kept.reserve(kept.ValueCount);
    for (size_t k = 0; k < kept.ValueCount; ++k)
        kept.Kept.emplace_back(static_cast<uint32_t>(k), KeptValue(kept, values[k], all[k]));
}

void KeepChecked(SaveSection section, CheckedRecord&& record) {
    if (gKeepChecked) gChecked[static_cast<size_t>(section)].Records.push_back(std::move(record));
}

CheckedRecord* TakeCheckedRecord(SaveSection section, std::string_view text) {
    CheckedSection& kept = gChecked[static_cast<size_t>(section)];
    const size_t n = kept.Records.size();
    // Readers take the records in the order the check met them, skipping
    // some: the search starts after the last one taken.
    for (size_t step = 0; step < n; ++step) {
        // With records A, B, C, taking A sets Next to 1; asking for C then passes B and sets Next
        // to 3, and the next search wraps to 0 and can still find B. With no records the loop does
        // not run, so n is never a zero divisor.
        const size_t k = (kept.Next + step) % n;
        CheckedRecord& r = kept.Records[k];
        if (r.Taken || r.Text != text) continue;
        r.Taken = true;
        kept.Next = k + 1;
        return &r;
    }
    return nullptr;
}

std::vector<StateValue> TakeChecked(SaveSection section, std::string_view text) {
    std::vector<StateValue> values;
    if (const CheckedRecord* r = TakeCheckedRecord(section, text)) {
        const std::vector<std::string_view> lines = StateSerializer::SplitRecordLines(r->Text, r->LineCount);
        for (size_t k = 0; k < r->ValueCount; ++k) {
            const CheckedValue* kept = r->find(k);
            // Lines absent from Kept, among them those in Own, and lines marked ReadAgain are
            // decoded here from the text, so the result has one value per checked line.
            values.push_back(kept && !std::holds_alternative<ReadAgain>(*kept)
                                 ? r->value(*kept)
                                 : StateSerializer::DecodeValue(lines[k]));
        }
    }
    return values;
}

void ForgetCheckedRecords() {
    gKeepChecked = false;
    for (CheckedSection& kept : gChecked) kept = CheckedSection();
    gKeptTexts.clear();
}

bool NamesClip(std::string_view line) {
    const std::string_view top = Engine.TagSeparator;
    if (line.size() < 1 + top.size()) return false;
    if (line[0] == 'M') return true;
    if (line[0] != 'A') return false;
    // A list element that is a clip: "M" and the element tag separator
    // opening the list or following the element join.
    const std::string_view tag = Engine.ArrayTagSeparator;
    const std::string_view join = Engine.ArrayItemSeparator;
    const std::string_view rest = line.substr(1 + top.size());
    auto clipAt = [&](size_t at) {
        // The size test comes first so that at + 1 is at most the end of rest, where substr gives
        // an empty view; past the end it would throw.
        return rest.size() > at && rest[at] == 'M' && rest.substr(at + 1, tag.size()) == tag;
    };
    if (clipAt(0)) return true;
    for (size_t at = rest.find(join); at != std::string_view::npos; at = rest.find(join, at + 1))
        if (clipAt(at + join.size())) return true;
    return false;
}

bool DecodeLine(std::string_view line, StateValue& out) {
    StateSerializer::DecodeCheck check;
    StateValue value = StateSerializer::DecodeCheckedValue(line, check);
    // On failure out is untouched, and DecodeRecord leaves the field as it was. An index beyond
    // its range is not tested here; DecodeRecord asks ReportReferenceOutOfRange about it.
    if (check.Unreadable) return false;
    out = std::move(value);
    return true;
}

void ReportReferenceOutOfRange(SaveSection section, const char* field, std::string_view label,
                               std::string_view line) {
    const std::optional<double> index = IndexBeyondRange(line, Engine.TagSeparator);
    // A line can read as none for other reasons, such as an object this build lacks, and those are
    // not damage.
    if (!index) return;
    const std::string what = std::string("saved ") + SectionInfo(section).Name + " field " + field + " of " +
                             std::string(label) + " refers to number " + NumberToText(*index) + " of " +
                             std::to_string(ReferenceRange(line[0]));
    TraceLog(what + "; read as none");
    NoteDamage(what);
}

void ReportUndecodedField(SaveSection section, const char* field, std::string_view label,
                          std::string_view line) {
    const std::string what = std::string("saved ") + SectionInfo(section).Name + " field " + field + " of " +
                             std::string(label) + " does not read (\"" + std::string(line.substr(0, 60)) +
                             "\")";
    TraceLog(what + "; it keeps its value");
    NoteDamage(what);
}

void ReportMoreUndecodedFields(SaveSection section, std::string_view label, int count) {
    // Notes no damage itself: with ten unreadable fields DecodeRecord names three through
    // ReportUndecodedField, which raise DamageCount by 3, and passes 7 here.
    TraceLog(std::string("saved ") + SectionInfo(section).Name + " record of " + std::string(label) + ": " +
             std::to_string(count) + " more fields do not read; they keep their values");
}

}  // namespace record_codec
