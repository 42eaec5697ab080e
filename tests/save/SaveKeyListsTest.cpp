/*
 * Pins down the lists of field names that the sections of a saved game use: section order, list
 * sizes, certain names at fixed positions, and the same result when the lists are set again.
 * SaveSections() is the common index, giving for a section its id, its printed name and a member
 * pointer, FieldNames, to its list inside the global Engine. BuiltFieldNames() gives the list for
 * a section id. As Engine is shared by the whole program, the fixture resets it before and after a
 * test.
 */
#include "save/SaveKeyLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct SaveKeyListsTest : ::testing::Test {
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
    // Positions count from 0, so a name at the front gives 0 and only a missing name gives -1.
    static int Position(const std::vector<std::string>& names, const std::string& name) {
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
};

TEST_F(SaveKeyListsTest, FifteenSectionsInFileOrderWithTheirFieldCounts) {
    struct Case {
        SaveSection section;
        const char* name;
        size_t count;
        const char* first;
        const char* last;
    } cases[] = {
        {SaveSection::Engine, "ENGINE", 160, "ScreenHeight", "LastActiveMovieChar"},
        {SaveSection::Inventario, "INVENTARIO", 27, "SlotsDown", "BoxRectLeft"},
        {SaveSection::Item, "ITEM", 73, "WalkItemBases", "FaceToFaceAction"},
        {SaveSection::SortRule, "SORT_RULE", 5, "Activated", "ProcessAllItems"},
        {SaveSection::Friend, "FRIEND", 14, "StartFrame", "conFinalizado"},
        {SaveSection::Scene, "SCENE", 18, "Mapped", "TunedSorted"},
        {SaveSection::MovieCharacter, "MOVIE_CHARACTER", 29, "WalkAlias", "ProcessProximity"},
        {SaveSection::Voice, "VOICE", 37, "CheckMovies", "CurDialogCurDelay"},
        {SaveSection::Dialog, "DIALOG", 7, "Expression", "CurDelay"},
        {SaveSection::Gesture, "GESTURE", 7, "mc", "MinWaitFrames"},
        {SaveSection::Task, "TASK", 71, "ReleaseNearBases", "PositionType"},
        {SaveSection::Minigame, "MINI_GAME", 1, "State", "State"},
        {SaveSection::SceneGroup, "SCENE_GROUP", 3, "CurrentScene", "CallDelayIntros"},
        {SaveSection::BlockAdmin, "BLOCK_ADMIN", 13, "DialogTimerCurrentType", "curBlock"},
        {SaveSection::Block, "BLOCK", 11, "TalkDelay", "Voice"},
    };
    // Asserted, not just expected, because the loop indexes SaveSections() with the positions of
    // cases.
    ASSERT_EQ(SaveSections().size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        EXPECT_EQ(SaveSections()[k].Section, c.section) << c.name;
        EXPECT_STREQ(SaveSections()[k].Name, c.name);
        const std::vector<std::string>& names = BuiltFieldNames(c.section);
        // A wrong count ends the test here, before front() and back() could run on an empty list.
        ASSERT_EQ(names.size(), c.count) << c.name;
        EXPECT_EQ(names.front(), c.first) << c.name;
        EXPECT_EQ(names.back(), c.last) << c.name;
        // A set drops repeats, so a name listed twice makes it smaller than the list.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
            << c.name << ": every name once";
    }
}

TEST_F(SaveKeyListsTest, NamesThatTheFormatFixesStandWhereItPutsThem) {
    const auto& engine = BuiltFieldNames(SaveSection::Engine);
    EXPECT_EQ(Position(engine, "mcPopUp_fondo"), 120);
    EXPECT_EQ(Position(engine, "mcPopUp_rounded"), 121);
    // The second popup has its two clips in the opposite order to the first: rounded at 130, then
    // fondo at 131.
    EXPECT_EQ(Position(engine, "mcPopUp2_rounded"), 130);
    EXPECT_EQ(Position(engine, "mcPopUp2_fondo"), 131);
    EXPECT_EQ(Position(engine, "mcPopUp3_rounded"), 140);
    EXPECT_EQ(Position(engine, "i"), 47);
    EXPECT_EQ(Position(engine, "j"), 48);
    EXPECT_EQ(Position(engine, "curSceneIndex"), 38);
    EXPECT_EQ(Position(BuiltFieldNames(SaveSection::Item), "SortRule"), 24);
    EXPECT_EQ(Position(BuiltFieldNames(SaveSection::Task), "Scene"), 29);
    int withState = 0, withDeltaX = 0;
    for (const SaveSectionInfo& s : SaveSections()) {
        // The comparison adds 0 or 1. It has to be >= 0, since MINI_GAME has State as its single
        // field, at position 0.
        withState += Position(BuiltFieldNames(s.Section), "State") >= 0;
        withDeltaX += Position(BuiltFieldNames(s.Section), "DeltaX") >= 0;
    }
    EXPECT_EQ(withState, 7);
    EXPECT_EQ(withDeltaX, 2);
}

TEST_F(SaveKeyListsTest, SettingTheListsTwiceLeavesTheSameLists) {
    SetSaveKeyLists();
    SetSaveKeyLists();
    // Lists that were appended to instead of replaced would hold 320 names after the second call.
    EXPECT_EQ(Engine.EngineFieldNames.size(), 160u);
    for (const SaveSectionInfo& s : SaveSections())
        EXPECT_EQ(Engine.*s.FieldNames, BuiltFieldNames(s.Section)) << s.Name;
}

}  // namespace
