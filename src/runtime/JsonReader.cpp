#include "runtime/JsonReader.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "runtime/Escape.h"
#include "runtime/Utf8.h"

namespace rt {

double JsonValue::number() const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(scalar_.i);
        case Type::Unsigned:
            return static_cast<double>(scalar_.u);
        case Type::Float:
            return scalar_.d;
        default:
            return 0;
    }
}

const JsonValue* JsonValue::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    const auto members = items();
    if (members.size() <= 16) {
        for (const JsonValue* m : members)
            if (m->hasKey(key)) return m;
        return nullptr;
    }
    auto it = std::lower_bound(members.begin(), members.end(), key,
                               [](const JsonValue* m, std::string_view k) { return m->key_ < k; });
    return it != members.end() && (*it)->key_ == key ? *it : nullptr;
}

namespace {

// What the scanner makes of each byte: a blank between tokens, a plain
// character of a string (printable ASCII but the quote and the backslash),
// a byte that a container passed over must look at (brackets, the quote,
// the slash of a comment).
constexpr uint8_t kBlank = 1, kPlain = 2, kMarks = 4;
constexpr std::array<uint8_t, 256> kByteClass = [] {
    std::array<uint8_t, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[c] = kPlain;
    t['"'] = t['\\'] = 0;
    for (unsigned char c : {' ', '\n', '\r', '\t'}) t[c] |= kBlank;
    for (unsigned char c : {'[', ']', '{', '}', '"', '/'}) t[c] |= kMarks;
    return t;
}();

bool Is(uint8_t what, char c) {
    return (kByteClass[static_cast<unsigned char>(c)] & what) != 0;
}

}  // namespace

// Reads one document; stops at the first fault, leaving the telling of it to
// nlohmann-json, whose words the messages keep.
class JsonReader {
  public:
    // Containers deeper than keepDepth are passed over (only their strings,
    // comments and brackets looked at) and not kept: their parent lists no
    // entries for them.
    JsonReader(std::string_view text, std::vector<JsonValue>& values, std::vector<uint32_t>& itemIndex,
               std::deque<std::string>& unescaped, size_t keepDepth)
        : s_(text), values_(values), itemIndex_(itemIndex), unescaped_(unescaped), keepDepth_(keepDepth) {}

    bool document();
    size_t stoppedAt() const { return at_; }
    bool passedOver() const { return passedOver_; }  // a value was not kept

  private:
    enum class Step { Fault, Done, More };
    struct Open {
        uint32_t value;
        size_t firstPending;
        bool object;
    };

    bool atEnd() const { return at_ >= s_.size(); }
    unsigned char peek() const { return static_cast<unsigned char>(s_[at_]); }
    // Most calls stand on a token already: those return at once.
    bool blanks() { return !atEnd() && peek() > ' ' && peek() != '/' ? true : skipBlanks(); }
    bool skipBlanks();
    bool skipComments();
    bool passOver();
    bool byteOrderMark();
    Step openContainer(char c);
    Step afterValue();
    bool key();
    bool scalar();
    bool string(std::string_view* out);
    bool escape(std::string& decoded);
    bool unicodeEscape(uint32_t* cp);
    bool utf8();
    bool hex4(uint32_t* out);
    bool number();
    bool literal(std::string_view word);
    JsonValue& add(JsonValue::Type type);
    bool keeping() const { return open_.size() <= keepDepth_; }
    void close();

    std::string_view s_;
    size_t at_ = 0;
    std::vector<JsonValue>& values_;
    std::vector<uint32_t>& itemIndex_;
    std::deque<std::string>& unescaped_;
    const size_t keepDepth_;
    bool passedOver_ = false;
    JsonValue unkept_;  // where a value not kept is written
    std::vector<Open> open_;
    std::vector<uint32_t> pending_;  // the entries read of every open container
    std::string_view pendingKey_;
};

// Blanks and comments. Blanks alone, nearly every call, take the short way:
// the comments' longer work is kept out of it.
bool JsonReader::skipBlanks() {
    const char* p = s_.data() + at_;
    const char* end = s_.data() + s_.size();
    while (p != end && Is(kBlank, *p)) ++p;
    at_ = static_cast<size_t>(p - s_.data());
    return atEnd() || peek() != '/' ? true : skipComments();
}

// At a slash: comments, and the blanks between them.
bool JsonReader::skipComments() {
    for (;;) {
        const char* p = s_.data() + at_;
        const char* end = s_.data() + s_.size();
        while (p != end && Is(kBlank, *p)) ++p;
        at_ = static_cast<size_t>(p - s_.data());
        if (atEnd() || peek() != '/') return true;
        if (at_ + 1 >= s_.size()) return false;
        const char kind = s_[at_ + 1];
        if (kind == '/') {
            // The line's end is taken with it, a NUL as well.
            at_ = s_.find_first_of(std::string_view("\n\r\0", 3), at_ + 2);
            at_ = at_ == std::string_view::npos ? s_.size() : at_ + 1;
        } else if (kind == '*') {
            const size_t end = s_.find("*/", at_ + 2);
            if (end == std::string_view::npos ||
                s_.substr(at_, end - at_).find('\0') != std::string_view::npos)
                return false;
            at_ = end + 2;
        } else {
            return false;
        }
    }
}

JsonValue& JsonReader::add(JsonValue::Type type) {
    if (!keeping()) {
        pendingKey_ = {};
        passedOver_ = true;
        return unkept_;
    }
    const auto index = static_cast<uint32_t>(values_.size());
    JsonValue& v = values_.emplace_back();
    v.type_ = type;
    if (!open_.empty()) {
        v.key_ = pendingKey_;
        pendingKey_ = {};
        pending_.push_back(index);
    }
    return v;
}

// Ends the innermost container: its entries move to the item list, an
// object's sorted by key with the last of a repeated key kept.
void JsonReader::close() {
    const Open o = open_.back();
    open_.pop_back();
    JsonValue& v = values_[o.value];
    auto first = pending_.begin() + static_cast<std::ptrdiff_t>(o.firstPending);
    auto last = pending_.end();
    if (v.type_ == JsonValue::Type::Object) {
        // Byte order; the first bytes settle most pairs without a call to memcmp.
        const auto byKey = [&](uint32_t a, uint32_t b) {
            const std::string_view x = values_[a].key_, y = values_[b].key_;
            if (!x.empty() && !y.empty() && x[0] != y[0])
                return static_cast<unsigned char>(x[0]) < static_cast<unsigned char>(y[0]);
            return x < y;
        };
        if (last - first <= 16) {
            // A small object sorted in place: stable, and without stable_sort's buffer.
            for (auto it = first; it != last; ++it)
                for (auto at = it; at != first && byKey(*at, *(at - 1)); --at) std::iter_swap(at, at - 1);
        } else {
            std::stable_sort(first, last, byKey);
        }
        auto out = first;
        for (auto it = first; it != last; ++it) {
            if (it + 1 != last && values_[*(it + 1)].hasKey(values_[*it].key_)) continue;
            *out++ = *it;
        }
        last = out;
    }
    v.scalar_.u = itemIndex_.size();  // where its items start, until the document is done
    v.count_ = static_cast<uint32_t>(last - first);
    itemIndex_.insert(itemIndex_.end(), first, last);
    pending_.resize(o.firstPending);
}

bool JsonReader::key() {
    if (!blanks() || atEnd() || peek() != '"') return false;
    if (!string(&pendingKey_)) return false;
    if (!blanks() || atEnd() || peek() != ':') return false;
    ++at_;
    return true;
}

// A byte-order mark is passed over; a broken one is a fault.
bool JsonReader::byteOrderMark() {
    if (s_.empty() || static_cast<unsigned char>(s_[0]) != 0xEF) return true;
    if (s_.size() < 3 || static_cast<unsigned char>(s_[1]) != 0xBB ||
        static_cast<unsigned char>(s_[2]) != 0xBF)
        return false;
    at_ = 3;
    return true;
}

// An opening brace or bracket: More when entries follow, Done when it closes
// at once.
JsonReader::Step JsonReader::openContainer(char c) {
    if (!keeping()) {
        add(JsonValue::Type::Null);
        return passOver() ? Step::Done : Step::Fault;
    }
    const auto index = static_cast<uint32_t>(values_.size());
    add(c == '{' ? JsonValue::Type::Object : JsonValue::Type::Array);
    open_.push_back({index, pending_.size(), c == '{'});
    ++at_;
    if (!blanks() || atEnd()) return Step::Fault;
    if (s_[at_] != (c == '{' ? '}' : ']')) {
        if (c == '{' && !key()) return Step::Fault;
        return Step::More;
    }
    ++at_;
    close();
    return Step::Done;
}

// A container not kept, from its opening bracket to past its closing one.
// Only strings, comments and brackets are told apart: what lies between is
// not checked.
bool JsonReader::passOver() {
    const char* p = s_.data() + at_;
    const char* const end = s_.data() + s_.size();
    size_t depth = 0;
    for (;;) {
        while (p != end && !Is(kMarks, *p)) ++p;
        if (p == end) return false;
        const char c = *p++;
        if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) break;
        } else if (c == '"') {
            while (p != end && *p != '"') p += *p == '\\' && end - p > 1 ? 2 : 1;
            if (p == end) return false;
            ++p;
        } else if (p != end && *p == '/') {
            while (p != end && *p != '\n') ++p;
        } else if (p != end && *p == '*') {
            constexpr std::string_view kClose = "*/";
            const char* close = std::search(p + 1, end, kClose.begin(), kClose.end());
            if (close == end) return false;
            p = close + 2;
        }
    }
    at_ = static_cast<size_t>(p - s_.data());
    return true;
}

// After a value: the containers it ends, then a comma before the next entry
// (More), or the end of the text (Done).
JsonReader::Step JsonReader::afterValue() {
    for (;;) {
        if (!blanks()) return Step::Fault;
        if (open_.empty())
            return atEnd() || peek() == '\0' ? Step::Done : Step::Fault;  // a NUL ends the text
        if (atEnd()) return Step::Fault;
        const bool object = open_.back().object;
        if (s_[at_] == ',') {
            ++at_;
            return object && !key() ? Step::Fault : Step::More;
        }
        if (s_[at_] != (object ? '}' : ']')) return Step::Fault;
        ++at_;
        close();
    }
}

bool JsonReader::document() {
    if (!byteOrderMark()) return false;
    for (;;) {
        // A value is due.
        if (!blanks() || atEnd()) return false;
        const char c = s_[at_];
        if (c == '{' || c == '[') {
            const Step opened = openContainer(c);
            if (opened == Step::Fault) return false;
            if (opened == Step::More) continue;
        } else if (!scalar()) {
            return false;
        }
        const Step next = afterValue();
        if (next != Step::More) return next == Step::Done;
    }
}

bool JsonReader::scalar() {
    switch (s_[at_]) {
        case '"': {
            std::string_view text;
            if (!string(&text)) return false;
            add(JsonValue::Type::String).text_ = text;
            return true;
        }
        case 't':
            if (!literal("true")) return false;
            add(JsonValue::Type::Boolean).scalar_.b = true;
            return true;
        case 'f':
            if (!literal("false")) return false;
            add(JsonValue::Type::Boolean).scalar_.b = false;
            return true;
        case 'n':
            if (!literal("null")) return false;
            add(JsonValue::Type::Null);
            return true;
        default:
            return number();
    }
}

bool JsonReader::literal(std::string_view word) {
    if (s_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
}

// One well-formed UTF-8 sequence of two to four bytes at at_.
bool JsonReader::utf8() {
    const unsigned char c = peek();
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    ++at_;
    for (int k = 0; k < more; ++k, ++at_, low = 0x80, high = 0xBF) {
        if (atEnd() || peek() < low || peek() > high) return false;
    }
    return true;
}

bool JsonReader::hex4(uint32_t* out) {
    if (at_ + 4 > s_.size()) return false;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
        const char h = s_[at_ + k];
        const int d = h >= '0' && h <= '9'   ? h - '0'
                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                             : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    at_ += 4;
    *out = v;
    return true;
}

// A string at the opening quote. Without escapes it stays a view of the text.
bool JsonReader::string(std::string_view* out) {
    const size_t start = ++at_;
    std::string* decoded = nullptr;
    size_t copiedTo = start;  // the text before this is in *decoded
    for (;;) {
        // Plain characters in one run.
        const char* p = s_.data() + at_;
        const char* end = s_.data() + s_.size();
        while (p != end && Is(kPlain, *p)) ++p;
        at_ = static_cast<size_t>(p - s_.data());
        if (atEnd()) return false;
        const unsigned char c = peek();
        if (c == '"') break;
        if (c < 0x20) return false;
        if (c >= 0x80) {
            if (!utf8()) return false;
            continue;
        }
        if (c != '\\') {
            ++at_;
            continue;
        }
        if (!decoded) decoded = &unescaped_.emplace_back();
        decoded->append(s_.substr(copiedTo, at_ - copiedTo));
        ++at_;
        if (!escape(*decoded)) return false;
        copiedTo = at_;
    }
    if (decoded) {
        decoded->append(s_.substr(copiedTo, at_ - copiedTo));
        *out = *decoded;
    } else {
        *out = s_.substr(start, at_ - start);
    }
    ++at_;  // the closing quote
    return true;
}

// The escapes of one letter, and what each stands for.
constexpr std::string_view kEscapeLetters = "\"\\/bfnrt";
constexpr std::string_view kEscapedBytes = "\"\\/\b\f\n\r\t";

// The escape after a backslash, decoded onto decoded.
bool JsonReader::escape(std::string& decoded) {
    if (atEnd()) return false;
    const char e = s_[at_++];
    if (e == 'u') {
        uint32_t cp = 0;
        if (!unicodeEscape(&cp)) return false;
        utf8::Append(decoded, cp);  // never a surrogate: those come in pairs or are refused
        return true;
    }
    const size_t k = kEscapeLetters.find(e);
    if (k == std::string_view::npos) return false;
    decoded.push_back(kEscapedBytes[k]);
    return true;
}

// The four hex digits after \u, and a low surrogate's after a high one.
bool JsonReader::unicodeEscape(uint32_t* cp) {
    if (!hex4(cp)) return false;
    if (*cp >= 0xDC00 && *cp <= 0xDFFF) return false;
    if (*cp >= 0xD800 && *cp <= 0xDBFF) {
        uint32_t low = 0;
        if (s_.substr(at_, 2) != "\\u") return false;
        at_ += 2;
        if (!hex4(&low) || low < 0xDC00 || low > 0xDFFF) return false;
        *cp = 0x10000 + ((*cp - 0xD800) << 10) + (low - 0xDC00);
    }
    return true;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?; an integer that does not
// fit 64 bits is read as a double, a double beyond its range is a fault.
bool JsonReader::number() {
    const size_t start = at_;
    auto digits = [&] {
        const size_t from = at_;
        while (!atEnd() && peek() >= '0' && peek() <= '9') ++at_;
        return at_ > from;
    };
    if (!atEnd() && peek() == '-') ++at_;
    if (atEnd()) return false;
    if (peek() == '0') {
        ++at_;
    } else if (!digits()) {
        return false;
    }
    bool integral = true;
    if (!atEnd() && peek() == '.') {
        ++at_;
        integral = false;
        if (!digits()) return false;
    }
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
        ++at_;
        integral = false;
        if (!atEnd() && (peek() == '+' || peek() == '-')) ++at_;
        if (!digits()) return false;
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + at_;
    if (integral) {
        if (*first == '-') {
            int64_t i = 0;
            if (std::from_chars(first, last, i).ec == std::errc()) {
                add(JsonValue::Type::Integer).scalar_.i = i;
                return true;
            }
        } else {
            uint64_t u = 0;
            if (std::from_chars(first, last, u).ec == std::errc()) {
                add(JsonValue::Type::Unsigned).scalar_.u = u;
                return true;
            }
        }
    }
    double d = 0;
    if (std::from_chars(first, last, d).ec != std::errc()) {
        // Out of range: an underflow reads as the nearest double, as strtod gives it.
        static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
        const std::string copy(first, last);
        d = strtod_l(copy.c_str(), nullptr, c);
    }
    if (!std::isfinite(d)) return false;
    add(JsonValue::Type::Float).scalar_.d = d;
    return true;
}

bool JsonDocument::parse(std::string_view text, std::string* error, size_t keepDepth) {
    values_.clear();
    items_.clear();
    unescaped_.clear();
    values_.reserve(keepDepth == kWhole ? text.size() / 8 + 1 : 64);
    std::vector<uint32_t> itemIndex;
    JsonReader reader(text, values_, itemIndex, unescaped_, keepDepth);
    whole_ = true;
    if (reader.document()) {
        whole_ = !reader.passedOver();
        items_.reserve(itemIndex.size());
        for (uint32_t index : itemIndex) items_.push_back(&values_[index]);
        for (JsonValue& v : values_)
            if (v.type_ == JsonValue::Type::Array || v.type_ == JsonValue::Type::Object)
                v.items_ = items_.data() + v.scalar_.u;
        return true;
    }
    values_.clear();
    unescaped_.clear();
    values_.emplace_back();
    // The fault told in nlohmann-json's words, as the messages have always read.
    std::string message;
    try {
        const auto accepted = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
        (void)accepted;
        message = JsonErrorText(text, reader.stoppedAt() + 1, "unexpected input");
    } catch (const nlohmann::json::parse_error& e) {
        message = JsonErrorText(text, e.byte, e.what());
    } catch (const nlohmann::json::exception& e) {  // such as a number too large for a double
        message = std::string("invalid JSON (") + e.what() + ")";
    }
    if (error) *error = message;
    return false;
}

std::string JsonErrorText(std::string_view text, size_t byte, std::string_view what) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "empty file, not JSON";
    // The parser counts from 1 and stands one past the end when the text ran out.
    if (byte > text.size())
        return "invalid JSON: the text ends early, after byte " + std::to_string(text.size());
    const size_t at = byte > 0 ? byte - 1 : 0;
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    // The parser's own reason, without the raw bytes it quotes.
    std::string reason(what);
    if (size_t dash = reason.find(" - "); dash != std::string::npos) reason = reason.substr(dash + 3);
    if (size_t last = reason.find("; last read"); last != std::string::npos) reason.resize(last);
    return "invalid JSON at byte " + std::to_string(at + 1) + " (line " + std::to_string(line) + ", column " +
           std::to_string(column) + "): " + PrintableText(reason, 160);
}

}  // namespace rt
