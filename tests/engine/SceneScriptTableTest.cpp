/*
 * Checks how a scene name becomes the class name of its script, and how a script's build function
 * is stored and found under such a name. The table is static and shared, so the test that fills it
 * clears it before and after.
 */
#include "engine/SceneScriptTable.h"

#include <gtest/gtest.h>

namespace {

// Behind a leading CUARTO_ each part between underscores is capitalised and joined, so
// CUARTO_DRESSER_ZOOM gives CuartoDresserZoom. A name such as BONUS_ROOM only has its first letter
// kept large and gives Bonus_room.
TEST(SceneScriptClassName, FollowsTheNameRules) {
    struct Row {
        const char* scene;
        const char* className;
    } rows[] = {
        {"CUARTO_DRESSER_ZOOM", "QV_CuartoDresserZoomTasks"},
        {"CUARTO_ZOOM_TABLE1", "QV_CuartoZoomTable1Tasks"},
        {"CUARTO_ZOOM_VAMPIRE_SAFE_OPEN", "QV_CuartoZoomVampireSafeOpenTasks"},
        {"CUARTO_BONUS_ROOM", "QV_CuartoBonusRoomTasks"},  // "CUARTO_" wins over "_ROOM"
        {"CUARTO_INTRO", "QV_CuartoIntroTasks"},
        {"BONUS_ROOM", "QV_Bonus_roomTasks"},  // underscores stay
        {"_ROOM", "QV__roomTasks"},            // "_ROOM" at the first character is not the room rule
        {"HALL", "QV_HallTasks"},
        {"X", "QV_XTasks"},
    };
    for (const auto& r : rows) EXPECT_EQ(SceneScriptClassName(r.scene), r.className) << r.scene;
}

TEST(SceneScripts, FindsRegisteredBuildsOnly) {
    SceneScripts::Clear();
    int built = 0;
    SceneScripts::Register("QV_CuartoIntroTasks", [&] { ++built; });
    ASSERT_NE(SceneScripts::Find("QV_CuartoIntroTasks"), nullptr);
    (*SceneScripts::Find("QV_CuartoIntroTasks"))();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneScripts::Find("QV_CuartointroTasks"), nullptr) << "look-up is exact";
    SceneScripts::Register("QV_EmptyTasks", nullptr);
    EXPECT_EQ(SceneScripts::Find("QV_EmptyTasks"), nullptr) << "an empty build counts as missing";
    // The registered function refers to the local counter, so it must not stay in the table after
    // this test.
    SceneScripts::Clear();
}

}  // namespace
