#pragma once
// A read-only JSON document for the asset and sound files: the text is read
// once into a flat array of values whose texts point into it (only texts with
// escapes are copied). It accepts exactly the JSON that nlohmann-json accepts
// with comments allowed, and reports a fault in that parser's words. Objects
// list their members by key in byte order, a repeated key keeping its last
// value, as nlohmann-json's objects do.

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Why a JSON text did not parse, from the parser's 1-based byte count and
// message: the byte, line and column, or that the text is empty or ends early.
std::string JsonErrorText(std::string_view text, size_t byte, std::string_view what);

class JsonReader;

class JsonValue {
  public:
    enum class Type : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Boolean; }
    bool isNumber() const {
        return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float;
    }
    // A number written without fraction or exponent that fits 64 bits.
    bool isInteger() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    // Such a number written without a minus sign.
    bool isUnsigned() const { return type_ == Type::Unsigned; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    bool boolean() const { return scalar_.b; }
    double number() const;
    int64_t integer() const { return type_ == Type::Unsigned ? static_cast<int64_t>(scalar_.u) : scalar_.i; }
    uint64_t unsignedInteger() const { return scalar_.u; }
    std::string_view text() const { return text_; }
    // The key this value stands under in its object; "" elsewhere.
    std::string_view key() const { return key_; }
    // Whether it stands under that key; the first byte settles most checks
    // without a call to memcmp.
    bool hasKey(std::string_view k) const {
        return key_.size() == k.size() && (k.empty() || key_[0] == k[0]) && key_ == k;
    }

    // The entries of an array, or the members of an object (each with its key),
    // in the order described above; empty for other values.
    std::span<const JsonValue* const> items() const { return {items_, count_}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The object's member of that key; nullptr when absent or not an object.
    const JsonValue* find(std::string_view key) const;

  private:
    friend class JsonDocument;
    friend class JsonReader;
    Type type_ = Type::Null;
    uint32_t count_ = 0;
    union {
        bool b;
        int64_t i;
        uint64_t u;
        double d;
    } scalar_{};
    const JsonValue* const* items_ = nullptr;
    std::string_view text_;
    std::string_view key_;
};

class JsonDocument {
  public:
    // Reads the whole text, which must outlive the document. On a fault returns
    // false with *error as JsonErrorText words it (or "invalid JSON (...)" for
    // a number beyond a double) and the document empty. With keepDepth, a
    // quick look at a document's top: only the values inside at most that
    // many containers are read (0: the root alone); a container at the
    // limit lists no entries, and what it holds is passed over unchecked
    // but for its strings, comments and brackets.
    static constexpr size_t kWhole = size_t(-1);
    bool parse(std::string_view text, std::string* error, size_t keepDepth = kWhole);
    const JsonValue& root() const { return values_.front(); }
    // Whether nothing was passed over: the document holds the whole text.
    bool whole() const { return whole_; }

  private:
    std::vector<JsonValue> values_;
    std::vector<const JsonValue*> items_;
    std::deque<std::string> unescaped_;  // texts that held escapes, decoded
    bool whole_ = true;
};

}  // namespace rt
