#pragma once
// Case and blank handling of the game's ASCII vocabularies (keys, categories,
// language names, hosts). Letters outside ASCII are left as they are.

#include <string>
#include <string_view>

namespace rt::text {

inline constexpr std::string_view kBlanks = " \t\r\n\v\f";

inline char UpperChar(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
inline char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = UpperChar(c);
    return out;
}
inline std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerChar(c);
    return out;
}
// The first letter upper-case, the rest lower-case.
inline std::string Capitalized(std::string_view s) {
    std::string out = Lower(s);
    if (!out.empty()) out[0] = UpperChar(out[0]);
    return out;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}
inline bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Without the given characters at either end (or at the end only).
inline std::string_view Trim(std::string_view s, std::string_view blanks = kBlanks) {
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}
inline std::string_view TrimEnd(std::string_view s, std::string_view blanks = kBlanks) {
    const size_t e = s.find_last_not_of(blanks);
    return e == std::string_view::npos ? std::string_view{} : s.substr(0, e + 1);
}

}  // namespace rt::text
