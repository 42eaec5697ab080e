/*
 * Sends pointer events to a small game frame and checks which item's event list runs, or that none
 * does. Move, Down and Up go to the stage; the release handler attached by ScreenWorld picks a
 * target, and Settle runs the scheduler until the main flow ends. The lists made here write their
 * item's ID into the variable TAPPED, which the checks read back. Blocks and release flags live in
 * the global Engine and Inventario, so a table row must not inherit them from the row before. A
 * second fixture plays the whole game and taps its menus.
 */
#include "screens/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/DynamicVariables.h"
#include "engine/Flows.h"
#include "scenes/RoomPlay.h"
#include "screens/ScreenWorld.h"
#include "screens/TaskScreens.h"

namespace {

struct PointerDispatcher : ::testing::Test, ScreenWorld {
    Item* lamp = nullptr;
    Friend* tapped = nullptr;

    void SetUp() override {
        lamp = MakeItem("LAMP", 100, 100);  // its graph covers (100, 100) to (140, 140)
        tapped = TapList(lamp);
        // Linking comes after the tasks exist, because it covers the lists known at that moment; a
        // test that adds an item later has to link again.
        Link();
    }

    // A tap list that raises a flag, so a run leaves a trace.
    Friend* TapList(Item* item) {
        Friend* list = item->AddFriend("MOUSE");
        list->AddTask("SAY", "VAR", "SET", std::string("TAPPED"), "START")->VarValue = item->ID;
        item->MouseFriend = list;
        item->HasMouseEvents = true;
        return list;
    }
    std::string Tapped() { return GetDynamicVar("TAPPED").value_or(""); }
};

TEST_F(PointerDispatcher, ScreensInFrontSwallowTheReleaseOrLetItThrough) {
    struct Row {
        const char* what;
        std::function<void(ScreenHost&)> setUp;
        bool reachesLamp;
    };
    const Row rows[] = {
        {"nothing in front", [](ScreenHost&) {}, true},
        {"options panel, no control hit", [](ScreenHost& h) { h.Child("mcExit")->setVisible(true); }, false},
        {"no-connection window",
         [](ScreenHost& h) { h.root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcNoInternet")); },
         false},
        {"keypad shown, no key hit", [](ScreenHost& h) { h.Child("mcIngresoCodigo")->setVisible(true); },
         true},
        {"release after a box tap", [](ScreenHost&) { Inventario.SkipNextBoxClick = true; }, false},
        {"title frame", [](ScreenHost& h) { h.root->gotoAndStop(5); }, false},
        {"paused", [](ScreenHost&) { Engine.GameState = Engine.GameStatePaused; }, false},
    };
    // What a row shows or sets would otherwise block the rows after it, so the panels, the added
    // window, the root frame and the game state are put back first. Frame 7 is the game frame the
    // host starts on.
    for (const Row& row : rows) {
        SetDynamicVar("TAPPED", "");
        host->Child("mcExit")->setVisible(false);
        host->Child("mcIngresoCodigo")->setVisible(false);
        if (auto w = host->root->childByName("mcNoInternet")) host->root->removeChild(w);
        host->root->gotoAndStop(7);
        Engine.GameState = Engine.GameStatePlaying;
        row.setUp(*host);
        Tap(120, 120);
        Settle();
        EXPECT_EQ(Tapped(), row.reachesLamp ? "LAMP" : "") << row.what;
    }
    // The loop does not reset this flag, and the rows after the box tap expect no result anyway,
    // so they would not reveal a flag left set.
    EXPECT_FALSE(Inventario.SkipNextBoxClick) << "the swallowed release clears the flag";
}

TEST_F(PointerDispatcher, OptionsPanelInFrontOfTheKeypadTakesTheKeyRelease) {
    host->Child("mcIngresoCodigo")->setVisible(true);
    rt::Clip* one = host->Child("mcIngresoCodigo")->childByName("btnNum1").get();
    int served = 0;
    // The panel has no drawing in this world, so being visible is enough for it to take the
    // release; its exit handler must stay unserved throughout.
    SetControlHandler("OnExitButton", [&](rt::Clip&) { ++served; });
    host->Child("mcExit")->setVisible(true);
    TapClip(*one);
    EXPECT_EQ(host->Child("mcIngresoCodigo")->descendant("txtCodigo")->textField()->text(), "");
    host->Child("mcExit")->setVisible(false);
    TapClip(*one);
    EXPECT_EQ(host->Child("mcIngresoCodigo")->descendant("txtCodigo")->textField()->text(), "1");
    EXPECT_EQ(served, 0);
}

TEST_F(PointerDispatcher, HintOfferServesBothButtonsUnderOneRelease) {
    rt::ClipPtr offer = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcIntroHint"));
    for (const char* n : {"mcVolver", "mcHint"}) {
        rt::ClipPtr b = host->library.instantiate("ScreenTestBox");
        b->setName(n);
        // Both buttons cover (300, 300) to (340, 340), so the tap at (310, 310) lies in both, and
        // serving one must not end the search for the other. The order string also fixes that
        // mcVolver is served first.
        b->setX(300);
        b->setY(300);
        offer->addChild(b);
    }
    std::string order;
    SetControlHandler("OnIntroHintBack", [&](rt::Clip&) { order += "back;"; });
    SetControlHandler("OnWatchAdForHint", [&](rt::Clip&) { order += "advert;"; });
    Tap(310, 310);
    EXPECT_EQ(order, "back;advert;");
}

TEST_F(PointerDispatcher, ItemClicksFollowTheMenuBlocksAndTheItemsOwnBlocks) {
    Item* door = MakeItem("DOOR", 300, 100);
    TapList(door);
    Link();
    struct Row {
        const char* what;
        bool menuBlocked;
        const char* enabled;
        const char* disabled;
        bool lampClickBlocked;
        const char* lampResult;
        const char* doorResult;
    };
    // A blocked menu stops the items missing from the enabled list; the disabled list and an
    // item's own click block also work while the menu is not blocked. With the menu blocked and
    // DOOR enabled, x 120 yields nothing and x 320 yields DOOR.
    const Row rows[] = {
        {"no blocks", false, "", "", false, "LAMP", "DOOR"},
        {"menu blocked, nothing enabled", true, "", "", false, "", ""},
        {"menu blocked, door enabled", true, "DOOR", "", false, "", "DOOR"},
        {"door disabled", false, "", "DOOR", false, "LAMP", ""},
        {"lamp's clicks blocked", false, "", "", true, "", "DOOR"},
    };
    for (const Row& row : rows) {
        Engine.Blocks.MenuSceneBlocked = row.menuBlocked;
        Engine.Blocks.EnabledMenuItems = row.enabled;
        Engine.Blocks.DisabledMenuItems = row.disabled;
        lamp->MouseClickBlocked = row.lampClickBlocked;
        for (auto [x, want] : {std::pair{120.0, row.lampResult}, {320.0, row.doorResult}}) {
            SetDynamicVar("TAPPED", "");
            Tap(x, 120);
            Settle();
            EXPECT_EQ(Tapped(), want) << row.what << " at x " << x;
        }
    }
}

TEST_F(PointerDispatcher, BoundsWithoutTheTouchShapeFallThroughToTheItemBelow) {
    // A lamp shade drawn above the lamp: its clip's box covers (90, 90) to
    // (150, 150) with a wide frame, but it takes taps only on its small touch
    // area in the corner.
    Item* shade = MakeItem("SHADE", 90, 90);
    TapList(shade);
    rt::Clip* shadeClip = shade->mc;
    // The drawing becomes 40 * 1.5 = 60 px wide and the touch area 40 * 0.25 = 10 px, from 90 to
    // 100. The point (120, 120) is on the drawing alone, so the lamp gets it; (93, 93) is on the
    // touch area and left of the lamp.
    shadeClip->childByName("mcGraph")->setScaleX(1.5);
    shadeClip->childByName("mcGraph")->setScaleY(1.5);
    rt::ClipPtr touch = host->library.instantiate("ScreenTestBox");
    touch->setName("mcGraphTouch");
    touch->setScaleX(0.25);
    touch->setScaleY(0.25);
    shadeClip->addChild(touch);
    Link();
    Tap(120, 120);
    Settle();
    EXPECT_EQ(Tapped(), "LAMP");
    SetDynamicVar("TAPPED", "");
    Tap(93, 93);
    Settle();
    EXPECT_EQ(Tapped(), "SHADE");
}

TEST_F(PointerDispatcher, AClickInTheFrameOfAScheduledDelayedListIsIgnored) {
    Friend* waiting = lamp->AddFriend("LATER");
    // A click is dropped when a list is scheduled and the delay check was made in the current
    // frame, here version 1. With the mark one frame back, the same click reaches the lamp.
    Engine.FriendToLunch = waiting;
    Engine.LastCheckEventDelayFrame = Engine.NewVersion;
    Tap(120, 120);
    Settle();
    EXPECT_EQ(Tapped(), "");
    Engine.LastCheckEventDelayFrame = Engine.NewVersion - 1;
    Tap(120, 120);
    Settle();
    EXPECT_EQ(Tapped(), "LAMP");
}

TEST_F(PointerDispatcher, TheReleaseAfterADropIsSwallowedExceptOnAnArrow) {
    Item* arrow = MakeItem("FLECHA_NORTE", 300, 100);
    TapList(arrow);
    Link();
    // The flag set by hand stands for a drop that has just ended. The swallowed release clears it,
    // so it is raised again before the release on FLECHA_NORTE, which gets through in spite of it.
    Inventario.AuxRelease = true;
    host->stage.dispatchPointer(rt::PointerEventType::Up, 120, 120);
    Settle();
    EXPECT_EQ(Tapped(), "");
    EXPECT_FALSE(Inventario.AuxRelease);
    Inventario.AuxRelease = true;
    host->stage.dispatchPointer(rt::PointerEventType::Up, 320, 120);
    Settle();
    EXPECT_EQ(Tapped(), "FLECHA_NORTE");
}

TEST_F(PointerDispatcher, TheEndScreenTakesEveryRelease) {
    // The host creates this clip without a drawing, so it is given one here, x 600 to 700 and y
    // 400 to 440, for the tap at (650, 420) to hit.
    rt::Clip* quit = host->Child("mcExit");
    quit->graphics().beginFill(0x202020);
    quit->graphics().drawRect(600, 400, 100, 40);
    quit->graphics().endFill();
    quit->setVisible(true);
    int quits = 0;
    SetControlHandler("OnQuitButton", [&](rt::Clip&) { ++quits; });
    // If the jump failed, the later checks would run against the game frame, so the test stops
    // here.
    ASSERT_TRUE(host->root->gotoAndStop("Ganaste", "Scene 2"));
    Tap(650, 420);
    EXPECT_EQ(quits, 1);
    // This point lies on the lamp but off the quit clip: neither may answer, and quits stays at 1.
    Tap(120, 120);
    Settle();
    EXPECT_EQ(Tapped(), "") << "the scene behind is not clicked";
    EXPECT_EQ(quits, 1);
}

TEST_F(PointerDispatcher, AHaltedEngineTakesNoPresses) {
    // The first press proves that the handler works at this empty spot. No release follows, so the
    // flag is cleared by hand before the halt; otherwise the last check would read the old press.
    host->stage.dispatchPointer(rt::PointerEventType::Down, 700, 40);
    EXPECT_TRUE(Engine.MouseIsDown);
    Engine.MouseIsDown = false;
    HaltEngine("test halt");
    host->stage.dispatchPointer(rt::PointerEventType::Down, 700, 40);
    EXPECT_FALSE(Engine.MouseIsDown);
}

TEST_F(PointerDispatcher, TheWalkAreaTakesWhatNoItemTookUnlessBlocked) {
    rt::ClipPtr floor = rt::Clip::create(rt::ClipKind::MovieClip, "mcWalkRange");
    floor->graphics().beginFill(0x303030);
    floor->graphics().drawRect(0, 250, 800, 250);
    floor->graphics().endFill();
    scene->Movie->addChildAt(floor, 0);
    rt::ClipPtr blocker = scene->Movie->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcBlockWalk"));
    blocker->graphics().beginFill(0);
    blocker->graphics().drawRect(500, 260, 60, 40);
    blocker->graphics().endFill();
    Item* ground = AddItem(floor.get(), "SUELO", "T", std::string("SUELO"));
    // The terrain's tap list as every scene script writes it; the scene has
    // no walking character.
    Friend* walkList = ground->AddFriend("MOUSE");
    Task* walk = walkList->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");
    ground->MouseFriend = walkList;
    AddInventoryBar();
    Link();
    struct Row {
        const char* what;
        double x, y;
        std::function<void()> setUp;
        const char* result;
    };
    // The bar's boxes begin at y 340 and the eleventh spans x 560 to 610, so x 600 lies right
    // above it. At y 338 the gap is 2 px and the walk is refused; at 337 it is 3 px and the walk
    // starts. The point (530, 280) lies inside the blocker, which covers (500, 260) to (560, 300).
    const Row rows[] = {
        {"the floor", 600, 280, [] {}, "SUELO"},
        {"the lamp above the floor", 120, 120, [] {}, "LAMP"},
        {"walking blocked", 600, 280, [] { Engine.Blocks.WalkBlocked = true; }, ""},
        {"after a drop", 600, 280, [] { Inventario.AuxRelease = true; }, ""},
        {"2 px above the bar", 600, 338, [] {}, ""},
        {"3 px above the bar", 600, 337, [] {}, "SUELO"},
        {"walkable floor, no walker", 600, 280, [] { Engine.SkipWalkGrids = true; }, "SUELO"},
        {"a walk blocker", 530, 280,
         [&] {
             Engine.SkipWalkGrids = true;
             blocker->setVisible(true);
         },
         "SUELO"},
    };
    for (const Row& row : rows) {
        SetDynamicVar("TAPPED", "");
        Engine.Blocks.WalkBlocked = false;
        Engine.SkipWalkGrids = false;
        blocker->setVisible(false);
        // Zero cannot equal the current version, which starts at 1, so a start frame left by an
        // earlier row is not taken for a new walk.
        walk->StartFrame = 0;
        row.setUp();
        host->stage.dispatchPointer(rt::PointerEventType::Move, row.x, row.y);
        host->stage.dispatchPointer(rt::PointerEventType::Up, row.x, row.y);
        Settle();
        // The walk list raises no flag, so its task's start frame is its trace: if it equals the
        // current version the result counts as SUELO, and otherwise TAPPED tells which item
        // answered.
        EXPECT_EQ(walk->StartFrame == Engine.NewVersion ? "SUELO" : Tapped(), row.result) << row.what;
        EXPECT_FALSE(Engine.GameOver) << row.what << ": " << TraceLogLines().back();
        EXPECT_EQ(Engine.curFlowFriend, nullptr) << row.what << ": the walk ends its flow";
        EXPECT_EQ(walkList->State, 0) << row.what;
    }
    EXPECT_FALSE(Inventario.AuxRelease) << "the swallowed release clears it";
}

TEST_F(PointerDispatcher, ATestBuildsTerrainClickWalksOnceForATap) {
    host->testVersion = true;
    rt::ClipPtr floor = rt::Clip::create(rt::ClipKind::MovieClip, "mcWalkRange");
    floor->graphics().beginFill(0x303030);
    floor->graphics().drawRect(0, 250, 800, 90);
    floor->graphics().endFill();
    scene->Movie->addChildAt(floor, 0);
    Item* ground = AddItem(floor.get(), "SUELO", "T", std::string("SUELO"));
    Friend* walkList = ground->AddFriend("MOUSE");
    walkList->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");
    ground->MouseFriend = walkList;
    Link();
    // Counts the trace lines that begin with SF; and the list's index, since rfind with position 0
    // matches at the start alone. The log is not cleared between taps, so the counts add up: 1
    // after the first, 2 after the second.
    auto starts = [&] {
        const std::string code = "SF;" + std::to_string(walkList->Index);
        int n = 0;
        for (const std::string& line : TraceLogLines()) n += line.rfind(code, 0) == 0;
        return n;
    };
    host->stage.dispatchPointer(rt::PointerEventType::Move, 600, 280);
    host->stage.dispatchPointer(rt::PointerEventType::Down, 600, 280);
    host->stage.dispatchPointer(rt::PointerEventType::Up, 600, 280);
    Settle();
    EXPECT_EQ(starts(), 1) << "the release walks; its click on the terrain clip does not walk again";
    host->stage.dispatchPointer(rt::PointerEventType::Down, 600, 290);
    host->stage.dispatchPointer(rt::PointerEventType::Up, 600, 290);
    Settle();
    EXPECT_EQ(starts(), 2) << "the next tap walks again";
}

TEST_F(PointerDispatcher, MouseBlockQueriesAndSwitches) {
    EXPECT_FALSE(AnyMouseBlock());
    // One non-empty item list counts as a block even while the flags are clear. It is emptied
    // again so that the next true result comes from DisableMouse.
    Engine.Blocks.DisabledSceneDragItems = "LAMP";
    EXPECT_TRUE(AnyMouseBlock());
    Engine.Blocks.DisabledSceneDragItems.clear();
    DisableMouse();
    EXPECT_TRUE(Engine.MouseBlocked && Engine.MouseDisabled && Engine.Blocks.WalkBlocked &&
                Engine.Blocks.InventoryBlocked);
    EXPECT_TRUE(AnyMouseBlock());
    EnableMouse();
    EXPECT_FALSE(Engine.MouseBlocked || Engine.MouseDisabled || Engine.Blocks.WalkBlocked ||
                 Engine.Blocks.MenuSceneBlocked);
    EXPECT_FALSE(AnyMouseBlock());
}

}  // namespace

namespace {

// The whole game with its own handler registration: an object of the door
// wall opens the verb menu, the candle in the bar opens the inventory menu,
// and the player chooses by tapping the menus as drawn.
struct GameMenus : RoomPlay {
    // A list whose first task opens the menu; a list started from the bar
    // begins at START_INV.
    Friend* Menu(Item& owner, const std::string& name, const std::string& category) {
        Friend* list = owner.AddFriend(name);
        // OPEN alone carries a start label; the choices have an empty one and run when the menu
        // picks them, each writing its own name to CHOSEN.
        list->AddTask("OPEN", category, "", std::string(), owner.InInventory ? "START_INV" : "START");
        for (const char* choice : {"HAND", "EYE", "LOOK"})
            list->AddTask(choice, "VAR", "SET", std::string("CHOSEN"), "")->VarValue = choice;
        return list;
    }
    std::string Chosen() { return GetDynamicVar("CHOSEN").value_or(""); }
};

TEST_F(GameMenus, TheGamesOwnHandlersServeTheVerbAndInventoryMenus) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    Item* plank = FindItemByName("WOOD_PLANK");
    ASSERT_TRUE(plank);
    Friend* verbs = Menu(*plank, "MENU_TEST", "MENUSCENE");
    verbs->FindTask("OPEN")->Menu().HandTask = "HAND";
    verbs->FindTask("OPEN")->Menu().EyeTask = "EYE";
    verbs->ResolveTaskLinks();
    plank->MouseFriend = verbs;
    ASSERT_EQ(PlayText("tap WOOD_PLANK\nwait 2\ntap mcMenuScene.mcTouchEye\nidle 5\n", "verbs.txt"), 0)
        << Why();
    EXPECT_EQ(Chosen(), "EYE");
    EXPECT_FALSE(root->childByName("mcMenuScene")->visible());
    EXPECT_EQ(Engine.MenuSceneTask, nullptr);

    // The candle has to be in the bar before its menu is built, because Menu picks START_INV or
    // START from InInventory at that moment.
    ASSERT_EQ(PlayText("tap AUX_CABINET\nidle 20\ntap CANDLE\nidle 10\ntap ARROW_CABINET\nidle 20\n"
                       "expect ITEM_IN_INVENTORY@CANDLE_INVENTORY\n",
                       "candle.txt"),
              0)
        << Why();
    Item* candle = FindItemByName("CANDLE_INVENTORY");
    Friend* options = Menu(*candle, "INV_MENU_TEST", "MENU_INVENTORY");
    // The order of the calls sets the buttons: mcOpcion1 is Mirar and mcOpcion2 is Usar.
    // DRAG_ACTION names no task of this list; choosing it makes the candle the carried item.
    options->FindTask("OPEN")->AddMenuOption("Mirar", "LOOK");
    options->FindTask("OPEN")->AddMenuOption("Usar", "DRAG_ACTION");
    options->ResolveTaskLinks();
    candle->InventoryFriend = options;
    ASSERT_EQ(PlayText("tap mcBox1\nwait 2\ntap mcMenuInv.mcOpcion1\nidle 5\n", "look.txt"), 0) << Why();
    EXPECT_EQ(Chosen(), "LOOK");
    EXPECT_FALSE(root->childByName("mcMenuInv")->visible());
    EXPECT_EQ(Inventario.ItemDragged, nullptr);

    // The same list opens a second time. CHOSEN would still read LOOK from before, so the carried
    // item is the evidence here.
    ASSERT_EQ(PlayText("tap mcBox1\nwait 2\ntap mcMenuInv.mcOpcion2\nidle 5\n", "use.txt"), 0) << Why();
    EXPECT_EQ(Inventario.ItemDragged, candle) << "chosen for a use, as a tap on its box would";
    EXPECT_FALSE(root->childByName("mcMenuInv")->visible());
}

}  // namespace
