/*
 * Converts UTF-8 text to and from percent escapes built on UTF-16 units, and makes arbitrary bytes
 * readable. Escape splits code points above U+FFFF into surrogate pairs before writing them;
 * Unescape first collects units and only then joins pairs, so both directions agree on such
 * characters. PrintableText stands apart and uses backslash escapes, which Unescape does not read.
 */
#include "runtime/Escape.h"

#include <cstdint>
#include <vector>

#include "runtime/Utf8.h"

namespace rt {

namespace {

bool Kept(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
           c == '*' || c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
}

const char kHex[] = "0123456789ABCDEF";

// Writes one UTF-16 unit in its shortest form: "a" stays as it is, a space becomes %20, U+00E9
// becomes %E9 and U+20AC becomes %u20AC.
void AppendUnit(std::string& out, char16_t u) {
    if (u < 0x80 && Kept(u)) {
        out += static_cast<char>(u);
    } else if (u < 0x100) {
        out += '%';
        out += kHex[u >> 4];
        out += kHex[u & 0xF];
    } else {
        out += "%u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 0xF];
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at s[at]; -1 when they are not all there.
int32_t HexAt(std::string_view s, size_t at, int digits) {
    if (at + digits > s.size()) return -1;
    int32_t v = 0;
    for (int k = 0; k < digits; ++k) {
        int h = HexValue(s[at + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}

}  // namespace

std::string Escape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = utf8::Next(text, i);
        if (cp < 0x10000) {
            AppendUnit(out, static_cast<char16_t>(cp));
        } else {
            // For U+1F600 the remainder is 0xF600: its upper bits give 0xD83D and its low ten bits
            // 0xDE00, written as %uD83D%uDE00.
            cp -= 0x10000;
            AppendUnit(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
            AppendUnit(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string Unescape(std::string_view text) {
    // Units are gathered before any UTF-8 is written, because the two halves of a surrogate pair
    // arrive as separate escapes.
    std::vector<char16_t> units;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '%') {
            int32_t v = -1;
            // If four hex digits do not follow "%u", v stays negative and the two-digit form is
            // tried. That fails on the "u", so the text is kept literally.
            if (i + 1 < text.size() && text[i + 1] == 'u') v = HexAt(text, i + 2, 4);
            if (v >= 0) {
                units.push_back(static_cast<char16_t>(v));
                i += 6;
                continue;
            }
            v = HexAt(text, i + 1, 2);
            if (v >= 0) {
                units.push_back(static_cast<char16_t>(v));
                i += 3;
                continue;
            }
        }
        // Ordinary characters land here, and so does a "%" that starts no complete escape: "100%"
        // comes through unchanged.
        char32_t cp = utf8::Next(text, i);
        if (cp < 0x10000) {
            units.push_back(static_cast<char16_t>(cp));
        } else {
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Reverses the split: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the low half.
            utf8::Append(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so the replacement
            // character takes its place.
            utf8::Append(out, utf8::kReplacement);
        } else {
            utf8::Append(out, u);
        }
    }
    return out;
}

std::string PrintableText(std::string_view bytes, size_t maxChars) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < bytes.size();) {
        // Tested only while bytes remain, so text of exactly maxChars characters gets no dots. The
        // limit counts characters read, so escapes can make the result longer.
        if (chars == maxChars) return out + "...";
        const size_t start = i;
        const char32_t cp = utf8::Next(bytes, i);
        const bool valid = utf8::IsValid(bytes.substr(start, i - start));
        ++chars;
        if (valid && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
            out.append(bytes.substr(start, i - start));
        } else if (valid && cp >= 0x80) {
            out += "\\u";  // a control character of the upper range, one code point
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0xF];
        } else {
            // A valid character reaching this branch is below 0x20 or is 0x7F, hence a single
            // byte: a newline becomes \x0A.
            const auto b = static_cast<unsigned char>(bytes[start]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

}  // namespace rt
