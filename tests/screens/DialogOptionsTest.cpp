/*
 * Drives a conversation's option list by calling the tap handler directly and checks which option
 * is chosen, how the list looks afterwards and how the conversation ends. SetUp runs the dialog
 * until the options show; a choice leads through a spoken line back to the same list, which
 * BackAtTheOptions waits for. Option clips and their tap areas are counted from 1. The last test
 * leaves the options and checks the faces that heads show with and without a running dialog.
 */
#include "screens/DialogOptions.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/Flows.h"
#include "world/DialogWorld.h"
#include "world/MovieCharacter.h"

namespace {

// A conversation at an option list: "first" (used once), "second" and
// "bye", which ends the conversation even though it names a next block.
struct DialogOptions : ::testing::Test, DialogWorld {
    Block* menu = nullptr;
    Task* talk = nullptr;

    void SetUp() override {
        menu = AddBlock("MENU", "MAIN", std::nullopt, "O");
        DialogOption* first = menu->AddOption("primera", "NEXT", true);
        // The option is offered until FIRST_GONE is set; a test sets it to make the list close up.
        first->ShowCondition = "DONTHAVE@FIRST_GONE";
        first->EventName = "CHOSE_FIRST";
        menu->AddOption("segunda", "NEXT");
        DialogOption* bye = menu->AddOption("adiós", "NEXT");
        bye->ExitDialog = true;
        // The line's block names MENU as its next, so the two options that go on return to the
        // list.
        AddBlock("NEXT", "SPEAKER", "MENU", "B", "Vale.")->AditionalDelay = 0;
        talk = Converse("MENU");
        DialogFrame();
        ASSERT_TRUE(window->visible());
    }
    // Back at the options after a line.
    void BackAtTheOptions() {
        // Both conditions are needed, since the window is hidden while the line is spoken. The cap
        // of 200 frames turns a stuck dialog into a failure.
        for (int k = 0; k < 200 && !(admin->BlockName == "MENU" && window->visible()); ++k) DialogFrame();
        ASSERT_TRUE(window->visible());
    }
};

TEST_F(DialogOptions, ATapOnAnOptionsAreaChoosesTheOptionItShows) {
    OnDialogOption(*OptionButton(2));
    EXPECT_EQ(menu->MessageSelected, "segunda");
    EXPECT_FALSE(window->visible()) << "the options hide as the conversation moves on";
    EXPECT_EQ(admin->BlockName, "NEXT");
    BackAtTheOptions();
    OnDialogOption(*Option(1));  // the clip itself serves too
    EXPECT_TRUE(HasAction("CHOSE_FIRST"));
    EXPECT_EQ(admin->BlockName, "NEXT");
}

TEST_F(DialogOptions, AUsedOptionIsShownGreyAndTakesNoTapsUntilItsClipShowsAnother) {
    OnDialogOption(*OptionButton(1));
    BackAtTheOptions();
    EXPECT_EQ(Option(1)->currentFrame(), 5);
    EXPECT_EQ(OptionText(1), "1. primera");
    // The first choice has already set this flag; with it cleared, a second choice would show.
    RemoveAction("CHOSE_FIRST");
    OnDialogOption(*OptionButton(1));
    OnDialogOption(*Option(1));
    EXPECT_FALSE(HasAction("CHOSE_FIRST"));
    EXPECT_TRUE(window->visible()) << "nothing was chosen";

    // Once the used option is no longer offered, its clip shows the next one
    // and takes taps again.
    menu->HideOptions();
    // The flag changes while the options are hidden, and ShowOptions then reads the condition
    // anew: "segunda" moves up to clip 1 and is renumbered.
    AddAction("FIRST_GONE");
    menu->ShowOptions();
    EXPECT_EQ(OptionText(1), "1. segunda");
    EXPECT_EQ(Option(1)->currentFrame(), 1);
    OnDialogOption(*OptionButton(1));
    EXPECT_EQ(menu->MessageSelected, "segunda");
}

TEST_F(DialogOptions, AnOptionThatEndsTheConversationDoesSoWithoutMoving) {
    OnDialogOption(*OptionButton(3));
    EXPECT_EQ(admin->BlockName, "");
    EXPECT_FALSE(window->visible());
    EXPECT_EQ(talk->State, Task::StateDone);
    EXPECT_EQ(Engine.DialogTask, nullptr);
    EXPECT_EQ(menu->curInitialDelay, 0);
    EXPECT_FALSE(HasAction("DIALOG_CANCELED")) << "it ends, it is not cancelled";
    DialogFrames(5);
    EXPECT_FALSE(PopUp()->visible()) << "the next block is never shown";
}

TEST_F(DialogOptions, TheOptionsTapsAreUnhookedFromTheAreaInTouchModeElseFromTheClip) {
    for (bool touch : {true, false}) {
        Engine.TouchMode = touch;
        // In touch mode the area takes the taps, otherwise the option's clip, so the tap goes to
        // the one that was unhooked.
        rt::Clip* tapped = touch ? OptionButton(2) : Option(2);
        UnhookOptionClick(*Option(2), OptionButton(2));
        // The round before leaves "segunda" here, which would hide whether the unhooked tap was
        // ignored.
        menu->MessageSelected.clear();
        OnDialogOption(*tapped);
        EXPECT_EQ(menu->MessageSelected, "") << (touch ? "touch" : "mouse");
        HookOptionClick(*Option(2), OptionButton(2));
        OnDialogOption(*tapped);
        EXPECT_EQ(menu->MessageSelected, "segunda") << (touch ? "touch" : "mouse");
        BackAtTheOptions();
    }
}

TEST_F(DialogOptions, HeadsShowTheirFacesWhileNoDialogRuns) {
    talk->FinishTask();
    hero->MovieCharacter->CurrentScene = scene;
    rt::Clip* head = hero->mc->childByName("mcCabeza").get();
    hero->mc->set("Expresion", "Happy");
    UpdateHeads();
    EXPECT_EQ(head->currentFrameLabel(), "Happy");
    hero->LockedExpresion = "Surprised";
    UpdateHeads();
    EXPECT_EQ(head->currentFrameLabel(), "Surprised") << "a locked face wins";
    // The lock is cleared too, so the face stays because the head has no "Sleepy" label, not
    // because it is locked.
    hero->mc->set("Expresion", "Sleepy");
    hero->LockedExpresion.clear();
    UpdateHeads();
    EXPECT_EQ(head->currentFrameLabel(), "Surprised") << "a face the head lacks is left alone";
    EndFlow(talk->ParentFriend);
    Converse("MENU");
    ASSERT_TRUE(Engine.DialogTask);
    // The head and the Expresion value are made to differ, so an update that ignored the running
    // dialog would change the face.
    head->gotoAndStop("Happy");
    hero->mc->set("Expresion", "Normal");
    UpdateHeads();
    EXPECT_EQ(head->currentFrameLabel(), "Happy") << "a running dialog keeps the faces it set";
}

}  // namespace
