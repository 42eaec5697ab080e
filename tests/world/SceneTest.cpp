/*
 * Checks how a Scene finds its items, gathers them into the condition, graph and sort lists, shows
 * its clip, detects duplicate shapes and applies or releases the limits of the active character.
 * The fixture registers the dummy records and then adds a scene over the shared room clip, so the
 * clips that AddItem binds and those that Child returns come from one display tree. The gathered
 * lists are read from slot 1, next to a separate counter, so the first entry is [1] and the last
 * is [n]. The shape tests do without the fixture and build a Scene directly over a clip of their
 * own.
 */
#include "world/Scene.h"

#include <gtest/gtest.h>

#include "engine/Factories.h"
#include "runtime/Library.h"
#include "support/SceneFixture.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"

namespace {

class SceneTest : public ::testing::Test, public SceneFixture {
  protected:
    void SetUp() override {
        RegisterDummyRecords();
        scene = AddScene("FIXTURE_ROOM", room.get(), "");
    }
    Scene* scene = nullptr;
};

// Without idOnly, either the clip or the id is enough: mcDoor is found under the id OTHER, and
// DOOR is found with the lamp's clip. With idOnly the clip is ignored, so mcDoor with OTHER fails
// and DOOR succeeds even with a null clip.
TEST_F(SceneTest, HasItemMatchesClipItemsByIdOrClipName) {
    // The id goes in as "Door" and is read back as "DOOR" below, so ids are compared and stored in
    // upper case.
    AddItem(std::string("mcDoor"), "Door", "W");
    AddItem({}, "DELAY_FIXTURE_ROOM", "D");
    rt::Clip* door = Child(room, "mcDoor");
    rt::Clip* lamp = Child(room, "mcAuxLamp");
    struct Case {
        rt::Clip* clip;
        const char* id;
        bool idOnly;
        bool found;
    } cases[] = {
        {lamp, "DOOR", false, true},   {door, "OTHER", false, true},
        {door, "OTHER", true, false},  {lamp, "DOOR", true, true},
        {nullptr, "DOOR", true, true}, {lamp, "DELAY_FIXTURE_ROOM", false, false},
    };
    // In the last case an item with that id does exist, but it has no clip and HasItem does not
    // report it. FindItem, further down, does return it.
    for (const Case& c : cases) {
        EXPECT_EQ(scene->HasItem(c.clip, c.id, c.idOnly), c.found) << c.id << (c.idOnly ? " id only" : "");
    }
    EXPECT_EQ(scene->FindItemByClipName("mcDoor")->ID, "DOOR");
    EXPECT_EQ(scene->FindItem("DELAY_FIXTURE_ROOM")->mc, nullptr);
    // A path may separate its clips with a slash or a dot, and a missing last step gives null
    // rather than the nearest parent.
    EXPECT_EQ(scene->FindMovie("mcDoor/mcGraph"), Child(room, "mcDoor.mcGraph"));
    EXPECT_EQ(scene->FindMovie("mcDoor.mcNothing"), nullptr);
}

// Duplicates are recognised by id, not by pointer: twin is a different Item, but its id equals
// that of door once upper-cased. The entry added first keeps its slot.
TEST_F(SceneTest, ConditionItemsAreListedOncePerId) {
    Item* door = AddItem(std::string("mcDoor"), "Door", "W");
    Item* twin = AddItem({}, "DOOR", "D");
    scene->AddConditionItem(door);
    scene->AddConditionItem(door);
    scene->AddConditionItem(twin);
    EXPECT_EQ(scene->nConditionItems, 1);
    EXPECT_EQ(scene->ConditionItems[1], door);
}

TEST_F(SceneTest, GraphItemsLeaveOutTheTerrainAndClipless) {
    Item* terrain = AddItem(std::string("mcWalkRange"), "Terreno", "T");
    // The terrain is given a drawing on purpose. It is then left out for being the terrain, not
    // for lacking an mcGraph as the arrow does.
    terrain->mc->set("mcGraph", Child(room, "mcWalkRange.mcBase")->shared_from_this());
    Item* door = AddItem(std::string("mcDoor"), "Door", "W");
    Item* hero = AddItem(std::string("mcHero"), "Hero", "W");
    AddItem({}, "DELAY_FIXTURE_ROOM", "D");
    AddItem(std::string("mcFlechaLeft"), "FLECHA", "W");  // no drawing
    scene->CollectGraphItems();
    ASSERT_EQ(scene->nGraphItems, 2);
    EXPECT_EQ(scene->GraphItems[1], door);
    EXPECT_EQ(scene->GraphItems[2], hero);
}

// The lamp gets in through its SortAsCharacter flag and the hero without it, while the door has
// neither claim and stays out. The list keeps the order in which the items were added.
TEST_F(SceneTest, SortItemsAreCharactersAndItemsSortedLikeThem) {
    Item* lamp = AddItem(std::string("mcAuxLamp"), "Lamp", "W");
    lamp->SortAsCharacter = true;
    Item* hero = AddItem(std::string("mcHero"), "Hero", "W");
    AddItem(std::string("mcDoor"), "Door", "W");
    scene->CollectSortItems();
    ASSERT_EQ(scene->nSortItems, 2);
    EXPECT_EQ(scene->SortItems[1], lamp);
    EXPECT_EQ(scene->SortItems[2], hero);
    // Block() yields the mcGraph child for the lamp but the mcBlock child for the character, so
    // the two kinds of item are measured by different clips.
    EXPECT_EQ(lamp->Block(), Child(room, "mcAuxLamp.mcGraph"));
    EXPECT_EQ(hero->Block(), Child(room, "mcHero.mcBlock"));
}

// Starting a scene makes its clip visible but leaves its depth alone unless MaxDepth is set. The
// first call therefore has to come before the flag, to show that index 0 is kept.
TEST_F(SceneTest, StartSceneShowsTheClipAndRaisesItWhenAsked) {
    scene->StartScene(false);
    EXPECT_TRUE(room->visible());
    EXPECT_EQ(root->getChildIndex(room), 0);
    scene->MaxDepth = true;
    scene->StartScene(false);
    EXPECT_EQ(root->getChildIndex(room), static_cast<int>(root->numChildren()) - 1);
}

// Sizes are rounded up before they are compared: 5.1 x 10.2 and 5.9 x 10.9 both become 6 x 11,
// which rounding to the nearest whole number would keep apart. The result is -1 for a duplicate
// and 0 for none. The two movie clips also round to 6 x 11, yet they match neither each other nor
// the first shape.
TEST(SceneShapesTest, EqualRoundedShapesAreDuplicates) {
    auto clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcShapes");
    auto addShape = [&](rt::ClipKind kind, double w, double h) {
        auto shape = rt::Clip::create(kind);
        shape->graphics().beginFill(0x000000);
        shape->graphics().drawRect(0, 0, w, h);
        shape->graphics().endFill();
        clip->addChild(shape);
    };
    Scene scene("SHAPES", clip.get(), "");
    addShape(rt::ClipKind::Shape, 5.1, 10.2);
    addShape(rt::ClipKind::MovieClip, 5.5, 10.5);
    addShape(rt::ClipKind::MovieClip, 5.5, 10.5);
    EXPECT_EQ(scene.CheckDuplicateShapes(), 0) << "clips of equal size do not count";
    addShape(rt::ClipKind::Shape, 5.9, 10.9);
    EXPECT_EQ(scene.CheckDuplicateShapes(), -1);
}

// The two rectangles have the same size, 30 x 20, and would be duplicates if compared one by one.
// They are measured as a single drawing from y 0 to y 40, so the placed shape of 29.5 x 39.2,
// rounded up to 30 x 40, is what collides with it.
TEST(SceneShapesTest, TheSceneClipsOwnDrawingCountsAsOneShape) {
    rt::Library library;
    rt::SymbolDef def;
    def.name = "mcDrawn";
    for (double y : {0.0, 20.0}) {  // a wall and a floor of one size
        rt::ShapeDef rect;
        rect.y = y;
        rect.w = 30;
        rect.h = 20;
        rect.fill = rt::Color{};
        def.shapes.push_back(rect);
    }
    library.define(def);
    auto clip = library.instantiate("mcDrawn");
    Scene scene("DRAWN", clip.get(), "");
    EXPECT_EQ(scene.CheckDuplicateShapes(), 0) << "one drawing of 30 by 40";
    auto shape = rt::Clip::create(rt::ClipKind::Shape);
    shape->graphics().beginFill(0x000000);
    shape->graphics().drawRect(0, 0, 29.5, 39.2);
    shape->graphics().endFill();
    clip->addChild(shape);
    EXPECT_EQ(scene.CheckDuplicateShapes(), -1) << "a placed shape the drawing's size, rounded up";
}

}  // namespace

namespace {

// The hero's own id is not in the enabled list "KEY", yet the selection survives while
// InventoryBlocked is false. The list alone does not drop it; the block has to be on as well.
TEST_F(SceneTest, ACharacterWhoseLimitsBlockTheInventoryDropsARefusedSelection) {
    Item* hero = AddItem(std::string("mcHero"), "Hero", "W");
    scene->CurCharacterItem = hero;
    Engine.MouseStateCharacterMode = true;
    hero->MovieCharacter->Blocks.EnabledInventoryItems = "KEY";
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        hero->MovieCharacter->Blocks.InventoryBlocked = blocked;
        // Set anew in each round, because a blocked round clears it.
        Inventario.ItemDragged = hero;
        scene->ApplyCharacterMouseState();
        EXPECT_EQ(Inventario.ItemDragged == hero, !blocked);
    }
    // Inventario is a global, so its state would otherwise carry over into later tests.
    ResetInventario();
}

// The character's limits reach Engine.Blocks only while MouseStateCharacterMode is on, which is
// why the same call is made before and after setting it. Releasing then clears the scene's three
// references to the character, and whether its clip stays visible depends on CurrentScene being
// this scene.
TEST_F(SceneTest, ActiveCharacterLimitsAndRelease) {
    Item* hero = AddItem(std::string("mcHero"), "Hero", "W");
    MovieCharacter* character = hero->MovieCharacter;
    ASSERT_NE(character, nullptr);
    scene->CurCharacter = "HERO";
    scene->CurCharacterItem = hero;
    scene->Personaje = hero->mc;
    character->Blocks.WalkBlocked = true;
    character->Blocks.EnabledInventoryItems = "KEY";
    character->Blocks.DisabledInventoryItems = "LAMP";

    scene->ApplyCharacterMouseState();
    EXPECT_FALSE(Engine.Blocks.WalkBlocked) << "only in the per-character mode";
    Engine.MouseStateCharacterMode = true;
    scene->ApplyCharacterMouseState();
    EXPECT_TRUE(Engine.Blocks.WalkBlocked);
    EXPECT_EQ(Engine.Blocks.EnabledInventoryItems, "KEY");
    EXPECT_EQ(Engine.Blocks.DisabledInventoryItems, "LAMP");

    hero->ActiveCharacter = true;
    hero->mc->setVisible(true);
    character->CurrentScene = scene;
    scene->ReleaseCharacter();
    EXPECT_FALSE(hero->ActiveCharacter);
    EXPECT_TRUE(hero->mc->visible()) << "it stands in this scene";
    EXPECT_EQ(scene->CurCharacterItem, nullptr);
    EXPECT_EQ(scene->Personaje, nullptr);
    EXPECT_FALSE(scene->CurCharacter.has_value());
    scene->ReleaseCharacter();  // no active character: nothing to do

    // The earlier release cleared this pointer, so it has to be set again. CurCharacter and
    // Personaje stay empty, which shows that the item pointer alone is enough for a release to
    // act.
    scene->CurCharacterItem = hero;
    character->CurrentScene = nullptr;
    scene->ReleaseCharacter();
    EXPECT_FALSE(hero->mc->visible()) << "it stands elsewhere";
}

}  // namespace
