/*
 * Checks how a character is placed in a start scene at link time and carried between scenes
 * afterwards. The fixture gives one character record two items with the same clip name, one in the
 * home scene and one in CUARTO_OTHER. A placement or move switches the record's current scene
 * together with its current clip or item, and the tests compare that with clip visibility and the
 * count of visible characters in both scenes. A separate test runs the walk-label probes on clips
 * built for it.
 */
#include "engine/CharacterPlacement.h"

#include <gtest/gtest.h>

#include "../world/WalkWorld.h"
#include "world/SceneGroup.h"

namespace {

// The second scene holds its own mcHero clip under the ID HERO_OTHER, so moving the hero means
// switching to another item and not reparenting a clip.
struct Placement : ::testing::Test, WalkWorld {
    Scene* other = nullptr;
    Item* heroThere = nullptr;
    void SetUp() override {
        // The first scene is remembered here and put back as both scene and Engine.curScene before
        // Link, so the tests start in the home scene although the other one was built last.
        Scene* home = scene;
        other = MakeScene("CUARTO_OTHER");
        other->Movie->addChild(WalkWorld::Rect("mcWalkRange", 0, 0, 69, 49));
        heroThere = AddCharacter("mcHero", "HERO_OTHER", 30, 30);
        heroThere->mc->setVisible(false);
        scene = Engine.curScene = home;
        Link();
    }
    int Visible(Scene* s) const { return s->nVisibleChars; }
};

TEST_F(Placement, TheFirstStartCharacterWithAStartSceneChoosesTheStartScene) {
    Item* guide = AddCharacter("mcGuide", "GUIDE", 40, 40);
    MovieCharacter* g = FindMovieCharacter("mcGuide");
    // The guide is flagged as a start character too, but its scene does not exist, so it must be
    // passed over in favour of the hero.
    g->StartScene = "CUARTO_NOWHERE";
    g->StartCharacter = true;
    character->StartScene = "CUARTO_OTHER";
    character->StartCharacter = true;
    character->CurrentScene = nullptr;
    // With both counts at zero, the 1 and 0 checked below come from the placement alone.
    scene->nVisibleChars = other->nVisibleChars = 0;
    PlaceMovieCharacters();
    EXPECT_EQ(Engine.StartSceneName.value_or(""), "CUARTO_OTHER") << "the guide's start scene does not exist";
    EXPECT_EQ(character->CurrentScene, other);
    EXPECT_EQ(character->CurItem, heroThere);
    EXPECT_EQ(g->CurrentScene, nullptr) << "a character whose start scene does not exist is not placed";
    EXPECT_EQ(Visible(other), 1);
    EXPECT_EQ(Visible(scene), 0);

    // Second pass with the start scene preset to a name that differs from the hero's own
    // StartScene; placement must not overwrite it.
    Engine.StartSceneName = "CUARTO_TEST";
    character->CurrentScene = nullptr;
    other->nVisibleChars = 0;
    PlaceMovieCharacters();
    EXPECT_EQ(Engine.StartSceneName.value_or(""), "CUARTO_TEST") << "a start scene already set stays";
    (void)guide;
}

TEST_F(Placement, LinkingPlacesTheCharacterInItsStartSceneAndHidesItElsewhere) {
    character->StartScene = "CUARTO_TEST";
    character->StartCharacter = true;
    Engine.StartSceneName = "CUARTO_TEST";
    Engine.TouchMode = true;
    // Shown first, so that the check for a hidden clip below proves that linking hid it.
    heroThere->mc->setVisible(true);
    LinkCharacterClips();
    ASSERT_FALSE(Engine.GameOver) << LastTrace();
    EXPECT_EQ(Engine.StartCharacterClipName, "mcHero");
    EXPECT_TRUE(hero->StartScene);
    EXPECT_TRUE(hero->StartCharacter);
    EXPECT_FALSE(hero->BlocksWalk) << "the start character does not block the grid";
    EXPECT_EQ(hero->mc->currentFrameLabel(), "Stand_Front");
    EXPECT_FALSE(heroThere->mc->visible()) << "shown only in its start scene";
    EXPECT_FALSE(character->SingleLateral) << "the clip has Walk_Lateral_D";
}

TEST_F(Placement, ProbesReadTheWalkLabelsAndLeaveTheFrame) {
    using Labels = std::vector<std::pair<int, std::string>>;
    // In the rows KeepMirror is true when Walk_Back shares the frame of Walk_Lateral, 2 and 2 in
    // the third row against 2 and 4 in the first. SingleLateral is false when Walk_Lateral_D
    // exists. With a costume the label needs the suffix, as in Walk_Lateral_D@Pirate; the plain
    // Walk_Lateral_D does not count for Pirate.
    struct Case {
        const char* what;
        Labels labels;
        std::string alias;
        bool single, keepMirror;
    } cases[] = {
        {"two sides",
         {{2, "Walk_Lateral"}, {3, "Walk_Front"}, {4, "Walk_Back"}, {5, "Walk_Lateral_D"}},
         "",
         false,
         false},
        {"one side", {{2, "Walk_Lateral"}, {3, "Walk_Front"}, {4, "Walk_Back"}}, "", true, false},
        {"the back on the lateral frame",
         {{2, "Walk_Lateral"}, {2, "Walk_Back"}, {3, "Walk_Front"}},
         "",
         true,
         true},
        {"a costume the clip lacks",
         {{2, "Walk_Lateral_D"}, {3, "Walk_Lateral"}, {4, "Walk_Back"}},
         "Pirate",
         true,
         true},
        {"a costume with two sides", {{2, "Walk_Lateral_D@Pirate"}}, "Pirate", false, true},
    };
    for (const Case& c : cases) {
        rt::SymbolDef def;
        // The row's position makes the symbol name unique, Probe0 to Probe4, because all rows
        // share one library. The subtraction needs c to be a reference into the array.
        def.name = "Probe" + std::to_string(&c - cases);
        // The labels sit on frames 2 to 5, so frame 6 has none and a probe that failed to restore
        // the frame would be noticed.
        def.frames = 6;
        for (const auto& l : c.labels) def.labels.insert(l);
        library.define(def);
        auto clip = library.instantiate(def.name);
        clip->gotoAndStop(6);
        MovieCharacter probe("mcProbe", nullptr);
        probe.WalkAlias = c.alias;
        ProbeKeepMirror(probe, *clip);
        ProbeSingleLateral(probe, *clip);
        EXPECT_EQ(probe.SingleLateral, c.single) << c.what;
        EXPECT_EQ(probe.KeepMirror, c.keepMirror) << c.what;
        EXPECT_EQ(clip->currentFrame(), 6) << "the probes leave the clip where it was";
    }
}

TEST_F(Placement, MovesBetweenScenesKeepTheCountsAndTheBases) {
    // The starting state is set by hand: the hero is in the home scene and counted there once.
    character->CurrentScene = scene;
    scene->nVisibleChars = 1;
    other->nVisibleChars = 0;
    MoveItemToScene("mcHero", "CUARTO_OTHER", true, true);
    EXPECT_EQ(character->CurrentScene, other);
    EXPECT_EQ(character->CurMovie, heroThere->mc);
    EXPECT_EQ(heroThere->MovieCharacter, character);
    EXPECT_TRUE(heroThere->mc->visible());
    EXPECT_FALSE(hero->mc->visible()) << "hidden in the scene it left";
    EXPECT_EQ(Visible(scene), 0);
    EXPECT_EQ(Visible(other), 1);

    // A repeated move must not count the hero twice in the same scene.
    MoveItemToScene("mcHero", "CUARTO_OTHER", true, true);
    EXPECT_EQ(Visible(other), 1) << "a move into its own scene only shows the clip";

    // Moving to a scene that was not found leaves the character in place here, whereas the
    // MoveItemToScene call at the end of this test halts the engine.
    MoveCharacterToScene("mcHero", FindScene("CUARTO_NONE"));
    EXPECT_EQ(character->CurrentScene, other);

    // A plain item of the current scene is shown and its base blocked.
    Item* box = AddBlocker("BOX", 8, 6, 11, 8);
    box->mc->setVisible(false);
    // Alpha 0 on top of the hidden state shows that the move restores both.
    box->mc->setAlpha(0);
    box->ReScanBase = true;
    // An empty scene name stands for the current scene. Because ReScanBase is set, the base is
    // also written to the walk map, where a blocked cell reads 0.
    MoveItemToScene("mcBOX", "", true, false);
    EXPECT_TRUE(box->mc->visible());
    EXPECT_EQ(box->mc->alpha(), 1);
    EXPECT_TRUE(box->BaseBlocked);
    EXPECT_EQ(scene->WalkMap[1][1], 0);

    // This comes last because it leaves Engine.GameOver set.
    MoveItemToScene("mcHero", "CUARTO_NOWHERE", true, true);
    EXPECT_TRUE(Engine.GameOver) << "a character with a scene moved to none is a content error";
}

TEST_F(Placement, TheCurrentCharacterCarriedIntoASceneMovesThere) {
    // The hero is put in the other scene by hand; the two calls below then differ in their second
    // argument alone, true to stay and false to come along.
    character->CurrentScene = other;
    character->CurMovie = heroThere->mc;
    scene->SetCurrentCharacter("HERO", true, false);
    EXPECT_EQ(character->CurrentScene, other) << "keepScene leaves it where it is";
    scene->SetCurrentCharacter("HERO", false, false);
    EXPECT_EQ(character->CurrentScene, scene);
    EXPECT_EQ(character->CurMovie, hero->mc);
}

}  // namespace
