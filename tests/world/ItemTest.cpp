/*
 * Checks single items: their text per language, the lists attached to them, their tappable state,
 * click listeners, start pose and task defaults. Items are created through the scene fixture and
 * registered in the global Engine, so many checks read both the item and the engine's own lists.
 * The order of calls matters in several tests, because AddItem and AddFriend look at what is
 * already registered at that moment.
 */
#include "world/Item.h"

#include <gtest/gtest.h>

#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/GameScreens.h"
#include "support/SceneFixture.h"
#include "tasks/Friend.h"
#include "world/Scene.h"

namespace {

class ItemTest : public ::testing::Test, public SceneFixture {
  protected:
    void SetUp() override {
        RegisterDummyRecords();
        scene = AddScene("FIXTURE_ROOM", room.get(), "");
    }
    Scene* scene = nullptr;
};

TEST_F(ItemTest, CurTextFallsBackToTheSpanishText) {
    Item* door = AddItem(std::string("mcDoor"), "Door", "W", std::string("Puerta"));
    door->AddTranslation("Door");
    door->AddTranslation("Porta");
    // Languages count from 1: index 1 is the text given at creation, 2 the first translation and 3
    // the second. With two translations, 0 and 4 have no text of their own and fall back to
    // "Puerta".
    struct Case {
        int language;
        const char* text;
    } cases[] = {{0, "Puerta"}, {1, "Puerta"}, {2, "Door"}, {3, "Porta"}, {4, "Puerta"}};
    for (const Case& c : cases) {
        Engine.LanguageIndex = c.language;
        EXPECT_EQ(door->CurText(), c.text) << c.language;
    }
    Item* mute = AddItem({}, "DELAY_FIXTURE_ROOM", "D");
    Engine.LanguageIndex = 2;
    EXPECT_EQ(mute->CurText(), "");
}

TEST_F(ItemTest, AddFriendNamesListsAfterTheirSource) {
    Item* door = AddItem(std::string("mcDoor"), "Door", "W");
    // The count is kept to show that a refused list leaves no trace, neither in the engine's count
    // nor in its id text.
    const int lists = Engine.nFriends;
    EXPECT_EQ(door->AddFriend("MOUSE"), nullptr) << "no mouse object yet";
    EXPECT_EQ(Engine.nFriends, lists);
    EXPECT_EQ(Engine.FriendIdsText, "1#DUMMY_VIRTUAL_FRIEND|");

    AddItem({}, "MouseFixtureRoom", "M");
    AddItem({}, "InventoryFixtureRoom", "I");
    // "MOUSE" and "INVENTORY" are replaced by the ids of the scene's own objects, so the lists are
    // stored under those names. Other names are only put in upper case.
    Friend* tap = door->AddFriend("MOUSE");
    Friend* inventory = door->AddFriend("INVENTORY");
    Friend* key = door->AddFriend("key", std::string("Abrir con"), std::string("la llave"));
    Friend* any = door->AddFriend("ANY");
    EXPECT_EQ(tap->Name, "MOUSEFIXTUREROOM");
    EXPECT_EQ(inventory->Name, "INVENTORYFIXTUREROOM");
    EXPECT_EQ(key->Name, "KEY");
    EXPECT_EQ(key->Messages[1], "Abrir con");
    EXPECT_EQ(key->Messages2[1], "la llave");
    EXPECT_TRUE(door->ListensAny);
    EXPECT_EQ(door->nFriends, 4);
    EXPECT_EQ(door->Friends[3], any);
    EXPECT_EQ(tap->Item, door);
    EXPECT_EQ(Engine.Friends[tap->Index].get(), tap);
    // An entry in the id text is the owner's index, "#", the list's name and "|", appended in the
    // order the lists were added.
    const std::string slot = std::to_string(door->Index);
    EXPECT_EQ(Engine.FriendIdsText, "1#DUMMY_VIRTUAL_FRIEND|" + slot + "#MOUSEFIXTUREROOM|" + slot +
                                        "#INVENTORYFIXTUREROOM|" + slot + "#KEY|" + slot + "#ANY|");
    EXPECT_EQ(door->FindFriend("KEY"), key);
    // FindFriend compares the stored upper-case name exactly; unlike AddFriend it does not convert
    // its argument.
    EXPECT_EQ(door->FindFriend("key"), nullptr);
}

TEST_F(ItemTest, StartObjectsGiveTheSceneItsStartListAndEngineListsAreKept) {
    Item* start = AddItem({}, "STARTGAME", "S");
    start->AddFriend("STARTGAME");
    // The later list replaces the earlier one as the scene's StartFriend.
    Friend* second = start->AddFriend("STARTGAME_2");
    EXPECT_TRUE(scene->HasStartFriend);
    EXPECT_EQ(scene->StartFriend, second);

    Item* delay = AddItem({}, "DELAY_FIXTURE_ROOM", "D");
    Friend* skip = delay->AddFriend("SKIP_INTRO");
    Friend* nothing = delay->AddFriend("NOFRIEND_HANDLE");
    // These two names are kept in engine-wide pointers, whichever item the lists belong to.
    EXPECT_EQ(Engine.SkipIntroFriend, skip);
    EXPECT_EQ(Engine.NoFriendHandle, nothing);
    EXPECT_EQ(scene->StartFriend, second) << "only start objects set it";
}

TEST_F(ItemTest, TappableState) {
    Item* door = AddItem(std::string("mcDoor"), "Door", "W");
    // Without a tap list the item stays untappable, yet the panel is still marked for a refresh.
    door->AddMouseEvents();
    EXPECT_FALSE(door->HasMouseEvents) << "no tap list";
    EXPECT_TRUE(door->RefreshPanel);

    // This list lives on the stack and the item holds a bare pointer to it, which is why the
    // pointer is cleared at the end: the item outlives this function.
    Friend tap("MOUSEFIXTUREROOM");
    door->MouseFriend = &tap;
    door->AddMouseEvents();
    EXPECT_TRUE(door->HasMouseEvents);
    // Clearing the flag first shows whether the next call writes it. A repeated call leaves it
    // alone, while passing true goes through the whole change again.
    door->RefreshPanel = false;
    door->AddMouseEvents();
    EXPECT_FALSE(door->RefreshPanel) << "already tappable";
    door->AddMouseEvents(true);
    EXPECT_TRUE(door->RefreshPanel);

    door->RemoveMouseEvents();
    EXPECT_FALSE(door->HasMouseEvents);
    EXPECT_FALSE(door->RefreshPanel);
    EXPECT_TRUE(door->MouseEventsRemoved);
    // The flag is set by hand so that a skipped removal can be told from a real one: on an
    // untappable item the plain call leaves it set, and the forced call clears it.
    door->RefreshPanel = true;
    door->RemoveMouseEvents();
    EXPECT_TRUE(door->RefreshPanel) << "not tappable: only the mark is set";
    door->RemoveMouseEvents(true);
    EXPECT_FALSE(door->RefreshPanel);
    door->MouseFriend = nullptr;
}

TEST_F(ItemTest, ClickListenersOnTheClipOrItsTouchAreas) {
    Item* door = AddItem(std::string("mcDoor"), "Door", "W");
    Item* lamp = AddItem(std::string("mcAuxLamp"), "Lamp", "W");
    EXPECT_FALSE(door->HasClickListener());
    // The listener sits on a child of the item's clip, not on the clip itself, so the query has to
    // look into the touch areas as well.
    Child(room, "mcDoor.mcGraphTouch")
        ->addPointerListener(rt::PointerEventType::Click, [](rt::PointerEvent&) {});
    EXPECT_TRUE(door->HasClickListener());
    Child(room, "mcAuxLamp.mcGraph")->addPointerListener(rt::PointerEventType::Down, [](rt::PointerEvent&) {
    });
    EXPECT_FALSE(lamp->HasClickListener()) << "a press handler is not a click handler";
    Child(room, "mcAuxLamp.mcGraph")->addPointerListener(rt::PointerEventType::Click, [](rt::PointerEvent&) {
    });
    EXPECT_TRUE(lamp->HasClickListener());
}

TEST_F(ItemTest, TestBuildsHandATerrainClickToTheScreens) {
    struct Screens : GameScreens {
        std::vector<rt::Clip*> clicked;
        void ClickTerrain(rt::Clip& clip) override { clicked.push_back(&clip); }
    } screens;
    struct TesterHost : EngineHost {
        bool TestVersion() override { return true; }
    } tester;
    // The screens are set before the first item, which shows that receiving clicks is not enough:
    // the listener is attached only if the host reports a test version.
    SetGameScreens(&screens);
    Item* release = AddItem(std::string("mcDoor"), "TERRAIN_A", "T");
    ASSERT_TRUE(release);
    EXPECT_FALSE(release->HasClickListener());
    // The host is asked while the item is created, so it must be set before AddItem; the earlier
    // terrain item gains nothing from it.
    SetEngineHost(&tester);
    Item* terrain = AddItem(std::string("mcWalkRange"), "TERRAIN_B", "T");
    ASSERT_TRUE(terrain->HasClickListener());
    rt::PointerEvent click;
    click.type = rt::PointerEventType::Click;
    terrain->mc->dispatchPointer(click);
    EXPECT_EQ(screens.clicked, std::vector<rt::Clip*>{terrain->mc});
    // The host and the screens are locals of this test, so the global pointers to them are cleared
    // before they go out of scope.
    SetEngineHost(nullptr);
    SetGameScreens(nullptr);
}

TEST_F(ItemTest, RestoreStartPoseOnlyWhenPositionSizeOrScaleChanged) {
    Item* door = AddItem(std::string("mcDoor"), "Door", "W");
    rt::Clip* clip = door->mc;
    rt::Clip* graph = Child(room, "mcDoor.mcGraph");
    door->InitialFrame = 3;

    // Alpha is not among the values compared, so changing it alone restores nothing, and the graph
    // stays on frame 7.
    clip->setAlpha(0.5);
    door->RestoreStartPose();
    EXPECT_EQ(clip->alpha(), 0.5);
    EXPECT_EQ(graph->currentFrame(), 7);

    // A vertical scale changes the height, which is compared.
    clip->setScaleY(2);
    clip->setX(333);
    // Once a compared value differs, the whole pose comes back, including the alpha of 0.5 that
    // had not counted as a change, and the graph stops at InitialFrame.
    door->RestoreStartPose();
    EXPECT_EQ(clip->x(), 100);
    EXPECT_EQ(clip->alpha(), 1);
    EXPECT_EQ(clip->scaleY(), 1);
    EXPECT_EQ(graph->currentFrame(), 3);
    EXPECT_FALSE(graph->isPlaying());
}

TEST_F(ItemTest, FriendDefaultsSettleTheEndWaits) {
    Item* door = AddItem(std::string("mcDoor"), "Door", "W");
    Friend* list = door->AddFriend("USE");
    Task* authored = list->AddTask("A", "ITEM", "VISIBLE", true, "START");
    // The two wait fields are brought into step from whichever one is set: 12 is copied from
    // WaitFramesAtEnd to EndWaitFrames, and 4 goes the other way.
    authored->WaitFramesAtEnd = 12;
    Task* kept = list->AddTask("B", "ITEM", "VISIBLE", true, "A");
    kept->EndWaitFrames = 4;
    // A list marked as default also becomes the engine's skip-intro list.
    list->IsDefaultFriend = true;
    door->InitFriendDefaults();
    EXPECT_EQ(authored->EndWaitFrames, 12);
    EXPECT_EQ(kept->WaitFramesAtEnd, 4);
    EXPECT_EQ(Engine.SkipIntroFriend, list);

    Friend* bad = door->AddFriend("OTHER");
    // The last argument names the task to follow. Here "AFTER" follows the conditional "ASK"
    // directly, and resolving the links ends with -2 and a halted engine.
    bad->AddTask("ASK", "CONDITIONAL", "", std::string(), "START");
    bad->AddTask("AFTER", "ITEM", "VISIBLE", true, "ASK");
    EXPECT_EQ(door->ResolveAllTaskLinks(), -2);
    EXPECT_TRUE(Engine.GameOver);
}

}  // namespace
