#pragma once
// A clip held by what outlives a frame (a task, a record, a saved list): a
// frame change may destroy the clip, and the handle then reads as null. It
// reads as the clip's pointer, so it stands where a Clip* stood.

#include <cstddef>
#include <memory>

namespace rt {

class Clip;

class ClipRef {
  public:
    ClipRef() = default;
    ClipRef(std::nullptr_t) {}
    ClipRef(Clip* c);
    ClipRef(const std::shared_ptr<Clip>& c) : weak_(c), raw_(c.get()) {}

    // Null once the clip is gone (or when none was given).
    Clip* get() const { return weak_.expired() ? nullptr : raw_; }
    operator Clip*() const { return get(); }
    Clip* operator->() const { return get(); }
    Clip& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A clip was given and is gone since.
    bool lost() const { return raw_ && weak_.expired(); }

  private:
    std::weak_ptr<Clip> weak_;
    Clip* raw_ = nullptr;
};

}  // namespace rt
