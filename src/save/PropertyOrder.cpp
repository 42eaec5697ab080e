/*
 * Carries record field names from one build to another. A save writes the current names of each
 * section as one text; a load parses that text into the saved lists and matches them by name
 * against the current ones. MapAllPropertyPositions must therefore run after LoadPropertyOrder and
 * before ForgetSavedFieldNames.
 */
#include "save/PropertyOrder.h"

#include "runtime/FreeRoom.h"
#include "save/TextFiles.h"
#include "tasks/ConditionText.h"

std::string JoinPropertyOrder(std::string_view section, const std::vector<std::string>& names) {
    // Names a and b under section S give "S@a|b"; an empty list gives "S@", which reads back as no
    // names.
    std::string text(section);
    text += '@';
    for (size_t k = 0; k < names.size(); ++k) {
        if (k) text += '|';
        text += names[k];
    }
    return text;
}

std::string PropertyOrderText() {
    std::string text;
    for (const SaveSectionInfo& s : SaveSections())
        text += JoinPropertyOrder(s.Name, Engine.*s.FieldNames) + "#";
    return text;
}

bool SavePropertyOrder() {
    if (Engine.PropertyOrderSaved) return true;
    if (!WriteTextFile(Engine.SlotFolder, kPropertyOrderFile, PropertyOrderText())) return false;
    Engine.PropertyOrderSaved = true;
    return true;
}

void SplitPropertyOrder(std::vector<std::string>& savedList, std::string_view fieldText) {
    savedList.clear();
    if (!fieldText.empty()) savedList = SplitText(std::string(fieldText), '|');
}

void ParsePropertyOrder(std::string_view text) {
    for (const SaveSectionInfo& s : SaveSections()) (Engine.*s.SavedFieldNames).clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('#', start);
        // A last piece without its "#" still counts as a section.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        const size_t at = piece.find('@');
        if (at == std::string_view::npos) continue;
        const std::string_view name = piece.substr(0, at);
        for (const SaveSectionInfo& s : SaveSections())
            if (name == s.Name) SplitPropertyOrder(Engine.*s.SavedFieldNames, piece.substr(at + 1));
    }
}

// CheckRecord takes the field count from these lists, so it refuses every record once they are
// empty.
void ForgetSavedFieldNames() {
    for (const SaveSectionInfo& s : SaveSections()) rt::FreeRoom(Engine.*s.SavedFieldNames);
}

void LoadPropertyOrder() {
    ParsePropertyOrder(ReadTextFile(Engine.SlotFolder, kPropertyOrderFile));
}

void MapPropertyPositions(const std::vector<std::string>& current, const std::vector<std::string>& saved,
                          std::vector<int>& map) {
    map.assign(current.size(), -1);
    long d = 0;
    for (size_t i = 0; i < current.size(); ++i) {
        // With current A, B, X, C, D and saved A, B, C, D, X is not found and stays -1; C fails at
        // guess 3, is found at 2 and sets d to 1, so D is guessed right at 4 - 1 = 3.
        const long g = static_cast<long>(i) - d;
        if (g >= 0 && g < static_cast<long>(saved.size()) && saved[g] == current[i]) {
            map[i] = static_cast<int>(g);
            continue;
        }
        for (size_t j = 0; j < saved.size(); ++j) {
            if (saved[j] != current[i]) continue;
            map[i] = static_cast<int>(j);
            d = static_cast<long>(i) - static_cast<long>(j);
            break;
        }
    }
}

void MapAllPropertyPositions() {
    for (const SaveSectionInfo& s : SaveSections())
        MapPropertyPositions(Engine.*s.FieldNames, Engine.*s.SavedFieldNames, Engine.*s.FieldMap);
}
