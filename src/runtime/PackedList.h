#pragma once
// A list of plain items (numbers, keys) held in one pointer to one block.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

// A list held in one pointer, for lists that most records leave empty (a
// shape's points, a placed child's keys): the empty list allocates nothing,
// and a list's size and room are kept in its block, before its items. It
// reads and writes like the std::vector it stands for; its items are
// copied as bytes are.
template <class T>
class PackedList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    using value_type = T;
    using size_type = size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    PackedList() = default;
    PackedList(std::initializer_list<T> items) { append(items.begin(), items.size()); }
    PackedList(const PackedList& o) { append(o.begin(), o.size()); }
    PackedList(PackedList&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
    ~PackedList() { ::operator delete(block_); }
    PackedList& operator=(const PackedList& o) {
        if (this != &o) assign(o.begin(), o.size());
        return *this;
    }
    PackedList& operator=(PackedList&& o) noexcept {
        std::swap(block_, o.block_);
        return *this;
    }
    PackedList& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.size());
        return *this;
    }
    PackedList& operator=(const std::vector<T>& items) {
        assign(items.data(), items.size());
        return *this;
    }

    size_t size() const { return block_ ? block_->size : 0; }
    bool empty() const { return size() == 0; }
    T* data() { return block_ ? block_->items() : nullptr; }
    const T* data() const { return block_ ? block_->items() : nullptr; }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T& operator[](size_t k) { return data()[k]; }
    const T& operator[](size_t k) const { return data()[k]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size() - 1]; }
    const T& back() const { return data()[size() - 1]; }

    void clear() {
        if (block_) block_->size = 0;
    }
    void reserve(size_t n) {
        if (n > room()) ::operator delete(regrow(n));
    }
    void push_back(const T& item) { append(&item, 1); }
    // Puts the items before `at`; returns where the first of them is.
    T* insert(const T* at, std::initializer_list<T> items) {
        const size_t k = static_cast<size_t>(at - begin()), n = items.size(), tail = size() - k;
        if (n == 0) return begin() + k;
        if (size() + n > room()) ::operator delete(regrow(std::max(size() + n, 2 * room())));
        T* from = data() + k;
        std::memmove(static_cast<void*>(from + n), from, tail * sizeof(T));
        std::uninitialized_copy(items.begin(), items.end(), from);
        block_->size += n;
        return from;
    }

    friend bool operator==(const PackedList& a, const PackedList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const PackedList& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    struct Block {
        size_t size = 0, room = 0;
        T* items() { return reinterpret_cast<T*>(this + 1); }
    };
    static_assert(alignof(T) <= alignof(Block));

    size_t room() const { return block_ ? block_->room : 0; }
    // Moves the items to a block of that room; returns the old block, for
    // the caller to free once nothing is read from it.
    [[nodiscard]] Block* regrow(size_t room) {
        // NOLINTNEXTLINE(bugprone-sizeof-expression): the items may be pointers
        auto* grown = new (::operator new(sizeof(Block) + room * sizeof(T))) Block{size(), room};
        if (block_) std::uninitialized_copy(begin(), end(), grown->items());
        return std::exchange(block_, grown);
    }
    void assign(const T* items, size_t n) {
        clear();
        append(items, n);
    }
    // The items may be the list's own (push_back(back())).
    void append(const T* items, size_t n) {
        if (n == 0) return;
        Block* old = size() + n > room() ? regrow(std::max(size() + n, 2 * room())) : nullptr;
        std::uninitialized_copy(items, items + n, end());
        block_->size += n;
        ::operator delete(old);
    }

    Block* block_ = nullptr;
};

}  // namespace rt
