#pragma once
// Texts that most records of a kind leave unset, held in one pointer: an
// empty text (or an unset optional one) allocates nothing, so the thousands
// of records that never set the field carry 8 bytes for it rather than a
// whole string.
// They read like the std::string / std::optional<std::string> they stand
// for: compared with text, converted to const std::string&, assigned from
// text. Their constructors from text are explicit, so that a choice between
// a std::string and one of them (c ? s : t) is a std::string.

#include <compare>
#include <memory>
#include <optional>
#include <ostream>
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

// A text; the empty text is held as no pointer.
class CompactText {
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
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    bool empty() const { return !p_; }
    size_t size() const { return str().size(); }
    size_t length() const { return size(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    char operator[](size_t k) const { return str()[k]; }
    std::string::const_iterator begin() const { return str().begin(); }
    std::string::const_iterator end() const { return str().end(); }
    size_t find(std::string_view s, size_t from = 0) const { return str().find(s, from); }
    size_t find(char c, size_t from = 0) const { return str().find(c, from); }
    size_t rfind(std::string_view s, size_t from = std::string::npos) const { return str().rfind(s, from); }
    std::string substr(size_t from, size_t n = std::string::npos) const { return str().substr(from, n); }
    void clear() { p_.reset(); }

    friend bool operator==(const CompactText& a, const CompactText& b) { return a.str() == b.str(); }
    friend bool operator==(const CompactText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const CompactText& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const CompactText& a, const char* b) { return a.str() == b; }
    friend auto operator<=>(const CompactText& a, const CompactText& b) { return a.str() <=> b.str(); }
    friend std::ostream& operator<<(std::ostream& os, const CompactText& t) { return os << t.str(); }
    friend std::string operator+(const CompactText& a, std::string_view b) {
        std::string s = a.str();
        s += b;
        return s;
    }
    friend std::string operator+(std::string_view a, const CompactText& b) {
        std::string s(a);
        s += b.str();
        return s;
    }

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
