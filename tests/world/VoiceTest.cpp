/*
 * Drives voices and their gestures frame by frame, at 40 ms a frame, and checks mouth, arms, sound
 * and line state together. A line goes from talking to closing when its sound ends, and to done
 * after its end delay; stopping it skips the closing. The second fixture steps single gestures
 * against a bare voice, whose counters the arm gestures share. Both fixtures replace the global
 * random source, because it decides how long gestures wait, and clear it again in TearDown.
 */
#include "world/Voice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameStates.h"
#include "engine/RandomDraws.h"
#include "runtime/Random.h"
#include "world/DialogWorld.h"

namespace {

// The speaker's voice, its parts bound, with one line of 1600 ms.
struct Voices : ::testing::Test, DialogWorld {
    Voice* voice = nullptr;

    void SetUp() override {
        // The source is set before SetClips, which starts the gestures and so draws their first
        // waits. The generator sits behind a shared pointer, so copies of the lambda continue one
        // sequence, and the fixed seed makes runs repeatable.
        SetRandomSource([rng = std::make_shared<rt::Random>(3)] { return rng->next(); });
        sounds.add({"LINE.mp3", 1600, 440});
        voice = speaker->CreateVoice("SPEAKER");
        const std::string parts = "mcCUARTO_TEST.mcSpeaker.";
        voice->SetClips(parts + "mcEyes", parts + "mcMouth", parts + "mcArmR", parts + "mcArmL",
                        parts + "mcAux");
    }
    void TearDown() override { SetRandomSource({}); }

    // Gives false as well when no mouth clip is bound.
    bool MouthMoves() { return voice->movBoca && voice->movBoca->isPlaying(); }
};

TEST_F(Voices, ItsGesturesAreMadeAndRegisteredWithIt) {
    EXPECT_EQ(Engine.nVoices, 1);
    EXPECT_EQ(voice->Index, 1);
    EXPECT_EQ(speaker->Voice, voice);
    ASSERT_EQ(Engine.nGestures, 4);
    // Gestures are numbered from 1 in the engine's list, in the order they were made; the eyes
    // come first.
    EXPECT_EQ(Engine.Gestures[1].get(), voice->GestoOjo);
    EXPECT_FALSE(voice->GestoOjo->IsBrazo);
    EXPECT_TRUE(voice->GestoBDer->IsBrazo && voice->GestoBIzq->IsBrazo);
    EXPECT_FALSE(voice->GestoAux->IsBrazo);
    EXPECT_EQ(voice->State, Voice::StateActive) << "SetClips starts a voice that starts by itself";
    EXPECT_EQ(voice->movBoca, Part("mcMouth"));
    EXPECT_EQ(voice->GestoOjo->State, Gesture::StatePlaying);
}

// At 40 ms a frame, a cue at 500 ms lets the mouth move through frame 12 (480 ms) and rest from
// frame 13 (520 ms). At exactly 800 ms, frame 20, it moves again; at exactly 1200 ms, frame 30, it
// still moves and rests from the next frame.
TEST_F(Voices, TheMouthFollowsTheCuesOfTheLine) {
    struct Case {
        const char* line;
        // Times in ms at which speech and rest alternate, beginning with speech.
        std::vector<double> cues;
        // The frames (of 40 ms each) after which the mouth moves.
        std::vector<std::pair<int, int>> moving;
    } cases[] = {
        // Speech to 500 ms, rest to 800, speech to 1200, rest after.
        {"LINE", {500, 800, 1200}, {{1, 12}, {20, 30}}},
        // Speech to 500 ms, rest to the end.
        {"LINE2", {500}, {{1, 12}}},
    };
    sounds.add({"LINE2.mp3", 1600, 440});
    for (const Case& c : cases) {
        voice->AddDialog(c.line, c.cues);
        voice->SpeakVoiceLine(c.line, 0);
        ASSERT_TRUE(voice->SoundChannel);
        // 38 frames make 1520 ms, short of the 1600 ms sound, so the line cannot end inside the
        // loop.
        for (int frame = 1; frame <= 38; ++frame) {
            DialogFrame();
            bool expected = false;
            for (auto [from, to] : c.moving) expected = expected || (frame >= from && frame <= to);
            EXPECT_EQ(MouthMoves(), expected) << c.line << " at " << 40 * frame << " ms";
        }
        voice->StopVoice();
    }
}

TEST_F(Voices, TheFirstFrameOfALineDoesNoLipSync) {
    voice->AddDialog("LINE", {30});
    voice->SpeakVoiceLine("LINE", 0);
    EXPECT_TRUE(voice->swFrameDelay);
    DialogFrame();
    EXPECT_TRUE(MouthMoves()) << "40 ms is past the cue, but the first frame is skipped";
    DialogFrame();
    EXPECT_FALSE(MouthMoves());
}

TEST_F(Voices, TheLineEndsWithItsSoundAndIsDoneAfterItsEndDelay) {
    // The cue equals the sound's length, so the mouth is stopped by the end of the sound and not
    // by an earlier rest.
    Dialog* line = voice->AddDialog("LINE", {1600});
    voice->SpeakVoiceLine("LINE", 3);
    EXPECT_EQ(line->State, Dialog::StateTalking);
    EXPECT_EQ(voice->GestoBDer->State, Gesture::StatePlaying) << "the arms gesture while it speaks";
    // 40 frames of 40 ms are exactly the 1600 ms of the sound.
    DialogFrames(40);
    EXPECT_EQ(line->State, Dialog::StateClosing) << "the sound has ended";
    EXPECT_FALSE(voice->PlayingSound);
    EXPECT_FALSE(MouthMoves());
    EXPECT_EQ(voice->CurDialog, line);
    EXPECT_EQ(voice->GestoBDer->State, Gesture::StateStopped);
    EXPECT_EQ(voice->GestoAux->State, Gesture::StateStopped);
    EXPECT_EQ(voice->GestoOjo->State, Gesture::StatePlaying) << "the eyes go on blinking";
    // With an end delay of 3 the line stays closing for three more frames and is done on the
    // fourth.
    DialogFrames(3);
    EXPECT_EQ(line->State, Dialog::StateClosing);
    DialogFrame();
    EXPECT_EQ(line->State, Dialog::StateDone);
    EXPECT_EQ(voice->CurDialog, nullptr);
    EXPECT_TRUE(voice->IsDialogDone("LINE"));
}

TEST_F(Voices, StoppingALineEndsItAtOnceAndFinishesTheVoicesTask) {
    // The task is put into the started state by hand and handed to the voice, so that its change
    // to done can only come from StopVoice.
    Task* waiting = AddTask(hero, "DUMMY", "", std::string());
    waiting->State = Task::StateStarted;
    voice->Task = waiting;
    Dialog* line = voice->AddDialog("LINE", {800});
    voice->SpeakVoiceLine("LINE", 10);
    DialogFrames(5);
    // The channel is kept here so that it can still be asked after the voice has stopped.
    auto channel = voice->SoundChannel;
    voice->StopVoice();
    EXPECT_FALSE(channel->isPlaying());
    // The end delay of 10 is not waited for: the line skips closing.
    EXPECT_EQ(line->State, Dialog::StateDone);
    EXPECT_EQ(voice->CurDialog, nullptr);
    EXPECT_EQ(waiting->State, Task::StateDone);
    // Five frames of 40 ms had played when the line was stopped.
    EXPECT_DOUBLE_EQ(*voice->SoundLastPosition, 200);
    voice->StopVoice();  // no line: nothing
}

TEST_F(Voices, ALineWithoutSoundOrUnknownEndsOrDoesNothing) {
    voice->SpeakVoiceLine("NO_SUCH_LINE", 0);
    EXPECT_EQ(voice->CurDialog, nullptr);

    // The sound is missing from the library: the line closes at once.
    Dialog* silent = voice->AddDialog("SILENT", {100});
    // Clears earlier messages, so that the trace found below belongs to this line.
    ClearTraceLog();
    voice->SpeakVoiceLine("SILENT", 0);
    EXPECT_EQ(silent->State, Dialog::StateClosing);
    EXPECT_FALSE(voice->PlayingSound);
    EXPECT_NE(LastTrace().find("SILENT.mp3"), std::string::npos) << LastTrace();
    DialogFrames(2);
    EXPECT_EQ(silent->State, Dialog::StateDone);

    // No working audio: the same, without a word in the log.
    Engine.AudioWorks = false;
    Dialog* line = voice->AddDialog("LINE", {100});
    voice->SpeakVoiceLine("LINE", 0);
    EXPECT_EQ(line->State, Dialog::StateClosing);
    EXPECT_EQ(voice->GestoBDer->State, Gesture::StateStopped) << "its gestures stop with it";
}

TEST_F(Voices, BothArmsGestureTogetherAfterRestingTwentySixFrames) {
    sounds.add({"LONG.mp3", 60000, 440});
    voice->AddDialog("LONG", {60000});
    voice->SpeakVoiceLine("LONG", 0);
    voice->InSincroBrazo = true;
    for (Gesture* arm : {voice->GestoBDer, voice->GestoBIzq}) {
        // A wait of 1000 frames cannot run out in this test, so an arm that plays was started by
        // the joint gesture.
        arm->WaitFrames = 1000;  // neither plays on its own
        arm->CurFrames = 0;
    }
    int frames = 0;
    // The limit of 40 ends the loop even if the joint gesture does not come.
    while (voice->InSincroBrazo && frames < 40) {
        DialogFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 26);
    // The joint gesture leaves the counter at -2 and not at 0. The flag clears on frame 26 and the
    // clips are seen playing one frame later.
    EXPECT_EQ(voice->CurSincroBrazoCounter, -2);
    DialogFrame();
    EXPECT_TRUE(Part("mcArmR")->isPlaying() && Part("mcArmL")->isPlaying()) << "both start on the same frame";
}

TEST_F(Voices, ThePauseStopsTheSoundAndTheResumePlaysItOnFromThere) {
    sounds.add({"LONG.mp3", 5000, 440});
    voice->AddDialog("LONG", {5000});
    voice->SpeakVoiceLine("LONG", 0);
    DialogFrames(37);  // 1480 ms
    // The extra 20 ms fall between two frames: the pause must store the channel's real position,
    // 1480 + 20 = 1500, not that of the last frame.
    host->clock.advance(20);
    PauseVoices();
    EXPECT_FALSE(voice->SoundChannel);
    EXPECT_TRUE(voice->PlayingSound) << "it still counts as playing";
    EXPECT_DOUBLE_EQ(*voice->CurSoundPosition, 1500);
    EXPECT_FALSE(MouthMoves());
    // Ten seconds exceed the 3500 ms left. Polling the mixer and draining the queue would deliver
    // an end of sound if the paused line could still get one.
    host->clock.advance(10000);
    mixer->poll();
    queue.drain();
    EXPECT_EQ(voice->CurDialog->State, Dialog::StateTalking) << "a paused line does not end";
    ResumeVoices();
    ASSERT_TRUE(voice->SoundChannel);
    EXPECT_DOUBLE_EQ(voice->SoundChannel->positionMs(), 1500);
    EXPECT_TRUE(MouthMoves());
    // 3500 ms remained, so 3520 ms just pass the end.
    DialogFrames(88);  // 3520 ms more
    EXPECT_EQ(voice->CurDialog->State, Dialog::StateClosing) << "it ends where the rest of the sound ends";
}

// ---- Gestures --------------------------------------------------------------

struct Gestures : ::testing::Test, DialogWorld {
    Voice voice{"V"};
    rt::Clip* clip = nullptr;
    void SetUp() override {
        // A draw of 0 reduces each wait to its minimum plus one frame, which makes the counts
        // below exact.
        SetRandomSource([] { return 0.0; });
        clip = Part("mcArmR");
    }
    void TearDown() override { SetRandomSource({}); }
    // One frame of the gesture: the stage's tick, then its step.
    void Step(Gesture& g) {
        // The stage moves first, so that Process sees the frame the clip has just reached and can
        // tell that it is back on frame 1.
        host->stage.tick();
        g.Process();
    }
};

TEST_F(Gestures, AGestureWaitsPlaysOnceAndWaitsAgain) {
    Gesture eyes(&voice, false);
    eyes.Start(clip, 10, 0);
    EXPECT_EQ(eyes.WaitFrames, 11);
    int firstPlay = 0;
    for (int call = 1; call <= 12; ++call) {
        Step(eyes);
        if (!firstPlay && clip->isPlaying()) firstPlay = call;
    }
    // Eleven steps count the wait and the twelfth starts the clip.
    EXPECT_EQ(firstPlay, 12);
    // The six-frame gesture comes back to frame 1; that frame begins the next wait.
    int ended = 0;
    for (int call = 13; call <= 40 && !ended; ++call) {
        Step(eyes);
        if (!clip->isPlaying()) ended = call;
    }
    ASSERT_GT(ended, 0);
    int again = 0;
    for (int call = ended + 1; call <= ended + 20 && !again; ++call) {
        Step(eyes);
        if (clip->isPlaying()) again = call;
    }
    // The step that ends the gesture already counts as the first of the new wait, so the next play
    // comes 11 steps later and not 12.
    EXPECT_EQ(again, ended + 11);
}

TEST_F(Gestures, AOneFrameClipEndsOnTheFrameAfterItStarts) {
    rt::ClipPtr single = rt::Clip::create(rt::ClipKind::MovieClip, "single");
    host->root->addChild(single);
    Gesture g(&voice, false);
    // The wait is 0 + 0 + 1 = 1 frame. A clip of one frame is on frame 1 as soon as it plays, so
    // its end must be judged on the following step.
    g.Start(single.get(), 0, 0);
    Step(g);  // waits 1
    Step(g);  // plays
    EXPECT_EQ(g.CurFrames, 2);
    Step(g);  // back on frame 1: over, a new wait begins
    EXPECT_EQ(g.CurFrames, 1);
}

TEST_F(Gestures, AStoppedGestureDoesNotAdvanceAndRestartsWithANewWait) {
    Gesture g(&voice, false);
    g.Start(clip, 30, 0);
    Step(g);
    g.Stop();
    for (int k = 0; k < 50; ++k) Step(g);
    // One step was counted before the stop and the fifty after it add nothing. Start then sets the
    // count back to 0 and draws a new wait, 5 + 0 + 1 = 6.
    EXPECT_EQ(g.CurFrames, 1);
    EXPECT_FALSE(clip->isPlaying());
    g.Start(clip, 5, 0);
    EXPECT_EQ(g.CurFrames, 0);
    EXPECT_EQ(g.WaitFrames, 6);
}

TEST_F(Gestures, TheWaitIsTheMinimumAndAWholeRandomShareOfTheSpread) {
    struct Case {
        double random;
        int expected;
    } cases[] = {{0.0, 11}, {0.5, 46}, {0.9999, 80}};
    for (const Case& c : cases) {
        SetRandomSource([r = c.random] { return r; });
        Gesture g(&voice, false);
        g.Start(clip, 10, 70);
        EXPECT_EQ(g.WaitFrames, c.expected) << c.random;
    }
}

TEST_F(Gestures, AnArmHeldBackPlaysOnceMoreThenRestsUntilTheJointGesture) {
    Gesture arm(&voice, true);
    arm.Start(clip, 2, 0);
    voice.InSincroBrazo = true;
    voice.CurSincroBrazoCounter = 0;
    int plays = 0;
    bool wasPlaying = false;
    // The wait is 3 frames, so 120 steps would hold many plays if the arm were not held back after
    // the first.
    for (int k = 0; k < 120; ++k) {
        Step(arm);
        if (clip->isPlaying() && !wasPlaying) ++plays;
        wasPlaying = clip->isPlaying();
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(voice.CurSincroBrazoCounter, 1) << "its end was reported";
    EXPECT_EQ(voice.CurBrazoCounter, 0);
    // Setting the count to the full wait by hand releases the resting arm, and the next step plays
    // it.
    arm.CurFrames = arm.WaitFrames;  // the voice's joint gesture
    Step(arm);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(Gestures, ArmGesturesCountTowardsHoldingTheArmsBack) {
    Gesture arm(&voice, true);
    arm.Start(clip, 1, 0);
    // Nothing sets the flag from outside: the arm raises the counter at its own ends, and at 2 the
    // voice's flag goes up.
    for (int k = 0; k < 60 && !voice.InSincroBrazo; ++k) Step(arm);
    EXPECT_TRUE(voice.InSincroBrazo) << "after SincroBrazoCounter (2) gestures";
    EXPECT_EQ(voice.CurSincroBrazoCounter, 2);
}

}  // namespace
