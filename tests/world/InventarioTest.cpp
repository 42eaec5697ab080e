/*
 * Exercises the inventory as two linked things: the list of entries, newest first, and the 28
 * boxes that show those still held. Gaining and losing items changes the list, and a refresh then
 * fills the boxes from it, leaving out used-up entries and those of other owners where ownership
 * counts. The selection names both an item and a box, so several tests check that it is dropped
 * when either stops matching. The inventory is one shared object; each test relies on its world to
 * set it up with registered boxes.
 */
#include "world/Inventario.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Flags.h"
#include "world/InventoryTestWorld.h"
#include "world/Item.h"
#include "world/VisibilityConditions.h"

using ::testing::ElementsAre;

namespace {

struct InventarioTest : ::testing::Test, InventoryTestWorld {};

TEST_F(InventarioTest, BoxesRegisterInOrderWithTheirRowAndHiddenParts) {
    ASSERT_EQ(Inventario.nBoxes, 28);
    // The first and last box of each row: 0 to 13 are the upper row, 14 to 27 the lower. Indexes
    // count from 0 but clip names from 1, so box 13 is mcBox14.
    for (int k : {0, 13, 14, 27}) {
        rt::Clip* box = BoxClip(k);
        SCOPED_TRACE(box->name());
        EXPECT_EQ(box->get("BoxIndex").asNumber(), k);
        EXPECT_EQ(BoxItemIndex(*box), -1);
        EXPECT_EQ(box->childByName("mcFondo")->get("Position").asString(), k < 14 ? "UP" : "DOWN");
        EXPECT_FALSE(box->childByName("mcBorde")->visible());
        EXPECT_FALSE(box->childByName("txtCounter")->visible());
        EXPECT_FALSE(box->childByName("mcShowBox")->mouseEnabled());
    }
    EXPECT_EQ(BoxClip(0)->name(), "mcBox1");
    EXPECT_EQ(BoxClip(27)->name(), "mcBox28");
}

TEST_F(InventarioTest, AMissingBoxHaltsTheStartUp) {
    // The world has already registered its boxes; without this reset the count below would not
    // start from 0.
    ResetInventario();
    host->root->removeChild(host->root->childByName("mcBox20"));
    RegisterInventoryBoxes(*host->root);
    EXPECT_TRUE(Engine.GameOver);
    // Registration goes by number and stops at the first gap, so mcBox1 to mcBox19 are in and the
    // boxes after mcBox20 are not reached.
    EXPECT_EQ(Inventario.nBoxes, 19);
    EXPECT_NE(LastTrace().find("mcBox20"), std::string::npos);
}

TEST_F(InventarioTest, NewEntriesComeFirstAndARegainedSingleIsNotListedTwice) {
    auto items = Gain({"CUP", "KEY", "ROPE"});
    EXPECT_THAT(ListIds(), ElementsAre("ROPE", "KEY", "CUP"));
    EXPECT_THAT(Shown(), ElementsAre("ROPE", "KEY", "CUP"));
    EXPECT_FALSE(items[0]->mc->visible());

    // Gaining a single item that is already held moves its entry to the front and adds none, so
    // the count stays at 3.
    Inventario.AddItem(items[0]);
    EXPECT_THAT(ListIds(), ElementsAre("CUP", "ROPE", "KEY"));
    EXPECT_THAT(Shown(), ElementsAre("CUP", "ROPE", "KEY"));
    EXPECT_EQ(Inventario.nItems, 3);
}

TEST_F(InventarioTest, MarkedEntriesAreShownBeforeTheOthers) {
    auto items = Gain({"THIRD", "PLAIN", "FIRST", "SECOND", "NEWEST"});
    // The marks are set after the items were gained, so the boxes need a refresh to follow them.
    // The list runs NEWEST, SECOND, FIRST, PLAIN, THIRD; the three marked entries are drawn ahead
    // and the other two keep their list order.
    items[0]->AlwaysThirdInInventory = true;
    items[2]->AlwaysFirstInInventory = true;
    items[3]->AlwaysSecondInInventory = true;
    Inventario.RefreshBoxes();
    EXPECT_THAT(Shown(), ElementsAre("FIRST", "SECOND", "THIRD", "NEWEST", "PLAIN"));
}

TEST_F(InventarioTest, AClipWithoutAnInventoryFrameIsNotGained) {
    // Here the item's own clip lacks the frame, and the gain is skipped without halting the
    // engine. BadBoxGraphicsHaltTheEngine covers the other case, where the clip is fine but the
    // exported symbol is not.
    Item* rock = Thing("ROCK", "InvTestNoFrame");
    Inventario.AddItem(rock);
    EXPECT_TRUE(Inventario.Items.empty());
    EXPECT_FALSE(rock->InInventory);
    EXPECT_TRUE(rock->mc->visible());
}

struct StackCase {
    const char* name;
    int gains;
    int losses;
    int count;
    bool held;
    const char* counter;  // "" when hidden
};

TEST(InventarioStacks, StacksCountUnitsUpTo99AndShowTheirCountFromTwo) {
    const StackCase cases[] = {
        {"one unit shows no count", 1, 0, 1, true, ""},
        {"two units show the count", 2, 0, 2, true, "2"},
        {"a full stack stays at 99", 100, 0, 99, true, "99"},
        {"two less one is held with one", 2, 1, 1, true, ""},
        {"the last unit leaves", 1, 1, 0, false, ""},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A world of its own for each case, so the list starts empty and the coin is sure to stand
        // in box 0.
        InventoryTestWorld w;
        Item* coin = w.Thing("COIN");
        coin->IsMultiple = true;
        for (int k = 0; k < c.gains; ++k) Inventario.AddItem(coin);
        for (int k = 0; k < c.losses; ++k) Inventario.RemoveItem(coin);
        EXPECT_EQ(coin->InvMultipleCount, c.count);
        // Both flags are needed to tell whether an item is held, because a used-up entry remains
        // in the list.
        EXPECT_EQ(coin->InInventory && !coin->Used, c.held);
        // Holds for the last case too: losing the final unit marks the entry as used but does not
        // remove it.
        EXPECT_EQ(Inventario.nItems, 1);
        rt::Clip* counter = w.BoxClip(0)->childByName("txtCounter").get();
        EXPECT_EQ(counter->visible(), *c.counter != '\0');
        if (*c.counter) {
            EXPECT_EQ(counter->textField()->text(), c.counter);
        }
    }
}

TEST_F(InventarioTest, AUsedUpItemComesBackAtItsPlaceUnlessMovedFirst) {
    auto items = Gain({"CUP", "KEY", "ROPE"});
    Item* key = items[1];
    // The entry keeps its place in the list and merely stops being shown, which is what lets the
    // item come back between ROPE and CUP.
    Inventario.RemoveItem(key);
    EXPECT_TRUE(key->Used);
    EXPECT_THAT(ListIds(), ElementsAre("ROPE", "KEY", "CUP"));
    EXPECT_THAT(Shown(), ElementsAre("ROPE", "CUP"));

    Inventario.AddItem(key, false);
    EXPECT_THAT(ListIds(), ElementsAre("ROPE", "KEY", "CUP"));
    EXPECT_THAT(Shown(), ElementsAre("ROPE", "KEY", "CUP"));

    Inventario.RemoveItem(key);
    // With true as the second argument the revived entry goes to the front; with false, as above,
    // it stays where it was. Neither adds an entry.
    Inventario.AddItem(key, true);
    EXPECT_THAT(ListIds(), ElementsAre("KEY", "ROPE", "CUP"));
    EXPECT_EQ(Inventario.nItems, 3);
}

TEST_F(InventarioTest, RemoveAllItemsTakesOneUnitOfEach) {
    Item* cup = Gain({"CUP"})[0];
    Item* coin = Thing("COIN");
    coin->IsMultiple = true;
    for (int k = 0; k < 3; ++k) Inventario.AddItem(coin);
    // The coin goes from 3 units to 2 and stays in its box, while the cup, a single item, is used
    // up.
    Inventario.RemoveAllItems();
    EXPECT_EQ(coin->InvMultipleCount, 2);
    EXPECT_TRUE(cup->Used);
    EXPECT_THAT(Shown(), ElementsAre("COIN"));
}

TEST_F(InventarioTest, TwentyNineEntriesShowTwentyEightAndTheOldestIsLostLikeTheOthers) {
    std::vector<std::string> ids;
    for (int k = 1; k <= 29; ++k) ids.push_back("THING" + std::to_string(k));
    auto items = Gain(ids);
    Item* oldest = items[0];
    // One entry more than there are boxes. The newest, THING29, takes box 0 and THING2 the last
    // one, which leaves THING1 in the list without a box.
    EXPECT_EQ(Inventario.nItems, 29);
    EXPECT_EQ(Inventario.nBoxesVisible, 28);
    EXPECT_EQ(Shown().front(), "THING29");
    EXPECT_EQ(Shown().back(), "THING2");
    EXPECT_EQ(Inventario.FindBoxOfItem(oldest), -1);

    Inventario.RemoveItem(oldest);
    EXPECT_TRUE(oldest->Used);
    EXPECT_FALSE(oldest->InInventory) << "a lost item is gone whether or not a box showed it";

    // Of the 29 entries two are now used up, THING1 and THING29, so 27 boxes are filled although a
    // box has become free.
    Inventario.RemoveItem(items[28]);  // a shown one leaves; the oldest is not shown again
    EXPECT_EQ(Inventario.nBoxesVisible, 27);
    EXPECT_EQ(Inventario.FindBoxOfItem(oldest), -1);

    // Revived in place at the end of the list, THING1 now fits: THING28 down to THING1 make
    // exactly 28 shown entries, with the used-up THING29 still counted in nItems.
    Inventario.AddItem(oldest, false);
    EXPECT_TRUE(oldest->InInventory && !oldest->Used);
    EXPECT_EQ(Inventario.nItems, 29);
    EXPECT_EQ(Shown().back(), "THING1");
}

TEST_F(InventarioTest, AStackShownInNoBoxLosesOneUnitAndKeepsTheRest) {
    Item* coin = Thing("COIN");
    coin->IsMultiple = true;
    for (int k = 0; k < 5; ++k) Inventario.AddItem(coin);
    std::vector<std::string> ids;
    for (int k = 1; k <= 28; ++k) ids.push_back("THING" + std::to_string(k));
    // The coin was gained first, so 28 newer entries push it past the last box. Losing a unit must
    // therefore work from the list and not from a box.
    Gain(ids);
    ASSERT_EQ(Inventario.FindBoxOfItem(coin), -1);

    Inventario.RemoveItem(coin);
    EXPECT_EQ(coin->InvMultipleCount, 4);
    EXPECT_TRUE(coin->InInventory && !coin->Used);
    Inventario.AddItem(coin);
    EXPECT_EQ(coin->InvMultipleCount, 5);
    EXPECT_EQ(Inventario.nItems, 29);
}

TEST_F(InventarioTest, NoEntriesEmptyEveryBox) {
    auto items = Gain({"CUP"});
    Inventario.RemoveItem(items[0]);
    EXPECT_EQ(Inventario.nBoxesVisible, 0);
    EXPECT_EQ(BoxItemIndex(*BoxClip(0)), -1);
    // The box has to drop its graphic as well as its index, or the lost item would still be drawn.
    EXPECT_EQ(BoxClip(0)->childByName("mcShowBox")->numChildren(), 0u);
}

TEST_F(InventarioTest, LosingTheSelectedItemClearsTheSelection) {
    auto items = Gain({"CUP", "KEY"});
    Inventario.SelectItem(items[0]);  // CUP stands in box 1, the last filled one
    ASSERT_EQ(Inventario.BoxDragged, 1);
    // Box 1 is left empty and no other item moves into it, so the selection has to be cleared
    // because its item is gone, not because another one took the box.
    Inventario.RemoveItem(items[0]);
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
    EXPECT_EQ(Inventario.BoxDragged, -1);
}

TEST_F(InventarioTest, PurgeTakesOnlyAUsedUpItemOutAndReindexesTheBoxes) {
    auto items = Gain({"CUP", "KEY", "ROPE"});
    // KEY is still held, so the purge leaves it alone.
    Inventario.PurgeUsedItem(items[1]);
    EXPECT_EQ(Inventario.nItems, 3);

    Inventario.RemoveItem(items[2]);  // ROPE, entry 0, used up
    Inventario.PurgeUsedItem(items[2]);
    // Taking out entry 0 moves KEY and CUP from entries 1 and 2 to 0 and 1. The boxes refer to
    // entries by index, so they must be brought in line for the lookups below to find the right
    // items.
    EXPECT_THAT(ListIds(), ElementsAre("KEY", "CUP"));
    EXPECT_EQ(Inventario.nItems, 2);
    // A purged item is reset as well: it is no longer marked as used and no longer points to a box
    // graphic.
    EXPECT_FALSE(items[2]->Used);
    EXPECT_EQ(items[2]->InventoryGraph, nullptr);
    EXPECT_EQ(Inventario.FindBoxOfItem(items[1]), 0);
    EXPECT_EQ(Inventario.FindBoxOfItem(items[0]), 1);
}

TEST_F(InventarioTest, OwnersOfTheCurrentCharacter) {
    rt::ClipPtr character = rt::Clip::create(rt::ClipKind::MovieClip, "mcHero");
    scene->Movie->addChild(character);
    scene->Personaje = character.get();
    auto items = Gain({"MINE", "THEIRS", "SHARED", "FORCED"});
    EXPECT_EQ(items[0]->Owner, "mcHero");
    items[1]->Owner = "mcOther";
    items[2]->Owner = "mcOther";
    items[2]->AllOwners = true;
    items[3]->Owner = "mcOther";
    items[3]->ForceOwner = true;
    EXPECT_TRUE(Inventario.HasItemOwnedBy("mcHero", items[0]));
    EXPECT_FALSE(Inventario.HasItemOwnedBy("mcHero", items[1]));

    Inventario.RefreshBoxes();
    // DisplayOwner is off, so THEIRS is shown although it belongs to mcOther. FORCED is left out
    // even so, because ForceOwner makes its owner count regardless of that setting.
    EXPECT_THAT(Shown(), ElementsAre("SHARED", "THEIRS", "MINE"));
    Inventario.DisplayOwner = true;
    Inventario.RefreshBoxes();
    // With DisplayOwner on, THEIRS drops out too; SHARED has the same foreign owner but stays
    // because of AllOwners.
    EXPECT_THAT(Shown(), ElementsAre("SHARED", "MINE"));

    // Without a current character there is no owner to match, and the bar shows nothing.
    scene->Personaje = nullptr;
    Inventario.RefreshBoxes();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(InventarioTest, BoxGraphicsAreTwoCopiesOfTheItemSymbolStretchedToTheBox) {
    auto items = Gain({"LAMP"});
    Item* lamp = items[0];
    // The frame is set after the item was gained, so the copies made then do not have it; the
    // refresh builds new ones that do.
    lamp->curGraphFrame = "Lit";
    Inventario.RefreshBoxes();
    rt::Clip* shown = Inventario.BoxGraphs[0].get();
    rt::Clip* copy = Inventario.DragGraphs[0].get();
    ASSERT_TRUE(shown && copy);
    EXPECT_EQ(shown->name(), "mcLAMP_x");
    EXPECT_EQ(copy->name(), "mcLAMP_y");
    // The item points to the copy in the box, not to the one in mcDragBox.
    EXPECT_EQ(lamp->InventoryGraph, shown);
    EXPECT_EQ(shown->parent(), BoxClip(0)->childByName("mcShowBox").get());
    EXPECT_EQ(copy->parent(), BoxClip(0)->childByName("mcDragBox").get());
    EXPECT_EQ(shown->currentFrameLabel(), "Inventory");
    EXPECT_DOUBLE_EQ(shown->width(), 40);
    EXPECT_DOUBLE_EQ(shown->height(), 40);
    EXPECT_EQ(shown->childByName("mcGraph")->currentFrameLabel(), "Lit");
    EXPECT_FALSE(shown->childByName("mcDrag")->visible());
    EXPECT_EQ(shown->childByName("mcFondo")->alpha(), 0);
    EXPECT_EQ(Inventario.BoxGraphs[0]->parent()->numChildren(), 1u);  // the old copy is gone
}

TEST_F(InventarioTest, BothBarCopiesFollowTheItemsVisibilityConditions) {
    Item* lamp = Thing("LAMP");
    // The condition is added before the item is gained, so that the two copies made for the bar
    // take it over from the start.
    AddVisibleCondition(*lamp, "mcGraph", "HAVE@LAMP_LIT");
    Inventario.AddItem(lamp);
    rt::Clip* parts[] = {Inventario.BoxGraphs[0]->childByName("mcGraph").get(),
                         Inventario.DragGraphs[0]->childByName("mcGraph").get()};
    ASSERT_TRUE(parts[0] && parts[1]);
    EXPECT_FALSE(parts[0]->visible()) << "box copy";
    EXPECT_FALSE(parts[1]->visible()) << "drag copy, drawn at the same place";
    AddAction("LAMP_LIT");
    // One refresh must reach both copies. As they lie at the same place, a copy that missed it
    // would show through or stay missing under the other.
    RefreshClipConditions("TEST", true);
    EXPECT_TRUE(parts[0]->visible() && parts[1]->visible());
}

TEST_F(InventarioTest, BadBoxGraphicsHaltTheEngine) {
    const struct {
        const char* symbol;
        const char* trace;
    } cases[] = {
        {"InvTestNoFrame", "no frame \"Inventory\""},
        {"InvTestNoGraph", "no mcGraph"},
        {"NoSuchSymbol", "names no library symbol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        // A halt stays set, so it is cleared for each case; otherwise the first would make the
        // later ones pass.
        Engine.GameOver = false;
        Item* item = Thing(std::string("BAD_") + c.symbol);
        item->ExportMovieName = c.symbol;
        Inventario.AddItem(item);
        EXPECT_TRUE(Engine.GameOver);
        EXPECT_NE(LastTrace().find(c.trace), std::string::npos) << LastTrace();
    }
}

TEST_F(InventarioTest, ARefreshWithoutASceneHalts) {
    Gain({"CUP"});
    Engine.curScene = nullptr;
    Inventario.RefreshBoxes();
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(InventarioTest, ARefreshThatPutsAnotherItemInTheSelectedBoxClearsTheSelection) {
    auto items = Gain({"CUP", "KEY"});
    Inventario.SelectItem(items[1]);
    ASSERT_EQ(Inventario.BoxDragged, 0);
    // KEY was selected in box 0. Moving CUP to the front of the list puts it in that box at the
    // refresh, and a selection kept by box number would then stand for the wrong item.
    Inventario.MoveItemFirst(items[0]);
    Inventario.RefreshBoxes();
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
}

TEST_F(InventarioTest, HidingTheBarClearsTheSelectionAndShowingDoesNotRestoreIt) {
    auto items = Gain({"CUP"});
    Inventario.SelectItem(items[0]);
    Inventario.SetInventoryVisible(false);
    EXPECT_FALSE(Inventario.Visible);
    EXPECT_FALSE(bar->visible());
    // Hiding the bar hides its boxes too, the empty ones included: box 5 has held nothing here.
    EXPECT_FALSE(BoxClip(5)->visible());
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
    Inventario.SetInventoryVisible(true);
    EXPECT_TRUE(BoxClip(5)->visible());
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
}

TEST_F(InventarioTest, BoxCaptions) {
    struct Case {
        const char* name;
        bool velmora;
        bool forced;
        bool selected;
        int pointerBox;       // -1: off the bar
        const char* caption;  // "" for none
    };
    // With velmora set, a caption needs both the forced call and a selection, and the pointer does
    // not matter. Without it, a selected item is named only while the pointer is on its own box,
    // and with nothing selected the item under the pointer is named: KEY in box 0.
    const Case cases[] = {
        {"maker's look, unforced", true, false, true, 0, ""},
        {"maker's look, forced, nothing selected", true, true, false, 0, ""},
        {"maker's look, forced, selected", true, true, true, -1, "CUP"},
        {"plain look, selected, pointer on its box", false, false, true, 1, "CUP"},
        {"plain look, selected, pointer elsewhere", false, false, true, 0, ""},
        {"plain look, nothing selected, pointer on a box", false, false, false, 0, "KEY"},
    };
    auto items = Gain({"CUP", "KEY"});  // CUP in box 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inv->velmora = c.velmora;
        // The cases share one world, so the selection of the previous one is dropped before this
        // one makes its own.
        Inventario.ClearSelection();
        if (c.selected) Inventario.SelectItem(items[0]);
        captions.clear();
        if (c.pointerBox < 0) {
            PointAt(400, 100);
        } else {
            // The offset moves the point from the box's corner to inside it.
            PointAt(BoxX(c.pointerBox) + 25, BoxY(c.pointerBox) + 25);
        }
        Inventario.ShowBoxTexts(c.forced);
        if (*c.caption) {
            ASSERT_EQ(captions.size(), 1u);
            EXPECT_EQ(captions[0].text, c.caption);
            EXPECT_EQ(captions[0].source, "INV");
        } else {
            EXPECT_TRUE(captions.empty());
        }
    }
}

TEST_F(InventarioTest, WhileRefreshIsOffTheListChangesButNotTheBoxes) {
    auto items = Gain({"CUP"});
    // With Refresh off, the gain and the loss reach the list alone: KEY is listed but has no box,
    // and CUP stays on show although it is used up.
    Inventario.Refresh = false;
    Gain({"KEY"});
    Inventario.RemoveItem(items[0]);
    EXPECT_THAT(ListIds(), ElementsAre("KEY", "CUP"));
    EXPECT_THAT(Shown(), ElementsAre("CUP"));
}

}  // namespace

namespace {

// The bar as authored for the game: 28 boxes on the root's play frames, in
// two rows 75 px apart, each with the parts the inventory needs.
TEST(InventoryAssets, TheAuthoredBarRegistersTwentyEightBoxesInTwoRows) {
    // Supplies the engine state and the trace; the clips under test come from a library of their
    // own, filled from the game's assets.
    InventoryTestWorld w;
    rt::AssetSet set = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
    rt::Library game;
    rt::InstallAssets(set, game);
    ASSERT_TRUE(set.root);
    rt::ClipPtr root = game.instantiate(set.root);
    ASSERT_TRUE(root->gotoAndStop(7));

    // Lets go of the world's own boxes, so that the checks below measure the authored ones.
    ResetInventario();
    RegisterInventoryBoxes(*root);
    ASSERT_FALSE(Engine.GameOver) << w.LastTrace();
    ASSERT_EQ(Inventario.nBoxes, 28);
    EXPECT_EQ(Inventario.Box(14)->y() - Inventario.Box(0)->y(), 75);
    // Boxes of the upper row share one height and run from left to right, in step with their
    // indexes.
    for (int k = 1; k < 14; ++k) {
        EXPECT_EQ(Inventario.Box(k)->y(), Inventario.Box(0)->y());
        EXPECT_GT(Inventario.Box(k)->x(), Inventario.Box(k - 1)->x());
    }
    // Item graphics are stretched to this area, so it must have a width and a height to stretch
    // them to.
    const rt::Rect show = Inventario.ShowBoxes[0]->getBounds(Inventario.ShowBoxes[0]);
    EXPECT_GT(show.width, 0);
    EXPECT_GT(show.height, 0);
    rt::ClipPtr bar = root->childByName("mcFondoInventario");
    ASSERT_TRUE(bar);
    const rt::Rect barBounds = bar->getBounds(root.get());
    const rt::Rect lastBox = Inventario.Box(27)->getBounds(root.get());
    EXPECT_LE(barBounds.top(), Inventario.Box(0)->getBounds(root.get()).top());
    EXPECT_LE(lastBox.bottom(), 500) << "the second row stands on the stage";
    EXPECT_TRUE(root->childByName("mcGlobalDrag"));
}

}  // namespace
