/*
 * Checks sort rules, which put the clips of listed items into a fixed stacking order. Rules are
 * made through the scene, which also registers them in the global Engine; items are then added by
 * id, claimed by the rule and reordered by Process. An item has to be bound to the scene before a
 * rule can find it. Rule and item lists are read from slot 1.
 */
#include "world/SortRule.h"

#include <gtest/gtest.h>

#include "runtime/Clip.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// A scene clip with six plain children; the items A, B and C are bound to
// children at the given indexes.
class SortRuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rules are counted and stored in the global Engine, so leftovers from another test would
        // shift the counts and indexes checked below.
        ResetEngine();
        clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcScene");
        for (int k = 0; k < 6; ++k) {
            clip->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcChild" + std::to_string(k)));
        }
        scene = std::make_unique<Scene>("ROOM", clip.get(), "");
        // This index becomes the number before the # in Engine.SortRuleIdsText.
        scene->Index = 1;
    }
    void TearDown() override {
        items.clear();
        ResetEngine();
    }
    // The fixture's vector owns the item, while the scene receives just a plain pointer. The child
    // index counts at the moment of binding; later moves of the clip do not change which clip the
    // item has.
    Item* Bind(const std::string& id, int childIndex) {
        auto item = std::make_shared<Item>(clip->childAt(childIndex).get(), id, "W");
        items.push_back(item);
        scene->AddItem(item.get());
        return item.get();
    }
    int IndexOf(Item* item) { return clip->getChildIndex(item->mc); }

    rt::ClipPtr clip;
    std::unique_ptr<Scene> scene;
    std::vector<std::shared_ptr<Item>> items;
};

TEST_F(SortRuleTest, AddSortRuleRegistersTheRuleWithItsSceneSlot) {
    SortRule* first = scene->AddSortRule("RULE_A");
    SortRule* second = scene->AddSortRule("RULE_B");
    EXPECT_EQ(scene->FirstSortRule, first);
    EXPECT_EQ(scene->nSortRules, 2);
    EXPECT_EQ(Engine.nSortRules, 2);
    EXPECT_EQ(Engine.SortRules[2].get(), second);
    EXPECT_EQ(second->Index, 2);
    EXPECT_EQ(Engine.SortRuleIdsText, "1#RULE_A|1#RULE_B|");
    EXPECT_EQ(scene->FindSortRule("RULE_B"), second);
    EXPECT_EQ(scene->FindSortRule("RULE_C"), nullptr);
    EXPECT_TRUE(first->Enabled);
    EXPECT_TRUE(first->Strict);
}

// An unknown id and an item without a clip are passed over silently, so four calls leave two
// entries. Claiming also turns the FrontItemName of the handle into a pointer to the screws, and
// marks both the rule and the scene as having such a front.
TEST_F(SortRuleTest, AddItemClaimsKnownClipItemsOnly) {
    Item* screws = Bind("AUX_SCREWS", 1);
    Item* handle = Bind("AUX_MANGO_SERPIENTE", 2);
    handle->HasFrontCompuesto = true;
    handle->FrontItemName = "AUX_SCREWS";
    auto clipless = std::make_shared<Item>(nullptr, "DELAY_ROOM", "D");
    scene->AddItem(clipless.get());

    SortRule* rule = scene->AddSortRule("RULE_AUX_MANGO_SERPIENTE");
    rule->AddItem("AUX_SCREWS");
    rule->AddItem("AUX_MANGO_SERPIENTE");
    rule->AddItem("NO_SUCH_ITEM");
    rule->AddItem("DELAY_ROOM");
    ASSERT_EQ(rule->nItems, 2);
    EXPECT_EQ(rule->Items[1], screws);
    EXPECT_EQ(rule->Items[2], handle);
    EXPECT_TRUE(screws->HaveRule);
    EXPECT_EQ(screws->RuleName, "RULE_AUX_MANGO_SERPIENTE");
    EXPECT_EQ(handle->SortRule, rule);
    EXPECT_EQ(handle->FrontItem, screws);
    EXPECT_TRUE(rule->HasFrontCompuesto);
    EXPECT_TRUE(scene->HasComplexFronts);
    EXPECT_FALSE(clipless->HaveRule);

    SortRule* off = scene->AddSortRule("OFF");
    off->Enabled = false;
    Item* lamp = Bind("LAMP", 3);
    off->AddItem("LAMP");
    EXPECT_FALSE(lamp->HaveRule) << "a disabled rule does not claim";
    // An explicit claim works even though the rule is still disabled; Enabled matters only for the
    // automatic claim made while adding.
    off->ClaimItems();
    EXPECT_EQ(lamp->SortRule, off);
}

// The items share out the indexes they already occupy, highest first in list order. A, B and C
// start at 2, 5 and 3, so the sorted indexes 5, 3 and 2 go to A, B and C. The first listed item
// ends up in front, and children outside the rule keep their places.
TEST_F(SortRuleTest, ProcessPutsVisibleItemsInListOrderWithinTheirIndexes) {
    Item* a = Bind("A", 2);
    Item* b = Bind("B", 5);
    Item* c = Bind("C", 3);
    SortRule* rule = scene->AddSortRule("R");
    for (const char* id : {"A", "B", "C"}) rule->AddItem(id);
    rule->Process();
    EXPECT_EQ(IndexOf(a), 5);
    EXPECT_EQ(IndexOf(b), 3);
    EXPECT_EQ(IndexOf(c), 2);
    EXPECT_EQ(clip->getChildIndex(clip->childByName("mcChild0")), 0) << "other children stay";
    EXPECT_EQ(clip->getChildIndex(clip->childByName("mcChild4")), 4);
}

// A starts at 1 and B at 4, so a rule that acts swaps them and one that holds back leaves them. A
// strict rule orders just items with the same SortType. A loose one also orders across sides,
// unless several characters are in play.
TEST_F(SortRuleTest, ProcessSkipsHiddenItemsOtherSidesAndDisabledVisibility) {
    struct Case {
        const char* what;
        bool strict;
        const char* sideA;
        const char* sideB;
        bool hideB;
        bool visibilityDisabled;
        bool multiCharacter;
        bool swapped;
    } cases[] = {
        {"plain pair", true, "NONE", "NONE", false, false, false, true},
        {"strict rule, other sides", true, "FRONT", "BACK", false, false, false, false},
        {"loose rule, other sides", false, "FRONT", "BACK", false, false, false, true},
        {"loose rule, several characters", false, "FRONT", "BACK", false, false, true, false},
        {"hidden item", true, "NONE", "NONE", true, false, false, false},
        {"visibility switched off", true, "NONE", "NONE", false, true, false, false},
    };
    for (const Case& k : cases) {
        // Each case needs a fresh clip, scene and engine, as the moves and switches of the case
        // before would otherwise remain. SetUp is therefore called again by hand, on top of the
        // call the test framework has already made.
        SetUp();
        Item* a = Bind("A", 1);
        Item* b = Bind("B", 4);
        a->SortType = k.sideA;
        b->SortType = k.sideB;
        b->mc->setVisible(!k.hideB);
        Engine.VisibilityDisabled = k.visibilityDisabled;
        Engine.MultiCharacterMode = k.multiCharacter;
        SortRule* rule = scene->AddSortRule("R");
        rule->Strict = k.strict;
        rule->AddItem("A");
        rule->AddItem("B");
        rule->Process();
        EXPECT_EQ(IndexOf(a), k.swapped ? 4 : 1) << k.what;
        EXPECT_EQ(IndexOf(b), k.swapped ? 1 : 4) << k.what;
        items.clear();
    }
}

}  // namespace
