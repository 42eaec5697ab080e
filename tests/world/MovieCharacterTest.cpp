/*
 * Checks a character's construction, the conversion of its route between a list of points and two
 * flat lists, and the resetting of its blocks. PathToArrays() and ArraysToPath() are inverse steps
 * that share fPath1 for x and fPath2 for y.
 */
#include "world/MovieCharacter.h"

#include <gtest/gtest.h>

#include "runtime/Clip.h"
#include "world/Scene.h"

namespace {

TEST(MovieCharacterTest, ConstructionCountsTheCharacterInItsScene) {
    auto clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcHall");
    Scene hall("HALL", clip.get(), "");
    MovieCharacter hero("mcHero", &hall);
    MovieCharacter cat("mcCat", &hall);
    EXPECT_EQ(hall.nVisibleChars, 2);
    EXPECT_EQ(hero.curWalking, -1);
    EXPECT_EQ(hero.MouseX, -1);
    EXPECT_FALSE(hero.PathPoints.has_value());
}

TEST(MovieCharacterTest, RouteSurvivesTheFlatLists) {
    MovieCharacter hero("mcHero", nullptr);
    hero.PathPoints = std::vector<std::pair<double, double>>{{10, 20}, {11.5, 22}, {13, 24}};
    // The stale 99 shows that the lists are replaced, not appended to.
    hero.fPath1 = {99};
    hero.PathToArrays();
    EXPECT_EQ(hero.fPath1, (std::vector<double>{10, 11.5, 13}));
    EXPECT_EQ(hero.fPath2, (std::vector<double>{20, 22, 24}));
    // A copy is taken because the member is emptied next, so that the route can only come back
    // from the flat lists.
    const auto route = *hero.PathPoints;
    hero.PathPoints.reset();
    hero.ArraysToPath();
    EXPECT_EQ(hero.PathPoints, route);

    hero.fPath1.clear();
    hero.fPath2.clear();
    hero.ArraysToPath();
    ASSERT_TRUE(hero.PathPoints.has_value()) << "an empty route, not none";
    EXPECT_TRUE(hero.PathPoints->empty());
}

TEST(MovieCharacterTest, RouteFromListsOfUnequalLengthStopsAtTheShorter) {
    MovieCharacter hero("mcHero", nullptr);
    // Points are formed while both lists have a value: one y allows one point, (1, 4), and the x
    // values 2 and 3 are dropped.
    hero.fPath1 = {1, 2, 3};
    hero.fPath2 = {4};
    hero.ArraysToPath();
    EXPECT_EQ(*hero.PathPoints, (std::vector<std::pair<double, double>>{{1, 4}}));
}

TEST(MovieCharacterTest, SetAllBlockedAlsoClearsTheExceptionLists) {
    MovieCharacter hero("mcHero", nullptr);
    hero.Blocks.EnabledMenuItems = "DOOR";
    hero.Blocks.DisabledInventoryDragItems = "KEY";
    hero.Blocks.SetAllBlocked(true);
    EXPECT_TRUE(hero.Blocks.WalkBlocked && hero.Blocks.MenuSceneBlocked && hero.Blocks.InventoryBlocked &&
                hero.Blocks.SceneDragBlocked && hero.Blocks.InventoryDragBlocked);
    EXPECT_EQ(hero.Blocks.EnabledMenuItems, "");
    // An exception list is filled again between the calls, so that unblocking is shown to clear
    // lists by itself and not just to find them empty.
    hero.Blocks.EnabledSceneDragItems = "DOOR";
    hero.Blocks.SetAllBlocked(false);
    EXPECT_FALSE(hero.Blocks.WalkBlocked || hero.Blocks.InventoryDragBlocked);
    EXPECT_EQ(hero.Blocks.EnabledSceneDragItems, "");
    EXPECT_EQ(hero.Blocks.DisabledInventoryDragItems, "");
}

}  // namespace
