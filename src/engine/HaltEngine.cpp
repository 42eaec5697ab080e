/*
 * Halts the engine: logs the reason, runs the one registered removal callback, sets GameOver and
 * blocks the pointer.
 */
#include "engine/HaltEngine.h"

#include "engine/Engine.h"
#include "engine/TraceLog.h"

namespace {
std::function<void()>& RemoveHandlers() {
    static std::function<void()> fn;
    return fn;
}
}  // namespace

void SetHaltHandlers(std::function<void()> removeHandlers) {
    RemoveHandlers() = std::move(removeHandlers);
}

void SetAllBlocks(bool state) {
    Engine.Blocks.SetAllBlocked(state);
    Engine.MouseDisabled = state;
}

void HaltEngine(const std::string& reason) {
    TraceLog("HaltEngine: " + reason);
    // Calling an empty std::function throws, so a halt before registration skips it.
    if (RemoveHandlers()) RemoveHandlers()();
    Engine.GameOver = true;
    SetAllBlocks(true);
}
