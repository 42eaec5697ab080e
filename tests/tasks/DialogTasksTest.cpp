/*
 * Checks how a DIALOG task hands its block to the dialog controller, stays started while the
 * conversation lasts, and tidies up when finished or aborted. Engine.DialogTask ties task and
 * controller together: it is set when the task starts and cleared at either end.
 */
#include "tasks/DialogTasks.h"

#include <gtest/gtest.h>

#include "engine/Flags.h"
#include "engine/Flows.h"
#include "world/DialogWorld.h"

namespace {

struct DialogTasks : ::testing::Test, DialogWorld {
    // Both tests talk through this block, so it is there before they begin.
    DialogTasks() { AddBlock("WAIT", "SPEAKER", std::nullopt, "O")->AddOption("Sí", "X"); }
};

TEST_F(DialogTasks, TheTaskHandsItsBlockToTheControllerAndWaits) {
    Friend* list = hero->AddFriend("TALK");
    Task* say = list->AddTask("SAY", "PANEL", "0", std::string("Un momento"), "START");
    Task* talk = list->AddTask("TALK", "DIALOG", "", std::string("WAIT"), "SAY");
    talk->Panel().LockDialogs = true;
    Link();
    // Flag and pointer are first put in the opposite state, so the checks after the frame prove
    // that starting the dialog changed them.
    AddAction("DIALOG_CANCELED");
    host->stage.setSystemPointerVisible(false);
    ::Run(list);
    ASSERT_EQ(Engine.PanelTask, say);
    ASSERT_TRUE(PopUp()->visible());
    say->FinishTask();  // the panel's text stays up until the dialog starts
    // Finishing SAY lets TALK follow. The panel is made current again by hand, so that the next
    // frame has a panel text to take down.
    Engine.PanelTask = say;
    Frame();
    EXPECT_EQ(Engine.DialogTask, talk);
    EXPECT_EQ(Engine.PanelTask, nullptr);
    EXPECT_FALSE(PopUp()->visible()) << "the panel text gives way";
    EXPECT_FALSE(HasAction("DIALOG_CANCELED"));
    EXPECT_TRUE(Engine.DialogsLocked);
    EXPECT_FALSE(window->childByName("mcDialogHelp")->visible());
    EXPECT_TRUE(host->stage.systemPointerVisible());
    EXPECT_EQ(admin->BlockName, "WAIT");
    EXPECT_EQ(admin->MainMovie, hero->mc);
    EXPECT_FALSE(admin->Started);
    Frames(30);
    EXPECT_EQ(talk->State, Task::StateStarted) << "it waits for the conversation";

    admin->Execute();
    EXPECT_TRUE(window->visible());
    host->stage.setSystemPointerVisible(false);
    talk->FinishTask();
    EXPECT_FALSE(window->visible());
    EXPECT_FALSE(admin->DialogWindowVisible);
    EXPECT_FALSE(Option(1)->visible());
    EXPECT_EQ(Engine.DialogTask, nullptr);
    EXPECT_TRUE(host->stage.systemPointerVisible());
}

TEST_F(DialogTasks, AbortingTheDialogsListCancelsTheConversation) {
    Task* talk = Converse("WAIT");
    Friend* other = speaker->AddFriend("OTHER");
    other->AddTask("O", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START");
    Link();
    ::Run(other, nullptr, nullptr, true);
    AbortFlows(other);
    EXPECT_EQ(Engine.DialogTask, talk) << "another list's abort leaves it";
    AbortFlows(talk->ParentFriend);
    EXPECT_EQ(Engine.DialogTask, nullptr);
    EXPECT_TRUE(HasAction("DIALOG_CANCELED"));
    EXPECT_EQ(admin->BlockName, "");
}

}  // namespace
