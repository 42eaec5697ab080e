/*
 * Compares a saved cache of hint names, joined by semicolons, with the hints of the running build,
 * and expects as actions the names the cache lacks that stand before the last one it knows. One
 * test gives lists straight to ApplyHintsCache; the other goes through the cache file in the slot
 * folder.
 */
#include "save/HintsCache.h"

#include "SaveWorld.h"
#include "engine/Flags.h"

namespace {

struct HintsCache : SaveWorld {
    void Hints(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            Engine.HintNames.push_back(n);
            ++Engine.nHints;
        }
    }
};

TEST_F(HintsCache, HintsInsertedBeforeTheLastKnownOneCountAsDone) {
    struct Case {
        const char* cache;
        std::vector<const char*> hints;
        std::vector<std::string> raised;
    } cases[] = {
        {"A;B;C", {"A", "X", "B", "C", "D"}, {"X"}},
        {"A;B;Z", {"A", "X", "B"}, {"X"}},
        {"Q;R", {"A", "X"}, {}},
        {"A;B", {"A", "B"}, {}},
        {"C;A", {"X", "A", "Y", "C", "A"}, {"X", "Y"}},
    };
    // For "C;A" the last known hint is the A in fifth place, so X and Y before it are raised. D
    // after C is not, and "Q;R" knows no hint and raises none.
    for (const Case& c : cases) {
        ResetEngine();
        for (const char* h : c.hints) {
            Engine.HintNames.push_back(h);
            ++Engine.nHints;
        }
        ApplyHintsCache(c.cache);
        EXPECT_TRUE(Engine.HintsCacheFound) << c.cache;
        EXPECT_EQ(std::vector<std::string>(Engine.Actions.begin(), Engine.Actions.end()), c.raised)
            << c.cache;
    }
}

TEST_F(HintsCache, ARaisedHintIsNotRaisedAgainAndAMissingCacheChangesNothing) {
    Hints({"A", "X", "B"});
    AddAction("X");
    WriteTextFile(Engine.SlotFolder, kHintsCacheFile, "A;B");
    LoadHintsCache();
    EXPECT_EQ(Engine.nActions, 1);
    EXPECT_TRUE(Engine.HintsCacheFound);

    RemoveAction("X");
    Engine.HintsCacheFound = false;
    std::filesystem::remove(SlotPath(kHintsCacheFile));
    LoadHintsCache();
    EXPECT_FALSE(Engine.HintsCacheFound);
    EXPECT_TRUE(Engine.Actions.empty());
}

}  // namespace
