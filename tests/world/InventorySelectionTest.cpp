/*
 * Exercises selecting a carried item by tapping its box in the bar and then using it on scenery or
 * on another carried item. Most tests call the inventory's box click and press handlers directly
 * through TapBox and Press, then read the outcome from the global Engine and Inventario. The last
 * group sends real pointer events through the stage, so press and release arrive as a pair and the
 * flags passed between them are consumed. Event lists have to be added before LinkAll, which
 * connects them to their sources, and LinkAll has to run before the taps that rely on them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "screens/PointerDispatcher.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"
#include "world/InventoryTestWorld.h"
#include "world/Item.h"

namespace {

// KEY stands in box 0 and CUP in box 1; DOOR is scenery at 100, 100 whose
// drop area is 40 by 40.
struct SelectionWorld : InventoryTestWorld {
    Item* cup = nullptr;
    Item* key = nullptr;
    Item* door = nullptr;

    SelectionWorld() {
        // Gain lists the last thing gained first, so gaining CUP and then KEY puts KEY in box 0
        // and CUP in box 1. The returned vector keeps the order of the call, hence items[0] is
        // CUP.
        auto items = Gain({"CUP", "KEY"});
        cup = items[0];
        key = items[1];
        // Thing places the clip in the scene without adding it to Inventario, so DOOR never takes
        // up a box.
        door = Thing("DOOR", "InvTestSpot", 100, 100);
    }

    // An event list of owner named source, with one task at the entry.
    Friend* List(Item* owner, const std::string& source, const std::string& entry = "START") {
        Friend* list = owner->AddFriend(source);
        list->AddTask(owner->ID + "_" + source + "_" + entry, "DUMMY", "", TaskValue{}, entry);
        return list;
    }

    // Boxes are 50 by 50, so adding 25 gives the middle: box 1 is centred at 90, 365.
    static double BoxCentreX(int k) { return BoxX(k) + 25; }
    static double BoxCentreY(int k) { return BoxY(k) + 25; }
};

struct InventorySelectionTest : ::testing::Test, SelectionWorld {};

TEST_F(InventorySelectionTest, TapsSelectDropAndMoveTheSelection) {
    TapBox(0);
    EXPECT_EQ(Inventario.ItemDragged, key);
    EXPECT_EQ(Inventario.BoxDragged, 0);
    EXPECT_TRUE(BoxClip(0)->childByName("mcBorde")->visible());
    // An assertion rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back().text, "KEY");
    EXPECT_EQ(captions.back().source, "INV");

    TapBox(0);
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
    EXPECT_FALSE(BoxClip(0)->childByName("mcBorde")->visible());

    // The second tap cleared the selection, so box 0 is picked again to give the tap on box 1 a
    // selection to move.
    TapBox(0);
    TapBox(1);
    EXPECT_EQ(Inventario.ItemDragged, cup);
    EXPECT_EQ(Inventario.BoxDragged, 1);
    EXPECT_FALSE(BoxClip(0)->childByName("mcBorde")->visible());
    EXPECT_TRUE(BoxClip(1)->childByName("mcBorde")->visible());
}

TEST_F(InventorySelectionTest, TapsThatSelectNothing) {
    struct Case {
        const char* name;
        std::function<void(SelectionWorld&)> setUp;
        double y;  // of the tap in box 1; 0 is its centre
    };
    const Case cases[] = {
        {"the game is paused", [](auto&) { Engine.GameState = Engine.GameStatePaused; }, 0},
        {"the inventory is blocked with no draggable items",
         [](auto&) { Engine.Blocks.InventoryBlocked = true; }, 0},
        {"the item is not draggable", [](auto&) { Engine.Blocks.DisabledInventoryItems = "ROPE;CUP"; }, 0},
        {"the item is mouse-blocked", [](auto& t) { t.cup->MouseBlocked = true; }, 0},
        {"a blocking flow runs without a target",
         [](auto& t) { Engine.curFlowFriend = t.cup->AddFriend("X"); }, 0},
        {"the tap is 3 px above box 1's background", [](auto&) { Inventario.Box(1)->setY(BoxY(0) - 10); },
         BoxY(0) - 3},
    };
    // All cases share one world, so whatever a case may change is put back before its setUp runs.
    // A new case that touches other state needs its own reset here, or it leaks into the cases
    // after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine.GameState = Engine.GameStatePlaying;
        Engine.Blocks.InventoryBlocked = false;
        Engine.Blocks.DisabledInventoryItems.clear();
        Engine.curFlowFriend = nullptr;
        cup->MouseBlocked = false;
        BoxClip(1)->setY(BoxY(1));
        c.setUp(*this);
        // A y of 0 falls back to the centre, 365. The last case moves box 1 up to y 330 and taps
        // at 337.
        PointAt(BoxCentreX(1), c.y ? c.y : BoxCentreY(1));
        Inventario.ProcessBoxClick();
        EXPECT_EQ(Inventario.ItemDragged, nullptr);
    }
    Engine.curFlowFriend = nullptr;
    // The counterpart of the last case: with box 1 again at y 330, a tap at 339 selects CUP where
    // 337 selected nothing. It also shows that CUP can be selected once the other obstacles are
    // gone.
    BoxClip(1)->setY(BoxY(0) - 10);
    PointAt(BoxCentreX(1), BoxY(0) - 1);
    Inventario.ProcessBoxClick();
    EXPECT_EQ(Inventario.ItemDragged, cup) << "2 px above still counts";
}

TEST_F(InventorySelectionTest, AnItemWithAnInventoryEventRunsItInsteadOfBeingSelected) {
    Friend* look = List(key, "INVENTORY");
    LinkAll();
    ASSERT_EQ(key->InventoryFriend, look);
    TapBox(0);
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
    EXPECT_EQ(Engine.curFlowFriend, look);
    EXPECT_EQ(look->TargetItem, key);
    // With no item selected, the inventory object itself stands in as the dragged item, and the
    // tapped box's mcDragBox as its clip.
    EXPECT_EQ(look->DragItem, inventoryObject);
    EXPECT_EQ(look->DragMovie, BoxClip(0)->childByName("mcDragBox").get());
}

TEST_F(InventorySelectionTest, UsingTheSelectedItemOnAThingStartsItsEventAndKeepsTheSelection) {
    Friend* open = List(door, "KEY");
    LinkAll();
    TapBox(0);
    // The 20 by 20 marker is centred on the pointer and spans 110 to 130 both ways, which overlaps
    // DOOR. Press clears AuxRelease first, so a true value afterwards was set by this press.
    Press(120, 120);
    EXPECT_EQ(Engine.curFlowFriend, open);
    EXPECT_EQ(open->DragItem, key);
    EXPECT_EQ(open->TargetItem, door);
    EXPECT_EQ(Inventario.LastItemDragged, key);
    EXPECT_EQ(Inventario.LastItemTargeted, door);
    EXPECT_EQ(Inventario.RealTargetItem, door);
    EXPECT_TRUE(Inventario.AuxRelease) << "the release that follows is swallowed";
    EXPECT_FALSE(Inventario.SkipNextBoxClick);
    EXPECT_EQ(Inventario.ItemDragged, key);
    EXPECT_EQ(Inventario.CurFriend, nullptr);
}

TEST(InventorySelectionCases, OfTwoThingsUnderTheMarkerTheNearerDropAreaWins) {
    const struct {
        const char* name;
        double bellX;
        const char* winner;
    } cases[] = {
        {"the bell's origin is nearer", 110, "BELL"},
        {"equal distances go to the earlier candidate", 100, "DOOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own world, and its constructor and destructor reset Inventario.
        // These tests use TEST without a fixture so that no second world is alive sharing those
        // globals.
        SelectionWorld t;
        Item* bell = t.Thing("BELL", "InvTestSpot", c.bellX, 100);
        t.List(t.door, "KEY");
        t.List(bell, "KEY");
        t.LinkAll();
        t.TapBox(0);
        // For a bell at x 110 the press at 112, 105 lies about 5.4 from its origin and 13 from
        // DOOR's. For a bell at x 100 the press at 100, 105 is 5 from both, and DOOR, created
        // first, wins.
        t.Press(c.bellX == 100 ? 100 : 112, 105);
        ASSERT_NE(Engine.curFlowFriend, nullptr);
        EXPECT_EQ(Engine.curFlowFriend->Item->ID, c.winner);
    }
}

TEST(InventorySelectionCases, UsingAnItemOnAnotherInventoryItem) {
    // CUP's own event for KEY.
    {
        SelectionWorld t;
        Friend* fill = t.List(t.cup, "KEY", "START_INV");
        t.LinkAll();
        t.TapBox(0);
        t.Press(SelectionWorld::BoxCentreX(1), SelectionWorld::BoxCentreY(1));
        EXPECT_EQ(Engine.curFlowFriend, fill);
        EXPECT_EQ(fill->TargetItem, t.cup);
        EXPECT_EQ(fill->DragItem, t.key);
        EXPECT_EQ(Inventario.RealTargetItem, t.cup);
        EXPECT_TRUE(Inventario.SkipNextBoxClick) << "the release over the bar is ignored";
        EXPECT_EQ(Inventario.ItemDragged, t.key);
    }
    // No event on CUP, but KEY has a START_INV event for CUP.
    {
        SelectionWorld t;
        Friend* combine = t.List(t.key, "CUP", "START_INV");
        t.LinkAll();
        t.TapBox(0);
        t.Press(SelectionWorld::BoxCentreX(1), SelectionWorld::BoxCentreY(1));
        EXPECT_EQ(Engine.curFlowFriend, combine);
        // The event belongs to KEY, so KEY becomes the flow's target although it was the item
        // selected. RealItemDragged and RealTargetItem keep the roles as the player tapped them:
        // KEY used on CUP.
        EXPECT_EQ(combine->TargetItem, t.key);
        EXPECT_EQ(Inventario.RealItemDragged, t.key);
        EXPECT_EQ(Inventario.RealTargetItem, t.cup);
        EXPECT_TRUE(Inventario.SkipNextBoxClick);
    }
}

TEST(InventorySelectionCases, AnInventoryItemListeningToAnyNeedsAnInventoryEntry) {
    for (const char* entry : {"START", "START_INV"}) {
        SCOPED_TRACE(entry);
        SelectionWorld t;
        Friend* any = t.List(t.cup, "ANY", entry);
        t.LinkAll();
        t.TapBox(0);
        t.Press(SelectionWorld::BoxCentreX(1), SelectionWorld::BoxCentreY(1));
        // The same ANY list is ignored over the bar when its task enters at START and runs when it
        // enters at START_INV.
        EXPECT_EQ(Engine.curFlowFriend, std::string(entry) == "START_INV" ? any : nullptr);
    }
}

TEST(InventorySelectionCases, UseLimitsOnSceneTargets) {
    struct Case {
        const char* name;
        std::function<void(SelectionWorld&)> setUp;
        bool starts;
    };
    const Case cases[] = {
        {"no limits", [](auto&) {}, true},
        {"scene drops blocked", [](auto&) { Engine.Blocks.SceneDragBlocked = true; }, false},
        {"scene drops blocked but the door enabled",
         [](auto&) {
             Engine.Blocks.SceneDragBlocked = true;
             Engine.Blocks.EnabledSceneDragItems = "BELL;DOOR";
         },
         true},
        {"the door disabled", [](auto&) { Engine.Blocks.DisabledSceneDragItems = "DOOR"; }, false},
        {"the door refuses drops", [](auto& t) { t.door->DropBlocked = true; }, false},
        {"the door is mouse-blocked", [](auto& t) { t.door->MouseBlocked = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionWorld t;
        Friend* open = t.List(t.door, "KEY");
        t.LinkAll();
        t.TapBox(0);
        // The limits are applied after the selection is made, so they can only affect the press on
        // DOOR.
        c.setUp(t);
        t.Press(120, 120);
        EXPECT_EQ(Engine.curFlowFriend, c.starts ? open : nullptr);
        EXPECT_EQ(Inventario.AuxRelease, c.starts) << "a refused use lets the release act as a plain tap";
    }
}

TEST(InventorySelectionCases, ABoxTapStopsAWalkToATappedSpotUnlessTheWalkMustGoOn) {
    const struct {
        const char* name;
        // Left empty, SetCanStop is not called and the task keeps its default.
        std::optional<bool> canStop;
        bool otherTaskDone;
        bool interrupted;
    } cases[] = {
        {"a plain walk", {}, false, true},
        {"a walk that may stop", true, true, true},
        {"a walk that must not stop", false, false, false},
        {"a walk after a finished task", {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionWorld t;
        Item* mouse = AddItem(std::monostate{}, "MOUSE_TEST", "M");
        rt::ClipPtr ground = rt::Clip::create(rt::ClipKind::MovieClip, "mcWalkRange");
        t.scene->Movie->addChild(ground);
        Item* range = AddItem(ground.get(), "WALK_RANGE", "T");
        Friend* walkThere = range->AddFriend("MOUSE");
        // The list added for MOUSE must carry the mouse item's ID as its name. Without that it
        // would not count as a walk to a tapped spot and the cases below would prove nothing.
        ASSERT_EQ(walkThere->Name, mouse->ID);
        Task* before = walkThere->AddTask("LOOK", "WRITE_LOG", "", TaskValue{}, "START");
        // The entry LOOK is the ID of the task before it, so the walk follows that task in the
        // flow.
        Task* walk = walkThere->AddTask("GO", "WALK", "", TaskValue{}, "LOOK");
        t.LinkAll();
        if (c.canStop) walk->SetCanStop(*c.canStop);
        // States are set by hand to freeze the flow in the middle of its walk; no task is actually
        // run.
        walk->State = Task::StateStarted;
        before->State = c.otherTaskDone ? Task::StateDone : Task::StateIdle;
        walkThere->State = 1;
        walkThere->TargetItem = range;
        Engine.curFlowFriend = walkThere;

        t.TapBox(0);
        EXPECT_EQ(Engine.curFlowFriend == nullptr, c.interrupted);
        // A walk that goes on also refuses the tap, so KEY is selected only when the walk was
        // interrupted.
        EXPECT_EQ(Inventario.ItemDragged, c.interrupted ? t.key : nullptr);
    }
}

TEST_F(InventorySelectionTest, APressOnAThingWithoutAnEventStartsNothing) {
    // DOOR does have an event, but for ROPE, so pressing with KEY selected finds no match. The
    // selection survives and the release stays free to act.
    List(door, "ROPE");
    LinkAll();
    TapBox(0);
    Press(120, 120);
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
    EXPECT_FALSE(Inventario.AuxRelease);
    EXPECT_EQ(Inventario.ItemDragged, key);
    EXPECT_TRUE(Inventario.AnulaBoxOnPress);
}

TEST_F(InventorySelectionTest, WithoutTheMakersLookAMissedPressIsSwallowedAndDropsTheSelection) {
    // The host reports this flag through Velmora(). With it false, a press that finds no event
    // sets AuxRelease and clears the selection, the reverse of the test above.
    inv->velmora = false;
    LinkAll();
    TapBox(0);
    ASSERT_EQ(Inventario.ItemDragged, key);
    Press(120, 120);
    EXPECT_TRUE(Inventario.AuxRelease);
    EXPECT_EQ(Inventario.ItemDragged, nullptr);
}

TEST_F(InventorySelectionTest, TheReleaseClosesTheCaptionOnlyWithoutASelection) {
    TapBox(0);
    // Taken after the tap, so closes made while selecting are not counted. The recorder adds one
    // per call whatever its argument, so both pop-ups land in the same counter.
    const int closes = popUpCloses;
    Inventario.ProcessRollOut();
    EXPECT_EQ(popUpCloses, closes);
    Inventario.ClearSelection();
    Inventario.ProcessRollOut();
    EXPECT_EQ(popUpCloses, closes + 2) << "the main pop-up and the free flows' one";
}

}  // namespace

namespace {

// The same uses, tapped on the stage and served by the pointer dispatcher.
struct InventoryPointerTest : ::testing::Test, SelectionWorld {
    Item* mouse = nullptr;
    Friend* tapDoor = nullptr;

    InventoryPointerTest() {
        mouse = AddItem(std::monostate{}, "MOUSE_TEST", "M");
        tapDoor = List(door, "MOUSE");
        // This replaces the host's root and the stage's root with a timeline on the play frame,
        // where the dispatcher serves the bar and the scene.
        EnterPlayFrame();
        AttachPressHandler(host->stage);
        AttachReleaseHandler(host->stage);
    }
    // Runs before the base world is destroyed, so the handlers are detached while the host and its
    // stage still exist.
    ~InventoryPointerTest() override { DetachPointerHandlers(); }

    // Kept out of the constructor because each test first adds its own lists, and LinkAll must see
    // them.
    void Ready() {
        LinkAll();
        door->AddMouseEvents();
    }
    static double BoxCentreX(int k) { return BoxX(k) + 25; }
    static double BoxCentreY(int k) { return BoxY(k) + 25; }
};

TEST_F(InventoryPointerTest, TappingABoxThenAThingUsesTheItemOnIt) {
    Friend* open = List(door, "KEY");
    Ready();
    Tap(BoxCentreX(0), BoxCentreY(0));
    ASSERT_EQ(Inventario.ItemDragged, key);
    // DOOR also has a MOUSE event. That the KEY event is still the current flow shows the release
    // did not start the plain tap.
    Tap(120, 120);
    EXPECT_EQ(Engine.curFlowFriend, open);
    EXPECT_EQ(open->DragItem, key);
    EXPECT_EQ(open->TargetItem, door);
    EXPECT_EQ(Inventario.ItemDragged, key);
    EXPECT_FALSE(Inventario.AuxRelease) << "the release after the use was taken and ignored";
}

TEST_F(InventoryPointerTest, TappingABoxThenAnotherItemUsesOneOnTheOther) {
    Friend* fill = List(cup, "KEY", "START_INV");
    Ready();
    Tap(BoxCentreX(0), BoxCentreY(0));
    Tap(BoxCentreX(1), BoxCentreY(1));
    EXPECT_EQ(Engine.curFlowFriend, fill);
    EXPECT_EQ(fill->TargetItem, cup);
    EXPECT_EQ(fill->DragItem, key);
    // The press starts the use and the release then lands on box 1. Had it counted as a box tap,
    // the selection could have moved to CUP.
    EXPECT_EQ(Inventario.ItemDragged, key);
    EXPECT_FALSE(Inventario.SkipNextBoxClick) << "the release over the bar was skipped";
}

TEST_F(InventoryPointerTest, AThingWithoutAnEventForTheItemTakesTheReleaseAsAPlainTap) {
    Ready();
    Tap(BoxCentreX(0), BoxCentreY(0));
    Tap(120, 120);
    EXPECT_EQ(Engine.curFlowFriend, tapDoor);
    // The refused use leaves the release as an ordinary tap, so the mouse item, not KEY, is
    // recorded as the dragged item.
    EXPECT_EQ(tapDoor->DragItem, mouse);
    EXPECT_EQ(Inventario.LastItemDragged, mouse);
    EXPECT_TRUE(Inventario.FromRelease);
}

}  // namespace
