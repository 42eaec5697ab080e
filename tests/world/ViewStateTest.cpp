/*
 * Checks how a character's clip is turned to a direction, by choosing a frame label and mirroring
 * it, and how the view of a scene is saved and restored. The fixture builds a seven-frame hero
 * symbol whose labels are the possible poses, places it in the scene and binds an item to it.
 * SetOrientation then works on that item, and the results are read from the clip's label, scale
 * and LastOrientation.
 */
#include "world/ViewState.h"

#include <gtest/gtest.h>

#include "engine/CharacterRegistry.h"
#include "engine/FlowTestWorld.h"
#include "runtime/Library.h"
#include "world/MovieCharacter.h"

namespace {

struct ViewState : ::testing::Test, FlowTestWorld {
    rt::Library library;
    Item* hero = nullptr;
    MovieCharacter* character = nullptr;

    void SetUp() override {
        MakeScene();
        rt::SymbolDef def;
        def.name = "Hero";
        def.frames = 7;
        const char* labels[] = {"Stand_Front",     "Stand_Back",         "Stand_Lateral", "Stand_Lateral_I",
                                "Stand_Lateral_D", "Stand_Front@Pirate", "Wave"};
        // Frames count from 1 and the array from 0, hence the shift by one.
        for (int f = 1; f <= 7; ++f) def.labels.insert({f, labels[f - 1]});
        for (const char* child : {"mcBlock", "mcGraph", "mcCabeza"}) {
            rt::ChildDef c;
            c.name = child;
            c.inlineSymbol = std::make_shared<rt::SymbolDef>();
            def.children.push_back(c);
        }
        library.define(def);
        auto clip = library.instantiate("Hero");
        clip->setName("mcHero");
        scene->Movie->addChild(clip);
        // The item is bound by clip name, so the clip has to be named and placed in the scene
        // before this call.
        hero = AddItem(std::string("mcHero"), "HERO", "W");
        ASSERT_NE(hero, nullptr);
        character = FindMovieCharacter("mcHero");
        ASSERT_NE(character, nullptr);
        Link();
    }
    std::string Label() const { return hero->mc->currentFrameLabel(); }
    bool Mirrored() const { return hero->mc->scaleX() < 0; }
};

// LateralFacing is the side the drawing looks to, and a request for the other side mirrors it
// through a negative scaleX. LATERAL keeps the side currently shown: drawn facing LEFT and
// mirrored at the start, it comes out as RIGHT. FRONT and BACK remove the mirroring.
TEST_F(ViewState, FacingsPickTheirLabelAndMirroring) {
    struct Row {
        bool single;
        std::string facing, direction;
        bool startMirrored;
        std::string label;
        bool mirrored;
        std::string orientation;
    } rows[] = {
        {true, "LEFT", "LEFT", false, "Stand_Lateral", false, "LEFT"},
        {true, "LEFT", "right", false, "Stand_Lateral", true, "RIGHT"},
        {true, "RIGHT", "LEFT", false, "Stand_Lateral", true, "LEFT"},
        {false, "LEFT", "RIGHT", false, "Stand_Lateral_D", true, "RIGHT"},
        {false, "LEFT", "LATERAL", true, "Stand_Lateral_D", true, "RIGHT"},
        {true, "LEFT", "LATERAL", true, "Stand_Lateral", true, "RIGHT"},
        {true, "LEFT", "FRONT", true, "Stand_Front", false, "FRONT"},
        {true, "LEFT", "BACK", false, "Stand_Back", false, "BACK"},
        {true, "LEFT", "Wave", false, "Wave", false, "BACK"},  // no table row: the label as written
    };
    // The rows depend on their order. The last one plays a label that is no direction and leaves
    // LastOrientation alone, so it still reads BACK from the row before.
    for (const auto& r : rows) {
        character->SingleLateral = r.single;
        character->LateralFacing = r.facing;
        hero->mc->setScaleX(r.startMirrored ? -1 : 1);
        SetOrientation(*scene, r.direction, hero);
        const std::string what = r.direction + (r.single ? " single" : " double") + " facing " + r.facing;
        EXPECT_EQ(Label(), r.label) << what;
        EXPECT_EQ(Mirrored(), r.mirrored) << what;
        EXPECT_EQ(hero->mc->get("LastOrientation").asString(), r.orientation) << what;
    }
}

TEST_F(ViewState, CostumesFrozenItemsAndEmptyDirections) {
    character->WalkAlias = "Pirate";
    SetOrientation(*scene, "FRONT", hero);
    EXPECT_EQ(Label(), "Stand_Front@Pirate");
    // The symbol has a Pirate label for the front but none for the back, and the plain Stand_Back
    // is not used in its place.
    SetOrientation(*scene, "BACK", hero);
    EXPECT_EQ(hero->mc->currentFrame(), 1) << "a missing costume label falls back to frame 1";
    character->WalkAlias.clear();

    hero->Frozen = true;
    SetOrientation(*scene, "BACK", hero);
    // With the costume cleared, a turn to the back would show frame 2, so staying on frame 1
    // proves that the frozen item ignored the call.
    EXPECT_EQ(hero->mc->currentFrame(), 1) << "frozen";
    SetOrientation(*scene, "BACK", hero, true);
    EXPECT_EQ(Label(), "Stand_Back") << "forced";
    hero->Frozen = false;

    // An empty direction is treated as LATERAL, which is also what gets remembered as the last
    // walk mode.
    SetOrientation(*scene, "", hero);
    EXPECT_EQ(Label(), "Stand_Lateral");
    EXPECT_EQ(character->LastWalkMode.value_or(""), "LATERAL");
}

// Saving also switches off mouse input for the clip's children, and restoring switches it on
// again, so the two calls belong together. A save without a restore would leave the scene's
// children deaf to the pointer.
TEST_F(ViewState, SavingAndRestoringAViewPutsTheClipBackAndItsPointerOn) {
    rt::Clip* c = scene->Movie;
    c->setX(12);
    c->setY(-30);
    c->setScaleX(1.5);
    SaveViewState(*scene);
    EXPECT_FALSE(c->mouseChildren());
    c->setX(400);
    c->setScaleX(3);
    RestoreViewState(*scene);
    EXPECT_EQ(c->x(), 12);
    EXPECT_EQ(c->y(), -30);
    EXPECT_EQ(c->scaleX(), 1.5);
    EXPECT_TRUE(c->mouseChildren());
}

}  // namespace
