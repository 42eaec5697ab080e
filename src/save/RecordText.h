#pragma once
// Saved text as the record writers put it together, and the short values
// they write most.
//
// RecordText gathers short pieces (tags, separators, numbers, flags, line
// breaks) in a buffer of its own and hands them to the string in one append
// when the buffer fills, when a writer needs the string itself (flushed())
// and when it ends: an append of a few characters costs about as much as one
// of hundreds, and a record is mostly pieces of a few characters.

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/NumberText.h"

// The most characters a short value takes: a tag, a separator of up to three
// and a number or a word for one.
inline constexpr size_t kMaxShortValue = 4 + kMaxNumberText;

namespace saved_text {

inline char* Write(char* at, std::string_view s) {
    std::memcpy(at, s.data(), s.size());
    return at + s.size();
}
inline char* WriteTag(char* at, char tag, std::string_view sep) {
    *at = tag;
    return Write(at + 1, sep);
}
// WriteNumberText of a finite number; a single digit, most of the numbers
// saved, is written without a call.
[[gnu::always_inline]] inline char* WriteDigits(char* at, double d) {
    if (d >= 0 && d < 10 && d == static_cast<double>(static_cast<int>(d))) {
        *at = static_cast<char>('0' + static_cast<int>(d));
        return at + 1;
    }
    return WriteNumberText(at, d);
}
// "N" and a number; the numbers without digits as words.
[[gnu::always_inline]] inline char* WriteNumber(char* at, double d, std::string_view sep) {
    at = WriteTag(at, 'N', sep);
    if (std::isnan(d)) return Write(at, "NaN");
    if (std::isinf(d)) return Write(at, d > 0 ? "Infinity" : "-Infinity");
    return WriteDigits(at, d);
}
inline char* WriteFlag(char* at, bool b, std::string_view sep) {
    at = WriteTag(at, 'B', sep);
    *at = b ? 't' : 'f';
    return at + 1;
}
inline char* WriteNone(char* at, std::string_view sep) {
    return WriteTag(at, 'U', sep);
}

}  // namespace saved_text

class RecordText {
  public:
    explicit RecordText(std::string& out) : out_(out) {}
    ~RecordText() { flush(); }
    RecordText(const RecordText&) = delete;
    RecordText& operator=(const RecordText&) = delete;

    // The most characters one room() may ask for.
    static constexpr size_t kMaxRoom = 2048;

    // Where to write up to n characters (n at most kMaxRoom); take() then
    // keeps what was written, up to its end. These and put() are inlined
    // wherever a record's piece is written (a save writes some hundred
    // thousand), where most pieces are of a size known there.
    [[gnu::always_inline]] char* room(size_t n) {
        if (n > kSize - size_) flush();
        return buf_ + size_;
    }
    [[gnu::always_inline]] void take(const char* end) { size_ = static_cast<size_t>(end - buf_); }
    [[gnu::always_inline]] void put(std::string_view s) {
        if (s.size() > kSize - size_) {
            flush();
            if (s.size() > kSize) {
                out_.append(s);
                return;
            }
        }
        std::memcpy(buf_ + size_, s.data(), s.size());
        size_ += s.size();
    }
    // How much has been put, the string's text before included.
    size_t size() const { return out_.size() + size_; }
    // Drops what was put after the first n characters.
    void truncate(size_t n) {
        if (n >= out_.size()) {
            size_ = n - out_.size();
            return;
        }
        size_ = 0;
        out_.resize(n);
    }
    // The string holding everything put so far, for a writer that appends
    // to it itself.
    std::string& flushed() {
        flush();
        return out_;
    }

  private:
    static constexpr size_t kSize = kMaxRoom;
    void flush() {
        if (size_) out_.append(buf_, size_);
        size_ = 0;
    }
    std::string& out_;
    char buf_[kSize];
    size_t size_ = 0;
};
