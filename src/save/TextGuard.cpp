#include "save/TextGuard.h"

namespace {

// Where the first change falls: a CR before LF (with lineBreaks), or "_"
// before "$" (or "#" with listItems); npos when the text stands as it is.
size_t FirstChange(std::string_view text, bool lineBreaks, bool listItems) {
    size_t first = std::string_view::npos;
    auto after = [&](char c, char before) {
        for (size_t i = text.find(c, 1); i < first; i = text.find(c, i + 1))
            if (text[i - 1] == before) first = i;
    };
    after('$', '_');
    if (listItems) after('#', '_');
    if (lineBreaks) after('\n', '\r');
    return first;
}

}  // namespace

bool AppendGuardedText(std::string& out, std::string_view text, bool lineBreaks, bool listItems) {
    // Most texts need no change: copied whole.
    const size_t first = FirstChange(text, lineBreaks, listItems);
    if (first == std::string_view::npos) {
        out.append(text);
        return false;
    }
    // What was in out before stays as it is.
    const size_t start = out.size();
    out.reserve(start + text.size());
    out.append(text.substr(0, first));
    bool changed = false;
    for (char c : text.substr(first)) {
        if (c == '\n' && lineBreaks) {
            while (out.size() > start && out.back() == '\r') {
                out.pop_back();
                changed = true;
            }
        } else if ((c == '$' || (c == '#' && listItems)) && out.size() > start && out.back() == '_') {
            out.back() = '-';
            changed = true;
        }
        out += c;
    }
    return changed;
}
