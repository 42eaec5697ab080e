/*
 * Tests the texts that PANEL tasks put on the stage: how long they stay, what closes them and
 * where they stand. Each test chains tasks in a list, the last argument naming START or the task
 * to wait for, then calls Link, runs the list and steps frames. A list on the main flow shows its
 * text in mcPopUp and keeps it in PanelTask and curDelay; one run with a final true is a free
 * flow, with mcPopUp2 and the matching FreeFlow fields. Marks written to DONE show when a list
 * went on.
 */
#include "screens/PanelTexts.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "screens/PopUps.h"
#include "screens/ScreenWorld.h"

namespace {

struct PanelTexts : ::testing::Test, ScreenWorld {
    Friend* list = nullptr;
    void SetUp() override { list = scene->MouseItem->AddFriend("SPEECH"); }

    // The action is a number of frames, ASINCRONO for a text its list does not wait for, or
    // CANCEL.
    Task* Panel(const std::string& name, const std::string& action, const std::string& text,
                const std::string& after) {
        return list->AddTask(name, "PANEL", action, text, after);
    }
    // The fourth argument of AddTask names the variable to set, so the value, the task's own name,
    // is filled in separately.
    Task* Mark(const std::string& name, const std::string& after) {
        Task* t = list->AddTask(name, "VAR", "SET", std::string("DONE"), after);
        t->VarValue = name;
        return t;
    }
    std::string Done() { return GetDynamicVar("DONE").value_or(""); }
    // Frames until the variable DONE reads `want`, at most `bound`; -1 if never.
    int FramesUntil(const std::string& want, int bound = 400) {
        // A frame is stepped before the variable is read, so the smallest result is 1, even when
        // DONE already held the wanted value.
        for (int k = 1; k <= bound; ++k) {
            Frame();
            if (Done() == want) return k;
        }
        return -1;
    }
};

TEST_F(PanelTexts, DurationFollowsLengthAndReadingTime) {
    struct Row {
        int textTime;
        std::string text;
        int frames;
    };
    // The rows fit 50 frames plus 1.4 a letter at reading time 1 and 2.2 at 2: 20 letters give 50
    // + 28 = 78 and 50 + 44 = 94. Six letters give 58.4, cut to 58; counting twelve bytes would
    // add 16.8 instead of 8.4.
    const Row rows[] = {
        {1, std::string(20, 'a'), 78},   {2, std::string(20, 'a'), 94},
        {0, std::string(100, 'a'), 140}, {1, std::string(100, 'a'), 190},
        {2, std::string(100, 'a'), 270}, {1, "Привет", 58},  // six letters, not twelve bytes
    };
    for (const Row& row : rows) {
        Engine.TextTime = row.textTime;
        EXPECT_EQ(TextDuration(row.text), row.frames)
            << row.text.size() << " bytes, reading time " << row.textTime;
    }
    SetDynamicVar("NAME", "Ana");
    Engine.TextTime = 1;
    // Three letters of Ana give 50 + 4.2, so 54; the six characters of the tag itself would give
    // 58.
    EXPECT_EQ(TextDuration("<NAME>"), 54) << "the replaced text is counted";
}

TEST_F(PanelTexts, APanelStaysItsDurationThenItsListGoesOn) {
    Panel("SAY", "75", "Una frase corta", "START");
    Mark("AFTER", "SAY");
    Link();
    ::Run(list);
    EXPECT_TRUE(host->Child("mcPopUp")->visible());
    EXPECT_EQ(Engine.PanelTask, list->FindTask("SAY"));
    EXPECT_EQ(FramesUntil("AFTER"), 76) << "75 frames shown, closed in the next";
    EXPECT_FALSE(host->Child("mcPopUp")->visible());
    EXPECT_EQ(Engine.PanelTask, nullptr);
}

// With no text the popup is not shown at all, and the task is done after one frame instead of
// holding its list.
TEST_F(PanelTexts, AnEmptyPanelFinishesInItsFirstFrame) {
    Panel("SAY", "0", "", "START");
    Mark("AFTER", "SAY");
    Link();
    ::Run(list);
    EXPECT_FALSE(host->Child("mcPopUp")->visible());
    Frame();
    EXPECT_EQ(list->FindTask("SAY")->State, Task::StateDone);
    EXPECT_EQ(FramesUntil("AFTER", 3), 1) << "the next task starts on the next pass";
}

TEST_F(PanelTexts, WhileADialogRunsThePanelDoesNotCountDown) {
    Panel("SAY", "10", "Espera", "START");
    Mark("AFTER", "SAY");
    Link();
    ::Run(list);
    // The dialog is a local that the engine sees by address, so DialogTask has to be cleared
    // before the test ends.
    Task dialog("TALK", "DIALOG", "", std::string(), nullptr, "");
    Engine.DialogTask = &dialog;
    EXPECT_EQ(FramesUntil("AFTER", 30), -1);
    Engine.DialogTask = nullptr;
    // All 10 frames are still to run after the 30 spent under the dialog, plus the one in which
    // the panel closes.
    EXPECT_EQ(FramesUntil("AFTER", 30), 11);
}

// ONE is done as soon as it starts, so TWO begins in the next frame while the first text still
// stands. It takes over the popup and PanelTask and must not inherit the frames already counted.
TEST_F(PanelTexts, ASecondPanelOfTheSameFlowFinishesTheFirst) {
    Task* first = Panel("ONE", "ASINCRONO", "Primera", "START");
    Task* second = Panel("TWO", "50", "Segunda", "ONE");
    Link();
    ::Run(list);
    EXPECT_EQ(first->State, Task::StateDone) << "ASINCRONO finishes at once";
    EXPECT_TRUE(host->Child("mcPopUp")->visible());
    Frame();
    EXPECT_EQ(Engine.PanelTask, second);
    EXPECT_EQ(Engine.curDelayTexto, 0) << "the count starts again";
    EXPECT_EQ(Engine.curDelay, 50);
    EXPECT_EQ(host->Child("mcPopUp")->childByName("txtPopUp")->textField()->text(), "Segunda");
}

TEST_F(PanelTexts, APressClosesAPanelOnlyAfterItsListHasRunThreeFrames) {
    Task* say = Panel("SAY", "200", "Toca para cerrar", "START");
    Mark("AFTER", "SAY");
    Link();
    ::Run(list);
    // The press after two frames is ignored and the one after three closes the text. With 200
    // frames to go, the timer cannot be what closes it.
    for (int k = 0; k < 2; ++k) Frame();
    host->stage.dispatchPointer(rt::PointerEventType::Down, 700, 20);
    EXPECT_NE(say->State, Task::StateDone) << "passed frames " << list->PassedFrames;
    Frame();
    host->stage.dispatchPointer(rt::PointerEventType::Down, 700, 20);
    EXPECT_EQ(say->State, Task::StateDone);
    EXPECT_FALSE(host->Child("mcPopUp")->visible());
    EXPECT_EQ(FramesUntil("AFTER", 3), 1);

    say->Panel().PanelLocked = true;
    Settle();
    ::Run(list);
    // Five frames are past the limit of three, so only PanelLocked can be holding the press off.
    for (int k = 0; k < 5; ++k) Frame();
    host->stage.dispatchPointer(rt::PointerEventType::Down, 700, 20);
    EXPECT_NE(say->State, Task::StateDone) << "a locked text ignores presses";
}

// The side text has used up its 5 frames long before the main one reaches 20, but it may not close
// while the main text counts. Both go in frame 20, and the loop stops at the first frame in which
// mcPopUp2 is hidden.
TEST_F(PanelTexts, AnExpiredFreeFlowTextWaitsWhileTheMainTextCounts) {
    Friend* side = scene->MouseItem->AddFriend("SIDE");
    Task* sideSay = side->AddTask("SIDE_SAY", "PANEL", "5", std::string("Al margen"), "START");
    Panel("SAY", "20", "En el centro", "START");
    Link();
    ::Run(list);
    ::Run(side, nullptr, nullptr, true);
    int closedAt = -1;
    for (int k = 1; k <= 30 && closedAt < 0; ++k) {
        Frame();
        if (!host->Child("mcPopUp2")->visible()) closedAt = k;
    }
    EXPECT_EQ(closedAt, 20) << "not at its own 5th frame: in the frame the main text closes";
    EXPECT_FALSE(host->Child("mcPopUp")->visible());
    EXPECT_EQ(sideSay->State, Task::StateDone);
}

// An ASINCRONO task is done while its text is still up, so the list can run dry with no task left
// to close it. The end of the flow must therefore leave what a timeout leaves: popup hidden,
// source name empty and the count beyond its limit.
TEST_F(PanelTexts, AFlowThatEndsUnderItsTextClosesItAsItsTimerWould) {
    Task* say = Panel("SAY", "ASINCRONO", "Sigue sin esperar", "START");
    Link();
    ::Run(list);
    ASSERT_TRUE(host->Child("mcPopUp")->visible());
    ASSERT_EQ(say->State, Task::StateDone) << "the text does not hold its list";
    for (int k = 0; k < 3 && list->State != 0; ++k) Frame();
    ASSERT_EQ(list->State, 0) << "the idle list ended";
    EXPECT_FALSE(host->Child("mcPopUp")->visible());
    EXPECT_EQ(Engine.LastPopUpSource, "");
    EXPECT_GT(Engine.curDelayTexto, Engine.curDelay) << "its timer has run out";

    // What a text left behind would block: a free flow's text and its list,
    // and any caption in the first slot.
    Friend* side = scene->MouseItem->AddFriend("SIDE");
    side->AddTask("SIDE_SAY", "PANEL", "5", std::string("Al margen"), "START");
    // Tasks were added after the last Link, so the lists are linked again before the new one runs.
    Link();
    ::Run(side, nullptr, nullptr, true);
    int endedAt = -1;
    for (int k = 1; k <= 20 && endedAt < 0; ++k) {
        Frame();
        if (Engine.nFreeFlows == 0) endedAt = k;
    }
    EXPECT_NE(endedAt, -1) << "the free flow's text timed out and its list ended";
    EXPECT_FALSE(host->Child("mcPopUp2")->visible());
    EXPECT_EQ(ShowPopUp({"Una vela", scene->Movie, "INV", "A"}), 1) << "a caption is not refused";

    // The same for a free flow that ends under its own text.
    Friend* aside = scene->MouseItem->AddFriend("ASIDE");
    aside->AddTask("ASIDE_SAY", "PANEL", "ASINCRONO", std::string("Sin esperar"), "START");
    Link();
    ::Run(aside, nullptr, nullptr, true);
    ASSERT_TRUE(host->Child("mcPopUp2")->visible());
    for (int k = 0; k < 4 && Engine.nFreeFlows > 0; ++k) Frame();
    ASSERT_EQ(Engine.nFreeFlows, 0);
    EXPECT_FALSE(host->Child("mcPopUp2")->visible());
    EXPECT_EQ(Engine.LastPopUpSourceFreeFlow, "");
    EXPECT_GT(Engine.curDelayTextoFreeFlow, Engine.curDelayFreeFlow);
}

TEST_F(PanelTexts, ATextAtAGuideClipStillEndsCentredOnTheStage) {
    rt::ClipPtr guide = host->library.instantiate("ScreenTestBox");
    guide->setName("mcGuiaPanel");
    guide->setX(40);
    guide->setY(40);
    scene->Movie->addChild(guide);
    Task* say = Panel("SAY", "100", "Junto a la guía", "START");
    say->MovieName = "mcGuiaPanel";
    say->Panel().PanelPlacement = "BOTTOM;CENTER";
    say->DeltaX = -350;
    say->DeltaY = 120;
    Link();
    ::Run(list);
    rt::Clip* popUp = host->Child("mcPopUp");
    ASSERT_TRUE(popUp->visible());
    // Centred on the 800 by 500 stage whatever the guide at 40, 40 and the offsets say; a popup
    // 300 wide would stand at x 250.
    EXPECT_NEAR(popUp->x(), (800 - PopUpWidth(*popUp)) / 2, 1e-9);
    EXPECT_NEAR(popUp->y(), (500 - PopUpHeight(*popUp)) / 2, 1e-9);

    // Without the fit, the placement and the offsets decide, held 10 px in.
    say->Panel().PanelFitToStage = false;
    ShowPanelText(*say);
    EXPECT_EQ(popUp->x(), 10);
    EXPECT_NEAR(popUp->y(), 80 - PopUpHeight(*popUp) + 1.1 + 120, 1e-9);
}

TEST_F(PanelTexts, CancelFromAFreeFlowLeavesTheMainText) {
    Item* other = scene->MouseItem;
    Friend* free = other->AddFriend("SIDE");
    free->AddTask("SIDE_SAY", "PANEL", "300", std::string("Al margen"), "START");
    // This task waits behind a text of 300 frames and no frame is stepped here, so the direct call
    // to CancelPanelFreeFlow does the cancelling.
    free->AddTask("SIDE_CANCEL", "PANEL", "CANCEL", std::string(), "SIDE_SAY")->Panel().PanelClickClose =
        false;
    Panel("SAY", "300", "En el centro", "START");
    Link();
    ::Run(list);
    ::Run(free, nullptr, nullptr, true);
    EXPECT_TRUE(host->Child("mcPopUp")->visible());
    EXPECT_TRUE(host->Child("mcPopUp2")->visible());
    CancelPanelFreeFlow();
    EXPECT_FALSE(host->Child("mcPopUp2")->visible());
    EXPECT_TRUE(host->Child("mcPopUp")->visible());
    EXPECT_EQ(Engine.PanelTaskFreeFlow, nullptr);
    EXPECT_NE(Engine.PanelTask, nullptr);
}

}  // namespace
