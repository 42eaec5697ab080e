#pragma once
// The decoded recordings the window's mixer keeps for their next play, by
// path. A piece of music decodes to megabytes of samples (a minute at
// 22.05 kHz is 5 MiB), so the cache keeps at most a budget of them: past it,
// the recordings used longest ago are let go (a voice still playing one holds
// it until it ends) and decoded again when next played. A path that failed
// to decode is remembered and not tried again.

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "runtime/SoundRecording.h"

namespace rt {

class RecordingCache {
  public:
    using Decoder =
        std::function<std::shared_ptr<const Recording>(const std::string& path, std::string* error)>;

    // Every short sound of the game and a few pieces of music.
    static constexpr size_t kDefaultBudgetBytes = 8u << 20;

    explicit RecordingCache(size_t budgetBytes = kDefaultBudgetBytes, Decoder decode = DecodeRecording);

    // The recording at path, decoded when it is not kept. Null when it does
    // not decode; the reason goes to *failure the first time only.
    std::shared_ptr<const Recording> get(const std::string& path, std::string* failure);

    // The bytes of samples kept.
    size_t bytes() const { return bytes_; }

  private:
    struct Entry {
        std::string path;
        std::shared_ptr<const Recording> rec;
        size_t bytes = 0;
    };
    void evictPastBudget();

    size_t budget_;
    Decoder decode_;
    std::list<Entry> used_;  // the most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byPath_;
    std::unordered_set<std::string> failed_;
    size_t bytes_ = 0;
};

}  // namespace rt
