/*
 * Opens the scene's verb menu and the inventory menu through their tasks and checks where each
 * menu lands, what it shows and what closing it leaves behind. The base fixture builds both menus
 * as hidden clips under the root and routes engine queries through a host whose look can be
 * switched. The menu tests add their tasks, call Link() and then execute them; the placement tests
 * move the pointer first, because the position is worked out when the task runs. The last fixture
 * adds a hero and a lamp to follow a tapped verb through to the task it names.
 */
#include "tasks/MenuTasks.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Lifecycle.h"
#include "engine/DynamicVariables.h"
#include "screens/Menus.h"
#include "screens/ScreenWorld.h"
#include "world/MovieCharacter.h"

namespace {

// Forwards to the screen host and switches the maker's look.
class LookHost : public EngineHost {
  public:
    explicit LookHost(ScreenHost& inner) : inner_(inner) {}
    bool makersLook = true;
    rt::Clip* Root() override { return inner_.Root(); }
    rt::Stage* Stage() override { return inner_.Stage(); }
    const rt::Clock& Clock() override { return inner_.Clock(); }
    bool Velmora() override { return makersLook; }

  private:
    // Held by reference, so the wrapped host has to outlive this object.
    ScreenHost& inner_;
};

// Draws the rectangle from the clip's own origin, so x and y are also its top left corner. The
// drawing is what gives the clip a width and height; a clip without one would leave the menu code
// nothing to measure.
rt::ClipPtr Box(const std::string& name, double w, double h, double x = 0, double y = 0) {
    rt::ClipPtr c = rt::Clip::create(rt::ClipKind::MovieClip, name);
    c->graphics().beginFill(0x202020);
    c->graphics().drawRect(0, 0, w, h);
    c->setX(x);
    c->setY(y);
    return c;
}

// Root clips shaped like the game's menus: a 200 by 120 verb menu with its
// marker at (100, 60), and an option menu with four 30 px rows 40 px apart.
struct MenuTasks : ::testing::Test, ScreenWorld {
    // The host comes from the ScreenWorld base, which is constructed before this member, so it
    // already exists when the reference is taken.
    LookHost look{*host};
    Friend* list = nullptr;
    rt::Clip* sceneMenu = nullptr;
    rt::Clip* invMenu = nullptr;

    void SetUp() override {
        // From here the engine asks this wrapper, so a test can change the look between two menus
        // by setting makersLook.
        SetEngineHost(&look);
        list = scene->MouseItem->AddFriend("MENUS");

        rt::ClipPtr verbs = Box("mcMenuScene", 200, 120);
        verbs->addChild(Box("mcTarget", 2, 2, 100, 60));
        for (const char* n : {"mcTouchHand", "mcTouchMouth", "mcTouchEye"}) verbs->addChild(Box(n, 60, 60));
        // Hidden at the start, so that a visible menu can only be the work of a task.
        verbs->setVisible(false);
        // The root's child list keeps the clip alive; the fixture holds a bare pointer that is
        // good while the clip stays there.
        sceneMenu = host->root->addChild(verbs).get();

        rt::ClipPtr inv = rt::Clip::create(rt::ClipKind::MovieClip, "mcMenuInv");
        // Both looks' backgrounds are present at the same authored size. A menu has to show the
        // one of the current look, hide the other and fit the height to its rows.
        inv->addChild(Box("mcFondo", 176, 168));
        inv->addChild(Box("mcFondoVelmora", 176, 168));
        for (int k = 1; k <= 4; ++k) {
            rt::ClipPtr option = rt::Clip::create(rt::ClipKind::MovieClip, "mcOpcion" + std::to_string(k));
            option->addChild(Box("mcFondo", 160, 30));
            rt::TextDef def;
            def.width = 150;
            def.height = 24;
            def.wordWrap = false;
            option->addChild(rt::Clip::createText(def, "txtOpcion"));
            option->setX(8);
            // The rows start at y 8, 48, 88 and 128.
            option->setY(8 + 40 * (k - 1));
            inv->addChild(option);
        }
        // The marker sits at half the background's width of 176, at the very top.
        inv->addChild(Box("mcTarget", 2, 2, 88, 0));
        inv->setVisible(false);
        invMenu = host->root->addChild(inv).get();
    }

    void PointAt(double x, double y) { host->stage.dispatchPointer(rt::PointerEventType::Move, x, y); }

    Task* InventoryTask(const std::string& name, int options) {
        // Only the name INV gets START as the last argument. The other menus are added without it,
        // and the tests execute them directly.
        Task* t = list->AddTask(name, "MENU_INVENTORY", "", std::string(), name == "INV" ? "START" : "");
        for (int k = 1; k <= options; ++k)
            t->AddMenuOption("Opción " + std::to_string(k), "PICK" + std::to_string(k));
        return t;
    }

    rt::Clip* Option(int k) { return invMenu->childByName("mcOpcion" + std::to_string(k)).get(); }
    std::string OptionText(int k) { return Option(k)->childByName("txtOpcion")->textField()->text(); }
};

TEST_F(MenuTasks, EachMenuTaskShowsItsMenuWaitsAndHidesItOnFinish) {
    // The same contract is checked for both kinds; only the clip, the engine field and the task
    // field differ.
    for (const std::string category : {"MENUSCENE", "MENU_INVENTORY"}) {
        SCOPED_TRACE(category);
        const bool sceneSide = category == "MENUSCENE";
        Friend* flow = scene->MouseItem->AddFriend("FLOW_" + category);
        Task* t = flow->AddTask("OPEN", category, "", std::string(), "START");
        // The inventory menu takes its rows from the task, so it gets one option; the scene menu's
        // verbs are clips that are already there.
        if (!sceneSide) t->AddMenuOption("Mirar", "LOOK");
        Link();
        // A PANEL text on show gives way to the menu.
        host->Child("mcPopUp")->setVisible(true);
        Engine.LastPopUpSource = "PANEL";

        // Switched off first, so that finding it on afterwards proves Execute() did it.
        host->stage.setSystemPointerVisible(false);
        t->Execute();
        EXPECT_TRUE(host->stage.systemPointerVisible()) << "the system pointer shows";

        rt::Clip* menu = sceneSide ? sceneMenu : invMenu;
        // A reference to the engine's own pointer, not a copy: after FinishTask() it has to read
        // the field again, while a copy would still hold the task.
        Task*& running = sceneSide ? Engine.MenuSceneTask : Engine.MenuInvTask;
        EXPECT_TRUE(menu->visible());
        EXPECT_EQ(menu->ref<Task>("Task"), t);
        EXPECT_EQ(sceneSide ? t->mcMenuScene : t->mcMenuInv, menu);
        EXPECT_EQ(running, t);
        EXPECT_NE(t->State, Task::StateDone) << "the task waits for a choice";
        EXPECT_FALSE(host->Child("mcPopUp")->visible());
        EXPECT_EQ(Engine.LastPopUpSource, "");

        // Stands for the end of a choice: finishing the task is what hides the menu and clears the
        // engine's field.
        t->FinishTask();
        EXPECT_FALSE(menu->visible());
        EXPECT_EQ(running, nullptr);
    }
}

// The menu's position is the pointer minus the marker, then held within the limits. At (400, 250)
// that gives (300, 190). At (790, 490) it would be (690, 430), but the 200 by 120 menu may reach
// only x 805 and y 490 on the 800 by 500 stage, which leaves (605, 370).
TEST_F(MenuTasks, SceneMenuPutsItsMarkerUnderThePointerAndStaysOnStage) {
    struct Case {
        double px, py, x, y;
    } cases[] = {
        {400, 250, 300, 190},  // room all round
        {10, 10, -5, 10},      // may pass the left edge by 5, stays 10 inside the top
        {790, 490, 605, 370},  // right edge 5 beyond the stage, bottom 10 inside
    };
    Task* t = list->AddTask("VERBS", "MENUSCENE", "", std::string(), "START");
    Link();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        PointAt(c.px, c.py);
        t->Execute();
        EXPECT_DOUBLE_EQ(sceneMenu->x(), c.x);
        EXPECT_DOUBLE_EQ(sceneMenu->y(), c.y);
        // Closed before the next case, so that each position comes from a fresh opening.
        t->FinishTask();
    }
}

TEST_F(MenuTasks, InventoryMenuShowsAtMostFourOptionsAndNoStaleOnes) {
    // Six options for four rows: the fifth and sixth have no clip to go to and must do no harm.
    Task* many = InventoryTask("INV", 6);
    Task* few = InventoryTask("FEW", 2);
    Link();
    many->Execute();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(Option(k)->visible()) << k;
        EXPECT_EQ(OptionText(k), "Opción " + std::to_string(k));
    }
    many->FinishTask();

    // Runs second on purpose: rows 3 and 4 were shown by the longer menu and stay visible unless
    // this one hides them.
    few->Execute();
    EXPECT_TRUE(Option(1)->visible());
    EXPECT_TRUE(Option(2)->visible());
    EXPECT_FALSE(Option(3)->visible()) << "left over from the longer menu";
    EXPECT_FALSE(Option(4)->visible());
    rt::Clip* back = invMenu->childByName("mcFondoVelmora").get();
    // Row 2 starts at y 48 and is 30 px high, so the background shrinks from the authored 168 to
    // 81.
    EXPECT_DOUBLE_EQ(back->height(), Option(2)->y() + Option(2)->height() + 3)
        << "the last option sets the height";
    EXPECT_FALSE(invMenu->childByName("mcFondo")->visible()) << "the other look's background";
}

TEST_F(MenuTasks, InventoryMenuPlacementAndSelectionFollowTheLook) {
    AddInventoryBar();
    rt::Clip* bar = host->Child("mcFondoInventario");
    ASSERT_NE(bar, nullptr);
    bar->graphics().beginFill(0x2b2118);  // drawn from 340 down, as authored
    bar->graphics().drawRect(0, 340, 800, 160);
    bar->graphics().endFill();
    // The maker's look takes its left edge from this value; the default look ignores it and goes
    // by the pointer.
    Inventario.BoxRectLeft = 10;
    for (bool makers : {true, false}) {
        SCOPED_TRACE(makers ? "maker's look" : "default look");
        look.makersLook = makers;
        // Set again in each round, since the maker's look clears the selection.
        Inventario.Dragging = true;
        Inventario.BoxDragged = 2;
        Task* t = InventoryTask(makers ? "INV" : "INV_DEFAULT", 3);
        Link();
        // Close to the bottom left corner, so the default look has to be held on both axes: 20
        // minus the marker's 88 is -68, which becomes 5.
        PointAt(20, 490);
        t->Execute();
        EXPECT_EQ(Inventario.Dragging, !makers) << "the maker's look drops the selection first";
        EXPECT_EQ(Inventario.BoxDragged, makers ? -1 : 2);
        if (makers) {
            EXPECT_DOUBLE_EQ(invMenu->x(), 10);
            // Row 3 ends 118 px below the menu's top (88 + 30), so the menu has to stand at y 222
            // to touch the strip at 340.
            EXPECT_DOUBLE_EQ(invMenu->y() + Option(3)->y() + Option(3)->height(), 340)
                << "the last option touches the strip's top edge";
        } else {
            rt::Clip* back = invMenu->childByName("mcFondo").get();
            EXPECT_DOUBLE_EQ(invMenu->x(), 5) << "kept 5 px inside the left edge";
            EXPECT_DOUBLE_EQ(invMenu->y(), 500 - back->height() - 5);
        }
        t->FinishTask();
    }
}

// Outside the box the larger of the horizontal and vertical distances decides. From (145, 160) the
// box is 5 px away sideways and 20 px upwards, so the result is BACK; a tie goes to the vertical.
// Inside the box the side of its centre height, y 120, decides between FRONT and BACK.
TEST(DirectionTo, ACharacterFacesTheNearerSideOfTheTargetsBox) {
    // A 40 by 40 box at (100, 100); the character stands at each point.
    rt::ClipPtr stage = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::ClipPtr box = Box("mcBox", 40, 40, 100, 100);
    rt::ClipPtr hero = rt::Clip::create(rt::ClipKind::MovieClip, "mcHero");
    // Both clips share one parent, so their coordinates can be compared directly.
    stage->addChild(box);
    stage->addChild(hero);
    const struct {
        double x, y;
        const char* direction;
        const char* where;
    } rows[] = {
        {50, 120, "RIGHT", "left of the box at its centre height"},
        {190, 101, "LEFT", "right of the box, within its height"},
        {120, 20, "FRONT", "above the box, within its width"},
        {120, 200, "BACK", "below the box, within its width"},
        {120, 110, "FRONT", "inside, above the box's centre"},
        {120, 130, "BACK", "inside, below the box's centre"},
        {70, 70, "FRONT", "30 left and 30 above the corner: equal distances look down"},
        {69, 70, "RIGHT", "31 left and 30 above the corner"},
        {175, 150, "LEFT", "35 right and 10 below the corner"},
        {145, 160, "BACK", "5 right and 20 below the corner"},
    };
    for (const auto& row : rows) {
        hero->setX(row.x);
        hero->setY(row.y);
        EXPECT_STREQ(DirectionTo(*hero, *box).c_str(), row.direction) << row.where;
    }
}

// The scene's hero stands at (100, 300); the lamp's 40 px drawing lies to its
// right at (300, 280). The verbs lie side by side in the menu.
struct VerbChoice : MenuTasks {
    rt::ClipPtr hero;
    Item* heroItem = nullptr;
    // The item receives only the bare pointer, so the fixture has to keep the record alive while
    // the hero is in use.
    std::unique_ptr<MovieCharacter> record;
    Item* lamp = nullptr;
    Task* verbs = nullptr;

    void SetUp() override {
        // Has to come first, because the lines below use the menu clip and the list it creates.
        MenuTasks::SetUp();
        RegisterStatesControls();
        int k = 0;
        // The base fixture stacks the three 60 px verbs at x 0. Moving them to 0, 70 and 140 makes
        // a tap hit just the one intended.
        for (const char* n : {"mcTouchHand", "mcTouchMouth", "mcTouchEye"})
            sceneMenu->childByName(n)->setX(70 * k++);
        hero = host->library.instantiate("ScreenTestCharacter");
        hero->setName("mcHero");
        hero->setX(100);
        hero->setY(300);
        scene->Movie->addChild(hero);
        heroItem = AddItem(hero.get(), "HERO", "W", std::string("HERO"));
        record = std::make_unique<MovieCharacter>("mcHero", scene);
        heroItem->MovieCharacter = record.get();
        scene->CurCharacterItem = heroItem;
        scene->Personaje = hero.get();
        lamp = MakeItem("LAMP", 300, 280);
        list->TargetItem = lamp;
        verbs = list->AddTask("VERBS", "MENUSCENE", "", std::string(), "START");
        // Only the hand verb names a task, so the eye verb can serve as the case without one.
        verbs->Menu().HandTask = "TOUCH";
        // The verb's task does nothing but write CHOSEN, which lets a test see whether it ran.
        list->AddTask("TOUCH", "VAR", "SET", std::string("CHOSEN"), "")->VarValue = "TOUCH";
        Link();
    }
};

TEST_F(VerbChoice, TheHeroFacesTheItemUnlessTheTaskOrTheHeroSaysNoThenTheVerbsTaskRuns) {
    struct Row {
        const char* what;
        bool faceTarget, frozen;
        const char* lateralFacing;
        const char* verb;
        const char* pose;
        double scaleX;
        const char* chosen;
    };
    // The lamp is to the hero's right. Art that faces left has to be mirrored to look there, hence
    // scaleX -1, while art that faces right keeps 1. Without a turn the front pose and the scale
    // stay as they were.
    const Row rows[] = {
        {"faces the lamp", true, false, "LEFT", "mcTouchHand", "Stand_Lateral", -1, "TOUCH"},
        {"drawn facing right, mirrored the other way", true, false, "RIGHT", "mcTouchHand", "Stand_Lateral",
         1, "TOUCH"},
        {"told not to turn", false, false, "LEFT", "mcTouchHand", "Stand_Front", 1, "TOUCH"},
        {"frozen", true, true, "LEFT", "mcTouchHand", "Stand_Front", 1, "TOUCH"},
        {"a verb without a task", true, false, "LEFT", "mcTouchEye", "Stand_Lateral", -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Pose, scale and variable are put back in each row, so that no result is inherited from
        // the row before.
        hero->gotoAndStop("Stand_Front");
        hero->setScaleX(1);
        verbs->FaceTarget = row.faceTarget;
        heroItem->Frozen = row.frozen;
        record->LateralFacing = row.lateralFacing;
        SetDynamicVar("CHOSEN", "");
        PointAt(400, 150);
        ::Run(list);
        ASSERT_TRUE(sceneMenu->visible());
        // Changed after the menu opens and before the tap, so the Normal expected below has to
        // come from the choice. It holds for the frozen hero too.
        hero->childByName("mcCabeza")->gotoAndStop("Sad");

        TapClip(*sceneMenu->childByName(row.verb));
        Settle();
        EXPECT_EQ(hero->currentFrameLabel(), row.pose);
        EXPECT_DOUBLE_EQ(hero->scaleX(), row.scaleX);
        EXPECT_EQ(hero->childByName("mcCabeza")->currentFrameLabel(), "Normal");
        EXPECT_EQ(hero->get("Expresion").asString(), "Normal");
        EXPECT_EQ(GetDynamicVar("CHOSEN").value_or(""), row.chosen);
        EXPECT_FALSE(sceneMenu->visible()) << "the menu's task finished";
        EXPECT_EQ(Engine.MenuSceneTask, nullptr);
        ::AbortFlows();
    }
}

}  // namespace
