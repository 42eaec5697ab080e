#include "engine/EngineHost.h"

#include "engine/BeginFinish.h"
#include "engine/Engine.h"
#include "engine/FrameLoop.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Stage.h"

namespace {
EngineHost& DefaultHost() {
    static EngineHost host;
    return host;
}
EngineHost* installed = nullptr;
}  // namespace

rt::Clip* RootChild(std::string_view name) {
    rt::Clip* root = Host().Root();
    return root ? root->childByName(name).get() : nullptr;
}

void ShowSystemPointer() {
    if (rt::Stage* s = Host().Stage()) s->setSystemPointerVisible(true);
}

const rt::Clock& EngineHost::Clock() {
    static rt::ManualClock still;
    return still;
}

void EngineHost::SetFrameRate(double fps) {
    if (rt::Stage* s = Stage()) {
        if (s->frameRate() != fps) Engine.GameFrameRate = fps;
        s->setFrameRate(fps);
    }
}

void EngineHost::StartGame() {
    Engine.NewVersion = 1;
    BeginGame();
    if (!Engine.GameOver) {
        RemoveSecondFrameHandlers();
        Engine.GameState = Engine.GameStatePlaying;
        Engine.LastSaveTime = Clock().nowMs();
    }
}

EngineHost& Host() {
    return installed ? *installed : DefaultHost();
}

void SetEngineHost(EngineHost* host) {
    installed = host;
}
