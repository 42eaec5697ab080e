#include "engine/EngineHost.h"

#include "config/MainConfig.h"
#include "engine/AdGlue.h"
#include "engine/AmbientMusic.h"
#include "engine/BeginFinish.h"
#include "engine/Engine.h"
#include "engine/FrameLoop.h"
#include "engine/GameStates.h"
#include "engine/SoundEffects.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Stage.h"
#include "runtime/Texts.h"

namespace {
EngineHost& DefaultHost() {
    static EngineHost host;
    return host;
}
EngineHost* installed = nullptr;
}  // namespace

rt::Clip* RootChild(std::string_view name) {
    rt::Clip* root = Host().Root();
    return root ? root->childNamed(name) : nullptr;
}

void ShowSystemPointer() {
    if (rt::Stage* s = Host().Stage()) s->setSystemPointerVisible(true);
}

const rt::Clock& EngineHost::Clock() {
    static rt::ManualClock still;
    return still;
}

std::string EngineHost::TitleMusic() {
    return kTitleMusic;
}

void EngineHost::SetFrameRate(double fps) {
    if (rt::Stage* s = Stage()) {
        if (s->frameRate() != fps) Engine.GameFrameRate = fps;
        s->setFrameRate(fps);
    }
}

void EngineHost::StartGame() {
    // The player's volume holds across the start: leaving the pause of a
    // continued game gives it back.
    Engine.VolumeBeforePause = MasterVolume();
    // Play begins: the music switch now serves the scene music, not the title's.
    rt::Clip* loader = RootChild("mcGameLoader");
    if (loader) loader->setVisible(false);
    if (Engine.ResumedFromSave) {
        // A continued game: the load left it paused where it was saved, with
        // its clips, walks, voices and sounds stopped; leaving the pause plays
        // them on from there.
        Engine.HasGameLoader = loader != nullptr;
        RestoreMasterVolume(0);
        StopAllChannels();
        if (Engine.SoundEffectsOn)
            if (rt::Clip* root = Root()) root->setSoundVolume(1);
        RestartGame();
        Engine.ResumedFromSave = false;
        AddMouseDownListener();
    } else {
        Engine.NewVersion = 1;
        BeginGame();
    }
    if (!Engine.GameOver) {
        RemoveSecondFrameHandlers();
        Engine.GameState = Engine.GameStatePlaying;
        Engine.LastSaveTime = Clock().nowMs();
    }
}

void EngineHost::ContinueAfterAd() {
    ::ContinueAfterAd();
}

void EngineHost::ShowNotice(const std::string& text) {
    TraceLog("notice: " + text);
}

std::string NoticeText(std::string_view ref, const std::string& file) {
    std::string text = rt::Texts().shown(ref);
    const std::string mark = "<FILE>";
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), file);
    return text;
}

EngineHost& Host() {
    return installed ? *installed : DefaultHost();
}

void SetEngineHost(EngineHost* host) {
    installed = host;
}
