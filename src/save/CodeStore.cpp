/*
 * Carries puzzle state that lives in clips into the slot folder's entries and back. Both store
 * passes run through EachStore, which uses the shared Engine.BatchIndex as its cursor and returns
 * Pending when the time slice is used up, so the caller calls again until it gets another result.
 * BatchIndex has to be back at 0 or 1 before a new pass, or the stores below it are passed over.
 * Mini-games are handled in one call through EachSavingMinigame. Clip callbacks run inside
 * Guarded, which turns an exception into a trace line and a false result.
 */
#include "save/CodeStore.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HaltEngine.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "save/SlotFile.h"
#include "save/TextFiles.h"
#include "world/Minigame.h"

namespace {

std::string StoreEntry(const CodeStore& store) {
    return store.Name + "_cd.txt";
}

std::string MinigameEntry(const Minigame& m) {
    return m.Name + "_mg.txt";
}

// Runs a callback of a clip's; false (and a trace line) when it throws.
template <class Fn>
bool Guarded(const std::string& what, Fn fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        TraceLog(what + " failed: " + e.what());
    } catch (...) {
        TraceLog(what + " failed");
    }
    return false;
}

// Runs `step` for each store from BatchIndex on, with the time slice test
// after every store but the last.
template <class Fn>
StepResult EachStore(Fn step) {
    if (Engine.nCodeStores == 0) return StepResult::Done;
    // Store numbers start at 1, so a cursor of 0 is moved to the first store.
    if (Engine.BatchIndex < 1) Engine.BatchIndex = 1;
    const int last = std::min(Engine.nCodeStores, static_cast<int>(Engine.CodeStores.size()) - 1);
    while (Engine.BatchIndex <= last) {
        CodeStore* store = Engine.CodeStores[Engine.BatchIndex].get();
        // An empty slot counts as handled. A failed step leaves BatchIndex on the store that
        // failed.
        if (store && !step(*store)) return StepResult::Failed;
        // Advancing before the time test keeps a store from running twice: Pending after store 1
        // of 3 leaves BatchIndex at 2.
        ++Engine.BatchIndex;
        if (Engine.BatchIndex <= last && TimeSliceExpired()) return StepResult::Pending;
    }
    return StepResult::Done;
}

template <class Fn>
bool EachSavingMinigame(Fn fn) {
    bool ok = true;
    for (int i = 1; i <= Engine.nMinigames && i < static_cast<int>(Engine.Minigames.size()); ++i) {
        Minigame* m = Engine.Minigames[i].get();
        // fn stands left of && so that later mini-games still run after one has failed.
        if (m && m->Movie && m->Movie->hasOp("Save")) ok = fn(*m) && ok;
    }
    return ok;
}

}  // namespace

CodeStore* AddCodeStore(const std::string& name) {
    std::string refusal;
    if (FindCodeStore(name)) {
        refusal = "a code store named " + name + " exists already";
    } else if (!IsPlainFileName(name + "_cd.txt")) {
        refusal = "\"" + name + "\" cannot name a code store";
    }
    if (!refusal.empty()) {
        HaltEngine("AddCodeStore: " + refusal);
        if (rt::Clip* root = Host().Root()) root->setAlpha(0);
        return nullptr;
    }
    // The vector holds shared pointers, so the raw pointer returned here stays good when later
    // stores make the vector grow.
    Engine.CodeStores.push_back(std::make_shared<CodeStore>(name));
    Engine.nCodeStores = static_cast<int>(Engine.CodeStores.size()) - 1;
    return Engine.CodeStores.back().get();
}

int FindCodeStore(const std::string& name) {
    for (size_t i = 1; i < Engine.CodeStores.size(); ++i)
        if (Engine.CodeStores[i] && Engine.CodeStores[i]->Name == name) return static_cast<int>(i);
    return 0;
}

StepResult SaveCustomData() {
    return EachStore([](CodeStore& store) {
        if (!store.Save) {
            TraceLog("code store " + store.Name + " has no save operation");
            return false;
        }
        std::string text;
        // A throwing Save returns before SaveFile, so no text is written for that store.
        if (!Guarded("saving the code store " + store.Name, [&] { text = store.Save(); })) return false;
        return SaveFile(Engine.SlotFolder, StoreEntry(store), text);
    });
}

StepResult LoadCustomData() {
    return EachStore([](CodeStore& store) {
        const std::string text = LoadFile(Engine.SlotFolder, StoreEntry(store));
        if (text.empty())
            return !store.Rebuild ||
                   Guarded("rebuilding the code store " + store.Name, [&] { store.Rebuild(); });
        if (!store.Load) {
            TraceLog("code store " + store.Name + " has no load operation");
            return false;
        }
        return Guarded("loading the code store " + store.Name, [&] { store.Load(text); });
    });
}

bool SaveMinigameClips() {
    return EachSavingMinigame([](Minigame& m) {
        std::string text;
        const bool ran = Guarded("saving the mini-game " + m.Name, [&] {
            const std::optional<rt::Value> v = m.Movie->callOp("Save");
            // An operation that returns no value leaves the text empty, and the empty text is
            // still handed to SaveFile.
            if (v) text = v->asString();
        });
        return ran && SaveFile(Engine.SlotFolder, MinigameEntry(m), text);
    });
}

bool LoadMinigameClips() {
    return EachSavingMinigame([](Minigame& m) {
        // Offering "Save" without "Load" is no failure; the clip keeps its state.
        if (!m.Movie->hasOp("Load")) return true;
        const std::string text = LoadFile(Engine.SlotFolder, MinigameEntry(m));
        if (text.empty()) return true;
        return Guarded("loading the mini-game " + m.Name,
                       [&] { m.Movie->callOp("Load", {rt::Value(text)}); });
    });
}
