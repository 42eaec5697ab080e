#pragma once
// The flow test world with the fixture clips of tests/fixtures/tasks7, the
// animation-clip bindings and a silent mixer on the world's manual clock. One
// Frame() is one frame of play: the frame counter, the stage tick, the
// scheduler's pass, then the sound completions delivered between frames.

#include <memory>
#include <string>

#include "app/AnimationClips.h"
#include "engine/AmbientMusic.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowTestWorld.h"
#include "engine/SoundEffects.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Mixer.h"
#include "runtime/Sound.h"

class AudioHost : public TestHost {
  public:
    bool fastTesting = false;  // the tester's fast mode
    bool SkipAudioDetect() override { return false; }
    bool FastTesting() override { return fastTesting; }
};

struct Tasks7World : FlowTestWorld {
    rt::Library library;
    rt::EventQueue queue;
    rt::SoundLibrary sounds;
    std::unique_ptr<rt::SilentMixer> mixer;

    Tasks7World() {
        host = std::make_unique<AudioHost>();
        SetEngineHost(host.get());
        rt::AssetSet set = rt::LoadAssetFile(std::string(THIMBRAL_FIXTURE_DIR) + "/tasks7/Clips.json");
        for (auto& [name, def] : set.symbols) library.define(def);
        BindAnimationClips(library);
        sounds.add({"door", 400, 440});
        sounds.add({"page", 1000, 440});
        sounds.add({"loop_a", 2000, 440});
        sounds.add({"loop_b", 3000, 440});
        sounds.add({std::string(kAudioProbeSound), 200, 880});
        mixer = std::make_unique<rt::SilentMixer>(host->clock, queue, sounds);
        SetSoundMixer(mixer.get());
        ResetAmbientMusic();
        Engine.AudioWorks = true;
        RegisterDummyRecords();
    }
    ~Tasks7World() {
        SetSoundMixer(nullptr);
        ResetAmbientMusic();
    }

    // A scene whose clip is an instance of the fixture symbol, made current.
    Scene* MakeFixtureScene(const std::string& name, const std::string& symbol,
                            const std::string& music = "") {
        rt::ClipPtr clip = library.instantiate(symbol);
        clip->setName("mc" + name);
        host->root->addChild(clip);
        Scene* s = AddScene(name, clip.get(), music);
        Engine.curScene = s;
        scene = s;
        return s;
    }

    // An item bound to a child clip of the current scene.
    Item* BindItem(const std::string& clipName, const std::string& id) {
        return AddItem(clipName, id, "W", id);
    }

    // One event list of an item with one task, started as the main flow.
    Task* AddTask(Item* item, const std::string& category, const std::string& action, const TaskValue& value,
                  const std::string& listName = "TAP") {
        Friend* list = item->FindFriend(listName);
        if (!list) list = item->AddFriend(listName);
        return list->AddTask(category + "_" + std::to_string(list->nTasks), category, action, value,
                             list->nTasks == 0 ? "START" : list->Tasks.back()->ID);
    }

    void Frame() {
        ++Engine.NewVersion;
        host->stage.tick();
        ProcessFlows();
        mixer->poll();
        queue.drain();
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) Frame();
    }
};
