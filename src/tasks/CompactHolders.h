#pragma once
// Holders for fields of records made by the thousand that most records
// leave unset: each is one pointer that holds nothing until the field is
// set. CompactClipRef reads like the rt::ClipRef it stands for, CompactList
// like a std::vector, and OneInPlaceList like a std::vector that most records
// fill with one entry.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/ClipRef.h"

// A clip handle; no clip (none given) is held as no pointer.
class CompactClipRef {
  public:
    CompactClipRef() = default;
    CompactClipRef(std::nullptr_t) {}
    CompactClipRef(rt::Clip* c) { assign(rt::ClipRef(c)); }
    CompactClipRef(const rt::ClipRef& c) { assign(c); }
    CompactClipRef(const CompactClipRef& o) { assign(o.ref()); }
    CompactClipRef(CompactClipRef&&) noexcept = default;
    CompactClipRef& operator=(const CompactClipRef& o) {
        if (this != &o) assign(o.ref());
        return *this;
    }
    CompactClipRef& operator=(CompactClipRef&&) noexcept = default;
    CompactClipRef& operator=(std::nullptr_t) {
        p_.reset();
        return *this;
    }
    CompactClipRef& operator=(rt::Clip* c) { return *this = rt::ClipRef(c); }
    CompactClipRef& operator=(const std::shared_ptr<rt::Clip>& c) { return *this = rt::ClipRef(c); }
    CompactClipRef& operator=(const rt::ClipRef& c) {
        assign(c);
        return *this;
    }

    // As rt::ClipRef: null once the clip is gone (or when none was given).
    rt::Clip* get() const { return p_ ? p_->get() : nullptr; }
    operator rt::Clip*() const { return get(); }
    rt::Clip* operator->() const { return get(); }
    rt::Clip& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A clip was given and is gone since.
    bool lost() const { return p_ && p_->lost(); }
    // The handle it stands for.
    rt::ClipRef ref() const { return p_ ? *p_ : rt::ClipRef(); }
    // Whether a handle is held (for tests of what a record holds).
    bool held() const { return p_ != nullptr; }

  private:
    // A handle that was never given a clip is no pointer; one whose clip is
    // gone is kept, so that it still reads as lost.
    void assign(const rt::ClipRef& c) {
        if (!c && !c.lost())
            p_.reset();
        else if (p_)
            *p_ = c;
        else
            p_ = std::make_unique<rt::ClipRef>(c);
    }
    std::unique_ptr<rt::ClipRef> p_;
};

// A list; until something writes to it, it reads as Slots default entries
// (a 1-based list's empty slot 0) and holds no pointer. Read access through
// a const list never makes it.
template <class T, size_t Slots = 0>
class CompactList {
  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    CompactList() = default;
    CompactList(const CompactList& o) : p_(o.p_ ? std::make_unique<std::vector<T>>(*o.p_) : nullptr) {}
    CompactList(CompactList&&) noexcept = default;
    CompactList& operator=(const CompactList& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<std::vector<T>>(*o.p_) : nullptr;
        return *this;
    }
    CompactList& operator=(CompactList&&) noexcept = default;
    CompactList& operator=(std::vector<T> v) {
        edit() = std::move(v);
        return *this;
    }

    const std::vector<T>& view() const { return p_ ? *p_ : Defaults(); }
    std::vector<T>& edit() {
        if (!p_) p_ = std::make_unique<std::vector<T>>(Slots);
        return *p_;
    }
    operator const std::vector<T>&() const { return view(); }
    // Whether the list was made.
    bool held() const { return p_ != nullptr; }

    size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }
    const T& operator[](size_t k) const { return view()[k]; }
    T& operator[](size_t k) { return edit()[k]; }
    const T& front() const { return view().front(); }
    T& front() { return edit().front(); }
    const T& back() const { return view().back(); }
    T& back() { return edit().back(); }
    const T* begin() const { return view().data(); }
    const T* end() const { return begin() + size(); }
    T* begin() { return empty() ? nullptr : edit().data(); }
    T* end() { return empty() ? nullptr : edit().data() + size(); }

    void push_back(const T& v) { edit().push_back(v); }
    void push_back(T&& v) { edit().push_back(std::move(v)); }
    template <class... A>
    T& emplace_back(A&&... a) {
        return edit().emplace_back(std::forward<A>(a)...);
    }
    // Nothing is made for an empty list that reads as empty already.
    void assign(size_t n, const T& v) {
        if (n == 0 && Slots == 0)
            p_.reset();
        else
            edit().assign(n, v);
    }
    void resize(size_t n) {
        if (n != size()) edit().resize(n);
    }
    void clear() {
        if (Slots == 0)
            p_.reset();
        else
            edit().clear();
    }

    friend bool operator==(const CompactList& a, const CompactList& b) { return a.view() == b.view(); }
    friend bool operator==(const CompactList& a, const std::vector<T>& b) { return a.view() == b; }

  private:
    static const std::vector<T>& Defaults() {
        static const std::vector<T> defaults(Slots);
        return defaults;
    }
    std::unique_ptr<std::vector<T>> p_;
};

// A list that holds its one entry in place and moves to a vector of its own
// only for a second one: most tasks follow exactly one other task, and a
// vector would allocate for that one entry.
template <class T>
class OneInPlaceList {
  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    OneInPlaceList() = default;
    OneInPlaceList(const OneInPlaceList& o) { assign(o.begin(), o.end()); }
    OneInPlaceList& operator=(const OneInPlaceList& o) {
        if (this != &o) assign(o.begin(), o.end());
        return *this;
    }
    OneInPlaceList& operator=(std::initializer_list<T> v) {
        assign(v.begin(), v.end());
        return *this;
    }

    size_t size() const { return more_ ? more_->size() : inPlace_; }
    bool empty() const { return size() == 0; }
    const T* begin() const { return more_ ? more_->data() : &one_; }
    const T* end() const { return begin() + size(); }
    T* begin() { return more_ ? more_->data() : &one_; }
    T* end() { return begin() + size(); }
    const T& operator[](size_t k) const { return begin()[k]; }
    T& operator[](size_t k) { return begin()[k]; }

    void push_back(T v) {
        if (!more_ && inPlace_ == 0) {
            one_ = std::move(v);
            inPlace_ = 1;
            return;
        }
        if (!more_) {
            more_ = std::make_unique<std::vector<T>>();
            more_->push_back(std::move(one_));
            one_ = T();
            inPlace_ = 0;
        }
        more_->push_back(std::move(v));
    }
    void assign(size_t n, const T& v) {
        clear();
        for (size_t k = 0; k < n; ++k) push_back(v);
    }
    void clear() {
        more_.reset();
        one_ = T();
        inPlace_ = 0;
    }

    friend bool operator==(const OneInPlaceList& a, const OneInPlaceList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const OneInPlaceList& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    // Never called with a range of this list (copy assignment skips itself).
    template <class It>
    void assign(It from, It to) {
        clear();
        for (; from != to; ++from) push_back(*from);
    }

    T one_{};                               // the entry, while there is one and no vector
    std::unique_ptr<std::vector<T>> more_;  // every entry, once there were two
    uint8_t inPlace_ = 0;                   // 1 while one_ holds the entry
};
