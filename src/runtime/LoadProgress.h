#pragma once
// How far the application has loaded, for the preloader. Front-ends advance
// it; a front-end with everything at hand completes it at once.

#include <algorithm>
#include <cstdint>

namespace rt {

class LoadProgress {
  public:
    void setTotal(uint64_t total) {
        total_ = total;
        loaded_ = std::min(loaded_, total_);
    }
    void advance(uint64_t bytes) { loaded_ = std::min(total_, loaded_ + std::min(bytes, total_)); }
    void complete() { loaded_ = total_; }
    uint64_t bytesLoaded() const { return loaded_; }
    uint64_t bytesTotal() const { return total_; }
    // 0..1; an empty total counts as loaded.
    double fraction() const {
        return total_ == 0 ? 1.0 : static_cast<double>(loaded_) / static_cast<double>(total_);
    }
    bool done() const { return loaded_ >= total_; }

  private:
    uint64_t loaded_ = 0;
    uint64_t total_ = 0;
};

}  // namespace rt
