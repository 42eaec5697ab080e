/*
 * Reads numbers from texts, writes them back, and compares two operands given as texts.
 * ParseNumber checks the whole spelling by hand before converting, so the general parser sees only
 * well-formed input. WriteNumberText does the formatting for NumberToText, and CompareValues lets
 * ParseNumber decide whether two operands compare as numbers or as texts.
 */
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>

#include "runtime/Utf8.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
    size_t pos = 0;
    const size_t n = text.size();
    bool negative = false;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const size_t start = pos;
    size_t digits = 0;
    while (pos < n && IsDigit(text[pos])) ++pos, ++digits;
    if (pos < n && text[pos] == '.') {
        ++pos;
        while (pos < n && IsDigit(text[pos])) ++pos, ++digits;
    }
    // Refuses the empty text, a lone sign and a lone dot.
    if (digits == 0) return std::nullopt;
    if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < n && (text[pos] == '+' || text[pos] == '-')) ++pos;
        size_t expDigits = 0;
        while (pos < n && IsDigit(text[pos])) ++pos, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (pos != n) return std::nullopt;

    // Whole numbers of up to 15 digits are exact as doubles: no general parse.
    if (digits == pos - start && digits <= 15) {
        // Reached only when neither a dot nor an exponent took up a character: "-12" gives whole
        // 12, then -12.
        long long whole = 0;
        for (size_t k = start; k < n; ++k) whole = whole * 10 + (text[k] - '0');
        const double value = static_cast<double>(whole);
        return negative ? -value : value;
    }

    double value = 0;
    // Parsing begins after the sign, because std::from_chars accepts no leading plus; the sign is
    // applied at the end.
    auto [end, ec] = std::from_chars(text.data() + start, text.data() + n, value);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is no usable number.
        std::string_view body = text.substr(start);
        // The exponent's sign tells the two cases apart: "1e-400" becomes 0, while "1e400" is no
        // number.
        size_t e = body.find_first_of("eE");
        if (e != std::string_view::npos && body.size() > e + 1 && body[e + 1] == '-') {
            value = 0;
        } else {
            return std::nullopt;
        }
    } else if (ec != std::errc() || end != text.data() + n) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

char* WriteNumberText(char* at, double value) {
    if (value == 0) {
        *at = '0';
        return at + 1;
    }
    char* const end = at + kMaxNumberText;
    // The bound keeps the cast within long long, whose limit is about 9.2e18; converting a double
    // beyond it is undefined.
    if (std::fabs(value) < 1e18) {
        // Whole numbers print their digits exactly: the integer form is the same text, faster.
        const long long whole = static_cast<long long>(value);
        if (static_cast<double>(whole) == value) return std::to_chars(at, end, whole).ptr;
    }
    // Large whole numbers are written out in full: 1e20 gives 1 and twenty zeros, where the
    // shortest form would be "1e+20".
    if (std::trunc(value) == value && std::fabs(value) < 1e21)
        return std::to_chars(at, end, value, std::chars_format::fixed, 0).ptr;
    return std::to_chars(at, end, value).ptr;
}

std::string NumberToText(double value) {
    char buf[kMaxNumberText];
    return std::string(buf, WriteNumberText(buf, value));
}

namespace {

std::optional<double> ReadOperand(std::string_view text) {
    if (text.empty()) return 0.0;
    return ParseNumber(text);
}

template <typename T>
bool Apply(const T& a, std::string_view op, const T& b) {
    if (op == "=" || op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == ">") return a > b;
    if (op == "<") return a < b;
    if (op == ">=") return a >= b;
    if (op == "<=") return a <= b;
    return false;
}

}  // namespace

bool CompareValues(std::string_view left, std::string_view op, std::string_view right, bool byLength) {
    if (byLength) {
        std::optional<double> r = ReadOperand(right);
        if (!r) return false;
        return Apply(static_cast<double>(rt::utf8::Length(left)), op, *r);
    }
    std::optional<double> l = ReadOperand(left);
    std::optional<double> r = ReadOperand(right);
    // One numeric side is not enough: "10" and "9a" compare as texts, so "10" < "9a" holds because
    // '1' sorts before '9'.
    if (l && r) return Apply(*l, op, *r);
    return Apply(left, op, right);
}
