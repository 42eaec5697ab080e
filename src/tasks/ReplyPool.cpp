/*
 * Chooses what a character says from named pools of lines. `RepeatTracker::Process` counts failed
 * and repeated drops, and `PickReply` reads those counts to give the empty line, a line of its own
 * pool or one of the fallback pool. Pools and tracker live in Engine, so all tasks share them, and
 * `ExecPool` clears the counts whenever a POOL task runs.
 */
#include "tasks/ReplyPool.h"

#include "engine/Engine.h"
#include "engine/HaltEngine.h"
#include "engine/RandomDraws.h"
#include "tasks/Task.h"
#include "world/CharacterMessage.h"
#include "world/Item.h"

namespace {

const CharacterMessage& EmptyLine() {
    static const CharacterMessage none("", "", "");
    return Engine.DefaultMessage ? *Engine.DefaultMessage : none;
}

bool SameItem(const Item* a, const Item* b) {
    return a && b && a->ID == b->ID;
}

}  // namespace

CharacterMessage* ReplyPool::AddReply(const std::string& text, const std::optional<std::string>& face,
                                      const std::optional<std::string>& facing) {
    Replies.push_back(std::make_shared<CharacterMessage>(text, face, facing));
    return Replies.back().get();
}

void ReplyPool::StartAtRandom() {
    // An index that falls outside the list is put back to 0 by PickReply.
    if (!Replies.empty()) Number = RandomIndex(static_cast<int>(Replies.size())) - 1;
}

void ReplyPool::NextReply() {
    ++Number;
    if (Number >= static_cast<int>(Replies.size())) Number = 0;
}

const CharacterMessage& ReplyPool::PickReply() {
    RepeatTracker& tracker = Repeats();
    if (CountAttempts && Engine.PoolCounterState) {
        // With AttemptThreshold 4, three failed drops get the empty line and the fourth an answer.
        if (tracker.AttemptCount < tracker.AttemptThreshold) return EmptyLine();
        if (tracker.RepeatCount > tracker.RepeatLimit && FallbackPoolName) {
            // A pool naming itself as fallback would call itself without end, so it answers from
            // its own lines instead.
            if (ReplyPool* fallback = FindReplyPool(*FallbackPoolName); fallback && fallback != this)
                return fallback->PickReply();
        }
    }
    // A pool without lines has nothing to say.
    if (Replies.empty()) return EmptyLine();
    if (Number < 0 || Number >= static_cast<int>(Replies.size())) Number = 0;
    const CharacterMessage& line = *Replies[Number];
    // Only moves Number; the reference taken above stays valid.
    NextReply();
    if (CountAttempts) tracker.AttemptCount = 0;
    return line;
}

void RepeatTracker::Process(Item* drag, Item* target, bool failed) {
    CurDragItem = drag;
    CurTargetItem = target;
    if (failed) {
        // Both items must match by ID, and a null never matches. Four equal failures after a
        // different drop give 0, 1, 2, 3, so RepeatLimit 1 is passed on the third.
        RepeatCount = SameItem(drag, LastDragItem) && SameItem(target, LastTargetItem) ? RepeatCount + 1 : 0;
        ++AttemptCount;
    } else {
        AttemptCount = RepeatCount = 0;
    }
    LastDragItem = drag;
    LastTargetItem = target;
}

ReplyPool* FindReplyPool(const std::string& name) {
    // Slot 0 is not searched; pools count from 1.
    for (size_t k = 1; k < Engine.ReplyPools.size(); ++k) {
        if (Engine.ReplyPools[k] && Engine.ReplyPools[k]->Name == name) return Engine.ReplyPools[k].get();
    }
    return nullptr;
}

ReplyPool* GetReplyPool(const std::string& name) {
    if (ReplyPool* pool = FindReplyPool(name)) return pool;
    Engine.ReplyPools.push_back(std::make_shared<ReplyPool>(name));
    return Engine.ReplyPools.back().get();
}

RepeatTracker& Repeats() {
    if (!Engine.Repeats) Engine.Repeats = std::make_shared<RepeatTracker>();
    return *Engine.Repeats;
}

void ExecPool(Task& t) {
    Repeats().Reset();
    // A number counts as true unless 0, a text only when it is "true" or "1"; an unset value stays
    // false.
    bool value = false;
    if (const bool* b = std::get_if<bool>(&t.val)) value = *b;
    if (const double* d = std::get_if<double>(&t.val)) value = *d != 0;
    if (const std::string* w = std::get_if<std::string>(&t.val)) value = *w == "true" || *w == "1";
    if (t.Action == "STATE") {
        Engine.RepeatTrackingOn = value;
    } else if (t.Action == "COUNTER_STATE") {
        Engine.PoolCounterState = value;
    }
    t.FinishTask();
}
