#pragma once
// Writing and reading one saved record from its field table. A record is one
// line per field, in table order, each the field's encoded value followed by
// CR LF. Reading takes field k from the line that the section's field map
// gives (line k while no maps are bound), so a record of an older build is
// read by field name; a field the saved game lacks keeps its value, and a
// line that does not decode into its field leaves the field as it was, with
// a trace line naming it.

#include <string>
#include <string_view>

#include "save/RecordFields.h"
#include "save/SaveKeyLists.h"
#include "save/StateSerializer.h"

namespace record_codec {

void AppendLine(std::string& out, const StateValue& value, const char* name);
// The saved line of field k of the section, or -1.
int SavedLine(SaveSection section, size_t k);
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

}  // namespace record_codec

template <class T>
std::string EncodeRecord(RecordTable<T> table, const T& obj) {
    std::string out;
    for (const RecordField<T>& f : table) record_codec::AppendLine(out, f.Get(obj), f.Name);
    return out;
}

// label names the object in trace lines ("item CANDLE").
template <class T>
void DecodeRecord(RecordTable<T> table, SaveSection section, std::string_view text, T& obj,
                  std::string_view label) {
    if (text.empty()) return;
    const std::vector<std::string_view> lines = StateSerializer::SplitRecordLines(text);
    int undecoded = 0;
    for (size_t k = 0; k < table.size(); ++k) {
        const RecordField<T>& f = table[k];
        if (f.Kind == FieldKind::NoValue) continue;
        const int line = record_codec::SavedLine(section, k);
        if (line < 0 || line >= static_cast<int>(lines.size())) continue;
        StateValue value;
        if (record_codec::DecodeLine(lines[line], value) && f.Put(obj, value)) {
            if (value.isUndefined())
                record_codec::ReportReferenceOutOfRange(section, f.Name, label, lines[line]);
            continue;
        }
        if (++undecoded <= record_codec::kNamedUndecodedFields)
            record_codec::ReportUndecodedField(section, f.Name, label, lines[line]);
    }
    if (undecoded > record_codec::kNamedUndecodedFields)
        record_codec::ReportMoreUndecodedFields(section, label,
                                                undecoded - record_codec::kNamedUndecodedFields);
}
