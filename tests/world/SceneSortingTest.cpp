/*
 * Checks the order in which a scene stacks its characters and rule items. SetUp() builds the clips
 * and registers an item for each character and the sofa, Sort() places the characters, collects
 * the items and sorts them, and TopDown() reads the result from the scene clip's children. The
 * sofa is merged with the characters only when a sort rule names it.
 */
#include <gtest/gtest.h>

#include "world/BoxClip.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SortRule.h"

namespace {

// A scene clip with two background children, three characters A, B and C
// and a sofa whose single front clip runs along y 180.
class SceneSortingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcRoom");
        clip->addChild(Box("mcFloor", 0, 0, 800, 500));
        clip->addChild(Box("mcWall", 0, 0, 800, 200));
        for (const char* name : {"mcA", "mcB", "mcC"}) {
            auto c = rt::Clip::create(rt::ClipKind::MovieClip, name);
            c->addChild(Box("mcBlock", -10, -40, 20, 40));
            clip->addChild(c);
        }
        auto sofa = Box("mcSofa", 300, 100, 0, 0);
        sofa->addChild(Box("mcFront", 0, 80, 200, 4));
        sofa->addChild(Box("mcGraph", 0, 0, 200, 100));
        clip->addChild(sofa);
        scene = std::make_unique<Scene>("ROOM", clip.get(), "");
        for (const char* name : {"mcA", "mcB", "mcC", "mcSofa"}) {
            auto item = std::make_shared<Item>(clip->childByName(name).get(), name, "W");
            item->Scene = scene.get();
            items.push_back(item);
            scene->AddItem(item.get());
        }
        // The sofa's front has to be scanned before sorting, since the merge compares characters
        // with its line at y 100 + 80 = 180.
        items[3]->ScanFront();
    }
    void TearDown() override {
        items.clear();
        ResetEngine();
    }
    Item& A() { return *items[0]; }
    Item& B() { return *items[1]; }
    Item& C() { return *items[2]; }
    Item& Sofa() { return *items[3]; }
    // Instance names from the top of the scene clip down.
    std::string TopDown(size_t count) {
        std::string names;
        for (size_t k = 0; k < count; ++k) {
            // The last child is drawn on top, so counting back from the end lists names from the
            // top down; each is followed by a space.
            names += clip->childAt(clip->numChildren() - 1 - k)->name() + " ";
        }
        return names;
    }
    void Sort(double ya, double yb, double yc) {
        A().mc->setY(ya);
        B().mc->setY(yb);
        C().mc->setY(yc);
        // Collecting comes first, because SortDepths() works on the list it fills.
        scene->CollectSortItems();
        scene->SortDepths();
    }

    rt::ClipPtr clip;
    std::unique_ptr<Scene> scene;
    std::vector<std::shared_ptr<Item>> items;
};

TEST_F(SceneSortingTest, CharactersGoOnTopByDescendingY) {
    Sort(300, 400, 350);
    EXPECT_EQ(TopDown(4), "mcB mcC mcA mcSofa ");
    ASSERT_EQ(scene->nDepthItems, 3);
    // DepthItems counts from 1, with the topmost character first.
    EXPECT_EQ(scene->DepthItems[1], &B());
    EXPECT_TRUE(B().HitRect.has_value()) << "hit rectangles are refreshed";
    EXPECT_EQ(clip->getChildIndex(clip->childByName("mcFloor")), 0);
}

TEST_F(SceneSortingTest, ForwardAndBackwardClassesComeFirst) {
    A().AlwaysBackward = true;
    B().AlwaysForward = true;
    // By height alone A at 500 would be on top; the class is compared before y, so B leads at 100
    // and A comes last.
    Sort(500, 100, 300);
    EXPECT_EQ(TopDown(3), "mcB mcC mcA ");
}

TEST_F(SceneSortingTest, EqualHeightsKeepTheirOrderAndHiddenOnesStay) {
    C().mc->setVisible(false);
    // A and B tie and keep the order in which they were added to the scene, first one on top,
    // although B's clip lay above A's before the sort.
    Sort(300, 300, 100);
    EXPECT_EQ(TopDown(2), "mcA mcB ");
    EXPECT_EQ(scene->nDepthItems, 2) << "an invisible character is not placed";
}

TEST_F(SceneSortingTest, RuleItemsAreMergedWithTheCharacters) {
    struct Case {
        bool forward, backward;
        const char* order;
    } cases[] = {
        {false, false, "mcA mcSofa mcB mcC "},  // A stands in front of the sofa's line
        {true, false, "mcSofa mcA mcB mcC "},
        {false, true, "mcA mcB mcC mcSofa "},
    };
    for (const Case& c : cases) {
        // The fixture is rebuilt for each case, so that neither the sort rule nor the child order
        // of the previous case carries over.
        TearDown();
        SetUp();
        SortRule* rule = scene->AddSortRule("RULE");
        rule->AddItem("mcSofa");
        Sofa().AlwaysForward = c.forward;
        Sofa().AlwaysBackward = c.backward;
        // A's bottom at 400 is past the sofa's line at 180 and goes above it, while B at 150 and C
        // at 120 go below. The forward or backward flag overrides this comparison.
        Sort(400, 150, 120);
        EXPECT_EQ(TopDown(4), c.order) << c.forward << c.backward;
    }
}

}  // namespace
