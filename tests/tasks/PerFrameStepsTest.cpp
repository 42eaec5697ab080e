/*
 * Calls the per-frame steps for typewriter text, timed screens and moves directly, one call per
 * pass, without linking or running a list. The fixture builds the clips the steps write to and
 * hands out tasks already in StatePerFrame. Each test then counts passes until the step itself
 * sets StateDone, which pins down the exact pass on which things appear, hold and end.
 */
#include "tasks/PerFrameSteps.h"

#include <gtest/gtest.h>

#include "tasks/Tasks7World.h"

namespace {

struct PerFrameSteps : ::testing::Test, Tasks7World {
    rt::Clip* xfiles = nullptr;
    rt::Clip* field = nullptr;
    PerFrameSteps() {
        MakeFixtureScene("CUARTO_ROOM", "mcCuartoRoom");
        xfiles = host->root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcXFiles")).get();
        field = xfiles->addChild(rt::Clip::createText(rt::TextDef{}, "txtTexto1")).get();
    }
    // A task as its handler leaves it: running its per-frame step.
    std::unique_ptr<Task> Running(const std::string& category, const TaskValue& value) {
        auto t = std::make_unique<Task>("T", category, "", value, nullptr, "START");
        t->State = Task::StatePerFrame;
        return t;
    }
    // Sets up what the first pass expects: a visible but fully transparent clip and a letter
    // counter of -1. That pass brings the count to zero letters, so pass n shows n - 1 of them,
    // until the text is complete.
    std::unique_ptr<Task> Typewriter(const std::string& text) {
        auto t = Running("XFILESTEXT", text);
        xfiles->setVisible(true);
        xfiles->setAlpha(0);
        t->curCharXFiles = -1;
        return t;
    }
    std::string Shown() const { return field->textField()->text(); }
};

TEST_F(PerFrameSteps, ATypewriterTextShowsOneLetterPerPassHoldsAndVanishes) {
    auto t = Typewriter("Hola, mundo!");  // 12 letters
    ProcessXFiles(*t);
    EXPECT_EQ(xfiles->alpha(), 1);
    EXPECT_EQ(Shown(), "") << "the first pass shows nothing yet";
    for (int pass = 2; pass <= 13; ++pass) ProcessXFiles(*t);
    EXPECT_EQ(Shown(), "Hola, mundo!");
    // Pass 13 shows the twelfth letter, passes 14 to 53 are the 40 of the hold, and pass 54
    // completes the task.
    for (int pass = 14; pass <= 53; ++pass) {
        ProcessXFiles(*t);
        ASSERT_EQ(t->State, Task::StatePerFrame) << "holding at pass " << pass;
    }
    ProcessXFiles(*t);
    EXPECT_EQ(t->State, Task::StateDone);
    EXPECT_EQ(xfiles->alpha(), 0);
    EXPECT_FALSE(xfiles->visible()) << "completion hides the text box";
}

TEST_F(PerFrameSteps, ATypewriterTypesWholeLettersOfAnyScript) {
    // These letters take two bytes each in UTF-8, so cutting the text by bytes would show half a
    // letter. The space counts as a letter too, which is why two passes separate the last two
    // checks.
    auto t = Typewriter("Ёж é");
    ProcessXFiles(*t);
    ProcessXFiles(*t);
    EXPECT_EQ(Shown(), "Ё");
    ProcessXFiles(*t);
    EXPECT_EQ(Shown(), "Ёж");
    ProcessXFiles(*t);
    ProcessXFiles(*t);
    EXPECT_EQ(Shown(), "Ёж é");
}

TEST_F(PerFrameSteps, ATypewriterWithFadeOutFadesAfterItsHold) {
    auto t = Typewriter("ab");
    t->Panel().XFilesFadeOut = true;
    t->Panel().XFilesHoldFrames = 2;
    int passes = 0;
    while (t->State == Task::StatePerFrame && passes < 100) {
        ProcessXFiles(*t);
        ++passes;
    }
    EXPECT_EQ(t->State, Task::StateDone);
    // Three passes type the two letters, counting the empty first one, two hold, and the fade may
    // take ten to twelve.
    EXPECT_GE(passes, 3 + 2 + 10);
    EXPECT_LE(passes, 3 + 2 + 12);
    EXPECT_EQ(xfiles->alpha(), 0);
}

TEST_F(PerFrameSteps, ATimedScreenFinishesOnThePassAfterItsCount) {
    auto t = Running("SCREEN", std::string());
    t->Panel().ScreenFrames = 50;
    for (int pass = 1; pass <= 50; ++pass) ProcessScreen(*t);
    EXPECT_EQ(t->State, Task::StatePerFrame);
    ProcessScreen(*t);
    EXPECT_EQ(t->State, Task::StateDone);
}

TEST_F(PerFrameSteps, AMoveEndsExactlyOnItsTargetAndAFixedAxisCountsAsArrived) {
    rt::Clip* box = scene->Movie->childByName("mcBox").get();  // at (500, 300)
    struct Row {
        double dx, dy, tx, ty;
        int passes;
    };
    // In the first row x goes 507, 514 and would reach 521, and y would reach 279, so both stop at
    // their targets on pass 3. In the second x has no step and already stands on its target, while
    // y goes 310, 320 and stops at 325 where a full step would give 330.
    for (const Row& row : {Row{7, -7, 520, 280, 3}, Row{0, 10, 500, 325, 3}}) {
        box->setX(500);
        box->setY(300);
        auto t = Running("MOVE", std::string());
        t->Tween().MovingClip = box;
        t->Tween().CurrentX = 500;
        t->Tween().CurrentY = 300;
        t->DeltaX = row.dx;
        t->DeltaY = row.dy;
        t->Tween().TargetX = row.tx;
        t->Tween().TargetY = row.ty;
        box->set("Moving", true);
        int passes = 0;
        while (t->State == Task::StatePerFrame && passes < 10) {
            ProcessMove(*t);
            ++passes;
            // Checked after every pass, so an overshoot corrected later would also fail.
            EXPECT_LE(box->x(), row.tx);
        }
        EXPECT_EQ(passes, row.passes);
        EXPECT_EQ(box->x(), row.tx);
        EXPECT_EQ(box->y(), row.ty);
        EXPECT_FALSE(box->get("Moving").asBool());
    }
}

}  // namespace
