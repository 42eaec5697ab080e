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

// How many objects a saved reference of that tag may point to: the entries of
// the saved name list its index map was built from, or, for the kinds read
// by their registry position, the registry. -1 for no reference tag.
long ReferenceRange(char tag) {
    auto saved = [](const std::vector<int>& map) { return static_cast<long>(map.size()) - 1; };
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

void ReportReferenceOutOfRange(SaveSection section, const char* field, std::string_view label,
                               std::string_view line) {
    if (line.size() < 3) return;
    const long range = ReferenceRange(line[0]);
    if (range < 0) return;
    const std::string_view rest = line.substr(1 + Engine.TagSeparator.size());
    const std::optional<double> index = ParseNumber(rest.substr(0, rest.find(Engine.TagSeparator)));
    if (!index || *index <= static_cast<double>(range)) return;
    TraceLog(std::string("saved ") + SectionInfo(section).Name + " field " + field + " of " +
             std::string(label) + " refers to number " + NumberToText(*index) + " of " +
             std::to_string(range) + "; read as none");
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
