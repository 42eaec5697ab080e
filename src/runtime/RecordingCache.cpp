/*
 * Finds recordings through a map of iterators into a list ordered by use, decodes on a miss, and
 * trims the list's tail when the sample bytes exceed the budget.
 */
#include "runtime/RecordingCache.h"

namespace rt {

RecordingCache::RecordingCache(size_t budgetBytes, Decoder decode)
    : budget_(budgetBytes), decode_(std::move(decode)) {}

std::shared_ptr<const Recording> RecordingCache::get(const std::string& path, std::string* failure) {
    if (auto it = byPath_.find(path); it != byPath_.end()) {
        // Splicing moves the node without copying it, so the iterator held in byPath_ stays valid.
        used_.splice(used_.begin(), used_, it->second);
        return it->second->rec;
    }
    if (failed_.count(path)) return nullptr;
    std::string why;
    std::shared_ptr<const Recording> rec = decode_(path, &why);
    if (!rec) {
        failed_.insert(path);
        if (failure) *failure = why.empty() ? "does not decode" : why;
        return nullptr;
    }
    const size_t bytes = rec->samples.size() * sizeof(float);
    used_.push_front({path, rec, bytes});
    byPath_[path] = used_.begin();
    bytes_ += bytes;
    evictPastBudget();
    return rec;
}

// The one just used stays, even when it alone is past the budget.
void RecordingCache::evictPastBudget() {
    while (bytes_ > budget_ && used_.size() > 1) {
        bytes_ -= used_.back().bytes;
        // The map entry goes first, as its key is read from the node that pop_back destroys.
        byPath_.erase(used_.back().path);
        used_.pop_back();
    }
}

}  // namespace rt
