#pragma once
// Reply pools: named lists of character lines that a PANEL task naming the
// pool says one after the other. A counting pool answers only every few
// failed drops of an inventory item (the repeat tracker counts them) and
// hands over to its fallback pool when the same drop is repeated.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CharacterMessage;
class Item;
class Task;

class ReplyPool {
  public:
    explicit ReplyPool(std::string name) : Name(std::move(name)) {}

    std::string Name;
    std::vector<std::shared_ptr<CharacterMessage>> Replies;  // 0-based, in the order added
    int Number = 0;                                          // the next line to give
    bool CountAttempts = false;
    std::optional<std::string> FallbackPoolName;

    // Face and facing default to "Normal" and "Front"; translations go to the
    // line returned.
    CharacterMessage* AddReply(const std::string& text, const std::optional<std::string>& face = {},
                               const std::optional<std::string>& facing = {});
    void StartAtRandom();
    void NextReply();
    // The line to say now: the engine's empty line while a counting pool
    // waits for more failed attempts, and when the pool has no lines.
    const CharacterMessage& PickReply();
};

class RepeatTracker {
  public:
    Item* CurDragItem = nullptr;
    Item* CurTargetItem = nullptr;
    Item* LastDragItem = nullptr;
    Item* LastTargetItem = nullptr;
    int AttemptCount = 0;  // failed attempts since the last answer or success
    int AttemptThreshold = 4;
    int RepeatCount = 0;  // the same item on the same thing again, in a row
    int RepeatLimit = 1;

    void Reset() { RepeatCount = AttemptCount = 0; }
    // Records one drop of an inventory item on a thing.
    void Process(Item* drag, Item* target, bool failed);
};

// The pool of that name, made and registered when there is none.
ReplyPool* GetReplyPool(const std::string& name);
ReplyPool* FindReplyPool(const std::string& name);
// The engine's one tracker (Engine.Repeats), made on first use.
RepeatTracker& Repeats();

// POOL: resets the tracker; "STATE" and "COUNTER_STATE" switch the tracking
// and the counting rule.
void ExecPool(Task& t);
