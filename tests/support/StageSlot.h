#pragma once
// Stages made one after another at one address, as a game's next stage may
// be (the front-end's stage is a local of its run): whatever held the first
// must never take the second for it.

#include <cstddef>
#include <new>

#include "runtime/Stage.h"

class StageSlot {
  public:
    StageSlot() = default;
    StageSlot(const StageSlot&) = delete;
    StageSlot& operator=(const StageSlot&) = delete;
    ~StageSlot() { drop(); }

    // A new stage in the slot, the one before it gone first.
    rt::Stage& make() {
        drop();
        stage_ = new (bytes_) rt::Stage;
        return *stage_;
    }
    void drop() {
        if (stage_) stage_->~Stage();
        stage_ = nullptr;
    }

  private:
    alignas(rt::Stage) std::byte bytes_[sizeof(rt::Stage)];
    rt::Stage* stage_ = nullptr;
};
