#include "save/RecordCodec.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/NumberText.h"
#include "engine/TraceLog.h"

namespace record_codec {

namespace {

bool IsNumberText(std::string_view t) {
    return t.empty() || t == "NaN" || t == "Infinity" || t == "-Infinity" || ParseNumber(t).has_value();
}

bool IsIndexText(std::string_view t) {
    const std::optional<double> n = ParseNumber(t);
    return n && *n >= 1 && std::trunc(*n) == *n;
}

bool IsValueText(std::string_view text, std::string_view sep) {
    const bool element = sep == Engine.ArrayTagSeparator;
    if (!element && (text == "DESIGN" || text == "FUNCTION" || text == "ERROR")) return true;
    if (text.size() < 1 + sep.size() || text.substr(1, sep.size()) != sep) return false;
    const std::string_view rest = text.substr(1 + sep.size());
    const std::string_view value = rest.substr(0, rest.find(sep));
    switch (text[0]) {
        case 'U':
        case 'S':
        case 'B':
        case 'M':
            return true;
        case 'N':
            return IsNumberText(value);
        case 'I':
        case 'E':
        case 'T':
        case 'F':
        case 'L':
        case 'O':
        case 'Z':
        case 'K':
        case 'V':
        case 'D':
        case 'G':
            return IsIndexText(value);
        case 'A': {
            if (element) return false;
            if (rest.empty()) return true;
            const std::string_view join = Engine.ArrayItemSeparator;
            for (size_t start = 0;;) {
                const size_t end = rest.find(join, start);
                const std::string_view item =
                    rest.substr(start, end == std::string_view::npos ? end : end - start);
                if (!IsValueText(item, Engine.ArrayTagSeparator)) return false;
                if (end == std::string_view::npos) return true;
                start = end + join.size();
            }
        }
        default:
            return false;
    }
}

}  // namespace

void AppendLine(std::string& out, const StateValue& value, const char* name) {
    out += StateSerializer::EncodeValue(value, name);
    out += Engine.RecordBreak;
}

int SavedLine(SaveSection section, size_t k) {
    const std::vector<int>* map = StateSerializer::FieldMap(section);
    if (!map) return static_cast<int>(k);
    return k < map->size() ? (*map)[k] : -1;
}

bool DecodeLine(std::string_view line, StateValue& out) {
    if (!IsValueText(line, Engine.TagSeparator)) return false;
    out = StateSerializer::DecodeValue(line);
    return true;
}

void ReportUndecodedField(SaveSection section, const char* field, std::string_view label,
                          std::string_view line) {
    TraceLog(std::string("saved ") + SectionInfo(section).Name + " field " + field + " of " +
             std::string(label) + " does not read (\"" + std::string(line.substr(0, 60)) +
             "\"); it keeps its value");
}

void ReportMoreUndecodedFields(SaveSection section, std::string_view label, int count) {
    TraceLog(std::string("saved ") + SectionInfo(section).Name + " record of " + std::string(label) + ": " +
             std::to_string(count) + " more fields do not read; they keep their values");
}

}  // namespace record_codec
