#pragma once
// A value as a saved game holds it: no value, a number, a text, a Boolean, a
// reference to one of the engine's objects, a clip (text fields and buttons
// are clips of their kind), or a list of such values. Record fields and clip
// variables become StateValues to be encoded, and decoded texts come back as
// StateValues for the records to take apart.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "save/StateObjects.h"

class StateValue;
using StateList = std::vector<StateValue>;
using StateListPtr = std::shared_ptr<StateList>;

// Values that are saved only as a word: a function, and a value of a kind the
// format has no tag for. They read back as no value.
struct FunctionValue {
    bool operator==(const FunctionValue&) const = default;
};
struct UnsupportedValue {
    bool operator==(const UnsupportedValue&) const = default;
};

template <class T>
inline constexpr bool kIsStateObject =
    std::is_same_v<T, Item> || std::is_same_v<T, Scene> || std::is_same_v<T, Task> ||
    std::is_same_v<T, Friend> || std::is_same_v<T, SortRule> || std::is_same_v<T, MovieCharacter> ||
    std::is_same_v<T, SceneGroup> || std::is_same_v<T, Block> || std::is_same_v<T, Voice> ||
    std::is_same_v<T, Dialog> || std::is_same_v<T, Gesture> || std::is_same_v<T, rt::Clip>;

class StateValue {
  public:
    using Variant = std::variant<std::monostate, double, std::string, bool, Item*, Scene*, Task*, Friend*,
                                 SortRule*, MovieCharacter*, SceneGroup*, Block*, Voice*, Dialog*, Gesture*,
                                 rt::Clip*, StateListPtr, FunctionValue, UnsupportedValue>;

    StateValue() = default;
    StateValue(std::nullptr_t) {}
    StateValue(bool b) : v_(b) {}
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) StateValue(N n)
        : v_(static_cast<double>(n)) {}
    StateValue(const char* s) : v_(std::string(s)) {}
    StateValue(std::string s) : v_(std::move(s)) {}
    // A null object pointer is no value.
    template <class T>
    requires kIsStateObject<T> StateValue(T* p) {
        if (p) v_ = p;
    }
    StateValue(StateListPtr list) {
        if (list) v_ = std::move(list);
    }
    StateValue(StateList list) : v_(std::make_shared<StateList>(std::move(list))) {}
    StateValue(FunctionValue f) : v_(f) {}
    StateValue(UnsupportedValue u) : v_(u) {}
    // An unset optional is no value.
    template <class T>
    StateValue(const std::optional<T>& o) {
        if (o) *this = StateValue(*o);
    }

    const Variant& variant() const { return v_; }

    bool isUndefined() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isList() const { return std::holds_alternative<StateListPtr>(v_); }
    template <class T>
    bool holds() const {
        return std::holds_alternative<T>(v_);
    }

    // Each accessor gives the fallback when the value is of another kind.
    double asNumber(double fallback = 0) const { return isNumber() ? std::get<double>(v_) : fallback; }
    // Whole numbers in int range only: NaN, fractions and huge values give
    // the fallback, so a damaged save cannot put them into an int field.
    int asInt(int fallback = 0) const {
        if (!isNumber()) return fallback;
        const double d = std::get<double>(v_);
        if (!std::isfinite(d) || std::trunc(d) != d || d < -2147483648.0 || d > 2147483647.0) return fallback;
        return static_cast<int>(d);
    }
    std::string asText(const std::string& fallback = {}) const {
        return isText() ? std::get<std::string>(v_) : fallback;
    }
    // The text in place, or null.
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    bool asBool(bool fallback = false) const { return isBool() ? std::get<bool>(v_) : fallback; }
    // The object or clip, or null.
    template <class T>
    T* as() const {
        auto p = std::get_if<T*>(&v_);
        return p ? *p : nullptr;
    }
    // The list, or null.
    const StateListPtr& list() const {
        static const StateListPtr none;
        const StateListPtr* p = std::get_if<StateListPtr>(&v_);
        return p ? *p : none;
    }

    // Lists compare by content.
    bool operator==(const StateValue& o) const;

  private:
    Variant v_;
};
