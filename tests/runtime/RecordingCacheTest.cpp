#include "runtime/RecordingCache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace rt {
namespace {

// Decodes "<name>:<samples>" into that many samples, and anything else not
// at all; counts the decodes of each path.
struct FakeDecoder {
    std::map<std::string, int> decodes;
    RecordingCache::Decoder fn() {
        return [this](const std::string& path, std::string* error) -> std::shared_ptr<const Recording> {
            ++decodes[path];
            const size_t colon = path.find(':');
            if (colon == std::string::npos) {
                *error = "not a recording";
                return nullptr;
            }
            auto r = std::make_shared<Recording>();
            r->rate = 1000;
            r->samples.assign(std::stoul(path.substr(colon + 1)), 0.5f);
            return r;
        };
    }
};

constexpr size_t kSample = sizeof(float);

TEST(RecordingCacheTest, KeepsTheRecentlyPlayedWithinItsBudget) {
    // A budget of 100 samples; each row plays a path and says whether it had
    // to be decoded (again).
    struct Step {
        const char* path;
        bool decoded;
        size_t keptSamples;
    } steps[] = {
        {"a:40", true, 40},     {"b:40", true, 80},     {"a:40", false, 80},  // kept
        {"c:40", true, 80},      // past the budget: b, used longest ago, goes
        {"a:40", false, 80},     // a was used since, so it stayed
        {"b:40", true, 80},      // b again, and c goes
        {"big:150", true, 150},  // alone past the budget: kept while the last played
        {"a:40", true, 40},     {"big:150", true, 150},
    };
    FakeDecoder decoder;
    RecordingCache cache(100 * kSample, decoder.fn());
    std::map<std::string, int> want;
    for (const Step& s : steps) {
        if (s.decoded) ++want[s.path];
        std::string failure;
        std::shared_ptr<const Recording> rec = cache.get(s.path, &failure);
        ASSERT_NE(rec, nullptr) << s.path;
        EXPECT_TRUE(failure.empty()) << s.path;
        EXPECT_EQ(decoder.decodes, want) << "after " << s.path;
        EXPECT_EQ(cache.bytes(), s.keptSamples * kSample) << "after " << s.path;
    }
}

TEST(RecordingCacheTest, AKeptRecordingIsTheSameAndOneLetGoStaysWithItsVoice) {
    FakeDecoder decoder;
    RecordingCache cache(10 * kSample, decoder.fn());
    std::string failure;
    std::shared_ptr<const Recording> playing = cache.get("a:10", &failure);
    EXPECT_EQ(cache.get("a:10", &failure), playing);
    cache.get("b:10", &failure);  // a is let go, its samples still playing
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->samples.size(), 10u);
    EXPECT_EQ(cache.bytes(), 10 * kSample);
}

TEST(RecordingCacheTest, AFailedRecordingIsTriedOnceAndReportedOnce) {
    FakeDecoder decoder;
    RecordingCache cache(100 * kSample, decoder.fn());
    std::string first, second;
    EXPECT_EQ(cache.get("broken", &first), nullptr);
    EXPECT_EQ(first, "not a recording");
    for (int i = 0; i < 3; ++i) cache.get("x:60", &second), cache.get("y:60", &second);
    EXPECT_EQ(cache.get("broken", &second), nullptr);
    EXPECT_EQ(second, "");
    EXPECT_EQ(decoder.decodes["broken"], 1);
    EXPECT_EQ(cache.bytes(), 60 * kSample);
}

}  // namespace
}  // namespace rt
