#pragma once
// Puzzle-code stores: state of a puzzle clip that no record holds (which of
// its solutions was drawn for this game), handed to the saved game by name.
// A code-lock clip registers a store when it starts and sets its two
// callbacks; the save asks every store for its text and puts it into the slot
// file as "<Name>_cd.txt", and the load hands that text back. Mini-game clips
// that offer the operations "Save" and "Load" are kept the same way, as
// "<Name>_mg.txt".

#include <functional>
#include <string>

#include "save/StepResult.h"

class CodeStore {
  public:
    explicit CodeStore(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::function<std::string()> Save;
    std::function<void(const std::string&)> Load;
    // Optional: called by the load instead of Load when the saved game holds
    // no text for the store, once the engine state is back, so that the clip
    // can agree with the restored variables rather than keep its own draw.
    std::function<void()> Rebuild;
};

// Registers a store in Engine.CodeStores. A name already taken, or one that
// cannot name a slot entry, halts the engine, hides the root clip and returns
// none.
CodeStore* AddCodeStore(const std::string& name);
// The 1-based number of the store, or 0.
int FindCodeStore(const std::string& name);

// Each store's text into the slot file, from BatchIndex on, testing the
// time slice after each store. A store whose Save is unset or throws fails
// the step with a trace line; the caller ends the save.
StepResult SaveCustomData();
// Each store's saved text back into its Load, from BatchIndex on. A store
// without saved text keeps its state, or rebuilds it when it offers Rebuild;
// an unset or throwing Load (or a throwing Rebuild) fails.
StepResult LoadCustomData();

// Every registered mini-game whose clip offers "Save" (and, for the load,
// "Load"), in registry order. False when a clip's operation threw.
bool SaveMinigameClips();
bool LoadMinigameClips();
