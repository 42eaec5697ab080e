#include "runtime/Escape.h"

#include <cstdint>
#include <vector>

namespace rt {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i and moves i past it; an invalid sequence gives
// U+FFFD and consumes one byte.
char32_t DecodeOne(std::string_view s, size_t& i, bool* valid = nullptr) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra = 0;
    char32_t cp = 0, min = 0;
    if ((b & 0xE0) == 0xC0) {
        extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
        ++i;
        if (valid) *valid = false;
        return kReplacement;
    }
    if (i + extra >= s.size()) {
        ++i;
        if (valid) *valid = false;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) {
            ++i;
            if (valid) *valid = false;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        if (valid) *valid = false;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool Kept(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' ||
           c == '*' || c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
}

const char kHex[] = "0123456789ABCDEF";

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

std::string Escape(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = DecodeOne(utf8, i);
        if (cp < 0x10000) {
            AppendUnit(out, static_cast<char16_t>(cp));
        } else {
            cp -= 0x10000;
            AppendUnit(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
            AppendUnit(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::vector<char16_t> units;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '%') {
            int32_t v = -1;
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
        char32_t cp = DecodeOne(text, i);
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
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    bool valid = true;
    for (size_t i = 0; i < bytes.size() && valid;) DecodeOne(bytes, i, &valid);
    return valid;
}

std::string PrintableText(std::string_view bytes, size_t maxChars) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (chars == maxChars) return out + "...";
        const size_t start = i;
        bool valid = true;
        const char32_t cp = DecodeOne(bytes, i, &valid);
        ++chars;
        if (valid && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
            out.append(bytes.substr(start, i - start));
        } else if (valid && cp >= 0x80) {
            out += "\\u";  // a control character of the upper range, one code point
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(cp >> shift) & 0xF];
        } else {
            const auto b = static_cast<unsigned char>(bytes[start]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

}  // namespace rt
