/*
 * Tests how a task's condition texts are judged and how a conditional task picks its branch. SetUp
 * builds one small room whose positions, flags, variables and items the tables refer to; Test
 * wraps a text in a branch and hands it to TestCondition, which answers Holds, Fails or Halted. A
 * halt also sets Engine.GameOver, which tells an error in the content from a plain failure. The
 * last tests call ExecConditional, which tries the branches in order and starts the task named by
 * the first that holds. A change to SetUp can shift results in several tables.
 */
#include "tasks/Conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/CharacterRegistry.h"
#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/RootTestHost.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "tasks/Friend.h"
#include "tasks/ItemFamily.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/WalkGrid.h"

namespace {

// The root, a stage for the pointer, and the tester's fast mode.
struct TestHost : RootTestHost {
    rt::Stage stage;
    bool fastTesting = false;
    rt::Stage* Stage() override { return &stage; }
    bool FastTesting() override { return fastTesting; }
};

rt::ClipPtr Named(const std::string& name, rt::Clip* parent) {
    rt::ClipPtr clip = rt::Clip::create(rt::ClipKind::MovieClip, name);
    parent->addChild(clip);
    return clip;
}

// A 40 by 40 square drawn at the clip's origin.
void DrawSquare(rt::Clip& clip) {
    // The square runs from the origin to the right and down, so a clip at (95, -5) covers x from
    // 95 to 135 and y from -5 to 35.
    clip.graphics().beginFill(0x000000);
    clip.graphics().drawRect(0, 0, 40, 40);
    clip.graphics().endFill();
}

// The room "CUARTO_TEST" below the root: a door, a hero at (100, 0), a switch
// square at (95, -5) that covers the hero's origin, a code field; the event
// list's target is the door and its dragged item the key, held by the hero.
class ConditionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
        host.root = root.get();
        SetEngineHost(&host);
        sceneClip = Named("mcCuarto", root.get());
        door = Named("mcDoor", sceneClip.get());
        doorGraph = Named("mcGraph", door.get());
        hero = Named("mcHero", sceneClip.get());
        Named("mcBlock", hero.get());
        Named("mcGraph", hero.get());
        hero->setX(100);
        hero->set("LastOrientation", "LEFT");
        light = Named("mcSwitch", sceneClip.get());
        // The hero's origin (100, 0) and the recorded pointer (110, 10) both lie inside the
        // switch, 5 and 15 pixels in from its corner. The hero is 5 pixels from the switch's
        // position on each axis, within the 20 that MATCHXY_CHAR allows.
        light->setX(95);
        light->setY(-5);
        DrawSquare(*light);
        rt::TextDef def;
        def.text = "1234";
        code = rt::Clip::createText(def, "txtCode");
        sceneClip->addChild(code);
        near1 = Named("mcNear1", root.get());
        near2 = Named("mcNear2", root.get());
        // 20 pixels away on both axes is still a match, though the straight distance is about 28,
        // so MATCHXY compares each axis by itself; mcFar, at 21 on x alone, is already too far.
        near2->setX(20);
        near2->setY(20);
        far = Named("mcFar", root.get());
        far->setX(21);

        scene = AddScene("CUARTO_TEST", sceneClip.get(), "");
        // This scene is not registered through AddScene, and Engine.PrevScene gets a bare pointer,
        // so the fixture holds the shared pointer that keeps it alive.
        previous = std::make_shared<Scene>("CUARTO_PASILLO", nullptr, "");
        Engine.PrevScene = previous.get();
        doorItem = AddItem(door.get(), "DOOR", "W");
        heroItem = AddItem(hero.get(), "HERO", "W");
        keyItem = AddItem(std::monostate{}, "KEY", "I");
        Engine.ResolveCacheText = "|";
        Engine.BatchIndex = 1;
        BuildItemIndex([] { return false; });
        scene->Personaje = hero.get();
        keyItem->InInventory = true;
        keyItem->Owner = "mcHero";
        if (MovieCharacter* ch = FindMovieCharacter("mcHero")) ch->CurrentScene = scene;

        // The list carries the key's name, which is why CURDELAY_IS@KEY holds once this list is
        // the running flow.
        list = std::make_shared<Friend>("KEY");
        // TARGET_ITEM, DRAGGED_ITEM and the same words used inside other terms are answered from
        // these two fields, through the task's list.
        list->TargetItem = doorItem;
        list->DragItem = keyItem;
        task = std::make_shared<Task>("DECIDE_DOOR", "CONDITIONAL", "", std::string(), list.get(), "");

        AddActions("DOOR_OPEN;TOP_DRAWER_DRESSER_OPEN");
        SetDynamicVar("COUNT", "10");
        SetDynamicVar("LIMIT", "10");
        SetDynamicVar("WORD", "abc");
        SetDynamicVar("ZERO", "0");
        SetDynamicVar("SAFE_REEL", "2");
        SetDynamicVar("VAMPIRE_REEL_2", "10");
        ItemFamily* keys = AddItemFamily("KEYS");
        keys->nItems = 2;
        keys->Collected = 2;
        ItemFamily* coins = AddItemFamily("COINS");
        coins->nItems = 2;
        coins->Collected = 1;
        AddSceneGroup("ROOM", "CUARTO_TEST", "mcHero");
        Engine.curFlowFriend = list.get();
        // The recorded release point; pointer terms use it unless the branch asks for the live
        // position.
        Engine.ReleaseXMouse = 110;
        Engine.ReleaseYMouse = 10;
    }
    void TearDown() override {
        // The host is a member of this fixture, so the engine must let go of it before the fixture
        // is destroyed.
        SetEngineHost(nullptr);
        ResetEngine();
    }

    ConditionResult Test(const std::string& text, const std::string& itemName = "",
                         const std::optional<std::string>& movie1 = {},
                         const std::optional<std::string>& movie2 = {}) {
        // NOTHING stands where the name of the task to start goes; TestCondition only judges the
        // text, so the name plays no part here. The movie names stay unset unless a term such as
        // MATCHXY needs them.
        ConditionBranch branch(text, "NOTHING");
        branch.ItemName = itemName;
        branch.MovieName1 = movie1;
        branch.MovieName2 = movie2;
        return TestCondition(*task, branch);
    }

    TestHost host;
    rt::ClipPtr root, sceneClip, door, doorGraph, hero, light, code, near1, near2, far;
    Scene* scene = nullptr;
    std::shared_ptr<Scene> previous;
    Item* doorItem = nullptr;
    Item* heroItem = nullptr;
    Item* keyItem = nullptr;
    std::shared_ptr<Friend> list;
    std::shared_ptr<Task> task;
};

constexpr ConditionResult H = ConditionResult::Holds;
constexpr ConditionResult F = ConditionResult::Fails;
constexpr ConditionResult X = ConditionResult::Halted;

struct Row {
    const char* text;
    ConditionResult expected;
    const char* message;
};

TEST_F(ConditionsTest, FlagFamilyAndVariableTerms) {
    // Worked through with SetUp's values: VAMPIRE_REEL_<SAFE_REEL> becomes VAMPIRE_REEL_2, whose
    // value 10 passes >=10. WORD<3 compares the texts abc and 3, and a letter sorts after a digit,
    // so it fails; DYNVAR_LEN takes the length of abc, 3, and compares that as a number.
    // NOT_SET=NOT_SET holds because neither side has a value and both keep their own name.
    const Row rows[] = {
        {"HAVE@door_open", H, "flag present, value upper-cased"},
        {"DONTHAVE@DOOR_OPEN", F, "flag present fails DONTHAVE"},
        {"HAVE@TOP_DRAWER_DRESSER_OPEN;DONTHAVE@CASSETTE_TAKEN_", H, "all terms hold"},
        {"HAVE@", F, "the empty flag is never present"},
        {"HAVE_FAMILY@keys", H, "complete family"},
        {"HAVE_FAMILY@COINS", F, "incomplete family"},
        {"DONTHAVE_FAMILY@COINS", H, "incomplete family"},
        {"HAVE_FAMILY@NONE", F, "missing family is not complete"},
        {"DONTHAVE_FAMILY@NONE", H, "missing family"},
        {"DYNVAR@COUNT>=3", H, "numbers compare as numbers"},
        {"DYNVAR@WORD<3", F, "a word compares as text"},
        {"DYNVAR@COUNT=LIMIT", H, "a right-hand word naming a variable gives its value"},
        {"DYNVAR@COUNT!=10", F, "inequality"},
        {"DYNVAR@VAMPIRE_REEL_<SAFE_REEL>=10", H, "a nested name is built before the test"},
        {"DYNVAR@ZERO=", H, "nothing after '=' reads as 0"},
        {"DYNVAR@COUNT", F, "no operator"},
        {"DYNVAR@NOT_SET=NOT_SET", H, "an undefined name stands for itself"},
        {"DYNVAR_LEN@WORD=3", H, "length of the value"},
        {"DYNVAR_LEN@WORD>3", F, "length compared as a number"},
        {"DYNVAR_DEF@COUNT", H, "defined"},
        {"DYNVAR_DEF@NOT_SET", F, "not defined"},
        {"DYNVAR_NODEF@NOT_SET", H, "not defined"},
        {"DYNVAR_IS@target=door", H, "read with the task's context, upper-cased"},
        {"DYNVAR_IS@COUNT=LIMIT", H, "right side resolved"},
        {"DYNVAR_ISNOT@DRAGGED_ITEM=KEY", F, "dragged item is the key"},
        {"DYNVAR_ISNOT@NOT_SET=X", H, "an undefined variable differs"},
        {"DYNTEXT@Main.Root.mcCuarto.txtCode=1234", H, "text field equals"},
        {"DYNTEXT@Main.Root.mcCuarto.txtCode=12", F, "text field differs"},
        {"DYNTEXT@Main.Root.mcCuarto.mcDoor=1234", F, "not a text field"},
        {"DYNTEXT_LEN@Main.Root.mcCuarto.txtCode>=4", H, "text field length"},
    };
    for (const auto& row : rows) EXPECT_EQ(Test(row.text), row.expected) << row.message << ": " << row.text;
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(ConditionsTest, SceneAndCharacterTerms) {
    MovieCharacter* heroChar = FindMovieCharacter("mcHero");
    ASSERT_NE(heroChar, nullptr);
    // A term and its negated partner are not always opposites: for mcNobody both
    // CHARACTER_IN_CURSCENE and CHARACTER_NOTIN_CURSCENE fail, because a missing character
    // satisfies neither.
    const Row rows[] = {
        {"IN_SCENE@cuarto_test", H, "current scene"},
        {"NOT_IN_SCENE@CUARTO_TEST", F, "current scene"},
        {"NOT_IN_SCENE@CUARTO_PASILLO", H, "another scene"},
        {"PREVIOUS_SCENE@CUARTO_PASILLO", H, "previous scene"},
        {"IN_SCENE_FAMILY@ROOM", H, "scene group holds the current scene"},
        {"NOT_IN_SCENE_FAMILY@ROOM", F, "scene group holds the current scene"},
        {"IN_SCENE_FAMILY@NOGROUP", F, "missing group"},
        {"FAMILY_CURRENT_SCENE_CALL_INTRO@NOGROUP", F, "missing group outside test builds"},
        {"CURCHAR_IS@mcHero", H, "current character's clip"},
        {"CURCHAR_ISNOT@mcHero", F, "current character's clip"},
        {"CURCHAR_IS_VISIBLE", H, "visible character"},
        {"CURCHAR_IS_NOT_VISIBLE", F, "visible character"},
        {"CURCHAR_HAS_ITEM@KEY", H, "key owned by the hero"},
        {"CURCHAR_HAS_ITEM@DOOR", F, "door not in the inventory"},
        {"CHARACTER_IN_CURSCENE@mcHero", H, "hero is here"},
        {"CHARACTER_NOTIN_CURSCENE@mcHero", F, "hero is here"},
        {"CHARACTER_IN_CURSCENE@mcNobody", F, "missing character fails"},
        {"CHARACTER_NOTIN_CURSCENE@mcNobody", F, "missing character fails both"},
        {"CHAR_ORIENTATION@mcHero=LEFT", H, "last facing"},
        {"CHAR_POSITION@mcHero=RIGHT", F, "other facing"},
        {"CHAR_IS_WALKING@mcNobody", H, "always holds"},
        {"ORIENTATION_DESIGN@DOOR", H, "as designed"},
        {"NOT_ORIENTATION_DESIGN@DOOR", F, "as designed"},
        {"IS_FROZEN@DOOR", F, "not frozen"},
    };
    for (const auto& row : rows) EXPECT_EQ(Test(row.text), row.expected) << row.message << ": " << row.text;
    EXPECT_FALSE(Engine.GameOver);

    // These changes come after the table, whose rows need the door unflipped and not frozen.
    door->setScaleX(-1);
    doorItem->Frozen = true;
    EXPECT_EQ(Test("NOT_ORIENTATION_DESIGN@DOOR"), H) << "flipped against its design";
    EXPECT_EQ(Test("IS_FROZEN@door"), H) << "frozen";
}

TEST_F(ConditionsTest, InventoryTargetAndSelectionTerms) {
    Item* key = FindItem("KEY", nullptr);
    Item* door = FindItem("DOOR", nullptr);
    ASSERT_TRUE(key && door);
    // Both terms fail although the list already has the key as its dragged item and the door as
    // its target: they read the global Inventario and not the list.
    EXPECT_EQ(Test("INVENTORY_SELECTED_ITEM@KEY"), F) << "nothing selected";
    EXPECT_EQ(Test("REAL_TARGET_ITEM@DOOR"), F) << "no target yet";
    Inventario.ItemDragged = key;
    Inventario.RealTargetItem = door;
    EXPECT_EQ(Test("INVENTORY_SELECTED_ITEM@KEY"), H);
    EXPECT_EQ(Test("INVENTORY_SELECTED_ITEM@DOOR"), F);
    EXPECT_EQ(Test("REAL_TARGET_ITEM@DOOR"), H);
    // Inventario is global and now points at items of this room, so it is emptied before the room
    // goes.
    ResetInventario();
}

TEST_F(ConditionsTest, ObjectClipAndPointerTerms) {
    // Clip paths are accepted in several forms: in full from Main.Root, without that prefix, or
    // starting at a child of the scene's clip. So mcCuarto.mcSwitch and plain mcSwitch reach the
    // same square.
    const Row rows[] = {
        {"ITEM_IN_INVENTORY@key", H, "in the inventory"},
        {"ITEM_IN_INVENTORY@DOOR", F, "not in the inventory"},
        {"ITEM_IN_INVENTORY@DRAGGED_ITEM", H, "the dragged item through the task"},
        {"TARGET_ITEM@DOOR", H, "event list's target"},
        {"DRAGGED_ITEM@KEY", H, "event list's dragged item"},
        {"DRAGGED_ITEM@DOOR", F, "not the dragged item"},
        {"MOVIE_IS_VISIBLE@mcDoor.mcGraph", H, "scene child path"},
        {"MOVIE_ISNOT_VISIBLE@mcDoor", F, "visible clip"},
        {"MOVIE_IS_VISIBLE@mcGone", F, "missing clip fails"},
        {"GRAPH_FRAME_NUMBER@DOOR=1", H, "drawing's frame"},
        {"GRAPH_TOTAL_FRAMES@DOOR>1", F, "one frame"},
        {"MOVIE_FRAME_NUMBER@Main.Root.mcCuarto.mcDoor=1", H, "clip frame"},
        {"MOVIE_TOTAL_FRAMES@mcCuarto.mcDoor<=1", H, "path without its prefix"},
        {"HIT_CHAR@mcCuarto.mcSwitch", H, "shape covers the hero's origin"},
        {"DONTHIT_CHAR@mcSwitch", F, "value tried from the scene clip"},
        {"MOUSE_OVER_MOVIE@mcSwitch", H, "recorded pointer inside the shape"},
        {"MOUSE_NOT_OVER_MOVIE@mcSwitch", F, "recorded pointer inside the shape"},
        {"MATCHXY_CHAR@mcSwitch", H, "hero within 20 pixels"},
        {"MOUSE_IS_BLOCKED", F, "no input block"},
        {"MOUSE_STATE_GLOBAL", H, "global blocks"},
        {"MOUSE_STATE_CHARACTER", F, "global blocks"},
        {"MENUSCENE_STATE@ENABLED", H, "menu not blocked"},
        {"MENUSCENE_STATE@DISABLED", F, "menu not blocked"},
        {"MENUSCENE_STATE@OTHER", H, "other values hold"},
        {"FREE_FLOW_RUNNING", F, "no free flow"},
        {"TIMER_RUNNING", F, "no countdown"},
        {"CURDELAY_IS@KEY", H, "running flow's name"},
        {"CANCELED_DELAY_IS@KEY", F, "nothing cancelled"},
        {"FIRST_SAVED_VERSION_NUMBER_GREATER_THAN@1145", H, "not recorded reads 9999"},
        {"FIRST_SAVED_VERSION_NUMBER_LESS_THAN@1145", F, "not recorded reads 9999"},
        {"LANGUAGE_IS@SPANISH", H, "the application's language upper-cased"},
        {"LANGUAGE_IS@Spanish", F, "the value is compared as written"},
        {"HAVE_TOUCH_SCREEN", F, "not in touch mode"},
        {"HAVE_MOBILE_DEVICE", H, "installed application"},
        {"HAVE_SOUND_ENABLED", F, "audio probe not done"},
        {"TEST_VERSION", F, "release build"},
        {"HAVE@DOOR_OPEN;ELSE", H, "ELSE inside a condition holds"},
    };
    for (const auto& row : rows) EXPECT_EQ(Test(row.text), row.expected) << row.message << ": " << row.text;
    EXPECT_FALSE(Engine.GameOver);

    // Depth is the place among the children of the room: the door was added before the hero and
    // lies below him. The hero compared with himself passes both terms, so equal depth counts for
    // either side.
    EXPECT_EQ(Test("DEPTH_ITEM_GREATER_THAN_CHAR", "DOOR"), F) << "door is below the hero";
    EXPECT_EQ(Test("DEPTH_ITEM_LESS_THAN_CHAR", "DOOR"), H) << "door is below the hero";
    EXPECT_EQ(Test("DEPTH_ITEM_LESS_THAN_CHAR;DEPTH_ITEM_GREATER_THAN_CHAR", "HERO"), H) << "equal indexes";
    EXPECT_EQ(Test("MATCHXY", "", "mcNear1", "Main.Root.mcNear2"), H) << "exactly 20 pixels apart";
    EXPECT_EQ(Test("MATCHXY", "", "mcNear1", "mcFar"), F) << "21 pixels apart";
    EXPECT_EQ(Test("MATCHXY", "", "mcNear1", "mcGone"), F) << "missing clip";
    Engine.Blocks.WalkBlocked = true;
    EXPECT_EQ(Test("MOUSE_IS_BLOCKED"), H);
}

TEST_F(ConditionsTest, ALivePointerTermTestsWhereThePointerIsNow) {
    Engine.ReleaseXMouse = 500;  // the list started with the pointer off the switch
    Engine.ReleaseYMouse = 400;
    const struct {
        double x, y;
        bool live;
        const char* text;
        ConditionResult expected;
        const char* message;
    } rows[] = {
        {100, 0, true, "MOUSE_OVER_MOVIE@mcSwitch", H, "the pointer is on the switch now"},
        {100, 0, true, "MOUSE_NOT_OVER_MOVIE@mcSwitch", F, "the pointer is on the switch now"},
        {300, 300, true, "MOUSE_OVER_MOVIE@mcSwitch", F, "the pointer is elsewhere now"},
        {100, 0, false, "MOUSE_OVER_MOVIE@mcSwitch", F, "the recorded point is off the switch"},
    };
    // The pointer is moved in every row, also where live is false: the last row has it on the
    // switch, yet the term fails, because the release point (500, 400) is used. The branch is
    // built here because Test does not set LiveMousePosition.
    for (const auto& row : rows) {
        host.stage.dispatchPointer(rt::PointerEventType::Move, row.x, row.y);
        ConditionBranch branch(row.text, "NOTHING");
        branch.LiveMousePosition = row.live;
        EXPECT_EQ(TestCondition(*task, branch), row.expected) << row.message << ": " << row.text;
    }
}

TEST_F(ConditionsTest, WalkableTermsAskTheWalkTestWithoutTheBlockerClips) {
    // A walk grid of 10 by 5 cells of 10 px over the room, all walkable; the
    // door's walk target and a stand clip both at (55, 25), on the base of a
    // chair and under a walk-blocker clip.
    scene->WalkRangeRect = SceneRect{0, 0, 99, 49};
    scene->CellWidth = scene->CellHeight = 10;
    BuildWalkGrid(*scene);
    // The fill has to follow BuildWalkGrid, as it overwrites whatever the build put in the rows; 1
    // marks a walkable cell and 0 a blocked one.
    for (auto& row : scene->WalkMap) std::fill(row.begin(), row.end(), 1);
    // The door stands at the room's origin, so (55, 25) inside the door and (55, 25) inside the
    // room are the same place, and the MOVIE and TARGETITEM terms must agree.
    for (rt::Clip* parent : {door.get(), sceneClip.get()}) {
        rt::ClipPtr point = Named(parent == door.get() ? "mcTarget" : "mcStand", parent);
        point->setX(55);
        point->setY(25);
    }
    rt::ClipPtr chair = Named("mcChair", sceneClip.get());
    rt::ClipPtr base = Named("mcBase", chair.get());
    // The base covers x from 50 to 90 and y from 20 to 60, so the point (55, 25) lies on it;
    // whether it blocks there depends on BaseBlocked.
    base->setX(50);
    base->setY(20);
    DrawSquare(*base);
    Item* chairItem = AddItem(chair.get(), "CHAIR", "W");
    DrawSquare(*Named("mcBlockWalk", sceneClip.get()));

    struct Row {
        const char* what;
        bool baseBlocked, cellBlocked, skipGrids, fast;
        ConditionResult walkable;
    };
    const Row rows[] = {
        {"a free cell under a blocker clip", false, false, false, false, H},
        {"on a blocking base", true, false, false, false, F},
        {"a blocked cell", false, true, false, false, F},
        {"a blocked cell, walk grids skipped", false, true, true, false, H},
        {"on a base and a blocked cell, fast testing", true, true, false, true, H},
    };
    for (const Row& row : rows) {
        chairItem->BaseBlocked = row.baseBlocked;
        // Rows come before columns: y 25 / 10 gives row 2 and x 55 / 10 gives column 5. All four
        // settings are written anew in each pass, so no case inherits those of the one before.
        scene->WalkMap[2][5] = row.cellBlocked ? 0 : 1;
        Engine.SkipWalkGrids = row.skipGrids;
        host.fastTesting = row.fast;
        const ConditionResult other = row.walkable == H ? F : H;
        EXPECT_EQ(Test("MOVIE_IS_WALKABLE@mcStand"), row.walkable) << row.what;
        EXPECT_EQ(Test("MOVIE_ISNOT_WALKABLE@mcStand"), other) << row.what;
        EXPECT_EQ(Test("TARGETITEM_IS_WALKABLE@DOOR"), row.walkable) << row.what;
        EXPECT_EQ(Test("TARGETITEM_ISNOT_WALKABLE@DOOR"), other) << row.what;
    }
}

TEST_F(ConditionsTest, ContentErrorsHaltTheEngine) {
    // Terms are read from left to right and the first that fails ends the test, so a wrong kind
    // shows itself only when everything before it holds. That is why NO_SUCH_KIND goes unnoticed
    // after DONTHAVE@DOOR_OPEN but halts after HAVE@DOOR_OPEN. These texts are stricter than a
    // clip's condition, where a bare DOOR_OPEN means HAVE.
    const struct {
        const char* text;
        ConditionResult expected;
        bool halts;
        const char* message;
    } rows[] = {
        {"DONTHAVE@DOOR_OPEN;NO_SUCH_KIND", F, false, "a kind after a failing term is never looked at"},
        {"HAVE@DOOR_OPEN;NO_SUCH_KIND", X, true, "unknown kind"},
        {"DOOR_OPEN", X, true, "a bare flag is a bare kind, not HAVE"},
        {"have@DOOR_OPEN", X, true, "kinds are matched exactly"},
        {"HAVE@DOOR_OPEN;", X, true, "an empty term is no kind"},
        {"CHAR_ORIENTATION@mcNobody=LEFT", X, true, "no object of the scene has that clip"},
        {"CHAR_ORIENTATION@mcHero", F, false, "no '=' in the value"},
        {"MOVIE_FRAME_NUMBER@Main.Root.mcGone=1", X, true, "missing clip"},
        {"HIT_CHAR@mcGone", X, true, "no clip to test outside test builds"},
        {"DYNVAR@CLAVE_INGRESADA=12.5", X, true, "keypad code against a dotted value"},
        {"DYNVAR@CLAVE_INGRESADA=Main.Root.mcLock.mcCode", F, false, "a clip path of mc pieces is accepted"},
    };
    for (const auto& row : rows) {
        // A halted row leaves GameOver set, which would spoil the check of the next row.
        Engine.GameOver = false;
        EXPECT_EQ(Test(row.text), row.expected) << row.message << ": " << row.text;
        EXPECT_EQ(Engine.GameOver, row.halts) << row.message << ": " << row.text;
    }
}

TEST_F(ConditionsTest, HitTestWithoutAClipEndsTheTaskAndTheFlows) {
    list->State = 1;
    // Halting here does more than return X: the task that asked is marked done, and the running
    // flow, which SetUp pointed at the list, is cleared.
    EXPECT_EQ(Test("HIT_CHAR@mcGone"), X);
    EXPECT_EQ(task->State, Task::StateDone);
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(ConditionsTest, TestBuildsFailSomeTermsInsteadOfHalting) {
    // A test build swaps the outcomes of these two terms: the missing clip of HIT_CHAR, a halt in
    // a release build, now just fails, while the missing group, a plain failure in a release
    // build, now halts.
    host.testVersion = true;
    Engine.GameOver = false;
    EXPECT_EQ(Test("HIT_CHAR@mcGone"), F);
    EXPECT_FALSE(Engine.GameOver);
    EXPECT_EQ(Test("FAMILY_CURRENT_SCENE_CALL_INTRO@NOGROUP"), X);
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(ConditionsTest, KeypadCodeIsTakenLiterally) {
    // Both variables hold the right code, so a typed SECRET would pass if it were resolved as a
    // name. The typed text has to stay plain text: the word SECRET itself is compared with 1234
    // and fails.
    SetDynamicVar("LOCK_CODE", "1234");
    SetDynamicVar("SECRET", "1234");
    const struct {
        const char* typed;
        const char* text;
        ConditionResult expected;
        const char* message;
    } rows[] = {
        {"1234", "DYNVAR@CLAVE_INGRESADA=1234", H, "the right code"},
        {"SECRET", "DYNVAR@CLAVE_INGRESADA=1234", F, "a typed variable name is not its value"},
        {"SECRET", "DYNVAR@LOCK_CODE=<CLAVE_INGRESADA>", F, "nor on the right-hand side"},
        {"1234", "DYNVAR@LOCK_CODE=<CLAVE_INGRESADA>", H, "the right code on the right-hand side"},
        {"1.5", "DYNVAR@LOCK_CODE=<CLAVE_INGRESADA>", F, "a typed '.' is no clip path"},
        {"x!=y", "DYNVAR@LOCK_CODE=<CLAVE_INGRESADA>", F, "a typed operator does not split the term"},
        {"Main.Root.mcCuarto.txtCode", "DYNTEXT@<CLAVE_INGRESADA>=1234", F, "a typed path is no text field"},
    };
    // The last row would hold if the typed path were followed, since SetUp gives txtCode the text
    // 1234. A typed dot must not halt the engine either, unlike a dotted value written in the
    // content.
    for (const auto& row : rows) {
        SetDynamicVar(PlayerCodeVariable, row.typed);
        EXPECT_EQ(Test(row.text), row.expected) << row.message;
        EXPECT_FALSE(Engine.GameOver) << row.message;
    }
}

TEST_F(ConditionsTest, ConditionalTaskStartsTheFirstBranchThatHolds) {
    Task* decide = list->AddTask("DECIDE", "CONDITIONAL", "", std::string(), "");
    Task* first = list->AddTask("FIRST", "WRITE_LOG", "", std::string(), "");
    Task* second = list->AddTask("SECOND", "WRITE_LOG", "", std::string(), "");
    // COMBINATION_LOCK_REMOVED is not set, so the first branch is passed over and the second
    // holds. ELSE names FIRST again, so an idle FIRST proves both that its own condition failed
    // and that the search stopped before ELSE.
    decide->AddCondition("HAVE@COMBINATION_LOCK_REMOVED", "FIRST");
    decide->AddCondition("HAVE@DOOR_OPEN", "SECOND");
    decide->AddCondition("ELSE", "FIRST");
    ExecConditional(*decide);
    EXPECT_EQ(first->State, Task::StateIdle);
    EXPECT_NE(second->State, Task::StateIdle);
    EXPECT_EQ(decide->State, Task::StateDone);
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(ConditionsTest, ConditionalTaskElseFirstAndMissingTargets) {
    Task* elseFirst = list->AddTask("ELSE_FIRST", "CONDITIONAL", "", std::string(), "");
    Task* target = list->AddTask("TARGET_TASK", "WRITE_LOG", "", std::string(), "");
    elseFirst->AddCondition("ELSE", "TARGET_TASK");
    // This kind would halt the engine if it were tested, so a clear GameOver proves that nothing
    // after a leading ELSE is looked at.
    elseFirst->AddCondition("NO_SUCH_KIND", "NOTHING");
    ExecConditional(*elseFirst);
    EXPECT_NE(target->State, Task::StateIdle) << "ELSE placed first is always taken";
    EXPECT_FALSE(Engine.GameOver);

    Task* toNothing = list->AddTask("TO_NOTHING", "CONDITIONAL", "", std::string(), "");
    toNothing->AddCondition("HAVE@DOOR_OPEN", "NOTHING");
    ExecConditional(*toNothing);
    EXPECT_EQ(toNothing->State, Task::StateDone) << "a target no task bears starts nothing";
    EXPECT_FALSE(Engine.GameOver);

    Task* none = list->AddTask("NONE_HOLDS", "CONDITIONAL", "", std::string(), "");
    // Without an ELSE a conditional can run out of branches, which halts the engine; an ELSE as
    // the last branch rules that out.
    none->AddCondition("HAVE@NEVER", "TARGET_TASK");
    ExecConditional(*none);
    EXPECT_TRUE(Engine.GameOver) << "no branch holds";

    // Cleared so that the next check cannot pass on the halt just caused.
    Engine.GameOver = false;
    Task* empty = list->AddTask("NO_BRANCHES", "CONDITIONAL", "", std::string(), "");
    ExecConditional(*empty);
    EXPECT_TRUE(Engine.GameOver) << "no branch at all";
}

}  // namespace
