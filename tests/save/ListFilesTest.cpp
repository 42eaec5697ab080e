/*
 * Writes the objects of a small world into the save slot's texts and reads them back, checking
 * object state, element framing and, once, the exact bytes. SaveAll collects the entries in the
 * slot buffer, flushes them and reads the slot again, so LoadAll works from what was stored. Index
 * maps stand between a saved index and a running object; the fixture makes them identities, and
 * some tests change them to act as a save of another build. Items and scenes are first split into
 * pieces and then read in time slices, with Engine.BatchIndex holding the place between calls.
 */
#include "save/ListFiles.h"

#include <gmock/gmock.h>

#include "SaveWorld.h"
#include "engine/StartupLoad.h"
#include "save/NameLists.h"
#include "save/PropertyOrder.h"
#include "world/Inventario.h"

namespace {

using SS = StateSerializer;
using ::testing::HasSubstr;

// A small saved world: two scenes, three items with event lists and tasks, a
// watching task, a sorting rule, a character, a scene group, two blocks, two
// voices and a mini-game.
struct ListFiles : SaveWorld {
    Scene* door = nullptr;
    Scene* window = nullptr;
    Item* candle = nullptr;
    Item* glove = nullptr;
    Item* coat = nullptr;
    Friend* tap = nullptr;
    Friend* drop = nullptr;
    Friend* watch = nullptr;
    Task* watcher = nullptr;
    MovieCharacter* hero = nullptr;
    Minigame* game = nullptr;

    void SetUp() override {
        SaveWorld::SetUp();
        ResetInventario();
        SetSaveKeyLists();
        door = NewScene("CUARTO_DOOR");
        window = NewScene("CUARTO_WINDOW");
        candle = NewItem("CANDLE", door);
        glove = NewItem("GLOVE", door);
        coat = NewItem("COAT", window);
        tap = NewFriend(candle, "MOUSE");
        InList(tap, "START");
        InList(tap, "PANEL_1");
        drop = NewFriend(glove, "CANDLE");
        InList(drop, "START");
        watch = NewFriend(coat, "WATCH");
        watcher = InList(watch, "CHECK_LIGHT");
        // The task also stands in the scene's own list, which makes its event list count as
        // running with no flow on it. The counter is kept in step with the vector by hand, here
        // and in InList.
        window->SceneTasks.push_back(watcher);
        window->nSceneTasks = 1;
        door->AddSortRule("TABLE");
        hero = NewCharacter("mcHero", door);
        NewSceneGroup("ROOM", "CUARTO_DOOR");
        NewBlock("B1");
        NewBlock("B2");
        NewVoice("HERO");
        NewVoice("GHOST");
        game = AddMinigame("CABLES", nullptr);
        // Runs after the objects are made, because the maps must cover them. A test that adds a
        // character later calls it again; added voices need no map, since they are read by
        // position.
        IdentityMaps();
        // Entry 0 is a placeholder, as registry indexes start at 1: saved mini-game 1 is running
        // mini-game 1.
        Engine.MinigameIndexMap = {0, 1};
    }
    void TearDown() override {
        ResetInventario();
        SaveWorld::TearDown();
    }
    Task* InList(Friend* list, const std::string& id) {
        Task* t = NewTask(list, id);
        list->Tasks.push_back(t);
        ++list->nTasks;
        return t;
    }

    // Every entry of the list through SaveFile into the slot buffer, then
    // through the slot file and back, as a save and a load do.
    void SaveAll() {
        // Starts from an empty buffer, so that no entry of an earlier save in the same test is
        // flushed along with the new ones.
        ResetSlotBuffer();
        ASSERT_TRUE(SaveEngineEntry() && SaveInventoryEntry() && SaveSceneGroups());
        // SaveItems goes on from BatchIndex, so a new save has to put it on the first item, 1,
        // beforehand.
        Engine.BatchIndex = 1;
        ASSERT_EQ(SaveItems(), StepResult::Done);
        ASSERT_TRUE(SaveMovieCharacters() && SaveWalkingCharacters() && SaveScenes() && SaveFriends() &&
                    SaveVoices() && SaveSortRules() && SaveTasks() && SaveBlockAdminEntry() && SaveXFiles() &&
                    SaveBlocks() && SaveMinigames());
        ASSERT_TRUE(FlushSlotFile());
        // Replaces the collected texts with those read from storage; a load after this depends on
        // what the flush really wrote.
        ReadSlotFile();
    }
    void LoadAll() {
        LoadEngineEntry();
        LoadInventoryEntry();
        // The split fills Engine.SaveLines and sets the place back to the first piece. Items and
        // scenes share both, so each split must stand directly before its own load, and the items
        // must be finished before the scenes are split.
        SplitSavedEntry(kItemsEntry);
        EXPECT_EQ(LoadItems(), StepResult::Done);
        LoadMovieCharacters();
        LoadWalkingCharacters();
        SplitSavedEntry(kScenesEntry);
        EXPECT_EQ(LoadScenes(), StepResult::Done);
        LoadSceneGroups();
        LoadFriends();
        LoadSortRules();
        LoadTasks();
        LoadBlockAdminEntry();
        LoadBlocks();
        LoadMinigames();
        LoadVoices();
        LoadXFiles();
    }
};

// Compares the slot file byte for byte with a stored one, so a change in the order of entries, the
// order of fields or the framing shows here even when saving and loading still agree with each
// other.
TEST_F(ListFiles, TheEntriesOfASmallWorldAreTheGoldenOnes) {
    candle->Frozen = true;
    glove->InInventory = true;
    Inventario.Items = {glove};
    Engine.curScene = door;
    Engine.curFlowFriend = tap;
    Engine.Actions = {"CANDLE_TAKEN"};
    // Entry 0 is a null placeholder that the counter leaves out: one walker makes a vector of two
    // and a count of 1.
    Engine.WalkingMovieCharacters = {nullptr, hero};
    Engine.nWalkingMovieCharacters = 1;
    hero->swWalking = true;
    game->State = Minigame::StatePaused;
    SaveAll();
    const std::string golden = std::string(THIMBRAL_FIXTURE_DIR) + "/save/small_world_slot1.txt";
    EXPECT_EQ(ReadBytes(SlotPath("slot1.txt")), ReadBytes(golden));
}

TEST_F(ListFiles, EachEntryFramesItsElementsAroundTheirRecords) {
    Engine.WalkingMovieCharacters = {nullptr, hero};
    Engine.nWalkingMovieCharacters = 1;
    // Collects only text closed by an end mark: "a#@&b#@&" gives a and b, with no empty piece
    // after the last mark.
    auto pieces = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t start = 0, end; (end = text.find("#@&", start)) != std::string::npos; start = end + 3)
            out.push_back(text.substr(start, end - start));
        return out;
    };
    // Most kinds open with the object's index and a letter, a mini-game with its index and "%&%".
    // A voice has no index and starts at once with its first field, which is why voices are
    // matched by position.
    const struct {
        std::string text;
        std::vector<std::string> heads;  // each element's start
        size_t recordLines;
    } cases[] = {
        {SceneGroupsText(), {"1|_|Z|_|"}, 3},
        {ItemsText(), {"1|_|I|_|", "2|_|I|_|", "3|_|I|_|"}, 73},
        {MovieCharactersText(), {"1|_|O|_|"}, 29},
        {ScenesText(), {"1|_|S|_|", "2|_|S|_|"}, 18},
        {SortRulesText(), {"1|_|L|_|"}, 5},
        {BlocksText(), {"1|_|K|_|", "2|_|K|_|"}, 11},
        {MinigamesText(), {"1%&%"}, 1},
        {VoicesText(), {"B_%t", "B_%t"}, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heads.front());
        const std::vector<std::string> elements = pieces(c.text);
        ASSERT_EQ(elements.size(), c.heads.size());
        EXPECT_EQ(c.text.substr(c.text.size() - 3), "#@&");
        for (size_t k = 0; k < elements.size(); ++k) {
            EXPECT_EQ(elements[k].rfind(c.heads[k], 0), 0u) << elements[k].substr(0, 20);
            // Counts line ends within one element, so a field added to a record or dropped from it
            // changes the number expected here.
            EXPECT_EQ(std::count(elements[k].begin(), elements[k].end(), '\n'),
                      static_cast<long>(c.recordLines));
        }
    }
    // The hero is character 1, and a walker is saved as its index alone.
    EXPECT_EQ(WalkingCharactersText(), "1#@&");
}

TEST_F(ListFiles, OnlyRunningEventListsAndTheirTasksAreSaved) {
    // The watched list runs as the current flow too: it is written twice.
    Engine.curFlowFriend = watch;
    Engine.FreeFlows = {nullptr, tap};
    Engine.nFreeFlows = 1;
    // The order is the current flow, then the free flows, then the lists owning scene tasks. The
    // watched list comes first as the flow and last through the window's task; drop is in none of
    // these and is left out.
    EXPECT_EQ(RunningFriends(), (std::vector<Friend*>{watch, tap, watch}));
    const std::vector<Task*> tasks = RunningTasks();
    ASSERT_EQ(tasks.size(), 4u);
    EXPECT_EQ(tasks[0], watcher);
    EXPECT_EQ(tasks[1]->ID, "START");
    EXPECT_EQ(tasks[2]->ID, "PANEL_1");
    EXPECT_EQ(tasks[3], watcher);
    // An event list's element also opens with its index, which the reader needs to find the list
    // again, as running lists do not follow registry order.
    EXPECT_EQ(FriendsText().rfind(std::to_string(watch->Index) + "%&%", 0), 0u);

    watch->State = 1;
    watch->PassedFrames = 40;
    watcher->State = Task::StatePerFrame;
    watcher->TimerCounter = 95;
    tap->PassedFrames = 3;
    const std::string friends = FriendsText(), taskText = TasksText();
    // Puts the fields back to zero, so the values expected below can only come from the two texts.
    watch->State = 0;
    watch->PassedFrames = 0;
    watcher->State = 0;
    watcher->TimerCounter = 0;
    tap->PassedFrames = 0;
    // Changed after the texts were made: drop has no record in them, so reading them must leave
    // the 11 alone.
    drop->PassedFrames = 11;
    ReadFriends(friends);
    ReadTasks(taskText);
    EXPECT_EQ(watch->State, 1);
    EXPECT_EQ(watch->PassedFrames, 40);
    EXPECT_EQ(tap->PassedFrames, 3);
    EXPECT_EQ(drop->PassedFrames, 11) << "a list that does not run keeps its state";
    EXPECT_EQ(watcher->State, Task::StatePerFrame);
    EXPECT_EQ(watcher->TimerCounter, 95);
}

TEST_F(ListFiles, ASavedGameLoadsBackIntoTheBuiltObjects) {
    candle->Frozen = true;
    glove->InInventory = true;
    coat->curGraphFrame = "Open";
    Inventario.Items = {glove};
    Engine.curScene = window;
    Engine.Actions = {"CANDLE_TAKEN"};
    door->InZoom = true;
    hero->MouseX = 120;
    // References such as the current block and the current scene are checked after the load as
    // pointers to the running objects, not only as equal values.
    Engine.DialogAdmin->curBlock = Engine.DialogAdmin->Blocks[2].get();
    Engine.DialogAdmin->Blocks[1]->Used = true;
    Engine.Voices[2]->CurSound = "GHOST_1";
    game->State = Minigame::StatePaused;
    SaveAll();

    // Gives each changed field another value before the load; a field that was never read back
    // would otherwise pass with the value it still had.
    candle->Frozen = false;
    glove->InInventory = false;
    coat->curGraphFrame = "Normal";
    Inventario.Items.clear();
    Engine.curScene = door;
    Engine.Actions.clear();
    door->InZoom = false;
    hero->MouseX = -1;
    Engine.DialogAdmin->curBlock = nullptr;
    Engine.DialogAdmin->Blocks[1]->Used = false;
    Engine.Voices[2]->CurSound.clear();
    game->State = Minigame::StateIdle;
    LoadAll();

    EXPECT_TRUE(candle->Frozen);
    EXPECT_TRUE(glove->InInventory);
    EXPECT_EQ(coat->curGraphFrame, "Open");
    EXPECT_EQ(Inventario.Items, (std::vector<Item*>{glove}));
    EXPECT_EQ(Engine.curScene, window);
    EXPECT_EQ(Engine.Actions, (std::vector<std::string>{"CANDLE_TAKEN"}));
    EXPECT_TRUE(door->InZoom);
    EXPECT_EQ(hero->MouseX, 120);
    EXPECT_EQ(Engine.DialogAdmin->curBlock, Engine.DialogAdmin->Blocks[2].get());
    EXPECT_TRUE(Engine.DialogAdmin->Blocks[1]->Used);
    EXPECT_EQ(Engine.Voices[2]->CurSound, "GHOST_1");
    EXPECT_EQ(game->State, Minigame::StatePaused);
    // A load in which each piece finds its object writes no trace line.
    EXPECT_TRUE(TraceLogLines().empty()) << TraceText();
}

// With the slot switch off each entry is a file of its own: the pieces that
// items and scenes are read from in slices live in the text read for them.
TEST_F(ListFiles, WithTheSlotSwitchOffItemsAndScenesLoadFromTheirOwnFiles) {
    // Has to be off before the save as well, so that the entries are written and looked up the
    // same way.
    Engine.SingleSlotMode = false;
    candle->Frozen = true;
    coat->curGraphFrame = "Open";
    door->InZoom = true;
    SaveAll();
    candle->Frozen = false;
    coat->curGraphFrame = "Normal";
    door->InZoom = false;
    SplitSavedEntry(kItemsEntry);
    EXPECT_EQ(LoadItems(), StepResult::Done);
    // This split replaces the item pieces, which is possible only because LoadItems has already
    // returned Done.
    SplitSavedEntry(kScenesEntry);
    EXPECT_EQ(LoadScenes(), StepResult::Done);
    EXPECT_TRUE(candle->Frozen);
    EXPECT_EQ(coat->curGraphFrame, "Open");
    EXPECT_TRUE(door->InZoom);
}

TEST_F(ListFiles, WhatTheRunningBuildLacksIsSkippedAndWhatTheSaveLacksStaysAsBuilt) {
    candle->Frozen = glove->Frozen = coat->Frozen = true;
    const std::string items = ItemsText(), scenes = ScenesText();
    candle->Frozen = glove->Frozen = coat->Frozen = false;
    // The saved first item is not in this build; the others moved by one.
    Engine.ItemIndexMap = {0, 0, 1, 2};
    // Record 1 maps to 0 and is skipped, record 2 lands on item 1, the candle, and record 3 on
    // item 2, the glove. No record maps to item 3, the coat.
    ReadItems(items);
    EXPECT_TRUE(candle->Frozen && glove->Frozen);
    EXPECT_FALSE(coat->Frozen) << "the saved game has nothing for it: as the scene script built it";

    // A missing entry reads as "" and changes nothing.
    ResetSlotBuffer();
    // Parsing the emptied buffer leaves no entries, so LoadAll below meets each one as missing.
    ParseSlotBuffer();
    // The texts themselves serve as a snapshot: if the load changed a saved field of an item, a
    // scene, the engine or the inventory, writing them again would give another text.
    const std::string before = ItemsText() + ScenesText() + SS::SaveEngineState() + SS::SaveInventoryState();
    LoadAll();
    EXPECT_EQ(ItemsText() + ScenesText() + SS::SaveEngineState() + SS::SaveInventoryState(), before);

    // A piece without its index is damage: skipped, with a trace line.
    door->InZoom = window->InZoom = true;
    const std::string saved = ScenesText();
    door->InZoom = window->InZoom = false;
    // Cuts the index off the first piece and sets x in its place, so "1|_|S|_|" becomes
    // "x|_|S|_|". Only the door's piece is lost; the end mark is intact and the window after it is
    // still read.
    ReadScenes("x" + saved.substr(saved.find("|_|S|_|")));
    EXPECT_FALSE(door->InZoom);
    EXPECT_TRUE(window->InZoom);
    EXPECT_THAT(TraceText(), HasSubstr("a piece of Scenes.txt has no saved index"));
    (void)scenes;
}

TEST_F(ListFiles, VoicesAreReadByPosition) {
    Voice* third = NewVoice("RAT");
    for (const auto& v : Engine.Voices)
        if (v) v->CurSound = v->ID + "_1";
    const std::string text = VoicesText();
    // Start of the second piece, just past the three characters of the first end mark.
    const size_t second = text.find("#@&") + 3;
    // Leaves out the second record but keeps its end mark, then adds a fourth record. The pieces
    // are HERO, an empty one, RAT and RAT again. The empty piece still counts as a position, so
    // RAT stays with voice 3, and the fourth has no voice to go to.
    const std::string withEmptySecond =
        text.substr(0, second) + text.substr(text.find("#@&", second)) + SS::EncodeVoice(*third) + "#@&";
    for (const auto& v : Engine.Voices)
        if (v) v->CurSound.clear();
    ReadVoices(withEmptySecond);
    EXPECT_EQ(Engine.Voices[1]->CurSound, "HERO_1");
    EXPECT_EQ(Engine.Voices[2]->CurSound, "") << "an empty piece leaves its voice as built";
    EXPECT_EQ(Engine.Voices[3]->CurSound, "RAT_1");
    EXPECT_THAT(TraceText(), HasSubstr("Voices.txt holds 4 records; the build has 3 voices"));
}

TEST_F(ListFiles, ItemsAreWrittenAndItemsAndScenesReadInSlices) {
    Engine.TimeSliceMs = 0;
    StartTimeSlice();
    host.clock.advance(1);  // every slice test from here on has expired
    for (const auto& item : Engine.Items)
        if (item) item->curGraphFrame = item->ID;
    ResetSlotBuffer();
    Engine.BatchIndex = 1;
    // A step starting at the first item must begin the text anew; if it only appended, these words
    // would stand before the first record.
    Engine.SaveText = "left by an earlier step";
    int calls = 0;
    StepResult r = StepResult::Pending;
    // The limit of ten calls turns a step that never finishes into a failed expectation instead of
    // an endless loop.
    for (; r == StepResult::Pending && calls < 10; ++calls) r = SaveItems();
    EXPECT_EQ(r, StepResult::Done);
    // Three items: the first two calls return Pending after one item each, the third writes the
    // last item and returns Done.
    EXPECT_EQ(calls, 3) << "a slice boundary after each item but the last";
    EXPECT_EQ(Engine.SaveText, ItemsText()) << "every item once, in registry order";
    ASSERT_TRUE(SaveScenes());
    ASSERT_TRUE(FlushSlotFile());
    ReadSlotFile();

    for (const auto& item : Engine.Items)
        if (item) item->curGraphFrame = "Normal";
    SplitSavedEntry(kItemsEntry);
    // Unlike the text search in the framing test, this split keeps what follows the last end mark,
    // so three records give four pieces.
    EXPECT_EQ(Engine.SaveLines.size(), 4u) << "three records and the empty piece after the last";
    std::vector<int> resumedAt;
    for (calls = 0, r = StepResult::Pending; r == StepResult::Pending && calls < 10; ++calls) {
        r = LoadItems();
        resumedAt.push_back(Engine.BatchIndex);
    }
    // BatchIndex counts the pieces read so far. The third call already returns Done, so the empty
    // fourth piece costs no extra call.
    EXPECT_EQ(resumedAt, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(coat->curGraphFrame, "COAT");
    SplitSavedEntry(kScenesEntry);
    // Two scenes and an expired slice: the first call reads the door, the second the window.
    EXPECT_EQ(LoadScenes(), StepResult::Pending);
    EXPECT_EQ(LoadScenes(), StepResult::Done);
    SplitSavedEntry("Nothing.txt");
    EXPECT_EQ(LoadScenes(), StepResult::Done) << "an entry without pieces is done at once";
}

TEST_F(ListFiles, TheReadOfAnItemRebuildsWhatComesFromItsClip) {
    // The grid has to hold the cached cells below, since cells outside it are dropped on reading.
    door->nRows = 4;
    door->nCols = 4;
    candle->BaseCached = true;
    // The two vectors run in parallel, one entry per cell: (1,1), (1,2) and (2,1) as row and
    // column.
    candle->CachedCellRows = {1, 1, 2};
    candle->CachedCellCols = {1, 2, 1};
    const std::string items = ItemsText();
    // The text groups cells by row, with the row number first: "1;1;2" covers columns 1 and 2 of
    // row 1, "2;1;1" column 1 of row 2.
    EXPECT_THAT(items, HasSubstr("S_%1;1;2|2;1;1\r\n")) << "the cache packed just before the record";
    candle->CachedCellRows.clear();
    candle->CachedCellCols.clear();
    ReadItems(items);
    EXPECT_EQ(candle->CachedCellRows, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(candle->CachedCellCols, (std::vector<int>{1, 2, 1}));

    // Cells outside the scene's grid are dropped.
    door->nRows = 2;
    // With two rows only rows 0 and 1 are inside, so cell (2,1) is dropped and the two cells of
    // row 1 stay.
    ReadItems(items);
    EXPECT_EQ(candle->CachedCellRows, (std::vector<int>{1, 1}));
    EXPECT_THAT(TraceText(), HasSubstr("walk base of item CANDLE has 1 cells outside"));
}

TEST_F(ListFiles, AnEndMarkInATextIsWrittenSoThatTheListStillReads) {
    candle->Messages = {"", "dice #@& aquí"};
    glove->Frozen = true;
    const std::string items = ItemsText();
    // An end mark within a message would cut the record in two when the list is split. The writer
    // changes its last character and leaves a trace line.
    EXPECT_THAT(items, HasSubstr("dice #@- aquí"));
    EXPECT_THAT(TraceText(), HasSubstr("a record of Items.txt holds \"#@&\""));
    glove->Frozen = false;
    candle->Messages = {"", ""};
    ReadItems(items);
    // The change is not undone on reading: the message comes back with "#@-", the price of keeping
    // the records after it readable.
    EXPECT_EQ(candle->Messages[1], "dice #@- aquí");
    EXPECT_TRUE(glove->Frozen) << "the item after it is read";
}

TEST_F(ListFiles, TheTypewriterTextAndTheWalkingCharacters) {
    rt::ClipPtr box = NewClip(*host.root, "mcXFiles");
    rt::ClipPtr field = NewClip(*box, "txtTexto1", rt::ClipKind::Text);
    field->textField()->setText("Día 3: la puerta sigue cerrada");
    // The entry is the shown text, an end mark and the box's visibility as 1 or 0.
    EXPECT_EQ(XFilesText(), "Día 3: la puerta sigue cerrada#@&1");
    const std::string shown = XFilesText();
    box->setVisible(false);
    EXPECT_EQ(XFilesText(), "Día 3: la puerta sigue cerrada#@&0");
    field->textField()->setText("");
    ReadXFiles(shown);
    EXPECT_TRUE(box->visible());
    EXPECT_EQ(field->textField()->text(), "Día 3: la puerta sigue cerrada");
    // The visibility is read even when the text before the mark is empty.
    ReadXFiles("#@&0");
    EXPECT_FALSE(box->visible());

    MovieCharacter* ghost = NewCharacter("mcGhost", door);
    IdentityMaps();
    // The ghost, character 2, stands before the hero, character 1, so the saved text shows that
    // the walking order is kept and not the registry order.
    Engine.WalkingMovieCharacters = {nullptr, ghost, hero};
    Engine.nWalkingMovieCharacters = 2;
    const std::string walking = WalkingCharactersText();
    EXPECT_EQ(walking, "2#@&1#@&");
    // Acts as a build without the ghost. Its entry is left out, the hero moves up to place 1
    // behind the placeholder, and the count falls to 1.
    Engine.MovieCharacterIndexMap[ghost->Index] = 0;
    ReadWalkingCharacters(walking);
    EXPECT_EQ(Engine.WalkingMovieCharacters, (std::vector<MovieCharacter*>{nullptr, hero}));
    EXPECT_EQ(Engine.nWalkingMovieCharacters, 1);
}

TEST_F(ListFiles, ASaveOfAnOlderBuildFindsItsObjectsByName) {
    glove->Frozen = true;
    coat->curGraphFrame = "Open";
    Inventario.Items = {glove, coat};
    Engine.curScene = window;
    Engine.PrevScene = door;
    // The task refers to an item whose index differs in the next build, so the reference has to go
    // through the item map.
    watcher->Item = glove;
    watcher->TimerCounter = 95;
    SaveAll();
    // The names and the field order are made from the running objects, so they must be taken as
    // text before the reset. The entries already wait in the slot file.
    std::array<std::string, kNameListCount> names;
    for (int k = 0; k < kNameListCount; ++k) names[k] = NameListText(static_cast<NameList>(k));
    const std::string order = PropertyOrderText();

    // The next build has no door wall and a new hall with a new item before
    // the others.
    ResetEngine();
    ResetInventario();
    // SetUp runs only once per test, so the settings a save world needs are made again by hand.
    // GameFolder comes before PrepareSlotFolder, so that the slot written above is found.
    Engine.AnyItemAdded = true;
    Engine.CanAutoSave = true;
    Engine.GameFolder = "Thimbral";
    PrepareSlotFolder();
    SetSaveKeyLists();
    Scene* hall = NewScene("CUARTO_HALL");
    Scene* window2 = NewScene("CUARTO_WINDOW");
    // The saved order was CANDLE, GLOVE, COAT; now it is LAMP, COAT, GLOVE. Saved item 2 must map
    // to 3, saved item 3 to 2, and the candle to 0. The glove has also moved to another scene,
    // which does not matter to a match by name.
    Item* lamp = NewItem("LAMP", hall);
    Item* coat2 = NewItem("COAT", window2);
    Item* glove2 = NewItem("GLOVE", window2);
    Friend* watch2 = NewFriend(coat2, "WATCH");
    Task* watcher2 = InList(watch2, "CHECK_LIGHT");
    window2->SceneTasks.push_back(watcher2);
    window2->nSceneTasks = 1;
    ReadSlotFile();
    // Follows the enum, which puts scenes and items before event lists and those before tasks: a
    // list with owners is matched through its owners' maps.
    for (int k = 0; k < kNameListCount; ++k) ReadNameList(static_cast<NameList>(k), names[k]);
    // The saved field order has to be known before positions are mapped and bound, and all of this
    // must be done before LoadAll reads the first record.
    ParsePropertyOrder(order);
    MapAllPropertyPositions();
    SS::BindFieldMaps();
    LoadAll();

    EXPECT_TRUE(glove2->Frozen);
    EXPECT_EQ(coat2->curGraphFrame, "Open");
    EXPECT_EQ(lamp->curGraphFrame, "Normal") << "an item the save does not know stays as built";
    // The carried order is the saved one, glove first, though the glove now has the higher index.
    EXPECT_EQ(Inventario.Items, (std::vector<Item*>{glove2, coat2}));
    EXPECT_EQ(Engine.curScene, window2);
    EXPECT_EQ(Engine.PrevScene, nullptr) << "a scene this build lacks reads as none";
    EXPECT_EQ(watcher2->Item, glove2);
    EXPECT_EQ(watcher2->TimerCounter, 95);
}

}  // namespace
