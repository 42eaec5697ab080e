#include "save/TextGuard.h"

#include <cstring>

namespace {

// Where the next change falls from `from` on: a LF after a CR (with
// lineBreaks), or a "$" (or "#" with listItems) after "_"; npos when the rest
// stands as it is. One pass over the text; a search for "$" alone (a slot
// entry) runs on memchr.
size_t NextChange(std::string_view text, size_t from, bool lineBreaks, bool listItems) {
    const char* const data = text.data();
    const size_t n = text.size();
    if (from == 0) from = 1;
    if (!lineBreaks && !listItems) {
        while (from < n) {
            const void* at = std::memchr(data + from, '$', n - from);
            if (!at) break;
            const size_t i = static_cast<const char*>(at) - data;
            if (data[i - 1] == '_') return i;
            from = i + 1;
        }
        return std::string_view::npos;
    }
    for (size_t i = from; i < n; ++i) {
        const char c = data[i];
        if (c == '$' || (c == '#' && listItems)) {
            if (data[i - 1] == '_') return i;
        } else if (c == '\n' && lineBreaks && data[i - 1] == '\r') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool NeedsGuard(std::string_view text, bool lineBreaks, bool listItems) {
    return NextChange(text, 0, lineBreaks, listItems) != std::string_view::npos;
}

char* CopyUnguarded(char* at, std::string_view text, bool lineBreaks, bool listItems) {
    // A change can only follow a "_" or a CR: the text is copied whole, and
    // only what follows those two is looked at.
    const char* const data = text.data();
    const size_t n = text.size();
    std::memcpy(at, data, n);
    for (size_t i = 1; i < n; ++i) {
        const char before = data[i - 1];
        if (before != '_' && before != '\r') continue;
        const char c = data[i];
        if (before == '_' ? c == '$' || (c == '#' && listItems) : c == '\n' && lineBreaks) return nullptr;
    }
    return at + n;
}

bool AppendGuardedText(std::string& out, std::string_view text, bool lineBreaks, bool listItems) {
    size_t at = NextChange(text, 0, lineBreaks, listItems);
    // Most texts need no change: copied whole.
    if (at == std::string_view::npos) {
        out.append(text);
        return false;
    }
    // The runs between the changes are copied whole; what was in out before
    // stays as it is.
    out.reserve(out.size() + text.size());
    size_t from = 0;  // the start of what is not copied yet
    for (; at != std::string_view::npos; at = NextChange(text, at + 1, lineBreaks, listItems)) {
        if (text[at] == '\n') {
            // Every CR before the LF is dropped.
            size_t end = at;
            while (end > from && text[end - 1] == '\r') --end;
            out.append(text.substr(from, end - from));
        } else {
            // "_$" and "_#" are written "-$" and "-#".
            out.append(text.substr(from, at - 1 - from));
            out += '-';
        }
        from = at;
    }
    out.append(text.substr(from));
    return true;
}
