/*
 * Plays conversations one frame at a time and checks on which frame a line shows, closes and hands
 * over to the next block. A test registers blocks, Converse starts the hero's TALK list at the
 * first of them, and DialogFrame then counts down the delays, runs the flows and lets the
 * controller take its step. Timings are exact frame counts, so a change to the order of those
 * steps, or to the delay formula, shifts the numbers expected here. Actions, the dialog task and
 * the controller live in shared engine state, which is why tests that loop over cases end the
 * running list before the next round.
 */
#include "world/BlockAdmin.h"

#include <gtest/gtest.h>

#include "engine/DynamicVariables.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "screens/PointerDispatcher.h"
#include "world/ClipUtilities.h"
#include "world/DialogWorld.h"

namespace {

struct Conversations : ::testing::Test, DialogWorld {
    // The frames until the condition holds, at most limit (then limit + 1).
    template <class Condition>
    int FramesUntil(Condition holds, int limit = 400) {
        // The frame runs before the condition is looked at, so the result is at least 1 even if
        // the condition already held. A result of limit + 1 means it never held, which makes an
        // exact comparison fail without a separate check.
        for (int k = 1; k <= limit; ++k) {
            DialogFrame();
            if (holds()) return k;
        }
        return limit + 1;
    }
};

TEST_F(Conversations, ALineShowsAtOnceHoldsItsReadingTimeAndMovesOnFiveFramesLater) {
    // The 55.6 of the formula is rounded up to 56.
    AddBlock("HELLO", "SPEAKER", "BYE", "B", "Hola");  // 50 + 4 x 1.4: 56 frames
    AddBlock("BYE", "SPEAKER", "FIN_JUEGO", "B", "Adiós")->EndsDialog = true;
    Task* talk = Converse("HELLO");
    EXPECT_EQ(Engine.DialogTask, talk);
    EXPECT_EQ(talk->State, Task::StateStarted);
    DialogFrame();
    EXPECT_EQ(PopUpText(), "Hola") << "shown on the frame the conversation starts";
    EXPECT_EQ(admin->curBlock->TalkDelay, 56);
    DialogFrames(55);
    EXPECT_EQ(PopUpText(), "Hola");
    // Counted from the start, this is frame 57: shown on frame 1, still there on frame 56, closed
    // 56 frames after it appeared. The move to BYE then falls on frame 62.
    DialogFrame();
    EXPECT_EQ(PopUpText(), "") << "closed after its talk delay";
    EXPECT_EQ(admin->BlockName, "HELLO");
    DialogFrames(5);
    EXPECT_EQ(admin->BlockName, "BYE") << "five frames later";
    DialogFrame();
    EXPECT_EQ(PopUpText(), "Adiós");
    // "Adiós" counts as five characters, the accented letter as one, so its talk delay is 50 + 5 x
    // 1.4 = 57. The frame that showed it has already run and is not part of the count.
    const int frames = FramesUntil([&] { return !Engine.DialogTask; });
    EXPECT_EQ(frames, 57 + 5) << "the last line's delays, then the conversation ends";
    EXPECT_EQ(talk->State, Task::StateDone);
    EXPECT_EQ(admin->BlockName, "");
    EXPECT_FALSE(window->visible());
    EXPECT_FALSE(HasAction("DIALOG_CANCELED"));
}

TEST_F(Conversations, ALineWithoutTextShowsNothingAndEndsAfterItsAdditionalDelay) {
    AddBlock("QUIET", "SPEAKER", "NEXT", "B");
    AddBlock("NEXT", "SPEAKER", std::nullopt, "A");
    Converse("QUIET");
    DialogFrame();
    EXPECT_FALSE(PopUp()->visible());
    EXPECT_EQ(FramesUntil([&] { return admin->BlockName == "NEXT"; }), 6)
        << "the line ends on the next frame, then waits 5";
}

TEST_F(Conversations, AWaitingBlockMovesOnlyWhenItsRedirectHolds) {
    Block* wait = AddBlock("WAIT", "SPEAKER", std::nullopt, "A");
    // The action to wait for stands before the "@" and the block to go to after it. The block has
    // no next name of its own, so this redirect is its only way on.
    wait->RedirectConditions = "DOOR_OPEN@OPENED";
    AddBlock("OPENED", "SPEAKER", "FIN_JUEGO", "B", "¡Por fin!");
    Converse("WAIT");
    // Far more frames than a spoken line with its delays would take, so a block that moved on by
    // timeout would be caught here.
    DialogFrames(200);
    EXPECT_EQ(admin->BlockName, "WAIT");
    AddAction("DOOR_OPEN");
    DialogFrame();
    EXPECT_EQ(admin->BlockName, "OPENED") << "on the first frame the action is done";
    DialogFrame();
    EXPECT_EQ(PopUpText(), "¡Por fin!");
}

TEST_F(Conversations, TheOptionListShownLastIsWhereALineWithoutANextNameReturns) {
    Block* menu = AddBlock("MENU", "MAIN", std::nullopt, "O");
    menu->AddOption("¿Quién eres?", "ASK");
    menu->AddOption("¿Dónde estoy?", "ASK");
    AddBlock("ASK", "MAIN", "REPLY", "B");  // no text: says the choice
    // LAST_OPTION is not looked up as a block name. The constructor leaves NextBlockName unset for
    // it, and the return goes to whichever block LastOptionBlock holds at that moment, here MENU.
    AddBlock("REPLY", "SPEAKER", "LAST_OPTION", "B", "Nadie.");
    EXPECT_FALSE(admin->FindBlock("REPLY")->NextBlockName) << "LAST_OPTION leaves the name unset";
    Converse("MENU");
    DialogFrame();
    EXPECT_TRUE(window->visible());
    EXPECT_EQ(admin->LastOptionBlock, menu);
    ChooseOption(1);
    DialogFrame();
    EXPECT_EQ(PopUpText(), "¿Quién eres?") << "the hero says the option chosen";
    ASSERT_LT(FramesUntil([&] { return admin->BlockName == "MENU"; }), 400);
    DialogFrame();
    EXPECT_TRUE(window->visible()) << "back at the options";
    // Both options lead to the same ASK block, so this second visit fails if ASK keeps the text it
    // took from the first choice.
    ChooseOption(2);
    DialogFrame();
    EXPECT_EQ(PopUpText(), "¿Dónde estoy?") << "a second visit says the new choice";
}

TEST_F(Conversations, AFinJuegoBlockStaysAndRepeatsItsEndEveryFrame) {
    // Unlike the BYE block of the first test, this one does not set EndsDialog; the FIN_JUEGO name
    // alone does not finish the conversation.
    Block* end = AddBlock("END", "SPEAKER", "FIN_JUEGO", "B");
    end->ActionName = "ENDED";
    end->AditionalDelay = 0;
    end->EndTaskName = "COUNT";
    // Converse builds a list with just the TALK task. This case needs COUNT beside it, because the
    // block runs its end task by name, so the list is put together by hand.
    Friend* list = hero->AddFriend("TALK");
    list->AddTask("TALK", "DIALOG", "", std::string("END"), "START");
    list->AddTask("COUNT", "VAR", "INC", std::string("ENDS"), "");
    Link();
    SetDynamicVar("ENDS", "0");
    ::Run(list);
    DialogFrames(4);
    EXPECT_EQ(admin->BlockName, "END");
    EXPECT_TRUE(HasAction("ENDED"));
    // Frame 1 starts the block, and with no text and no additional delay its end comes on frames
    // 2, 3 and 4, each adding one to ENDS.
    EXPECT_EQ(GetDynamicVar("ENDS").value_or(""), "3") << "from the line's end on the second frame";
}

TEST_F(Conversations, ACancelAlwaysRecordsItselfAndEndsTheListOnlyWhenTheBlockSaysSo) {
    // The list ends if there is no current block (W1) or if the current block has PanelCloseMode
    // set (W3). With a current block that lacks it (W2), the conversation task is done but the
    // list runs on.
    struct Case {
        const char* block;
        bool current;
        bool closeMode;
        bool listEnds;
    } cases[] = {{"W1", false, false, true}, {"W2", true, false, false}, {"W3", true, true, true}};
    for (const Case& c : cases) {
        AddBlock(c.block, "SPEAKER", std::nullopt, "A")->PanelCloseMode = c.closeMode;
        Task* talk = Converse(c.block);
        // From the second round on this has weight: the round before has just recorded
        // DIALOG_CANCELED, and starting a conversation must remove it.
        EXPECT_FALSE(HasAction("DIALOG_CANCELED")) << "a new conversation forgets the last cancel";
        Friend* list = talk->ParentFriend;
        DialogFrame();
        if (!c.current) admin->curBlock = nullptr;
        StopVoice();
        EXPECT_TRUE(HasAction("DIALOG_CANCELED")) << c.block;
        EXPECT_EQ(talk->State, Task::StateDone) << c.block;
        EXPECT_EQ(Engine.DialogTask, nullptr) << c.block;
        EXPECT_FALSE(window->visible()) << c.block;
        EXPECT_EQ(list->State == 0, c.listEnds) << c.block;
        // Converse reuses the one TALK list, so a list still running after W2 has to be ended
        // before the next round starts it again.
        if (list->State != 0) EndFlow(list);
    }
}

TEST_F(Conversations, TheEnginesCancelDoesNothingWhileDialogsAreLocked) {
    AddBlock("WAIT", "SPEAKER", std::nullopt, "A");
    Task* talk = Converse("WAIT");
    talk->Panel().LockDialogs = true;
    SetDialogsLocked(true);
    EXPECT_FALSE(window->childByName("mcDialogHelp")->visible()) << "the help hides while locked";
    // The same call is made again after unlocking and then ends the conversation, so it is the
    // lock that holds this one back.
    StopVoice();
    EXPECT_EQ(Engine.DialogTask, talk);
    SetDialogsLocked(false);
    EXPECT_TRUE(window->childByName("mcDialogHelp")->visible());
    StopVoice();
    EXPECT_EQ(Engine.DialogTask, nullptr);
}

TEST_F(Conversations, ABlockNameThatNoBlockBearsEndsTheConversationAndAbortsTheFlows) {
    AddBlock("HELLO", "SPEAKER", "NOWHERE", "B", "Hola")->AditionalDelay = 0;
    Task* talk = Converse("HELLO");
    Friend* list = talk->ParentFriend;
    const int frames = FramesUntil([&] { return !Engine.DialogTask; });
    // One frame more than in the next test. The line shows on frame 1 and closes on frame 57,
    // where NOWHERE becomes the current name; the search for it fails on frame 58. The flows are
    // aborted, yet the engine is not halted.
    EXPECT_EQ(frames, 58);
    EXPECT_EQ(list->State, 0);
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(Conversations, ABackToTheLastOptionsWithoutAnyShownEndsTheConversation) {
    AddBlock("HELLO", "SPEAKER", "LAST_OPTION", "B", "Hola")->AditionalDelay = 0;
    Task* talk = Converse("HELLO");
    // With no option list to return to there is no name left to look up, so the conversation ends
    // on the closing frame itself: 1 + 56 = 57.
    EXPECT_EQ(FramesUntil([&] { return !Engine.DialogTask; }), 57);
    EXPECT_EQ(talk->State, Task::StateDone);
    EXPECT_EQ(admin->BlockName, "");
    EXPECT_FALSE(HasAction("DIALOG_CANCELED")) << "it ends, it is not cancelled";
}

TEST_F(Conversations, AMainLineWithoutAMainCharacterHaltsTheEngine) {
    AddBlock("SAY", "MAIN", std::nullopt, "B", "Hola");
    Converse("SAY");
    // Cleared after the conversation has started but before its first frame, since that is the
    // frame on which the line needs the speaker's clip.
    admin->MainMovie = nullptr;
    DialogFrame();
    EXPECT_TRUE(Engine.GameOver);
}

TEST_F(Conversations, ABlockNameRegisteredTwiceHaltsTheEngine) {
    AddBlock("HELLO", "SPEAKER", std::nullopt, "B");
    EXPECT_FALSE(Engine.GameOver);
    AddBlock("HELLO", "SPEAKER", std::nullopt, "B");
    EXPECT_TRUE(Engine.GameOver);
    // The second block is turned away before it is counted or its name is added to the text, so
    // the first registration stays as it was.
    EXPECT_EQ(admin->nBlocks, 1);
    EXPECT_EQ(Engine.BlockIdsText, "|HELLO|");
}

TEST_F(Conversations, AJumpNamesItsTargetWhileItsConditionHolds) {
    Block b("B", "MAIN", std::nullopt, "B");
    // Two forms are covered. With a target given, the conditions decide whether it is returned:
    // HAVE@A;DONTHAVE@B yields T with A done, and nothing once B is done too. With an empty
    // target, the name after "@" is returned if the action before it is done.
    struct Case {
        const char* conditions;
        const char* target;
        const char* flags;
        const char* expected;
    } cases[] = {
        {"", "X", "", ""},
        {"OPEN@R", "", "", ""},
        {"OPEN@R", "", "OPEN", "R"},
        {"OPEN", "", "OPEN", ""},  // without "@" the action is empty
        {"HAVE@A;DONTHAVE@B", "T", "A", "T"},
        {"HAVE@A;DONTHAVE@B", "T", "A;B", ""},
        {"A", "T", "A", "T"},
    };
    for (const Case& c : cases) {
        // Actions outlast a case, so those of the previous one are taken away first; otherwise B
        // would still be done in the last case.
        RemoveActions("OPEN;A;B");
        AddActions(c.flags);
        EXPECT_EQ(b.ResolveJump(c.conditions, c.target), c.expected) << c.conditions << " " << c.target;
    }
}

TEST_F(Conversations, OnlyTheFirstThreeOptionsThatHoldAreShownAndNumbered) {
    Block* five = AddBlock("FIVE", "MAIN", std::nullopt, "O");
    for (const char* text : {"uno", "dos", "tres", "cuatro", "cinco"}) five->AddOption(text, "X");
    five->ShowOptions();
    EXPECT_TRUE(window->visible() && admin->DialogWindowVisible);
    EXPECT_EQ(OptionText(1), "1. uno");
    EXPECT_EQ(OptionText(3), "3. tres");
    EXPECT_EQ(Option(3)->get("OptionIndex").asNumber(), 3);
    EXPECT_TRUE(Option(3)->visible() && OptionButton(3)->visible());
    five->HideOptions();
    EXPECT_FALSE(window->visible() || Option(1)->visible() || OptionButton(1)->visible());

    Block* picky = AddBlock("PICKY", "MAIN", std::nullopt, "O");
    // Options whose condition fails take up no row. The third option therefore lands in row 1 and
    // is labelled "1.", while its OptionIndex stays 3; a choice must go by that index and not by
    // the row.
    picky->AddOption("no", "X")->ShowCondition = "HAVE@NEVER";
    picky->AddOption("tampoco", "X")->ShowCondition = "HAVE@NEVER";
    picky->AddOption("sí", "X");
    picky->ShowOptions();
    EXPECT_EQ(OptionText(1), "1. sí");
    EXPECT_EQ(Option(1)->get("OptionIndex").asNumber(), 3) << "the clip remembers the option's number";
    EXPECT_FALSE(Option(2)->visible());

    Block* empty = AddBlock("EMPTY", "MAIN", std::nullopt, "O");
    // Clears the row PICKY filled, so that the check on row 1 below speaks for EMPTY alone.
    picky->HideOptions();
    empty->ShowOptions();
    EXPECT_TRUE(window->visible()) << "an option list without options shows an empty window";
    EXPECT_FALSE(Option(1)->visible());
}

TEST_F(Conversations, AnOptionWithoutANextBlockSaysItsAnswersInTurn) {
    Block* menu = AddBlock("MENU", "MAIN", std::nullopt, "O");
    DialogOption* option = menu->AddOption("¿Y bien?", "");
    // Answers are added through the block but belong to the option added last, so the order of
    // these calls matters.
    for (const char* answer : {"uno", "dos", "tres"}) menu->AddAnswer(answer);
    std::vector<std::string> said;
    for (int k = 0; k < 5; ++k) {
        // PopUpText is empty while the bubble is hidden, so hiding it first keeps an earlier
        // answer from being read as the new one.
        HidePopUp();
        option->ShowNextAnswer();
        said.push_back(PopUpText());
    }
    EXPECT_EQ(said, (std::vector<std::string>{"uno", "dos", "tres", "uno", "dos"}));
    DialogOption* mute = menu->AddOption("...", "");
    HidePopUp();
    mute->ShowNextAnswer();
    EXPECT_EQ(mute->CurAnswer, 1);
    EXPECT_FALSE(PopUp()->visible()) << "no answer, no bubble";
}

TEST_F(Conversations, TranslationsPickTheCurrentLanguage) {
    // Languages count from 1. The text given first is language 1, the first translation is 2 and
    // the second is 3, so "Olá" must leave the "Hello" chosen before it in place.
    Engine.LanguageIndex = 2;
    Block b("B", "MAIN", std::nullopt, "B");
    b.Text = "Hola";
    b.AddTranslation("Hello");
    b.AddTranslation("Olá");
    EXPECT_EQ(b.Text, "Hello");
    DialogOption o("Sí", "X");
    o.AddTranslation("Yes");
    EXPECT_EQ(o.OptionText, "Yes");
    // Messages is indexed by language number too, and the original text keeps entry 1.
    EXPECT_EQ(o.Messages[1], "Sí");
}

TEST_F(Conversations, AVoicedLineWaitsForItsVoiceAndAStalledSoundIsStopped) {
    sounds.add({"LONG.mp3", 100000, 440});
    Voice* voice = speaker->CreateVoice("SPEAKER");
    voice->SetClips("mcCUARTO_TEST.mcSpeaker.mcEyes", "mcCUARTO_TEST.mcSpeaker.mcMouth");
    voice->AddDialog("LONG", {1000});
    AddBlock("LONG", "SPEAKER", std::nullopt, "A");
    Block* line = AddBlock("LINE", "SPEAKER", "AFTER", "B", "Hola");
    line->VoiceName = "LONG";
    AddBlock("AFTER", "SPEAKER", std::nullopt, "A");
    Converse("LINE", true);
    DialogFrame();
    EXPECT_EQ(line->Voice, voice);
    ASSERT_TRUE(voice->CurDialog);
    // The bubble of an unvoiced "Hola" would have closed on frame 57, so by frame 71 only the
    // voice can be keeping it open.
    DialogFrames(70);
    EXPECT_TRUE(PopUp()->visible()) << "the bubble stays while the voice speaks";
    voice->SoundChannel->stop();  // the sound stops advancing
    // The talk delay (56) and the additional delay (5) have run out by frame
    // 62; from there the same position 26 frames in a row stops the line.
    EXPECT_EQ(FramesUntil([&] { return !voice->CurDialog; }), 26);
    // The five additional frames are not waited for again: they ran out while the voice was still
    // speaking, so the move follows one frame after the stop.
    DialogFrame();
    EXPECT_EQ(admin->BlockName, "AFTER");
    EXPECT_FALSE(PopUp()->visible());
    EXPECT_EQ(voice->State, Voice::StateSilent) << "the voice is stopped with its line's end";
}

TEST_F(Conversations, APressCutsALineShortOnlyWhenTheBlockAndTheTaskBothLetIt) {
    AddBlock("WAIT", "SPEAKER", std::nullopt, "A");
    struct Case {
        const char* name;
        bool locked, blockClickClose, taskClickClose;
        bool cut;
    } cases[] = {
        {"FREE", false, true, true, true},
        {"LOCKED", true, true, true, false},
        {"BLOCK_KEEPS_IT", false, false, true, false},
        {"TASK_KEEPS_IT", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These 22 characters give a talk delay of more than 80 frames, so a move on the second
        // frame can only come from the press. The press also skips the additional delay, since
        // WAIT is expected one frame later.
        Block* line = AddBlock(c.name, "SPEAKER", "WAIT", "B", "Un texto largo de leer");
        line->PanelLocked = c.locked;
        line->PanelClickClose = c.blockClickClose;
        Task* talk = Converse(line->Name);
        // The panel belongs to the TALK task that the rounds share, so the flag is set anew each
        // time, after Converse and before the press.
        talk->Panel().PanelClickClose = c.taskClickClose;
        DialogFrame();
        ASSERT_TRUE(PopUp()->visible());
        OnMouseDown();
        DialogFrame();
        EXPECT_EQ(admin->BlockName == "WAIT", c.cut);
        StopVoice();
        if (Friend* list = hero->FindFriend("TALK"); list->State != 0) EndFlow(list);
    }
}

}  // namespace
