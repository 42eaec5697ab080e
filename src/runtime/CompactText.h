#pragma once
// Texts held in one pointer, for fields of records made by the thousand:
// CompactText and CompactOptionalText for texts that most records leave
// unset (an empty text, or an unset optional one, allocates nothing), and
// SharedText for texts of a small set that most records hold.
// They read like the std::string / std::optional<std::string> they stand
// for: compared with text, converted to const std::string&, assigned from
// text. Their constructors from text are explicit, so that a choice between
// a std::string and one of them (c ? s : t) is a std::string.

#include <compare>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace compact_text_detail {
inline const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}
inline std::unique_ptr<std::string> CopyOf(const std::unique_ptr<std::string>& p) {
    return p ? std::make_unique<std::string>(*p) : nullptr;
}
}  // namespace compact_text_detail

// The read side of a text holder T, from its str(): what the std::string
// it stands for is read through.
template <class T>
class TextReads {
  public:
    operator const std::string&() const { return text(); }
    operator std::string_view() const { return text(); }
    bool empty() const { return text().empty(); }
    size_t size() const { return text().size(); }
    size_t length() const { return size(); }
    const char* c_str() const { return text().c_str(); }
    const char* data() const { return text().data(); }
    char operator[](size_t k) const { return text()[k]; }
    std::string::const_iterator begin() const { return text().begin(); }
    std::string::const_iterator end() const { return text().end(); }
    size_t find(std::string_view s, size_t from = 0) const { return text().find(s, from); }
    size_t find(char c, size_t from = 0) const { return text().find(c, from); }
    size_t rfind(std::string_view s, size_t from = std::string::npos) const { return text().rfind(s, from); }
    size_t find_first_of(std::string_view s, size_t from = 0) const { return text().find_first_of(s, from); }
    char back() const { return text().back(); }
    std::string substr(size_t from, size_t n = std::string::npos) const { return text().substr(from, n); }

    friend bool operator==(const T& a, const T& b) { return a.str() == b.str(); }
    friend bool operator==(const T& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const T& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const T& a, const char* b) { return a.str() == b; }
    friend auto operator<=>(const T& a, const T& b) { return a.str() <=> b.str(); }
    friend auto operator<=>(const T& a, std::string_view b) { return std::string_view(a.str()) <=> b; }
    friend std::ostream& operator<<(std::ostream& os, const T& t) { return os << t.str(); }
    friend std::string operator+(const T& a, std::string_view b) {
        std::string s = a.str();
        s += b;
        return s;
    }
    friend std::string operator+(std::string_view a, const T& b) {
        std::string s(a);
        s += b.str();
        return s;
    }

  private:
    const std::string& text() const { return static_cast<const T&>(*this).str(); }
};

// A text; the empty text is held as no pointer.
class CompactText : public TextReads<CompactText> {
  public:
    CompactText() = default;
    explicit CompactText(std::string_view s) { assign(s); }
    explicit CompactText(const std::string& s) { assign(s); }
    explicit CompactText(const char* s) { assign(s); }
    CompactText(const CompactText& o) : p_(compact_text_detail::CopyOf(o.p_)) {}
    CompactText(CompactText&&) noexcept = default;
    CompactText& operator=(const CompactText& o) {
        if (this != &o) p_ = compact_text_detail::CopyOf(o.p_);
        return *this;
    }
    CompactText& operator=(CompactText&&) noexcept = default;
    CompactText& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    CompactText& operator=(const std::string& s) {
        assign(s);
        return *this;
    }
    CompactText& operator=(const char* s) {
        assign(s);
        return *this;
    }

    const std::string& str() const { return p_ ? *p_ : compact_text_detail::EmptyString(); }
    void clear() { p_.reset(); }
    CompactText& operator+=(std::string_view s) {
        if (p_)
            *p_ += s;
        else
            assign(s);
        return *this;
    }
    CompactText& operator+=(char c) { return *this += std::string_view(&c, 1); }

  private:
    void assign(std::string_view s) {
        if (s.empty())
            p_.reset();
        else if (p_)
            p_->assign(s);
        else
            p_ = std::make_unique<std::string>(s);
    }
    std::unique_ptr<std::string> p_;
};

// An optional text: unset, "" and other texts are distinct, as with
// std::optional<std::string>; unset is held as no pointer.
class CompactOptionalText {
  public:
    CompactOptionalText() = default;
    CompactOptionalText(std::nullopt_t) {}
    explicit CompactOptionalText(std::string_view s) : p_(std::make_unique<std::string>(s)) {}
    explicit CompactOptionalText(const std::string& s) : p_(std::make_unique<std::string>(s)) {}
    explicit CompactOptionalText(const char* s) : p_(std::make_unique<std::string>(s)) {}
    explicit CompactOptionalText(const std::optional<std::string>& o) {
        if (o) p_ = std::make_unique<std::string>(*o);
    }
    CompactOptionalText(const CompactOptionalText& o) : p_(compact_text_detail::CopyOf(o.p_)) {}
    CompactOptionalText(CompactOptionalText&&) noexcept = default;
    CompactOptionalText& operator=(const CompactOptionalText& o) {
        if (this != &o) p_ = compact_text_detail::CopyOf(o.p_);
        return *this;
    }
    CompactOptionalText& operator=(CompactOptionalText&&) noexcept = default;
    CompactOptionalText& operator=(std::nullopt_t) {
        p_.reset();
        return *this;
    }
    CompactOptionalText& operator=(std::string_view s) {
        emplace(s);
        return *this;
    }
    CompactOptionalText& operator=(const std::string& s) {
        emplace(s);
        return *this;
    }
    CompactOptionalText& operator=(const char* s) {
        emplace(s);
        return *this;
    }
    CompactOptionalText& operator=(const std::optional<std::string>& o) {
        if (o)
            emplace(*o);
        else
            p_.reset();
        return *this;
    }

    bool has_value() const { return p_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const std::string& operator*() const { return *p_; }
    std::string& operator*() { return *p_; }
    const std::string* operator->() const { return p_.get(); }
    std::string* operator->() { return p_.get(); }
    const std::string& value() const {
        if (!p_) throw std::bad_optional_access();
        return *p_;
    }
    std::string value_or(std::string_view other) const { return p_ ? *p_ : std::string(other); }
    void reset() { p_.reset(); }
    std::string& emplace(std::string_view s) {
        if (p_)
            p_->assign(s);
        else
            p_ = std::make_unique<std::string>(s);
        return *p_;
    }
    operator std::optional<std::string>() const {
        return p_ ? std::optional<std::string>(*p_) : std::nullopt;
    }

    friend bool operator==(const CompactOptionalText& a, const CompactOptionalText& b) {
        return a.p_ ? b.p_ && *a.p_ == *b.p_ : !b.p_;
    }
    friend bool operator==(const CompactOptionalText& a, std::nullopt_t) { return !a.p_; }
    friend bool operator==(const CompactOptionalText& a, std::string_view b) { return a.p_ && *a.p_ == b; }
    friend bool operator==(const CompactOptionalText& a, const std::string& b) { return a.p_ && *a.p_ == b; }
    friend bool operator==(const CompactOptionalText& a, const char* b) { return a.p_ && *a.p_ == b; }
    friend bool operator==(const CompactOptionalText& a, const std::optional<std::string>& b) {
        return a.p_ ? b && *a.p_ == *b : !b;
    }

  private:
    std::unique_ptr<std::string> p_;
};

// A text of a small set that many records hold (a category, a mode, the
// file a symbol came from): one pointer to the set's own copy, which lives
// until the program ends. Texts set more than once cost nothing more.
class SharedText : public TextReads<SharedText> {
  public:
    SharedText() = default;
    explicit SharedText(std::string_view s) : p_(&Intern(s)) {}
    explicit SharedText(const std::string& s) : p_(&Intern(s)) {}
    explicit SharedText(const char* s) : p_(&Intern(s)) {}
    SharedText& operator=(std::string_view s) {
        p_ = &Intern(s);
        return *this;
    }
    SharedText& operator=(const std::string& s) { return *this = std::string_view(s); }
    SharedText& operator=(const char* s) { return *this = std::string_view(s); }

    const std::string& str() const { return *p_; }

  private:
    // The set's copy of s, made at its first use.
    static const std::string& Intern(std::string_view s) {
        static std::mutex guard;
        static std::set<std::string, std::less<>> texts;
        if (s.empty()) return compact_text_detail::EmptyString();
        std::lock_guard<std::mutex> lock(guard);
        auto it = texts.find(s);
        if (it == texts.end()) it = texts.emplace(s).first;
        return *it;
    }
    const std::string* p_ = &compact_text_detail::EmptyString();
};
