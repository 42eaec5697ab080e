/*
 * Checks how the names of a game's objects are written as lists and matched again, which gives for
 * each kind a vector from saved index to running index where 0 means no match. Some tests hand
 * list texts to ReadNameList and compare the resulting maps; others write the lists into the slot
 * folder with SaveIdLists and read them through the load steps. A list whose names belong to
 * owners depends on the owners' map: items come before event lists, both before tasks, and scenes
 * before sorting rules. Long work is cut into slices, so a step may need several calls.
 */
#include "save/NameLists.h"

#include "SaveWorld.h"
#include "engine/StartupLoad.h"

namespace {

using Map = std::vector<int>;

struct NameLists : SaveWorld {
    // A map read as saved Index -> current Index, entries 1 up.
    static Map Entries(const Map& map) { return map.empty() ? Map{} : Map(map.begin() + 1, map.end()); }
};

TEST_F(NameLists, EachListIsItsRegistryTextWithoutTheClosingBar) {
    Scene* intro = NewScene("CUARTO_INTRO");
    NewScene("CUARTO_FINAL");
    Item* door = NewItem("DOOR", intro);
    Friend* mouse = NewFriend(door, "MOUSE");
    NewTask(mouse, "START");
    intro->AddSortRule("TABLE");
    NewBlock("B1");
    NewBlock("B2");
    struct Case {
        NameList list;
        const char* file;
        std::string text;
    } cases[] = {
        {NameList::Scenes, "scenes_id.txt", "CUARTO_INTRO|CUARTO_FINAL"},
        {NameList::Items, "items_id.txt", "DOOR"},
        {NameList::Friends, "friends_id.txt", "1#MOUSE"},
        {NameList::Tasks, "tasks_id.txt", "1#1#START"},
        {NameList::Blocks, "blocks_id.txt", "B1|B2"},
        {NameList::SortRules, "sort_rules_id.txt", "1#TABLE"},
        {NameList::Minigames, "mini_games_id.txt", ""},
    };
    // Names that may repeat carry their owners' indexes in front: an event list its item, a task
    // its item and its event list, a sorting rule its scene.
    for (const Case& c : cases) {
        EXPECT_STREQ(NameListFile(c.list), c.file);
        EXPECT_EQ(NameListText(c.list), c.text) << c.file;
    }
    EXPECT_EQ(Engine.SceneNamesText, "CUARTO_INTRO|CUARTO_FINAL|") << "the registry text is left as it is";
}

TEST_F(NameLists, TheNineListsAreWrittenOncePerRunInSlices) {
    NewScene("CUARTO_INTRO");
    Engine.TimeSliceMs = 0;
    StartTimeSlice();
    // Moves the clock past a slice of zero length, so the step stops after each list and the
    // number of calls equals the number of lists.
    host.clock.advance(1);
    Engine.BatchIndex = 1;
    int calls = 0;
    StepResult r = StepResult::Pending;
    while (r == StepResult::Pending && calls < 20) {
        r = SaveIdLists();
        ++calls;
    }
    EXPECT_EQ(r, StepResult::Done);
    EXPECT_EQ(calls, 9) << "a slice boundary after each of the first eight";
    EXPECT_TRUE(Engine.IdListsSaved);
    for (int k = 0; k < kNameListCount; ++k) {
        const NameList list = static_cast<NameList>(k);
        EXPECT_EQ(ReadBytes(SlotPath(NameListFile(list))), NameListText(list)) << NameListFile(list);
    }
    const size_t writes = storage->writes.size();
    // The new scene would change both the number of writes and the content of the scenes file if
    // the lists were written again.
    NewScene("CUARTO_FINAL");
    EXPECT_EQ(SaveIdLists(), StepResult::Done);
    EXPECT_EQ(storage->writes.size(), writes) << "a second save in the run writes no list";
    EXPECT_EQ(ReadBytes(SlotPath("scenes_id.txt")), "CUARTO_INTRO");
}

TEST_F(NameLists, AFailedListIsWrittenAgainByTheNextCall) {
    Engine.BatchIndex = 1;
    storage->failOn = "Thimbral/Player1/tasks_id.txt";
    EXPECT_EQ(SaveIdLists(), StepResult::Failed);
    EXPECT_FALSE(Engine.IdListsSaved);
    // Tasks are the fourth list after scenes, items and event lists. The place stays on the list
    // that failed, so the next call starts there and does not repeat the first three.
    EXPECT_EQ(Engine.BatchIndex, 4);
    storage->failOn.clear();
    EXPECT_EQ(SaveIdLists(), StepResult::Done);
    EXPECT_TRUE(Engine.IdListsSaved);
}

TEST_F(NameLists, ScenesMapByNameAcrossInsertionsAndRemovals) {
    struct Case {
        const char* saved;
        std::vector<std::string> current;
        Map map;
    } cases[] = {
        {"A|B|C", {"A", "B", "C"}, {1, 2, 3}},
        {"A|B|C", {"A", "N", "B", "C"}, {1, 3, 4}},
        {"A|X|B", {"A", "B"}, {1, 0, 2}},
        {"C|A|B", {"A", "B", "C"}, {3, 1, 2}},
        {"", {"A"}, {0}},
    };
    // An inserted name moves the later ones up: "A|B|C" against A, N, B, C gives 1, 3, 4. A
    // removed one maps to 0, as X does in "A|X|B". The empty list is skipped, and A's entry stays
    // 0.
    for (const Case& c : cases) {
        // Without the reset the scenes of the earlier cases would stay registered and shift the
        // expected indexes.
        ResetEngine();
        Engine.AnyItemAdded = true;
        for (const std::string& name : c.current) NewScene(name);
        ReadNameList(NameList::Scenes, c.saved);
        EXPECT_EQ(Entries(Engine.SceneIndexMap), c.map) << c.saved;
    }
}

TEST_F(NameLists, EventListsAndTasksAreMatchedThroughTheirOwners) {
    Scene* door = NewScene("DOOR");
    Scene* window = NewScene("WINDOW");
    Item* candle = NewItem("CANDLE", door);
    Item* lamp = NewItem("LAMP", window);
    Friend* candleMouse = NewFriend(candle, "MOUSE");
    Friend* lampMouse = NewFriend(lamp, "MOUSE");
    Task* candleStart = NewTask(candleMouse, "START");
    Task* lampStart = NewTask(lampMouse, "START");

    // The saved build had a GONE item before LAMP, with an event list and a task.
    ReadNameList(NameList::Items, "CANDLE|GONE|LAMP");
    ReadNameList(NameList::Friends, "1#MOUSE|2#MOUSE|3#MOUSE");
    ReadNameList(NameList::Tasks, "1#1#START|2#2#START|3#3#START");
    // Owner numbers in the pieces are saved indexes. For the task "3#3#START", saved item 3 is
    // LAMP, now 2, and saved event list 3 is now 2, so the task found is lampStart, now 2. Owners
    // that map to 0 leave their tasks at 0 too.
    EXPECT_EQ(Entries(Engine.ItemIndexMap), (Map{candle->Index, 0, lamp->Index}));
    EXPECT_EQ(Entries(Engine.FriendIndexMap), (Map{candleMouse->Index, 0, lampMouse->Index}))
        << "two event lists of one name told apart by their items; the gone item's has no entry";
    EXPECT_EQ(Entries(Engine.TaskIndexMap), (Map{candleStart->Index, 0, lampStart->Index}));
    EXPECT_EQ(Engine.SavedTaskIds, (std::vector<std::string>{"START", "START", "START"}));
}

// A damaged or hand-edited piece reads what it holds: missing owners read as
// 0 (no owner), a missing name as "", parts after the name are left out.
TEST_F(NameLists, APieceShortOfItsPartsOrBeyondThemReadsWhatItHolds) {
    ReadNameList(NameList::Tasks, "START|4#OPEN|1#2#LOOK#extra|x#3#|");
    // Parts are taken by place: "START" alone stands where the item number belongs and reads as 0,
    // and in "4#OPEN" the word stands in the event list's place. The closing bar adds a fifth,
    // empty piece.
    EXPECT_EQ(Engine.SavedTaskItemIds, (std::vector<int>{0, 4, 1, 0, 0}));
    EXPECT_EQ(Engine.SavedTaskFriendIds, (std::vector<int>{0, 0, 2, 3, 0}));
    EXPECT_EQ(Engine.SavedTaskIds, (std::vector<std::string>{"", "", "LOOK", "", ""}));
    ReadNameList(NameList::Friends, "MOUSE|2#|3#CAT#4");
    EXPECT_EQ(Engine.SavedFriendItemIds, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Engine.SavedFriendIds, (std::vector<std::string>{"", "", "CAT"}));
}

TEST_F(NameLists, SortingRulesAreMatchedThroughTheirScenes) {
    Scene* a = NewScene("A");
    Scene* b = NewScene("B");
    SortRule* ruleB = b->AddSortRule("TABLE");
    SortRule* ruleA = a->AddSortRule("TABLE");
    ReadNameList(NameList::Scenes, "B|A");
    // The rules are made in the opposite order to the scenes, so a match by position would fail.
    // Saved scene 2 is A, so the first piece finds ruleA, now 2; the second finds ruleB, now 1;
    // scene 3 does not exist, which gives 0.
    ReadNameList(NameList::SortRules, "2#TABLE|1#TABLE|3#TABLE");
    EXPECT_EQ(Entries(Engine.SortRuleIndexMap), (Map{ruleA->Index, ruleB->Index, 0}));
}

TEST_F(NameLists, TheOtherKindsMapByNameAndAnEmptyListChangesNothing) {
    Scene* scene = NewScene("A");
    MovieCharacter* hero = NewCharacter("mcHero", scene);
    Block* b2 = NewBlock("B2");
    NewBlock("B1");
    SceneGroup* room = NewSceneGroup("ROOM", "A");
    AddMinigame("PUZZLE", nullptr);
    ReadNameList(NameList::MovieCharacters, "mcOld|mcHero");
    ReadNameList(NameList::Blocks, "B1|B2");
    ReadNameList(NameList::SceneGroups, "ROOM");
    ReadNameList(NameList::Minigames, "PUZZLE");
    EXPECT_EQ(Entries(Engine.MovieCharacterIndexMap), (Map{0, hero->Index}));
    // B2 was made first and has index 1, so the saved order B1, B2 maps to 2, 1.
    EXPECT_EQ(Entries(Engine.BlockIndexMap), (Map{2, b2->Index}));
    EXPECT_EQ(Entries(Engine.SceneGroupIndexMap), (Map{room->Index}));
    EXPECT_EQ(Entries(Engine.MinigameIndexMap), (Map{1}));
    for (NameList list : {NameList::MovieCharacters, NameList::Blocks, NameList::SceneGroups,
                          NameList::Minigames, NameList::SortRules})
        ReadNameList(list, "");
    EXPECT_EQ(Entries(Engine.MovieCharacterIndexMap), (Map{0, hero->Index})) << "an empty list is skipped";
}

TEST_F(NameLists, TheListsOfASaveMapTheSameBuildOntoItself) {
    Scene* a = NewScene("A");
    Scene* b = NewScene("B");
    // Both scenes get event lists, tasks and rules of the same names, so only their owners can
    // tell them apart; a match by name alone would not give the identity.
    for (Scene* s : {a, b}) {
        Item* item = NewItem("ITEM_" + s->Name, s);
        Friend* f = NewFriend(item, "MOUSE");
        NewTask(f, "START");
        NewTask(f, "GANA_X");
        s->AddSortRule("R");
    }
    Engine.BatchIndex = 1;
    ASSERT_EQ(SaveIdLists(), StepResult::Done);
    // Loads in order of ownership: each step uses the maps left by those before it.
    LoadSceneIds();
    LoadItemIds();
    LoadFriendIds();
    SplitTaskIds();
    while (!LoadTaskIdsStep()) {
    }
    LoadSortRuleIds();
    auto identity = [](int n) {
        Map m;
        for (int k = 1; k <= n; ++k) m.push_back(k);
        return m;
    };
    EXPECT_EQ(Entries(Engine.SceneIndexMap), identity(Engine.nScenes));
    EXPECT_EQ(Entries(Engine.ItemIndexMap), identity(Engine.nItems));
    EXPECT_EQ(Entries(Engine.FriendIndexMap), identity(Engine.nFriends));
    EXPECT_EQ(Entries(Engine.TaskIndexMap), identity(Engine.nTasks));
    EXPECT_EQ(Entries(Engine.SortRuleIndexMap), identity(Engine.nSortRules));
}

TEST_F(NameLists, TaskIdsAreReadInSlices) {
    Scene* a = NewScene("A");
    Friend* f = NewFriend(NewItem("I", a), "MOUSE");
    for (int k = 0; k < 5; ++k) NewTask(f, "T" + std::to_string(k));
    Engine.BatchIndex = 1;
    ASSERT_EQ(SaveIdLists(), StepResult::Done);
    LoadItemIds();
    LoadFriendIds();
    SplitTaskIds();
    // The slice is cut to zero only now, so the writing and the loads above finish in one call
    // each.
    Engine.TimeSliceMs = 0;
    StartTimeSlice();
    host.clock.advance(1);
    // Starts at 1 because the call that returns true does not enter the loop body: five tasks take
    // four unfinished calls and a last one.
    int calls = 1;
    while (!LoadTaskIdsStep()) ++calls;
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(Entries(Engine.TaskIndexMap), (Map{1, 2, 3, 4, 5}));
}

}  // namespace
