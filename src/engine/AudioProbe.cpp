#include "engine/AudioProbe.h"

#include "engine/AmbientMusic.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/SoundEffects.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"

void DetectAudio() {
    Engine.AudioProbeChannel = PlaySound(kAudioProbeSound);
    if (!Engine.AudioProbeChannel) return;
    std::weak_ptr<rt::SoundChannel> probe = Engine.AudioProbeChannel;
    Engine.AudioProbeChannel->onComplete = [probe] {
        if (auto c = probe.lock()) c->onComplete = nullptr;
        Engine.AudioWorks = true;
        // A game begun before the probe ended has chosen its music and had it
        // refused; it starts now rather than at the next scene of other music.
        if (Engine.GameState != Engine.GameStatePaused) StartAmbientMusic();
    };
}

void StartMenuMusic(const std::string& titleMusic) {
    rt::Clip* root = Host().Root();
    if (root && root->get("TitleMusicStarted").asBool()) return;
    if (root) root->set("TitleMusicStarted", true);
    StopAllAudio();
    if (Engine.AmbientSoundOn) Engine.MenuMusicChannel = PlaySound(titleMusic, kTitleMusicLoops, true);
    Engine.MenuMusicOn = true;
}
