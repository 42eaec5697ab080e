/*
 * Checks the save that is kept as one text. SaveFile appends a named entry to Engine.SlotText,
 * FlushSlotFile writes that text to slot1.txt in the player's folder, and ReadSlotFile brings it
 * back, parsed into the parallel lists SlotEntryNames and SlotEntries that LoadFile searches. With
 * SingleSlotMode off, the same calls work on one file per entry. The tests share the global Engine
 * state, so those that build a slot start with ResetSlotBuffer.
 */
#include "save/SlotFile.h"

#include "SaveWorld.h"
#include "engine/BeginFinish.h"

namespace {

namespace fs = std::filesystem;

using SlotFile = SaveWorld;

TEST_F(SlotFile, EntriesArePackedInSaveOrderAndClosedBySeparator) {
    ResetSlotBuffer();
    ASSERT_TRUE(SaveFile(Engine.SlotFolder, "A", "x"));
    ASSERT_TRUE(SaveFile(Engine.SlotFolder, "B", ""));
    ASSERT_TRUE(FlushSlotFile());
    // The text opens with the separator _$#|_, and an entry is its name, _$|#_, its text and the
    // separator again. B has an empty text, so its two marks stand side by side.
    EXPECT_EQ(ReadBytes(SlotPath("slot1.txt")), "_$#|_A_$|#_x_$#|_B_$|#__$#|_");
    EXPECT_EQ(ReadBytes(SlotPath("slot1_nocomp.txt")), "YES");
    EXPECT_FALSE(fs::exists(SlotPath("A"))) << "with the slot switch on no entry is a file";
}

TEST_F(SlotFile, ParsingGivesEveryPieceItsPlace) {
    // The count takes in the empty pieces before the first and after the last separator, while the
    // lists leave out the last piece. Two entries thus give a count of 4 and lists of 3, and a
    // text with no separator gives 1 and empty lists. Fields after the second are dropped.
    struct Case {
        const char* text;
        int count;
        std::vector<std::string> names;
        std::vector<std::string> entries;
    } cases[] = {
        {"", 0, {}, {}},
        {"_$#|_A_$|#_x_$#|_B_$|#__$#|_", 4, {"", "A", "B"}, {"", "x", ""}},
        {"_$#|_A_$|#_x_$|#_ignored_$#|_", 3, {"", "A"}, {"", "x"}},
        {"no separator at all", 1, {}, {}},
        {"_$#|_nofield_$#|_", 3, {"", "nofield"}, {"", ""}},
    };
    for (const Case& c : cases) {
        Engine.SlotText = c.text;
        ParseSlotBuffer();
        EXPECT_EQ(Engine.SlotEntryCount, c.count) << c.text;
        EXPECT_EQ(Engine.SlotEntryNames, c.names) << c.text;
        EXPECT_EQ(Engine.SlotEntries, c.entries) << c.text;
    }
}

TEST_F(SlotFile, EntriesAreFoundByNameInFileOrder) {
    // A occurs twice; the search runs from the front, so "first" wins over "second".
    Engine.SlotText = "_$#|_A_$|#_first_$#|_B_$|#__$#|_A_$|#_second_$#|_";
    ParseSlotBuffer();
    ASSERT_NE(FindSlotEntry("A"), nullptr);
    EXPECT_EQ(*FindSlotEntry("A"), "first");
    ASSERT_NE(FindSlotEntry("B"), nullptr);
    EXPECT_EQ(*FindSlotEntry("B"), "");
    EXPECT_EQ(FindSlotEntry("C"), nullptr);
    EXPECT_EQ(FindSlotEntry(""), nullptr) << "the empty first piece is no entry";
    // FindSlotEntry tells a missing entry (null) from an empty one (B), but LoadFile returns an
    // empty text for both.
    EXPECT_EQ(LoadFile(Engine.SlotFolder, "C"), "");
    EXPECT_EQ(LoadFile(Engine.SlotFolder, "A"), "first");
}

TEST_F(SlotFile, ASavedSlotReadsBackEntryByEntry) {
    ResetSlotBuffer();
    const std::pair<const char*, const char*> entries[] = {{"CLAVE_CANDADO_cd.txt", "2#@&4719"},
                                                           {"scene_movies.txt", "a|b|"},
                                                           {"Engine.txt", "U_%\r\nN_%12\r\n"}};
    for (auto [name, text] : entries) SaveFile(Engine.SlotFolder, name, text);
    ASSERT_TRUE(FlushSlotFile());
    // Text and names are emptied so that the entries found below must come from the file.
    Engine.SlotText.clear();
    Engine.SlotEntryNames.clear();
    ReadSlotFile();
    for (auto [name, text] : entries) EXPECT_EQ(LoadFile(Engine.SlotFolder, name), text) << name;
}

TEST_F(SlotFile, NoEntryTextCanBreakTheFraming) {
    ResetSlotBuffer();
    ClearTraceLog();
    // The underscore before a $ becomes a hyphen even in the unfinished mark at the end: _$#|
    // followed by the closing _$#|_ would otherwise form a separator one piece too early.
    ASSERT_TRUE(SaveFile(Engine.SlotFolder, "A", "x_$#|_y_$|#_z_$#|"));
    ASSERT_TRUE(SaveFile(Engine.SlotFolder, "B", "b"));
    EXPECT_FALSE(TraceLogLines().empty());
    ASSERT_TRUE(FlushSlotFile());
    ReadSlotFile();
    EXPECT_EQ(Engine.SlotEntryNames, (std::vector<std::string>{"", "A", "B"}));
    EXPECT_EQ(LoadFile(Engine.SlotFolder, "A"), "x-$#|_y-$|#_z-$#|");
    EXPECT_EQ(LoadFile(Engine.SlotFolder, "B"), "b");
    // A bad name is refused outright, not altered as a text is, and adds nothing to the buffer.
    for (const char* bad : {"../A", "a/b", "", "x_$#|_"})
        EXPECT_FALSE(SaveFile(Engine.SlotFolder, bad, "t")) << bad;
    EXPECT_EQ(Engine.SlotText.find("../A"), std::string::npos);
}

TEST_F(SlotFile, WithTheSlotSwitchOffEachEntryIsAFile) {
    Engine.SingleSlotMode = false;
    ASSERT_TRUE(SaveFile(Engine.SlotFolder, "Engine.txt", "N_%1\r\n"));
    // The entry is on disk without a flush, and the slot buffer stays untouched.
    EXPECT_EQ(ReadBytes(SlotPath("Engine.txt")), "N_%1\r\n");
    EXPECT_EQ(LoadFile(Engine.SlotFolder, "Engine.txt"), "N_%1\r\n");
    EXPECT_TRUE(Engine.SlotText.empty());
    EXPECT_TRUE(ProbeSavedGame()) << "any folder in the game folder, the slot folder among them";
}

TEST_F(SlotFile, OnlyAFlushThatWroteTheFileCountsAsASave) {
    Engine.NewVersion = 500;
    Engine.NewVersionSaved = 100;
    Engine.LastSaveTime = 7;
    Engine.AutoSavePending = true;
    host.clock.set(90000);
    storage->failOn = "Thimbral/Player1/slot1.txt";
    // The saved version, the save time and the pending flag may change only after the write
    // succeeds; otherwise a lost save would pass for a finished one.
    EXPECT_FALSE(FlushSlotFile());
    EXPECT_EQ(Engine.NewVersionSaved, 100);
    EXPECT_EQ(Engine.LastSaveTime, 7);
    EXPECT_TRUE(Engine.AutoSavePending);
    storage->failOn.clear();
    EXPECT_TRUE(FlushSlotFile());
    EXPECT_EQ(Engine.NewVersionSaved, 500);
    EXPECT_EQ(Engine.LastSaveTime, 90000);
    EXPECT_FALSE(Engine.AutoSavePending);
}

TEST_F(SlotFile, DiscardingEmptiesTheSlotAndKeepsTheListsBeside) {
    ResetSlotBuffer();
    SaveFile(Engine.SlotFolder, "Engine.txt", "x");
    FlushSlotFile();
    WriteTextFile(Engine.SlotFolder, "class_properties_order.txt", "ENGINE@a#");
    WriteTextFile(Engine.SlotFolder, "scenes_id.txt", "CUARTO_INTRO");
    EXPECT_TRUE(ProbeSavedGame());
    Engine.SlotCount = 1;
    EXPECT_TRUE(DiscardSavedGame());
    EXPECT_EQ(Engine.SlotCount, 0);
    EXPECT_EQ(ReadBytes(SlotPath("slot1.txt")), "");
    // Once slot1.txt reads empty there is no saved game, even though the two list files remain in
    // the folder.
    EXPECT_FALSE(ProbeSavedGame());
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "scenes_id.txt"), "CUARTO_INTRO");
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "class_properties_order.txt"), "ENGINE@a#");
}

TEST_F(SlotFile, TheEndOfTheStoryErasesTheSaveWhenStorageIsUsable) {
    WriteTextFile(Engine.SlotFolder, "slot1.txt", "a save");
    Engine.CanAutoSave = false;
    SlotFileEraser().EraseSavedGame();
    Engine.CanAutoSave = true;
    EXPECT_EQ(ReadBytes(SlotPath("slot1.txt")), "a save");
    SlotFileEraser().EraseSavedGame();
    EXPECT_EQ(ReadBytes(SlotPath("slot1.txt")), "");
}

TEST_F(SlotFile, ThePlayersNameMustNameAFolderInTheGameFolder) {
    for (const char* bad : {"..", "../Player1", "a/b", ""}) {
        Engine.PlayerName = bad;
        // A marker value, to show that a refused name leaves the current folder as it was.
        Engine.SlotFolder = "unchanged";
        EXPECT_FALSE(PrepareSlotFolder()) << bad;
        EXPECT_EQ(Engine.SlotFolder, "unchanged") << bad;
    }
    Engine.PlayerName = "Player2";
    EXPECT_TRUE(PrepareSlotFolder());
    EXPECT_EQ(Engine.SlotFolder, "Thimbral/Player2");
    EXPECT_TRUE(fs::is_directory(dir / "Thimbral" / "Player2"));
}

}  // namespace
