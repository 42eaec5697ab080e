/*
 * Checks how names are turned into items and how lists named after items are wired to them. The
 * fixture registers a room and its objects, Index() builds the lookup text from that registry, and
 * the tests then resolve names, link lists or switch the active character. Items added after
 * Index() are not found until the index is built again.
 */
#include <gtest/gtest.h>

#include "engine/Factories.h"
#include "engine/ValueResolution.h"
#include "support/SceneFixture.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"

namespace {

// The fixture room with its five fixed objects, a door, a key, the hero and
// the index that the start-up load builds.
class ItemLinksTest : public ::testing::Test, public SceneFixture {
  protected:
    void SetUp() override {
        // The mouse and inventory objects must exist before a test adds lists, because
        // AddFriend("MOUSE") returns null while the scene has no mouse object.
        RegisterDummyRecords();
        scene = AddScene("FIXTURE_ROOM", room.get(), "");
        AddItem({}, "STARTGAME", "S");
        AddItem({}, "DELAY_FIXTURE_ROOM", "D");
        inventory = AddItem({}, "InventoryFixtureRoom", "I");
        mouse = AddItem({}, "MouseFixtureRoom", "M");
        door = AddItem(std::string("mcDoor"), "Door", "W");
        key = AddItem(std::string("mcAuxLamp"), "Key", "W");
        hero = AddItem(std::string("mcHero"), "Hero", "W");
    }
    // A failed ASSERT in a helper leaves the helper only, not the calling test.
    void Index() {
        Engine.BatchIndex = 1;
        ASSERT_TRUE(BuildItemIndex());
    }
    Scene* scene = nullptr;
    Item *inventory = nullptr, *mouse = nullptr, *door = nullptr, *key = nullptr, *hero = nullptr;
};

TEST_F(ItemLinksTest, FindItemByIdPseudoNameOrTask) {
    Index();
    EXPECT_EQ(FindItem("DOOR"), door);
    EXPECT_EQ(FindItem("ANY"), Engine.Items[2].get());
    EXPECT_EQ(FindItem("DUMMY_VIRTUAL_ITEM"), Engine.DummyItem);
    EXPECT_EQ(FindItem("STARTGAME_FIXTURE_ROOM"), nullptr) << "start objects are not indexed";
    EXPECT_EQ(FindItem("NO_SUCH_ITEM"), nullptr);
    EXPECT_EQ(FindItem("MAIN"), nullptr);
    // "MAIN" and "CURRENT_CHARACTER" are read through Engine.curScene, so they resolve only once
    // that scene is current and has a character item.
    scene->CurCharacterItem = hero;
    Engine.curScene = scene;
    EXPECT_EQ(FindItem("CURRENT_CHARACTER"), hero);
    EXPECT_EQ(FindItem("MAIN"), hero);

    Friend* list = door->AddFriend("KEY");
    Task* task = list->AddTask("T", "ITEM", "VISIBLE", true, "START");
    // The links are set by hand here because LinkItemFriends() has not run. With a task given,
    // FindItem goes from the task to its list and reads the target or dragged item there.
    list->TargetItem = door;
    list->DragItem = key;
    EXPECT_EQ(FindItem("TARGET", task), door);
    EXPECT_EQ(FindItem("TARGET_ITEM", task), door);
    EXPECT_EQ(FindItem("DRAGGED_ITEM", task), key);
    EXPECT_EQ(FindItem("TARGET"), nullptr) << "without a task it is a variable name";
}

TEST_F(ItemLinksTest, FindItemIgnoresASlotOutsideTheRegistry) {
    // The index must exist first, as the false entry is appended to its text. Slot 99 is far
    // beyond the few items registered, so the lookup has to check the range before it uses the
    // slot.
    Index();
    *Engine.ResolveCacheText += "GHOST|  99@|";
    EXPECT_EQ(FindItem("GHOST"), nullptr);
}

TEST_F(ItemLinksTest, ListsNamedAfterItemsBecomeDropTargets) {
    Friend* tap = door->AddFriend("MOUSE");
    Friend* use = door->AddFriend("KEY");
    Friend* fromBar = door->AddFriend("INVENTORY");
    Friend* any = door->AddFriend("ANY");
    Friend* orphan = door->AddFriend("NO_SUCH_ITEM");
    Index();
    // Linking comes after indexing, since it looks up each list's name. The "KEY" list gets the
    // key as its dragged item and the door as its target, and the key receives a link back to that
    // list. A name that matches no item leaves both pointers null.
    door->LinkItemFriends();

    EXPECT_EQ(door->MouseFriend, tap);
    EXPECT_EQ(door->InventoryFriend, fromBar);
    EXPECT_EQ(door->AnyFriend, any);
    EXPECT_EQ(use->DragItem, key);
    EXPECT_EQ(use->TargetItem, door);
    ASSERT_EQ(key->nFriendLinks, 1);
    EXPECT_EQ(key->FriendLinks[0]->TargetItem, door);
    EXPECT_EQ(key->FriendLinks[0]->DragItem, key);
    EXPECT_EQ(key->FriendLinks[0]->BoundFriend, use);
    EXPECT_EQ(mouse->nFriendLinks, 1);
    EXPECT_EQ(orphan->DragItem, nullptr);
    EXPECT_EQ(orphan->TargetItem, nullptr);

    // Without a tap list, the "ANY" list is what a tap runs.
    Item* lamp = key;
    Friend* lampAny = lamp->AddFriend("ANY");
    lamp->LinkItemFriends();
    EXPECT_EQ(lamp->MouseFriend, lampAny);
}

TEST_F(ItemLinksTest, SetCurrentCharacterMovesTheActiveCharacter) {
    Index();
    Engine.curScene = scene;
    Item* cat = AddItem(std::string("mcShelfless"), "Cat", "W");  // no clip: a stand-in
    Engine.BatchIndex = 1;
    // The cat was added after the first index, so the old text is dropped and rebuilt; otherwise
    // "CAT" would not resolve.
    Engine.ResolveCacheText.reset();
    ASSERT_TRUE(BuildItemIndex());

    scene->SetCurrentCharacter("NO_SUCH_ITEM", true);
    EXPECT_FALSE(scene->CurCharacter.has_value()) << "nothing changes";

    // The hero needs a tap list, because an item without one does not become tappable again when
    // it stops being the active character.
    hero->MouseFriend = hero->AddFriend("MOUSE");
    scene->SetCurrentCharacter("HERO", true, false);
    EXPECT_EQ(scene->CurCharacter, "HERO");
    EXPECT_EQ(scene->CurCharacterItem, hero);
    EXPECT_EQ(scene->Personaje, hero->mc);
    EXPECT_TRUE(hero->ActiveCharacter);
    EXPECT_TRUE(hero->MouseEventsRemoved) << "the active character cannot be tapped";

    // The switch checks where the former character is: with this scene as its CurrentScene, the
    // hero stays visible and gets its mouse events back.
    hero->MovieCharacter->CurrentScene = scene;
    scene->SetCurrentCharacter("CAT", true, false);
    EXPECT_EQ(scene->CurCharacterItem, cat);
    EXPECT_FALSE(hero->ActiveCharacter);
    EXPECT_TRUE(hero->HasMouseEvents) << "tappable again";
    EXPECT_TRUE(hero->mc->visible()) << "it still stands here";

    Engine.MouseStateCharacterMode = true;
    // The cat takes over the hero's MovieCharacter, so the block set on the next line belongs to
    // the cat too, and choosing it again copies that block into Engine.Blocks.
    cat->MovieCharacter = hero->MovieCharacter;
    hero->MovieCharacter->Blocks.InventoryBlocked = true;
    scene->SetCurrentCharacter("CAT", true);
    EXPECT_TRUE(Engine.Blocks.InventoryBlocked) << "the same character only re-applies its limits";
}

}  // namespace
