#include "save/RecordCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>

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

std::string gFirstDamage;
int gDamageCount = 0;

// The check's decoded records, by section and record text (see KeepChecked),
// with how many records of that text are still to be read.
struct CheckedRecord {
    std::vector<StateValue> Values;
    int Readers = 0;
};
bool gKeepChecked = false;
std::array<std::unordered_map<std::string, CheckedRecord>, kSaveSectionCount> gChecked;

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

const NumberBounds* BoundsOf(SaveSection section, std::string_view field) {
    for (const NumberBounds& b : kBounds)
        if (b.Section == section && field == b.Field) return &b;
    return nullptr;
}

std::string ReferencesBeyondRange(std::string_view line) {
    const std::string_view top = Engine.TagSeparator;
    if (line.size() < 1 + top.size()) return {};
    if (line[0] != 'A') {
        const std::optional<double> far = IndexBeyondRange(line, top);
        return far ? RangeText(line[0], *far) : std::string();
    }
    const std::string_view rest = line.substr(1 + top.size());
    const std::string_view join = Engine.ArrayItemSeparator;
    for (size_t start = 0; !rest.empty();) {
        const size_t end = rest.find(join, start);
        const std::string_view item = rest.substr(start, end == std::string_view::npos ? end : end - start);
        if (const std::optional<double> far = IndexBeyondRange(item, Engine.ArrayTagSeparator))
            return "in a list " + RangeText(item[0], *far);
        if (end == std::string_view::npos) break;
        start = end + join.size();
    }
    return {};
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

void KeepChecked(SaveSection section, std::string_view text, std::vector<StateValue> values) {
    if (!gKeepChecked) return;
    CheckedRecord& kept = gChecked[static_cast<size_t>(section)][std::string(text)];
    if (kept.Readers++ == 0) kept.Values = std::move(values);
}

std::vector<StateValue> TakeChecked(SaveSection section, std::string_view text) {
    auto& kept = gChecked[static_cast<size_t>(section)];
    if (kept.empty()) return {};
    const auto it = kept.find(std::string(text));
    if (it == kept.end()) return {};
    if (--it->second.Readers > 0) {
        // Records of the same text each get lists of their own.
        std::vector<StateValue> copy = it->second.Values;
        for (StateValue& v : copy)
            if (v.list()) v = StateValue(std::make_shared<StateList>(*v.list()));
        return copy;
    }
    std::vector<StateValue> values = std::move(it->second.Values);
    kept.erase(it);
    return values;
}

void ForgetCheckedRecords() {
    gKeepChecked = false;
    for (auto& kept : gChecked) kept.clear();
}

bool NamesClip(std::string_view line) {
    const std::string_view top = Engine.TagSeparator;
    if (line.size() < 1 + top.size()) return false;
    if (line[0] == 'M') return true;
    if (line[0] != 'A') return false;
    // A list element that is a clip: "M" and the element tag separator
    // opening the list or following the element join.
    const std::string element = "M" + std::string(Engine.ArrayTagSeparator);
    const std::string_view rest = line.substr(1 + top.size());
    if (rest.substr(0, element.size()) == element) return true;
    return rest.find(std::string(Engine.ArrayItemSeparator) + element) != std::string_view::npos;
}

void AppendLine(std::string& out, const StateValue& value, const char* name) {
    StateSerializer::AppendEncodedValue(out, value, name);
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
    const std::optional<double> index = IndexBeyondRange(line, Engine.TagSeparator);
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
    TraceLog(std::string("saved ") + SectionInfo(section).Name + " record of " + std::string(label) + ": " +
             std::to_string(count) + " more fields do not read; they keep their values");
}

}  // namespace record_codec
