#include "tasks/CompactHolders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Clip.h"

namespace {

// A handle reads as the rt::ClipRef it stands for: null until given a clip,
// the clip while it lives, null and lost once it is gone; only a handle
// that was given a clip holds anything.
TEST(CompactClipRef, ReadsAsAClipHandle) {
    CompactClipRef ref;
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref.lost());
    EXPECT_FALSE(ref.held());

    auto clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcCandle");
    ref = clip.get();
    EXPECT_EQ(ref.get(), clip.get());
    EXPECT_EQ(ref->name(), "mcCandle");
    EXPECT_TRUE(ref);
    const CompactClipRef copy = ref;
    EXPECT_EQ(copy.get(), clip.get());

    clip.reset();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.lost());
    EXPECT_TRUE(copy.lost());
    // A lost handle passed on stays lost, as an rt::ClipRef copy does.
    const CompactClipRef passed = ref.ref();
    EXPECT_TRUE(passed.lost());

    for (CompactClipRef cleared : {CompactClipRef(ref), CompactClipRef(copy)}) {
        cleared = nullptr;
        EXPECT_FALSE(cleared.lost());
        EXPECT_FALSE(cleared.held());
    }
    ref = static_cast<rt::Clip*>(nullptr);
    EXPECT_FALSE(ref.held());
}

// An unmade list reads as its default slots and stays unmade through const
// reads and through writes that leave it as it reads; other writes make it.
TEST(CompactList, ReadsAsItsDefaultSlotsUntilWritten) {
    CompactList<std::string, 1> oneBased;
    const auto& reader = oneBased;
    EXPECT_EQ(reader.size(), 1u);
    EXPECT_EQ(reader[0], "");
    EXPECT_EQ(reader, (std::vector<std::string>{""}));
    for (const std::string& s : reader) EXPECT_EQ(s, "");
    oneBased.resize(1);
    EXPECT_FALSE(oneBased.held());
    oneBased.resize(3);
    oneBased[2] = "Open";
    EXPECT_TRUE(oneBased.held());
    EXPECT_EQ(oneBased, (std::vector<std::string>{"", "", "Open"}));

    CompactList<int> list;
    EXPECT_TRUE(list.empty());
    list.assign(0, 7);
    for (int& k : list) k = 1;  // nothing to visit: begin() == end()
    EXPECT_FALSE(list.held());
    list.push_back(4);
    list.emplace_back(5);
    EXPECT_EQ(list, (std::vector<int>{4, 5}));
    EXPECT_EQ(list.back(), 5);
    CompactList<int> copy = list;
    copy[0] = 9;
    EXPECT_EQ(list[0], 4);
    list.clear();
    EXPECT_FALSE(list.held());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(copy, (std::vector<int>{9, 5}));
}

// A list keeps its first entry in place and every entry in order once a
// second one moves it to a vector; copies, assignments and clearing read as
// a std::vector's would.
TEST(OneInPlaceList, ReadsAsAVectorInPlaceAndOnceGrown) {
    OneInPlaceList<std::string> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.push_back("OPEN_DOOR");
    EXPECT_EQ(list, (std::vector<std::string>{"OPEN_DOOR"}));
    const OneInPlaceList<std::string> one = list;
    list.push_back("LIGHT_CANDLE");
    list.push_back("ANY");
    EXPECT_EQ(list, (std::vector<std::string>{"OPEN_DOOR", "LIGHT_CANDLE", "ANY"}));
    EXPECT_EQ(one, (std::vector<std::string>{"OPEN_DOOR"})) << "a copy is its own";
    list[1] = "BLOW_CANDLE";
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], "BLOW_CANDLE");

    list = {"A", "B"};
    EXPECT_EQ(list, (std::vector<std::string>{"A", "B"}));
    list = one;
    EXPECT_EQ(list, (std::vector<std::string>{"OPEN_DOOR"}));
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back("AGAIN");
    EXPECT_EQ(list, (std::vector<std::string>{"AGAIN"}));

    OneInPlaceList<int*> links;
    int target = 0;
    for (size_t n : {0u, 1u, 3u}) {
        links.assign(n, nullptr);
        EXPECT_EQ(links, std::vector<int*>(n, nullptr)) << n;
        for (int*& p : links) p = &target;
        EXPECT_EQ(links, std::vector<int*>(n, &target)) << n;
    }
}

}  // namespace
