#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "runtime/PackedList.h"
#include "runtime/SymbolDef.h"

namespace {

using rt::PackedList;

// The changes of the test below, made alike to either kind of list.
const char* const kSteps[] = {"push onto the empty list",
                              "push its own last item, growing",
                              "insert at the end",
                              "insert at the front",
                              "insert in the middle, growing",
                              "write through [] and back",
                              "assign a list",
                              "clear",
                              "push after clearing"};

template <class List>
void Step(size_t k, List& l) {
    switch (k) {
        case 0:
            l.push_back(1);
            break;
        case 1:
            l.push_back(l.back());
            break;
        case 2:
            l.insert(l.end(), {2, 3});
            break;
        case 3:
            l.insert(l.begin(), {-1, 0});
            break;
        case 4:
            l.insert(l.begin() + 2, {10, 11, 12, 13, 14});
            break;
        case 5:
            l[l.size() - 2] = 7, l.back() = 8;
            break;
        case 6:
            l = {4, 5};
            break;
        case 7:
            l.clear();
            break;
        case 8:
            l.push_back(9);
            break;
    }
}

// Every change, made to a PackedList and to a std::vector alike, leaves
// the two holding the same items, through growth and copies.
TEST(PackedList, ChangesAsAVectorDoes) {
    PackedList<double> list;
    std::vector<double> vector;
    EXPECT_TRUE(list.empty());
    for (size_t k = 0; k < std::size(kSteps); ++k) {
        Step(k, list);
        Step(k, vector);
        EXPECT_EQ(list, vector) << kSteps[k];
        EXPECT_EQ(list.size(), vector.size()) << kSteps[k];
        EXPECT_EQ(list.empty(), vector.empty()) << kSteps[k];
        const PackedList<double> copy = list;
        EXPECT_EQ(copy, list) << kSteps[k];
    }
    list = std::vector<double>{6, 7, 8};
    EXPECT_EQ(list, (std::vector<double>{6, 7, 8}));
}

// A copy keeps its own items; a moved-from list is empty.
TEST(PackedList, CopiesAreApartAndMovesLeaveNothing) {
    PackedList<rt::KeyDef> keys;
    rt::KeyDef k;
    k.frame = 3;
    k.x = 12;
    keys.push_back(k);
    PackedList<rt::KeyDef> copy = keys;
    copy[0].frame = 4;
    EXPECT_EQ(keys[0].frame, 3);
    EXPECT_EQ(*keys.front().x, 12);
    PackedList<rt::KeyDef> moved = std::move(copy);
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): moving leaves it empty
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].frame, 4);
    moved = keys;
    EXPECT_EQ(moved[0].frame, 3);
}

// A symbol's labels and actions read as empty maps until written; a copied
// symbol's maps are its own, and emptying a map leaves the copy's alone.
TEST(HeapMap, ReadsEmptyUntilWrittenAndCopiesAreApart) {
    rt::SymbolDef a;
    EXPECT_TRUE(a.labels.empty());
    EXPECT_EQ(a.labels.find(1), a.labels.end());
    EXPECT_EQ(a.actions.count(1), 0u);
    a.labels = {{1, "In"}, {1, "Open"}, {4, "Out"}};
    a.actions[2].push_back(rt::ActionDef{});
    rt::SymbolDef b = a;
    b.labels.emplace(2, "Mid");
    b.actions[2].front().kind = rt::ActionDef::Kind::Play;
    EXPECT_EQ(a.labels.size(), 3u);
    EXPECT_EQ(a.labels.count(1), 2u);
    EXPECT_EQ(b.labels.size(), 4u);
    EXPECT_EQ(a.actions.at(2).front().kind, rt::ActionDef::Kind::Stop);
    a.labels = {};
    EXPECT_TRUE(a.labels.empty());
    EXPECT_EQ(b.labels.count(1), 2u);
}

}  // namespace
