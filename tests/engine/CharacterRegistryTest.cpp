/*
 * Covers the small text helpers and the look-ups over the registered movie characters. The
 * look-ups search by exact name or by the walking flag, in registry order.
 */
#include "engine/CharacterRegistry.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"
#include "world/MovieCharacter.h"

namespace {

// An empty list counts as one empty element, and so does the end of "DOOR;", which is why the
// empty ID is found there but not in "DOOR;KEY". Spaces are part of an element.
TEST(CharacterRegistryTest, ListContainsComparesWholeElements) {
    struct Case {
        const char* list;
        const char* id;
        bool found;
    } cases[] = {
        {"DOOR;KEY", "KEY", true},
        {"DOOR;KEY;", "KEY", true},
        {"DOOR;KEYRING", "KEY", false},
        {"DOOR;KEY", "key", false},
        {"DOOR; KEY", "KEY", false},
        {"DOOR;KEY", "", false},
        {"", "", true},
        {"DOOR;", "", true},
        {"", "DOOR", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListContains(c.list, c.id), c.found) << "\"" << c.list << "\" / \"" << c.id << "\"";
    }
}

// Underscores are dropped and the next letter becomes a capital; a doubled underscore gives no
// extra character.
TEST(CharacterRegistryTest, TextUtilities) {
    EXPECT_EQ(CamelCaseName("CUARTO_DRESSER_ZOOM"), "CuartoDresserZoom");
    EXPECT_EQ(CamelCaseName("CUARTO_ZOOM_TABLE1"), "CuartoZoomTable1");
    EXPECT_EQ(CamelCaseName("CUARTO"), "Cuarto");
    EXPECT_EQ(CamelCaseName("cuarto__intro"), "CuartoIntro");
    EXPECT_EQ(DotsToSlashes("mcDialogWindow.mcOption1.txtOpcion"), "mcDialogWindow/mcOption1/txtOpcion");
}

TEST(CharacterRegistryTest, WalkingCharacterIsTheFirstInRegistryOrder) {
    ResetEngine();
    EXPECT_EQ(FindWalkingCharacter(), nullptr);
    for (const char* name : {"mcHero", "mcCat", "mcDog"}) {
        auto c = std::make_shared<MovieCharacter>(name, nullptr);
        // Slot 0 is kept empty, so the raised counter equals the slot the character is about to
        // take.
        c->Index = ++Engine.nMovieCharacters;
        Engine.MovieCharacters.push_back(c);
    }
    // The dog is marked before the cat, yet the cat in slot 2 wins: slot order decides, not the
    // order of marking.
    Engine.MovieCharacters[3]->swWalking = true;
    Engine.MovieCharacters[2]->swWalking = true;
    EXPECT_EQ(FindWalkingCharacter(), Engine.MovieCharacters[2].get());
    EXPECT_EQ(FindMovieCharacter("mcDog"), Engine.MovieCharacters[3].get());
    EXPECT_EQ(FindMovieCharacter("mcdog"), nullptr);
    ResetEngine();
}

}  // namespace
