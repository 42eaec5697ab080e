/*
 * Checks text shown on screen by tasks: the typewriter text, stepped by hand with Process, and the
 * speech panels, started through their lists. Panel tests follow two separate records,
 * Engine.PanelTask with mcPopUp and Engine.PanelTaskFreeFlow with mcPopUp2, so that two texts can
 * be open at once. Link comes before any start.
 */
#include "tasks/PanelTasks.h"

#include <gtest/gtest.h>

#include "screens/ScreenWorld.h"

namespace {

struct PanelTasks : ::testing::Test, ScreenWorld {
    Friend* list = nullptr;
    void SetUp() override { list = scene->MouseItem->AddFriend("STORY"); }
};

TEST_F(PanelTasks, TypewriterTypesHoldsAndVanishes) {
    // The text is typed into a child of this clip, so both are on the stage before Execute.
    rt::ClipPtr x = rt::Clip::create(rt::ClipKind::MovieClip, "mcXFiles");
    x->addChild(rt::Clip::createText(rt::TextDef{}, "txtTexto1"));
    host->root->addChild(x);
    Task* t = list->AddTask("TYPE", "XFILESTEXT", "", std::string("Hélas"), "START");
    Link();
    t->Execute();
    ASSERT_EQ(t->State, Task::StatePerFrame);
    EXPECT_EQ(x->alpha(), 0);
    auto typed = [&] { return x->childByName("txtTexto1")->textField()->text(); };
    int step = 0;
    std::string atSix;
    while (t->State != Task::StateDone && step < 100) {
        t->Process();
        ++step;
        if (step == 1) {
            EXPECT_EQ(typed(), "") << "the first step only shows the clip";
        }
        if (step == 6) atSix = typed();
    }
    EXPECT_EQ(atSix, "Hélas") << "five letters, the accented one whole";
    // One step shows the clip, five type the letters, 40 hold and one finishes: 1 + 5 + 40 + 1 =
    // 47.
    EXPECT_EQ(step, 47) << "40 steps of hold after the last letter, then gone";
    EXPECT_FALSE(x->visible());
}

TEST_F(PanelTasks, PanelCancelClosesOnlyItsOwnFlowsText) {
    Friend* side = scene->MouseItem->AddFriend("SIDE");
    Task* sideSay = side->AddTask("SIDE_SAY", "PANEL", "ASINCRONO", std::string("Al margen"), "START");
    // The cancel waits on SIDE_SAY and so runs only in the side list, after its text has opened.
    side->AddTask("SIDE_CANCEL", "PANEL", "CANCEL", std::string(), "SIDE_SAY");
    Task* mainSay = list->AddTask("SAY", "PANEL", "300", std::string("En el centro"), "START");
    Link();
    ::Run(list);
    ::Run(side, nullptr, nullptr, true);
    // Both texts are open here. The list run with true as its last argument holds the free-flow
    // record, the other the main one, and the cancel must clear only the first.
    EXPECT_EQ(Engine.PanelTaskFreeFlow, sideSay);
    for (int k = 0; k < 3; ++k) Frame();
    EXPECT_FALSE(host->Child("mcPopUp2")->visible());
    EXPECT_EQ(Engine.PanelTaskFreeFlow, nullptr);
    EXPECT_TRUE(host->Child("mcPopUp")->visible());
    EXPECT_EQ(Engine.PanelTask, mainSay);
    EXPECT_NE(mainSay->State, Task::StateDone);
}

TEST_F(PanelTasks, WithoutASpeakerTheTextSpeaksFromTheScene) {
    Task* say = list->AddTask("SAY", "PANEL", "0", std::string("¿Hay alguien?"), "START");
    say->Panel().PanelFitToStage = false;
    Link();
    ::Run(list);
    rt::Clip* popUp = host->Child("mcPopUp");
    ASSERT_TRUE(popUp->visible());
    EXPECT_EQ(Engine.mcPopUp.fondo.value_or(false), true) << "the current character's kind";
    // The 13 counts characters: ten letters, the space and both question marks.
    EXPECT_EQ(Engine.curDelay, 50 + 18) << "13 letters at the normal reading time";
    EXPECT_EQ(say->ItemText.value_or(""), "CURRENT_CHARACTER");
}

}  // namespace
