/*
 * Checks how condition texts built from flags show and hide the sub-clips of items and characters.
 * The fixture builds a small clip tree with one item on it. A test attaches conditions with
 * AddVisibleCondition, changes flags with AddAction and then calls RefreshVisibility, after which
 * it looks at the clips. Flags, condition counts, the previous scene and the inventory bar are
 * global state, so each test starts and ends with ResetEngine and undoes by hand what points at
 * its own locals.
 */
#include "world/VisibilityConditions.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Flags.h"
#include "runtime/Clip.h"
#include "tasks/ClipCondition.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"

namespace {

rt::ClipPtr Named(const std::string& name, rt::Clip* parent = nullptr) {
    rt::ClipPtr clip = rt::Clip::create(rt::ClipKind::MovieClip, name);
    if (parent) parent->addChild(clip);
    return clip;
}

// A dresser whose drawing holds a drawer and a cassette.
class VisibilityConditionsTest : public ::testing::Test {
  protected:
    // The engine is reset first, so the condition counts that the tests compare start from zero.
    // Clips are made from the scene downwards because Named attaches a new clip to a parent that
    // must exist already.
    void SetUp() override {
        ResetEngine();
        sceneClip = Named("mcCuarto");
        dresser = Named("mcDresser", sceneClip.get());
        graph = Named("mcGraph", dresser.get());
        drawer = Named("mcDrawer", graph.get());
        cassette = Named("mcCassette", graph.get());
        scene = std::make_shared<Scene>("CUARTO_DRESSER", sceneClip.get(), "");
        item = std::make_shared<Item>(dresser.get(), "DRESSER", "W");
        // The scene keeps a condition count of its own, which the first test expects to rise with
        // the engine's; the item reaches that scene through this pointer.
        item->Scene = scene.get();
    }
    void TearDown() override { ResetEngine(); }

    rt::ClipPtr sceneClip, dresser, graph, drawer, cassette;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Item> item;
};

TEST_F(VisibilityConditionsTest, OwnersJoinTheConditionListsOnce) {
    AddVisibleCondition(*item, "mcGraph.mcDrawer", "HAVE@OPEN");
    AddVisibleCondition(*item, "mcGraph.mcCassette", "HAVE@OPEN");
    EXPECT_EQ(item->nVisibleConditions, 2);
    // The list counts from 1: after two additions, index 1 holds the first condition. Its dotted
    // path is stored with slashes.
    EXPECT_EQ(item->VisibleConditions[1]->SubClipPath, "mcGraph/mcDrawer");
    EXPECT_EQ(Engine.nConditionItems, 1);
    EXPECT_EQ(scene->nConditionItems, 1);

    // An item without a clip takes no condition and is not registered, so the engine's count stays
    // at 1.
    Item clipless(nullptr, "NOTHING", "W");
    AddVisibleCondition(clipless, "mcGraph", "HAVE@OPEN");
    EXPECT_EQ(clipless.nVisibleConditions, 0);
    EXPECT_EQ(Engine.nConditionItems, 1);

    // A character is accepted without a clip, unlike an item. Its two conditions register it once.
    MovieCharacter hero("mcHero", nullptr);
    AddVisibleCondition(hero, "mcHat", "HAVE@HAT");
    AddVisibleCondition(hero, "mcCoat", "HAVE@COAT");
    EXPECT_EQ(Engine.nConditionCharacters, 1);
    EXPECT_EQ(hero.nVisibleConditions, 2);
}

// Both parts of the first text must hold. With no flags the cassette hides, with the drawer's flag
// it shows, and the second flag breaks the DONTHAVE part and hides it again.
TEST_F(VisibilityConditionsTest, SubClipsFollowTheirConditions) {
    AddVisibleCondition(*item, "mcGraph.mcCassette", "HAVE@TOP_DRAWER_DRESSER_OPEN;DONTHAVE@CASSETTE_TAKEN_");
    AddVisibleCondition(*item, "mcGraph.mcMissing", "HAVE@TOP_DRAWER_DRESSER_OPEN");
    RefreshVisibility(*item);
    EXPECT_FALSE(cassette->visible());

    AddAction("TOP_DRAWER_DRESSER_OPEN");
    RefreshVisibility(*item);
    EXPECT_TRUE(cassette->visible()) << "a missing sub-clip does not stop the others";

    AddAction("CASSETTE_TAKEN_");
    RefreshVisibility(*item);
    EXPECT_FALSE(cassette->visible());
}

// With OPEN set, the first condition would show the drawer and the second hides it. The result is
// the last one added, not a combination of the two.
TEST_F(VisibilityConditionsTest, LaterConditionOnTheSameSubClipDecides) {
    AddVisibleCondition(*item, "mcGraph.mcDrawer", "HAVE@OPEN");
    AddVisibleCondition(*item, "mcGraph.mcDrawer", "DONTHAVE@OPEN");
    AddAction("OPEN");
    RefreshVisibility(*item);
    EXPECT_FALSE(drawer->visible());
}

// HAVE@OPEN fails here, so a refresh that reached the drawer would hide it; that it stays visible
// shows the refresh was skipped.
TEST_F(VisibilityConditionsTest, HiddenItemOutsideTheInventoryIsLeftAlone) {
    AddVisibleCondition(*item, "mcGraph.mcDrawer", "HAVE@OPEN");
    dresser->setVisible(false);
    RefreshVisibility(*item);
    EXPECT_TRUE(drawer->visible());
}

TEST_F(VisibilityConditionsTest, HiddenItemInTheInventoryUpdatesBothItsBarCopies) {
    // Box 2 of the bar shows the dresser: its box copy and, at the same
    // place, its drag copy.
    rt::ClipPtr box = Named("mcBox2");
    rt::ClipPtr boxCopy = Named("mcDresser_x"), dragCopy = Named("mcDresser_y");
    const rt::ClipPtr drawers[] = {Named("mcDrawer", Named("mcGraph", boxCopy.get()).get()),
                                   Named("mcDrawer", Named("mcGraph", dragCopy.get()).get())};
    // BoxIndex 1 picks the same slot in all three lists, so they must stay parallel; slot 0 is
    // left null.
    Inventario.Boxes = {nullptr, box.get()};
    Inventario.BoxGraphs = {nullptr, boxCopy};
    Inventario.DragGraphs = {nullptr, dragCopy};
    box->setRef<Item>("Item", item.get());
    item->BoxIndex = 1;
    item->InInventory = true;
    dresser->setVisible(false);
    AddVisibleCondition(*item, "mcGraph.mcDrawer", "HAVE@OPEN");
    RefreshVisibility(*item);
    EXPECT_FALSE(drawers[0]->visible()) << "box copy";
    EXPECT_FALSE(drawers[1]->visible()) << "drag copy";
    EXPECT_TRUE(drawer->visible()) << "the hidden scene clip is not touched";

    AddAction("OPEN");
    // The flag now holds, so a refresh that reached the copies would show them. BoxIndex and
    // InInventory still name the old box, which proves that the box's own reference to the item is
    // checked too.
    box->setRef<Item>("Item", nullptr);  // the box shows another item now
    RefreshVisibility(*item);
    EXPECT_FALSE(drawers[0]->visible() || drawers[1]->visible()) << "copies of a box it left";
    // Inventario is global and holds a raw pointer to the local box, so it is emptied before the
    // box goes away.
    ResetInventario();
}

TEST_F(VisibilityConditionsTest, CharacterConditionsUseItsClipAndThePreviousScene) {
    rt::ClipPtr hero = Named("mcHero", sceneClip.get());
    rt::ClipPtr block = Named("mcBlock", hero.get());
    rt::ClipPtr hat = Named("mcHat", hero.get());
    rt::ClipPtr oldSceneClip = Named("mcPasillo");
    // The old scene's clip has the same name as the current one, which is how the character can be
    // found there.
    rt::ClipPtr oldHero = Named("mcHero", oldSceneClip.get());
    rt::ClipPtr oldHat = Named("mcHat", oldHero.get());
    auto oldScene = std::make_shared<Scene>("CUARTO_PASILLO", oldSceneClip.get(), "");
    Engine.PrevScene = oldScene.get();

    Item heroItem(hero.get(), "HERO", "W");
    heroItem.IsCharacter = true;
    MovieCharacter character("mcHero", nullptr);
    character.CurMovie = hero.get();
    character.CurItem = &heroItem;
    AddVisibleCondition(character, "mcHat", "HAVE@HAT;ORIENTATION@POSITIVE");

    AddAction("HAT");
    RefreshVisibility(character);
    EXPECT_TRUE(hat->visible());
    hero->setScaleX(-1);
    RefreshVisibility(character);
    EXPECT_FALSE(hat->visible()) << "orientation follows the current clip's scale";
    // The old clip's own scale is still 1, so its hat hides by the result worked out for the
    // current clip.
    EXPECT_FALSE(oldHat->visible()) << "the clip of the previous scene follows too";

    heroItem.MovieCharacter = &character;
    hero->setScaleX(1);
    RefreshVisibility(heroItem);
    EXPECT_TRUE(hat->visible()) << "an item without conditions refreshes its character";
    // PrevScene points at a local scene that is destroyed before TearDown runs.
    Engine.PrevScene = nullptr;
}

// Parts are split at ';' and must all hold. An unknown kind counts as holding, so have@DOOR passes
// although DOOR is not set, where HAVE@DOOR would fail.
TEST_F(VisibilityConditionsTest, FlagTestOfDialogOptions) {
    AddAction("KEY");
    const struct {
        const char* text;
        bool expected;
        const char* message;
    } rows[] = {
        {"", true, "empty text holds"},
        {"KEY", true, "bare flag is HAVE"},
        {"key", true, "names are upper-cased"},
        {"HAVE@KEY;DONTHAVE@DOOR", true, "both hold"},
        {"DONTHAVE@KEY", false, "flag present"},
        {"have@DOOR", true, "kinds compare exactly: a lower-case kind holds"},
        {"IN_SCENE@NOWHERE", true, "other kinds hold"},
        {"KEY;", false, "a trailing ';' adds a HAVE of the empty name"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CheckHaveCondition(row.text), row.expected) << row.message;
    }
}

}  // namespace
