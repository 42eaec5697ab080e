#pragma once
// A reference to an object that someone else owns, for whoever may outlive
// it (a listener or a hook the game keeps): it reads as null once the object
// is gone, so an object made later at the same address is never taken for
// it. The object keeps a Lifetime and hands it out through lifetime().

#include <memory>

namespace rt {

class Lifetime {
  public:
    Lifetime() = default;
    // A copy belongs to another object, with a life of its own.
    Lifetime(const Lifetime&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): keeps its own life, whatever the source
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<bool> watch() const { return alive_; }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* object) : alive_(object ? object->lifetime().watch() : std::weak_ptr<bool>()), raw_(object) {}

    // Null once the object is gone (or when none was given).
    T* get() const { return alive_.expired() ? nullptr : raw_; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    std::weak_ptr<bool> alive_;
    T* raw_ = nullptr;
};

}  // namespace rt
