/*
 * Checks the text that records the order of saved fields, section by section: building it, writing
 * it once, parsing it back and mapping current fields onto saved ones. The text is built from name
 * lists in the shared Engine state, and parsing fills the Saved lists beside them. Mapping then
 * compares the two into index vectors. The FieldMaps cases pass plain lists and need no fixture.
 */
#include "save/PropertyOrder.h"

#include "SaveWorld.h"

namespace {

using Names = std::vector<std::string>;

struct PropertyOrder : SaveWorld {
    void SetUp() override {
        SaveWorld::SetUp();
        SetSaveKeyLists();
    }
};

TEST_F(PropertyOrder, TheFileHoldsTheFifteenListsAsSections) {
    const std::string text = PropertyOrderText();
    // With position 0, rfind can match only at the very start, so this is a prefix test.
    EXPECT_EQ(text.rfind("ENGINE@ScreenHeight|ScreenWidth|TaskItemRestriction|", 0), 0u);
    EXPECT_NE(text.find("|LastActiveMovieChar#INVENTARIO@SlotsDown|Refresh|"), std::string::npos);
    EXPECT_NE(text.find("#MINI_GAME@State#SCENE_GROUP@CurrentScene|PreviousScene|CallDelayIntros#"),
              std::string::npos);
    const std::string end =
        "#BLOCK@TalkDelay|OptionsShowed|AditionalDelay|InitialDelay|curInitialDelay|"
        "EmptyMessage|MessageSelected|curAditionalDelay|curTalkDelay|Used|Voice#";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    EXPECT_EQ(std::count(text.begin(), text.end(), '@'), 15);
    EXPECT_EQ(JoinPropertyOrder("SCENE_GROUP", {"a", "b"}), "SCENE_GROUP@a|b");
}

TEST_F(PropertyOrder, ItIsWrittenOncePerRunAndTriedAgainAfterAFailedWrite) {
    storage->failOn = "Thimbral/Player1/class_properties_order.txt";
    EXPECT_FALSE(SavePropertyOrder());
    // The flag must stay false after a failed write, or the retry below would be skipped.
    EXPECT_FALSE(Engine.PropertyOrderSaved);
    storage->failOn.clear();
    EXPECT_TRUE(SavePropertyOrder());
    EXPECT_TRUE(Engine.PropertyOrderSaved);
    const std::string first = ReadBytes(SlotPath("class_properties_order.txt"));
    EXPECT_EQ(first, PropertyOrderText());
    // The extra name changes what PropertyOrderText would build, so an unchanged file shows that
    // the second call returned true without writing.
    Engine.EngineFieldNames.push_back("Later");
    EXPECT_TRUE(SavePropertyOrder());
    EXPECT_EQ(ReadBytes(SlotPath("class_properties_order.txt")), first) << "a second save leaves it";
}

TEST_F(PropertyOrder, ReadingGivesEachSectionItsSavedList) {
    ParsePropertyOrder(PropertyOrderText());
    for (const SaveSectionInfo& s : SaveSections())
        EXPECT_EQ(Engine.*s.SavedFieldNames, Engine.*s.FieldNames) << s.Name;

    // Engine still holds the lists of the parse above, so the empty ones expected below also show
    // that a parse replaces old lists.
    ParsePropertyOrder("ENGINE@a|b#UNKNOWN@x|y#SCENE@#TASK#BLOCK@c");
    EXPECT_EQ(Engine.SavedEngineFieldNames, (Names{"a", "b"}));
    EXPECT_EQ(Engine.SavedBlockFieldNames, (Names{"c"})) << "the last section needs no closing #";
    EXPECT_TRUE(Engine.SavedSceneFieldNames.empty());
    EXPECT_TRUE(Engine.SavedTaskFieldNames.empty()) << "a piece without @ is no section";
    EXPECT_TRUE(Engine.SavedItemFieldNames.empty()) << "a section the file lacks";
}

TEST_F(PropertyOrder, WithoutTheFileNoFieldIsMapped) {
    LoadPropertyOrder();
    MapAllPropertyPositions();
    EXPECT_EQ(Engine.EngineFieldMap, std::vector<int>(160, -1));
    EXPECT_EQ(Engine.BlockFieldMap, std::vector<int>(11, -1));
}

TEST(FieldMaps, EachCurrentFieldFindsItsSavedLine) {
    struct Case {
        const char* what;
        Names current, saved;
        // One entry per current field: its index in saved, or -1. For example, a b X c d against a
        // b c d gives 0, 1, -1, 2, 3.
        std::vector<int> map;
    } cases[] = {
        {"identical", {"a", "b", "c"}, {"a", "b", "c"}, {0, 1, 2}},
        {"a field added", {"a", "b", "X", "c", "d"}, {"a", "b", "c", "d"}, {0, 1, -1, 2, 3}},
        {"a field removed", {"a", "c", "d"}, {"a", "b", "c", "d"}, {0, 2, 3}},
        {"a field inserted before k", {"a", "b", "c"}, {"N", "a", "b", "c"}, {1, 2, 3}},
        {"reordered", {"c", "a", "b"}, {"a", "b", "c"}, {2, 0, 1}},
        {"nothing saved", {"a", "b"}, {}, {-1, -1}},
    };
    for (const Case& c : cases) {
        // The stale 42 shows that the map is replaced, not appended to.
        std::vector<int> map{42};
        MapPropertyPositions(c.current, c.saved, map);
        EXPECT_EQ(map, c.map) << c.what;
    }
}

}  // namespace

namespace {

// The field-order file of this build, byte for byte: the lists are the
// saved-game format, so a change here is a format change.
TEST_F(PropertyOrder, TheFileIsTheGoldenOne) {
    // The built text is compared directly, so one renamed or moved field fails here.
    const std::string golden = std::string(THIMBRAL_FIXTURE_DIR) + "/save/class_properties_order.txt";
    EXPECT_EQ(PropertyOrderText(), ReadBytes(golden));
}

}  // namespace
