#include "save/TextGuard.h"

bool GuardSavedText(std::string_view text, bool lineBreaks, bool listItems, std::string& out) {
    out.clear();
    out.reserve(text.size());
    bool changed = false;
    for (char c : text) {
        if (c == '\n' && lineBreaks) {
            while (!out.empty() && out.back() == '\r') {
                out.pop_back();
                changed = true;
            }
        } else if ((c == '$' || (c == '#' && listItems)) && !out.empty() && out.back() == '_') {
            out.back() = '-';
            changed = true;
        }
        out += c;
    }
    return changed;
}
