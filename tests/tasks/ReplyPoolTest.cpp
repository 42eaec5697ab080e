/*
 * Checks how a reply pool chooses its next line and when it stays silent. Failed drops go through
 * Repeats(), which keeps a count of attempts and a count of repeats of the same drop; PickReply
 * then weighs these against the pool's settings and the engine's switches. A pool's own Number
 * remembers whose turn it is. The last tests reach the same state through POOL and PANEL tasks in
 * a linked list.
 */
#include "tasks/ReplyPool.h"

#include <gtest/gtest.h>

#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "world/CharacterMessage.h"
#include "world/DialogWorld.h"

namespace {

struct ReplyPools : ::testing::Test, DialogWorld {
    ReplyPool* pool = nullptr;
    ReplyPool* fallback = nullptr;
    Item* door = nullptr;

    ReplyPools() {
        Engine.DefaultMessage = std::make_shared<CharacterMessage>("", "", "");
        pool = GetReplyPool("TRIES");
        for (const char* line : {"uno", "dos", "tres"}) pool->AddReply(line);
        fallback = GetReplyPool("AGAIN");
        fallback->AddReply("¡Otra vez no!", "Angry", "Back");
        door = speaker;
    }
    std::string Pick() { return pool->PickReply().Text; }
    // The third argument tells whether the drop failed; passing false reports a success, which
    // clears both counts.
    void FailedDrop(Item* target) { Repeats().Process(hero, target, true); }
};

TEST_F(ReplyPools, APoolSaysItsLinesInTurnAndOnlyThenTheFirstAgain) {
    std::vector<std::string> said;
    for (int k = 0; k < 5; ++k) said.push_back(Pick());
    EXPECT_EQ(said, (std::vector<std::string>{"uno", "dos", "tres", "uno", "dos"}));
    EXPECT_EQ(GetReplyPool("TRIES"), pool) << "one pool of a name";
    EXPECT_EQ(FindReplyPool("NONE"), nullptr);
    const CharacterMessage& line = fallback->PickReply();
    EXPECT_EQ(line.Expresion, "Angry");
    EXPECT_EQ(line.Position, "Back");
    // A line added with its text alone gets the expression Normal and the position Front.
    EXPECT_EQ(pool->Replies[0]->Expresion, "Normal");
    EXPECT_EQ(pool->Replies[0]->Position, "Front");
}

TEST_F(ReplyPools, ACountingPoolAnswersEveryFourthFailedDrop) {
    pool->CountAttempts = true;
    Engine.PoolCounterState = true;
    std::vector<std::string> said;
    for (int k = 0; k < 5; ++k) {
        FailedDrop(k % 2 ? door : hero);  // never the same drop twice in a row
        said.push_back(Pick());
    }
    // The first three drops leave the pool silent, the fourth earns a line, and the fifth starts a
    // new count.
    EXPECT_EQ(said, (std::vector<std::string>{"", "", "", "uno", ""}));

    Engine.PoolCounterState = false;
    Repeats().AttemptCount = 2;
    // The answer is the second line because only the fourth pick above used up a turn; silent
    // picks do not move the pool on.
    EXPECT_EQ(Pick(), "dos") << "with the counter off it answers every time";
    EXPECT_EQ(Repeats().AttemptCount, 0) << "and still resets the count";
}

TEST_F(ReplyPools, TheSameDropRepeatedHandsOverToTheFallbackPool) {
    pool->CountAttempts = true;
    pool->FallbackPoolName = "AGAIN";
    Engine.PoolCounterState = true;
    for (int k = 0; k < 3; ++k) FailedDrop(door);
    EXPECT_EQ(Pick(), "") << "three failed drops: still silent";
    FailedDrop(door);
    // The first drop is not a repeat, so four equal drops make three repeats.
    EXPECT_EQ(Repeats().RepeatCount, 3);
    EXPECT_EQ(Pick(), "¡Otra vez no!");
    EXPECT_EQ(pool->Number, 0) << "the first pool's turn is left as it was";

    pool->FallbackPoolName = "NO_SUCH_POOL";
    // No drop happens between these two picks: the counts that opened the fallback still stand, so
    // the pool can answer at once. Its turn was not used by the fallback, hence the first line.
    EXPECT_EQ(Pick(), "uno") << "a fallback that names no pool leaves the answer to the pool";
}

TEST_F(ReplyPools, ASuccessfulDropAndThePoolTaskResetTheCounts) {
    for (int k = 0; k < 3; ++k) FailedDrop(door);
    Repeats().Process(hero, door, false);
    EXPECT_EQ(Repeats().AttemptCount, 0);
    EXPECT_EQ(Repeats().RepeatCount, 0);

    // The counts are raised again so that the zero at the end can only come from the tasks.
    for (int k = 0; k < 3; ++k) FailedDrop(door);
    Friend* list = hero->AddFriend("POOLS");
    Task* state = list->AddTask("STATE", "POOL", "STATE", true, "START");
    Task* counter = list->AddTask("COUNTER", "POOL", "COUNTER_STATE", true, "STATE");
    Link();
    ::Run(list);
    Frame();
    EXPECT_EQ(state->State, Task::StateDone);
    EXPECT_EQ(counter->State, Task::StateDone);
    EXPECT_TRUE(Engine.RepeatTrackingOn);
    EXPECT_TRUE(Engine.PoolCounterState);
    EXPECT_EQ(Repeats().AttemptCount, 0);
}

TEST_F(ReplyPools, APoolWithoutLinesSaysNothing) {
    ReplyPool* empty = GetReplyPool("EMPTY");
    EXPECT_EQ(empty->PickReply().Text, "");
    EXPECT_EQ(empty->Number, 0);
    // With no lines there is no index to draw, so the turn has to stay at 0.
    empty->StartAtRandom();
    EXPECT_EQ(empty->Number, 0);
}

TEST_F(ReplyPools, APanelTaskNamingAPoolSaysItsLinesAndAMissingPoolHalts) {
    Friend* list = hero->AddFriend("SAY");
    Task* say = list->AddTask("SAY", "PANEL", "ASINCRONO", std::string(), "START");
    say->Panel().ReplyPoolName = "AGAIN";
    Link();
    ::Run(list);
    EXPECT_EQ(say->Panel().PanelText, "¡Otra vez no!");
    EXPECT_EQ(say->Expresion.value_or(""), "Angry");
    EXPECT_EQ(PopUpText(), "¡Otra vez no!");
    // The first run is ended before the same list is started again with another pool name.
    EndFlow(list);
    say->Panel().ReplyPoolName = "MISSING";
    ::Run(list);
    // Unlike a fallback name that matches no pool, which is passed over, a panel task's own pool
    // must exist.
    EXPECT_TRUE(Engine.GameOver);
}

}  // namespace
