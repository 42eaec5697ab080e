/*
 * Pins the table of sixty scenes: the order of the names, the music of the rows, and the clip and
 * script names worked out from each scene name. The order is part of the contract because scenes
 * are numbered by their place in it. Since the other two names are derived, renaming a row also
 * changes the clip and the script it leads to.
 */
#include "app/SceneTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/SceneScriptTable.h"

namespace {
TEST(SceneTableTest, SixtyUniqueRowsInTheGameOrder) {
    const auto& rows = SceneTable();
    std::set<std::string_view> names;
    for (const auto& r : rows) names.insert(r.Name);
    EXPECT_EQ(names.size(), 60u);
    struct Pin {
        int number;
        const char* name;
    } pins[] = {{1, "CUARTO_INTRO"},         {2, "CUARTO_DOOR"},
                {8, "CUARTO_WINDOW"},        {15, "CUARTO_ZOOM_CHAIR_OUTLET"},
                {16, "CUARTO_WINDOW_ZOOM"},  {17, "CUARTO_TV"},
                {39, "CUARTO_FINAL"},        {43, "CUARTO_ANI_VAMPIRO"},
                {44, "CUARTO_PREMIUM_GIRL"}, {59, "CUARTO_PREMIUM_GIRL_FINAL_ANIMATION"},
                {60, "CUARTO_PREMIUM_INTRO"}};
    // Scene numbers start at 1 and rows at 0, so number 44, CUARTO_PREMIUM_GIRL, is rows[43].
    for (const auto& p : pins) EXPECT_EQ(rows[p.number - 1].Name, p.name) << "scene number " << p.number;
    // Checked in both directions: the last 17 rows, 43 to 59, must carry the prefix and the rows
    // before them must not.
    for (int i = 0; i < kSceneCount; ++i)
        EXPECT_EQ(rows[i].Name.starts_with("CUARTO_PREMIUM_"), i >= 43) << rows[i].Name;
    EXPECT_EQ(kStartSceneName, rows[0].Name);
}

TEST(SceneTableTest, MusicPerScene) {
    std::map<std::string_view, int> count;
    for (const auto& r : SceneTable()) ++count[r.Music];
    EXPECT_EQ(count["loop_velmora_juego"], 39);
    EXPECT_EQ(count["loop_velmora_intro"], 1);
    EXPECT_EQ(count["loop_final_Thimbral"], 1);
    EXPECT_EQ(count["fondo_celda"], 3);
    EXPECT_EQ(count["PremiumGirlMusic"], 15);
    EXPECT_EQ(count["PremiumGirlAnimationMusic"], 1);
    // The counts add up to 39 + 1 + 1 + 3 + 15 + 1 = 60, so every row is covered. A misspelt title
    // would appear as a seventh key.
    EXPECT_EQ(count.size(), 6u);
    EXPECT_EQ(SceneTable()[0].Music, "loop_velmora_intro");
    EXPECT_EQ(SceneTable()[41].Music, "fondo_celda");  // CUARTO_ANI_CANDADO
}

TEST(SceneTableTest, ClipAndScriptNamesOfEveryRow) {
    // Every row: clip "mc" + words, script "QV_" + words + "Tasks"; all distinct.
    std::set<std::string> clips, scripts;
    for (const auto& r : SceneTable()) {
        // Each word between underscores keeps its first capital and the rest goes to lower case:
        // CUARTO_TV becomes CuartoTv, giving the clip mcCuartoTv and the script QV_CuartoTvTasks.
        std::string words = CamelCaseScene(r.Name);
        EXPECT_EQ(SceneClipName(r.Name), "mc" + words);
        EXPECT_EQ(SceneScriptClassName(std::string(r.Name)), "QV_" + words + "Tasks");
        clips.insert(SceneClipName(r.Name));
        scripts.insert(SceneScriptClassName(std::string(r.Name)));
    }
    // Distinct scene names could still fold into one derived name, so uniqueness is counted again
    // here.
    EXPECT_EQ(clips.size(), 60u);
    EXPECT_EQ(scripts.size(), 60u);
    struct Row {
        const char* scene;
        const char* clip;
    } rows[] = {{"CUARTO_ZOOM_TABLE1", "mcCuartoZoomTable1"},
                {"CUARTO_TV", "mcCuartoTv"},
                {"CUARTO_ZOOM_VCR", "mcCuartoZoomVcr"},
                {"CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP", "mcCuartoPremiumGirlZoomNightstandLamp"}};
    for (const auto& r : rows) EXPECT_EQ(SceneClipName(r.scene), r.clip);
}
}  // namespace
