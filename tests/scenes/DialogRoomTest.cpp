// The dialogs fixture game (tests/fixtures/dialogs) played through the
// pointer: a talking keeper, his options, the menus, two watchers, a reply
// pool and a rolling ball. Each feature's script runs whole; the tests look
// closer where the script cannot.

#include <gtest/gtest.h>

#include <memory>

#include "engine/RandomDraws.h"
#include "runtime/Mixer.h"
#include "runtime/Random.h"
#include "scenes/RoomPlay.h"
#include "world/BlockAdmin.h"
#include "world/Dialog.h"
#include "world/Gesture.h"
#include "world/Voice.h"

namespace {

// Every test starts inside the fixture room with enter.txt already played. A fatal failure in
// SetUp keeps the test body from running, so the tests can assume the room is there.
struct DialogRoom : RoomPlay {
    std::string Fixture() const override { return "dialogs"; }
    void SetUp() override {
        // The seeded source goes in before RoomPlay::SetUp so that draws made while the game
        // starts repeat from run to run. The generator sits behind a shared_ptr, so copies of the
        // function continue one sequence instead of each restarting it.
        SetRandomSource([rng = std::make_shared<rt::Random>(11)] { return rng->next(); });
        RoomPlay::SetUp();
        ASSERT_EQ(Play("enter.txt"), 0) << Why();
    }
    Item* Find(const std::string& id) { return FindItemByName(id); }
    rt::Clip* Clip(const std::string& path) { return root->descendant(path).get(); }
    // A hidden pop-up reads as empty, whatever its text field still holds.
    std::string PopUpText() {
        rt::Clip* popUp = Clip("mcPopUp");
        return popUp->visible() ? popUp->childByName("txtPopUp")->textField()->text() : "";
    }
    Voice* Keeper() { return Find("KEEPER")->Voice; }
    // Taps the keeper and talks to him.
    void StartTalking() {
        // The two waits let the verb menu open before its mouth is tapped. A failed ASSERT here
        // returns from this helper only, not from the calling test.
        ASSERT_EQ(PlayText("tap KEEPER\nwait 2\ntap mcMenuScene.mcTouchMouth\n", "talk.txt"), 0) << Why();
    }
};

TEST_F(DialogRoom, TheKeeperSpeaksHisLineWithHisVoice) {
    ASSERT_EQ(Play("talk.txt"), 0) << Why();
    EXPECT_EQ(Engine.DialogAdmin->BlockName, "Q_MAIN");
}

TEST_F(DialogRoom, HisMouthFollowsTheCuesAndHisFaceGesturesWhileHeSpeaks) {
    // Replaces the seeded source before the talk begins. With every draw at zero the longest wait,
    // the hat's 41, still falls inside the 56 frames watched below.
    SetRandomSource([] { return 0.0; });  // the shortest waits: eyes 11, arms 21 and 26, hat 41
    StartTalking();
    Step();  // the line shows and its sound starts
    Voice* voice = Keeper();
    ASSERT_TRUE(voice->SoundChannel);
    rt::Clip* mouth = Clip("mcCuartoTestDialog.mcKeeper.mcMouth");
    bool blinked = false, armsMoved = false, hatMoved = false;
    // The sound must outlast this loop, because its position is read through the channel on each
    // frame. The ten steps after the loop then carry it past its end.
    for (int frame = 1; frame <= 56; ++frame) {
        Step();
        // Read after the step, so mouth and sound are compared at the same moment: at 700 ms the
        // mouth must rest, at 900 ms it must move again.
        const double at = voice->SoundChannel->positionMs();
        // Speech to 600 ms, rest to 900, speech to 1800, rest after.
        const bool speech = at <= 600 || (at >= 900 && at <= 1800);
        EXPECT_EQ(mouth->isPlaying(), speech) << at << " ms";
        // The flags only accumulate, since a gesture may be over again before the loop ends. The
        // eyes are judged by leaving frame 1, the arms and hat by playing.
        blinked = blinked || Clip("mcCuartoTestDialog.mcKeeper.mcEyes")->currentFrame() != 1;
        armsMoved = armsMoved || Clip("mcCuartoTestDialog.mcKeeper.mcArmR")->isPlaying();
        hatMoved = hatMoved || Clip("mcCuartoTestDialog.mcKeeper.mcHat")->isPlaying();
    }
    EXPECT_TRUE(blinked && armsMoved && hatMoved);
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_EQ(voice->CurDialog, nullptr) << "the sound has ended";
    EXPECT_EQ(voice->GestoAux->State, Gesture::StateStopped);
    EXPECT_EQ(voice->GestoBDer->State, Gesture::StateStopped);
    EXPECT_FALSE(mouth->isPlaying());
}

TEST_F(DialogRoom, ThePauseHoldsTheVoiceAndItGoesOnFromThereAfterwards) {
    StartTalking();
    ASSERT_EQ(PlayText("wait 10\n", "talk.txt"), 0) << Why();
    Voice* voice = Keeper();
    ASSERT_TRUE(voice->SoundChannel);
    ASSERT_EQ(PlayText("key Escape\nwait 3\n", "pause.txt"), 0) << Why();
    ASSERT_EQ(Engine.GameState, Engine.GameStatePaused);
    // Pausing drops the channel but leaves PlayingSound set, and the position is kept apart in
    // CurSoundPosition.
    EXPECT_FALSE(voice->SoundChannel);
    EXPECT_TRUE(voice->PlayingSound);
    // Copied by value, so the resumed channel is compared with the position at the pause even if
    // the voice updates its own later.
    const double held = *voice->CurSoundPosition;
    EXPECT_GT(held, 0);
    EXPECT_FALSE(Clip("mcCuartoTestDialog.mcKeeper.mcMouth")->isPlaying());
    ASSERT_EQ(PlayText("wait 30\nkey Escape\nwait 1\n", "resume.txt"), 0) << Why();
    ASSERT_EQ(Engine.GameState, Engine.GameStatePlaying);
    ASSERT_TRUE(voice->SoundChannel);
    EXPECT_EQ(voice->SoundChannel->startMs(), held) << "the sound plays on where it stopped";
    EXPECT_EQ(voice->CurDialog->State, Dialog::StateTalking);
}

TEST_F(DialogRoom, TheOptionsAreChosenByTappingThem) {
    ASSERT_EQ(Play("options.txt"), 0) << Why();
    EXPECT_TRUE(HasAction("ASKED_NAME"));
    EXPECT_TRUE(HasAction("MET_KEEPER"));
    EXPECT_EQ(Clip("mcDialogWindow.mcOption1")->currentFrame(), 5) << "the question asked is shown used";
    EXPECT_EQ(Engine.DialogTask, nullptr);
    EXPECT_EQ(Engine.curFlowFriend, nullptr);
}

TEST_F(DialogRoom, TheVerbMenuOpensAtThePointer) {
    ASSERT_EQ(PlayText("tap KEEPER\nwait 2\n", "verbs.txt"), 0) << Why();
    rt::Clip* menu = Clip("mcMenuScene");
    ASSERT_TRUE(menu->visible());
    // Converts the target's origin to stage coordinates, the ones the pointer uses. The menu's own
    // position would leave out the target's offset inside it.
    const rt::Point target = menu->childByName("mcTarget")->localToGlobal({0, 0});
    const rt::Point pointer = stage.pointer();
    EXPECT_DOUBLE_EQ(target.x, pointer.x);
    EXPECT_DOUBLE_EQ(target.y, pointer.y);
}

TEST_F(DialogRoom, TheMenusLookAtTheKeeperAndGiveHimTheCoin) {
    ASSERT_EQ(Play("menus.txt"), 0) << Why();
    EXPECT_FALSE(Find("COIN")->InInventory);
}

TEST_F(DialogRoom, TheWatchersLightTheLampAndRingTheAlarm) {
    ASSERT_EQ(Play("watchers.txt"), 0) << Why();
    EXPECT_TRUE(HasAction("LAMP_LIT"));
    EXPECT_TRUE(HasAction("ALARM_RANG"));
}

TEST_F(DialogRoom, TheCountdownShowsTheSecondsLeft) {
    ASSERT_EQ(PlayText("tap TIMER_BUTTON\nwait 2\n", "countdown.txt"), 0) << Why();
    rt::TextField* shown = Clip("mcTimer.txtTimer")->textField();
    EXPECT_EQ(shown->text(), "00:03");
    // The field is fetched once and read again here. After 54 waited frames in all the display has
    // gone from 3 to 1, and the alarm must still be silent.
    ASSERT_EQ(PlayText("wait 52\n", "countdown.txt"), 0) << Why();
    EXPECT_EQ(shown->text(), "00:01");
    EXPECT_FALSE(HasAction("ALARM_RANG"));
}

TEST_F(DialogRoom, TheStatueSaysEachLineOfItsPoolBeforeRepeatingOne) {
    ASSERT_EQ(Play("pool.txt"), 0) << Why();
    std::vector<std::string> said;
    // The pool has three lines, so the script's fourth tap opened the second round. Taps five and
    // six finish that round, and seven and eight begin the third, which is why the first text
    // comes back last.
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(PlayText("tap STATUE\nwait 2\n", "pool.txt"), 0) << Why();
        said.push_back(PopUpText());
        ASSERT_EQ(PlayText("idle 200\n", "pool.txt"), 0) << Why();
    }
    // The script's four taps went round once and started again.
    EXPECT_EQ(said, (std::vector<std::string>{"A plaque: to the founder of the inn.",
                                              "Cold stone, nothing more.", "The statue seems to stare back.",
                                              "A plaque: to the founder of the inn."}));
}

TEST_F(DialogRoom, TheBallRollsThereAndBack) {
    rt::Clip* ball = Find("BALL")->mc;
    // Taken before the first tap, so the distances hold wherever the room places the ball.
    const double x = ball->x();
    ASSERT_EQ(PlayText("tap BALL\nwait 4\n", "move.txt"), 0) << Why();
    // At 20 px a frame, 100 px is five frames of rolling: the four waited and one more. The full
    // 200 px takes ten.
    EXPECT_DOUBLE_EQ(ball->x(), x + 100) << "20 px a frame";
    ASSERT_EQ(PlayText("idle 20\n", "move.txt"), 0) << Why();
    EXPECT_DOUBLE_EQ(ball->x(), x + 200);
    ASSERT_EQ(PlayText("tap BALL\nidle 20\n", "move.txt"), 0) << Why();
    EXPECT_DOUBLE_EQ(ball->x(), x);
    ASSERT_EQ(Play("move.txt"), 0) << Why();
}

}  // namespace
