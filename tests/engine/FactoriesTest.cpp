/*
 * Runs small scene scripts through the factory functions and checks the registries and clips they
 * leave behind. The order matters: dummy records come first, then the scenes, then the items,
 * which are added to whatever scene Engine.curScene points to. Registration gives each record a
 * slot and an entry in an ID text, and it binds and hides parts of the clips. Other tests cover
 * refused records, the engine halt, touch mode and terrain data.
 */
#include "engine/Factories.h"

#include <gtest/gtest.h>

#include "engine/CharacterRegistry.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "support/SceneFixture.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"

namespace {

// The fixture room's scene script, written the way the game's scripts are.
void BuildFixtureRoom() {
    // AddItem takes no scene argument; it registers into the current one, so this must be set
    // before the first item.
    Engine.curScene = FindScene("FIXTURE_ROOM");
    Scene* scene = Engine.curScene;
    scene->ReleaseNearBases = false;
    scene->FreeTargetPointIfBlocked = false;
    const std::string camel = CamelCaseName(scene->Name);
    // An item of type S gets its scene's name appended, here STARTGAME_FIXTURE_ROOM, so that both
    // scenes can have one.
    AddItem({}, "STARTGAME", "S");
    AddItem({}, "DELAY_" + scene->Name, "D");
    // CamelCaseName turns FIXTURE_ROOM into FixtureRoom; the ID is then stored in capitals as
    // INVENTORYFIXTUREROOM.
    AddItem({}, "Inventory" + camel, "I");
    AddItem({}, "Mouse" + camel, "M");
    AddItem(std::string("mcWalkRange"), "Terreno" + camel, "T");

    Item* door = AddItem(std::string("mcDoor"), "Door", "W", std::string("La puerta"));
    door->AddTranslation("The door");
    // MOUSE is stored with the scene's name in it, as MOUSEFIXTUREROOM, matching the ID of the
    // room's own mouse item.
    Friend* tap = door->AddFriend("MOUSE");
    tap->AddTask("OPEN", "ITEM", "GOTOANDSTOP", std::string("Open"), "START");
    AddItem(std::string("mcHero"), "Hero", "W", std::string("Yo"));
    AddItem(std::string("mcAuxLamp"), "AuxLamp", "W", std::string(""));
    AddItem(std::string("mcFlechaLeft"), "FLECHA_LEFT", "W", std::string("Izquierda"));
    AddItem(std::string("mcArrowRight"), "FLECHA_RIGHT", "W", std::string("Derecha"));
}

// The clip names mcDoor and mcHero occur in the room too. That is accepted because the scene and
// the IDs differ, and it lets the tests check a character shared by two scenes.
void BuildFixtureCloset() {
    Engine.curScene = FindScene("FIXTURE_CLOSET");
    AddItem({}, "STARTGAME", "S");
    AddItem(std::string("mcDoor"), "ClosetDoor", "W", std::string("Armario"));
    AddItem(std::string("mcHero"), "ClosetHero", "W", std::string("Yo"));
}

class FactoriesTest : public ::testing::Test, public SceneFixture {
  protected:
    void BuildAll() {
        // The dummies must take slot 1 of the items, event lists and tasks, so they are registered
        // before anything else.
        RegisterDummyRecords();
        // The marks are set before AddScene, because registering the scene switches off pointer
        // input on timeline children that lack one.
        room->descendant("mcLever")->set("PreserveEvents", true);
        room->descendant("mcDeco")->set("PreserveEvents", false);
        ASSERT_NE(AddScene("FIXTURE_ROOM", room.get(), "loop_room"), nullptr);
        ASSERT_NE(AddScene("FIXTURE_CLOSET", closet.get(), "", 0.5), nullptr);
        BuildFixtureRoom();
        BuildFixtureCloset();
    }
    Scene* Room() { return FindScene("FIXTURE_ROOM"); }
    // Returns the first item with exactly this ID, or null. The scan starts at 1 because slot 0
    // holds no item.
    Item* ItemOf(const std::string& id) {
        for (int k = 1; k <= Engine.nItems; ++k) {
            if (Engine.Items[k]->ID == id) return Engine.Items[k].get();
        }
        return nullptr;
    }
};

TEST_F(FactoriesTest, SceneScriptFillsRegistriesInSlotOrder) {
    BuildAll();
    EXPECT_EQ(Engine.SceneNamesText, "FIXTURE_ROOM|FIXTURE_CLOSET|");
    EXPECT_EQ(Engine.ItemIdsText,
              "DUMMY_VIRTUAL_ITEM|ANY|STARTGAME_FIXTURE_ROOM|DELAY_FIXTURE_ROOM|"
              "INVENTORYFIXTUREROOM|MOUSEFIXTUREROOM|TERRENOFIXTUREROOM|DOOR|HERO|AUXLAMP|"
              "FLECHA_LEFT|FLECHA_RIGHT|STARTGAME_FIXTURE_CLOSET|CLOSETDOOR|CLOSETHERO|");
    // The door is in slot 8; its tap list is the second event list.
    EXPECT_EQ(Engine.FriendIdsText, "1#DUMMY_VIRTUAL_FRIEND|8#MOUSEFIXTUREROOM|");
    // The parts are the item's slot, the event list's slot and the task's ID: OPEN belongs to list
    // 2 of item 8.
    EXPECT_EQ(Engine.TaskIdsText, "1#1#DUMMY_TASK|8#2#OPEN|");
    EXPECT_EQ(Engine.MovieCharacterNamesText, "mcHero|");
    EXPECT_EQ(Engine.BlockIdsText, "|");

    // The dummy, ANY, ten room items and three closet items make 15.
    ASSERT_EQ(Engine.nItems, 15);
    EXPECT_EQ(Engine.Items[0], nullptr);
    for (int k = 1; k <= Engine.nItems; ++k) EXPECT_EQ(Engine.Items[k]->Index, k) << k;
    for (int k = 1; k <= Engine.nScenes; ++k) EXPECT_EQ(Engine.Scenes[k]->Index, k) << k;
    // The dummies form a chain from task to event list to item.
    EXPECT_EQ(Engine.DummyTask->ParentFriend, Engine.DummyFriend);
    EXPECT_EQ(Engine.DummyFriend->Item, Engine.DummyItem);

    Item* any = Engine.Items[2].get();
    EXPECT_EQ(any->ID, "ANY");
    EXPECT_EQ(any->Tipo, "A");
    EXPECT_EQ(any->mc, nullptr);
    // ANY is added along with the first scene and belongs to it, so the room counts 11 items: this
    // one and the ten of its script.
    EXPECT_EQ(any->Scene, Room());
    EXPECT_EQ(Room()->Items[1], any);

    EXPECT_EQ(Room()->MouseItem, ItemOf("MOUSEFIXTUREROOM"));
    EXPECT_EQ(Room()->InventoryItem, ItemOf("INVENTORYFIXTUREROOM"));
    EXPECT_EQ(ItemOf("DOOR")->FindFriend("MOUSEFIXTUREROOM"), Engine.Friends[2].get());
    EXPECT_EQ(Room()->nItems, 11);
    EXPECT_EQ(FindScene("FIXTURE_CLOSET")->nItems, 3);
    EXPECT_EQ(FindScene("FIXTURE_CLOSET")->MusicVolume, 0.5);
    EXPECT_EQ(Room()->AmbientalSound, "loop_room");
}

TEST_F(FactoriesTest, ItemIdsAreUpperCasedAndStartObjectsNamedAfterTheirScene) {
    BuildAll();
    EXPECT_NE(ItemOf("STARTGAME_FIXTURE_CLOSET"), nullptr);
    Engine.curScene = Room();
    // With type W the ID is put in capitals but no scene name is added, unlike the S items.
    Item* lower = AddItem({}, "startgame", "W");
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->ID, "STARTGAME");
    Item* door = ItemOf("DOOR");
    // Messages are counted from 1: the text given to AddItem comes first and each translation
    // follows it.
    EXPECT_EQ(door->Messages[1], "La puerta");
    EXPECT_EQ(door->Messages[2], "The door");
    EXPECT_EQ(door->nMessages, 2);
    Item* lamp = ItemOf("AUXLAMP");
    // An empty text still counts as a message.
    EXPECT_EQ(lamp->nMessages, 1);
    EXPECT_EQ(lamp->Messages[1], "");
}

TEST_F(FactoriesTest, DuplicatesAreRefusedWithoutChangingAnything) {
    BuildAll();
    // Taken before the refused calls, to show that a refusal uses up neither a slot nor an entry
    // in the ID text.
    const int items = Engine.nItems;
    const std::string ids = Engine.ItemIdsText;
    struct Case {
        const char* scene;
        const char* clip;
        const char* id;
        const char* why;
    } refused[] = {
        {"FIXTURE_ROOM", "mcDoor", "OtherDoor", "same clip name in the same scene"},
        {"FIXTURE_ROOM", "mcLever", "Door", "same ID in the same scene"},
        {"FIXTURE_CLOSET", "mcShelf", "door", "same ID in another scene"},
    };
    for (const Case& c : refused) {
        Engine.curScene = FindScene(c.scene);
        // In the third row "door" becomes DOOR before the comparison, so it collides with the
        // room's door although the case and the scene differ.
        EXPECT_EQ(AddItem(std::string(c.clip), c.id, "W"), nullptr) << c.why;
    }
    EXPECT_EQ(Engine.nItems, items);
    EXPECT_EQ(Engine.ItemIdsText, ids);

    // Same clip name in another scene with another ID was accepted (ClosetDoor);
    // items without clips may share IDs.
    Engine.curScene = Room();
    EXPECT_NE(AddItem({}, "DOOR", "D"), nullptr);
    // A clip name that is not found still gives an item, but with a null clip, so the duplicate ID
    // is allowed as for an item without a clip name.
    EXPECT_NE(AddItem(std::string("mcNoSuchClip"), "DOOR", "W"), nullptr);
    EXPECT_EQ(Engine.Items[Engine.nItems]->mc, nullptr);
}

TEST_F(FactoriesTest, AddSceneRefusals) {
    RegisterDummyRecords();
    // CURRENT_SCENE is a special name for the current scene and gives null before there is one.
    EXPECT_EQ(FindScene("CURRENT_SCENE"), nullptr);
    // A null clip is refused before the ANY item is added, hence the check on AnyItemAdded.
    EXPECT_EQ(AddScene("FIXTURE_ROOM", nullptr, ""), nullptr);
    EXPECT_FALSE(Engine.AnyItemAdded);
    ASSERT_NE(AddScene("FIXTURE_ROOM", room.get(), ""), nullptr);
    EXPECT_EQ(AddScene("FIXTURE_ROOM", closet.get(), ""), nullptr);
    EXPECT_EQ(FindScene("FIXTURE_ROOM")->Movie, room.get());
    EXPECT_EQ(FindScene("CURRENT_SCENE"), FindScene("FIXTURE_ROOM"));
    EXPECT_EQ(FindSceneByClipName("mcFixtureRoom"), FindScene("FIXTURE_ROOM"));
    EXPECT_TRUE(closet->visible()) << "a refused clip is left alone";

    // The second scene adds no second "ANY".
    ASSERT_NE(AddScene("FIXTURE_CLOSET", closet.get(), ""), nullptr);
    // One dummy and one ANY for both scenes together.
    EXPECT_EQ(Engine.nItems, 2);
    // The refusals above are quiet: they return null without halting the engine or writing to the
    // trace log.
    EXPECT_FALSE(Engine.GameOver);
    EXPECT_TRUE(TraceLogLines().empty());
}

// Unlike a duplicate or a null clip, a scene clip with several frames is a hard error: the engine
// stops, walking is blocked and one trace line names the scene.
TEST_F(FactoriesTest, SceneClipOfSeveralFramesHaltsTheEngine) {
    RegisterDummyRecords();
    EXPECT_EQ(AddScene("FIXTURE_CUTSCENE", cutscene.get(), ""), nullptr);
    EXPECT_EQ(Engine.nScenes, 0);
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_TRUE(Engine.Blocks.WalkBlocked);
    ASSERT_EQ(TraceLogLines().size(), 1u);
    EXPECT_NE(TraceLogLines()[0].find("FIXTURE_CUTSCENE"), std::string::npos) << TraceLogLines()[0];
}

TEST_F(FactoriesTest, SceneClipsAreHiddenAndMarked) {
    BuildAll();
    Scene* scene = Room();
    EXPECT_FALSE(room->visible());
    // The clip refers back to its record, so code that holds the clip can reach the scene.
    EXPECT_EQ(room->ref<Scene>("Scene"), scene);
    rt::Clip* range = Child(room, "mcWalkRange");
    EXPECT_TRUE(range->visible());
    // The walk range is made transparent but stays visible, while the proximity lines are hidden
    // outright.
    EXPECT_EQ(range->alpha(), 0);
    for (const char* line :
         {"mcProximityLine1", "mcProximityLine2", "mcProximityLineFront", "mcProximityLineBottom"}) {
        EXPECT_FALSE(Child(room, line)->visible()) << line;
    }
    EXPECT_TRUE(scene->HasProximityLines);
    EXPECT_EQ(scene->ProximityLineBottom, Child(room, "mcProximityLineBottom"));
    ASSERT_TRUE(scene->WalkRangeRect.has_value());
    EXPECT_DOUBLE_EQ(scene->WalkRangeRect->left, 20);
    EXPECT_DOUBLE_EQ(scene->WalkRangeRect->top, 340);
    EXPECT_DOUBLE_EQ(scene->WalkRangeRect->right, 780);
    EXPECT_DOUBLE_EQ(scene->WalkRangeRect->bottom, 490);
    // The closet has no walk range, so its rectangle stays unset instead of being an empty one.
    EXPECT_FALSE(FindScene("FIXTURE_CLOSET")->WalkRangeRect.has_value());

    // Timeline children lose pointer input unless they carry a PreserveEvents
    // mark (whatever its value); a true mark turns it back on after the script.
    EXPECT_FALSE(Child(room, "mcFlechaLeft")->mouseEnabled());
    EXPECT_FALSE(Child(room, "mcFlechaLeft")->mouseChildren());
    EXPECT_TRUE(Child(room, "mcDeco")->mouseEnabled());
    EXPECT_TRUE(Child(room, "mcLever")->mouseEnabled());
    // Both clips are switched off by hand, so that the true mark on the lever and the false mark
    // on the decoration give different results below.
    Child(room, "mcLever")->setMouseEnabled(false);
    Child(room, "mcDeco")->setMouseEnabled(false);
    scene->EnablePreservedClips();
    EXPECT_TRUE(Child(room, "mcLever")->mouseEnabled());
    EXPECT_FALSE(Child(room, "mcDeco")->mouseEnabled());
    EXPECT_FALSE(Child(room, "mcFlechaLeft")->mouseEnabled());
}

TEST_F(FactoriesTest, ItemClipsAreBoundAndTheirAuxiliaryClipsHidden) {
    BuildAll();
    Item* door = ItemOf("DOOR");
    rt::Clip* clip = Child(room, "mcDoor");
    ASSERT_EQ(door->mc, clip);
    EXPECT_EQ(door->ExportMovieName, "FixtureDoor");
    // Both names refer to the same item, and the drawing inside the clip carries the Parent
    // reference as well.
    EXPECT_EQ(clip->ref<Item>("Parent"), door);
    EXPECT_EQ(clip->ref<Item>("ParentItem"), door);
    EXPECT_EQ(clip->get("Tipo").asString(), "W");
    EXPECT_EQ(Child(room, "mcDoor.mcGraph")->ref<Item>("Parent"), door);
    // A newly bound clip points at the dummy task and not at null.
    EXPECT_EQ(clip->ref<Task>("Task"), Engine.DummyTask);
    EXPECT_EQ(clip->currentFrame(), 2) << "the clip goes to Escenary";
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(Child(room, "mcDoor.mcGraph")->currentFrame(), 7) << "mcGraph goes to Normal";

    struct Row {
        const char* child;
        bool visible;
        double alpha;
        bool pointer;
        int frame;  // after the drawing went to frame 7
    } rows[] = {
        {"mcBase", false, 1, false, 7},   // 9 frames: follows the drawing
        {"mcDrag", false, 1, false, 1},   // 5 frames: too few, stays
        {"mcFront", false, 1, false, 1},  // 1 frame: never moves
        {"mcTarget", false, 1, false, 1},    {"mcPanel", false, 1, false, 1}, {"mcRoll", false, 1, true, 1},
        {"mcSincro", false, 1, false, 1},    {"mcFondo", true, 0, true, 1},   {"mcSombra", true, 1, false, 1},
        {"mcGraphTouch", false, 1, true, 1},
    };
    // The drawing was sent to frame 7. mcBase has nine frames and follows it, mcDrag has only five
    // and stays on 1. Hidden and transparent are different states here: mcFondo remains visible at
    // alpha 0 and keeps its pointer input, while mcBase is hidden at alpha 1 and loses it.
    for (const Row& r : rows) {
        rt::Clip* aux = clip->childByName(r.child).get();
        ASSERT_NE(aux, nullptr) << r.child;
        EXPECT_EQ(aux->visible(), r.visible) << r.child;
        EXPECT_EQ(aux->alpha(), r.alpha) << r.child;
        EXPECT_EQ(aux->mouseEnabled(), r.pointer) << r.child;
        EXPECT_EQ(aux->currentFrame(), r.frame) << r.child;
    }
    // The mark depends on the frame count, so mcBase with its nine frames is left without one.
    EXPECT_TRUE(clip->childByName("mcPanel")->get("SkipClipState").asBool());
    EXPECT_TRUE(clip->childByName("mcFront")->get("SkipClipState").asBool());
    EXPECT_FALSE(clip->childByName("mcBase")->has("SkipClipState")) << "it has 9 frames";

    // For the AuxLamp item the drawing itself is made transparent.
    EXPECT_EQ(Child(room, "mcAuxLamp.mcGraph")->alpha(), 0);
}

// The terrain item is the exception to the binding above: its clip gets no ParentItem reference,
// and its mcBase stays visible and keeps pointer input, where the door's mcBase loses both.
TEST_F(FactoriesTest, TerrainItemKeepsItsClipsAsAuthored) {
    BuildAll();
    Item* terrain = ItemOf("TERRENOFIXTUREROOM");
    ASSERT_EQ(terrain->mc, Child(room, "mcWalkRange"));
    EXPECT_FALSE(terrain->mc->hasRef("ParentItem"));
    EXPECT_TRUE(Child(room, "mcWalkRange.mcBase")->visible());
    EXPECT_TRUE(Child(room, "mcWalkRange.mcBase")->mouseEnabled());
}

TEST_F(FactoriesTest, CharacterItemsShareOneCharacterRecord) {
    BuildAll();
    Item* hero = ItemOf("HERO");
    Item* closetHero = ItemOf("CLOSETHERO");
    ASSERT_TRUE(hero->IsCharacter);
    // The record is shared by clip name: both items use mcHero, so the second one finds the
    // existing character although its ID differs.
    ASSERT_EQ(Engine.nMovieCharacters, 1);
    MovieCharacter* character = Engine.MovieCharacters[1].get();
    EXPECT_EQ(hero->MovieCharacter, character);
    EXPECT_EQ(closetHero->MovieCharacter, character);
    EXPECT_EQ(FindMovieCharacter("mcHero"), character);
    // The character is counted once, in the room that registered it first; the closet's item adds
    // nothing to its own scene's count.
    EXPECT_EQ(Room()->nVisibleChars, 1);
    EXPECT_EQ(FindScene("FIXTURE_CLOSET")->nVisibleChars, 0);
    EXPECT_EQ(Room()->nSortCharacters, 1);
    EXPECT_EQ(Room()->SortCharacters[1], hero);
    EXPECT_EQ(hero->Graph(), Child(room, "mcHero.mcBlock")) << "mcBlock stands in for mcGraph";
    EXPECT_FALSE(ItemOf("DOOR")->IsCharacter);
}

// Both arrows have FLECHA IDs, so the frame count alone separates them; the door shows that an
// ordinary item is not affected.
TEST_F(FactoriesTest, OnlyOneFrameArrowsAreAlwaysWalkable) {
    BuildAll();
    EXPECT_TRUE(ItemOf("FLECHA_LEFT")->AlwaysWalkable);
    EXPECT_FALSE(ItemOf("FLECHA_RIGHT")->AlwaysWalkable) << "two frames";
    EXPECT_FALSE(ItemOf("DOOR")->AlwaysWalkable);
}

TEST_F(FactoriesTest, TouchModeMakesTheTouchAreaTransparentInstead) {
    RegisterDummyRecords();
    // The mode is read while the item is being added, so it has to be set before AddItem.
    Engine.TouchMode = true;
    AddScene("FIXTURE_ROOM", room.get(), "");
    AddItem(std::string("mcDoor"), "Door", "W");
    rt::Clip* touch = Child(room, "mcDoor.mcGraphTouch");
    EXPECT_TRUE(touch->visible());
    // At alpha 0 the area stays visible to the engine, where the mouse mode tested above hides it
    // at alpha 1.
    EXPECT_EQ(touch->alpha(), 0);
}

TEST_F(FactoriesTest, VelmoraLookTurnsOffDepthRestoring) {
    // A host whose answer can be changed between two AddScene calls. The setting is taken over
    // when a scene is added, so the room and the closet get different values.
    struct LookHost : EngineHost {
        bool look = true;
        bool Velmora() override { return look; }
    } host;
    SetEngineHost(&host);
    RegisterDummyRecords();
    EXPECT_FALSE(AddScene("FIXTURE_ROOM", room.get(), "")->RestoreDepths);
    host.look = false;
    EXPECT_TRUE(AddScene("FIXTURE_CLOSET", closet.get(), "")->RestoreDepths);
    // The host is a local variable, so the engine must let go of it before the test returns.
    SetEngineHost(nullptr);
}

TEST_F(FactoriesTest, TerrainMapsGoToTheNamedSceneOnly) {
    BuildAll();
    // The runs are stored exactly as passed, the -1 values included. The second call names an
    // unknown scene and is ignored without touching the closet.
    AddTerrainMap("FIXTURE_ROOM", {3, 6, -1}, {-1});
    AddTerrainMap("NO_SUCH_SCENE", {1, -1}, {1, -1});
    EXPECT_EQ(Room()->WalkMapRuns, (std::vector<double>{3, 6, -1}));
    EXPECT_EQ(Room()->BaseWalkMapRuns, (std::vector<double>{-1}));
    EXPECT_TRUE(FindScene("FIXTURE_CLOSET")->WalkMapRuns.empty());
}

TEST_F(FactoriesTest, WalkRangeMovesUnderTheLowestItemClip) {
    BuildAll();
    Scene* scene = Room();
    const int door = room->getChildIndex(Child(room, "mcDoor"));
    // The range has to start above the door, or the move below would have nothing to do.
    ASSERT_GT(room->getChildIndex(Child(room, "mcWalkRange")), door);
    scene->PlaceWalkRangesBelowItems();
    // The range takes the door's index and pushes the door up by one, so it ends directly below
    // the lowest item clip.
    EXPECT_EQ(room->getChildIndex(Child(room, "mcWalkRange")), door);
    EXPECT_EQ(room->getChildIndex(Child(room, "mcDoor")), door + 1);
    // Already below every item clip: nothing moves.
    scene->PlaceWalkRangesBelowItems();
    EXPECT_EQ(room->getChildIndex(Child(room, "mcWalkRange")), door);
}

}  // namespace
