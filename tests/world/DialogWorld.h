#pragma once
// The tasks world with what a conversation needs: the dialog window and the
// clips of tests/fixtures/world/Dialogs.json (a speaker with the five parts of
// a voice, a hero with a head), the authored pop-ups, the screen clips made
// ready as the load makes them, and the dialog controller. DialogFrame() is
// one frame of play with the dialog's steps in the frame loop's order.

#include <memory>
#include <string>

#include "engine/CharacterRegistry.h"
#include "engine/Flows.h"
#include "engine/StartupLoad.h"
#include "screens/DialogOptions.h"
#include "tasks/Tasks7World.h"
#include "world/BlockAdmin.h"
#include "world/Dialog.h"
#include "world/Gesture.h"
#include "world/Voice.h"

struct DialogWorld : Tasks7World {
    BlockAdmin* admin = nullptr;
    rt::Clip* window = nullptr;
    Item* speaker = nullptr;
    Item* hero = nullptr;

    DialogWorld() {
        for (const char* file :
             {THIMBRAL_ASSET_DIR "/screens.json", THIMBRAL_FIXTURE_DIR "/world/Dialogs.json"}) {
            rt::AssetSet set = rt::LoadAssetFile(file);
            for (auto& [name, def] : set.symbols) library.define(def);
        }
        for (const char* name : {"mcPopUp", "mcPopUp2"}) Replace(name, "mcPopUp");
        window = Replace("mcDialogWindow", "DialogWindowTest");
        BindDialogWindow(window);
        Engine.PopUpTextWidth = Engine.PopUp2TextWidth = 300;
        PrepareScreenClips();
        Engine.MouseBlocked = false;
        Engine.DialogAdmin = std::make_shared<BlockAdmin>(window);
        admin = Engine.DialogAdmin.get();

        MakeFixtureScene("CUARTO_TEST", "DialogSceneTest");
        speaker = BindItem("mcSpeaker", "SPEAKER");
        hero = BindItem("mcHero", "HERO");
        Link();
        scene->SetCurrentCharacter("HERO", true, false);
    }

    rt::Clip* Replace(const std::string& name, const std::string& symbol) {
        if (auto old = host->root->childByName(name)) host->root->removeChild(old);
        rt::ClipPtr clip = library.instantiate(symbol);
        clip->setName(name);
        host->root->addChild(clip);
        return clip.get();
    }

    // A block registered with the controller.
    Block* AddBlock(const std::string& name, const std::string& speakerId,
                    const std::optional<std::string>& next, const std::string& kind,
                    const std::string& text = "") {
        auto block = std::make_shared<Block>(name, speakerId, next, kind);
        block->Text = text;
        admin->AddBlock(block);
        return block.get();
    }

    // A blocking event list of the hero whose one task starts the conversation
    // at the block; the list is started and the task returned.
    Task* Converse(const std::string& firstBlock, bool voices = false) {
        Friend* list = hero->FindFriend("TALK");
        if (!list) {
            list = hero->AddFriend("TALK");
            list->AddTask("TALK", "DIALOG", "", firstBlock, "START");
            list->ResolveTaskLinks();
        }
        Task* talk = list->FindTask("TALK");
        talk->Panel().BlockName = firstBlock;
        talk->Panel().PlayVoices = voices;
        ::Run(list);
        return talk;
    }

    // One frame: the frame counter and the stage's tick, the dialog's delays,
    // the scheduler, the dialog's step, then the sounds that ended.
    void DialogFrame() {
        ++Engine.NewVersion;
        host->stage.tick();
        if (Engine.DialogTask) admin->TickDelays();
        ProcessFlows();
        admin->Execute();
        mixer->poll();
        queue.drain();
    }
    void DialogFrames(int n) {
        for (int k = 0; k < n; ++k) DialogFrame();
    }

    void ChooseOption(int index) { ChooseDialogOption(index); }
    rt::Clip* Part(const std::string& name) { return speaker->mc->childByName(name).get(); }
    rt::Clip* PopUp() { return host->root->childByName("mcPopUp").get(); }
    std::string PopUpText() {
        auto field = PopUp()->childByName("txtPopUp");
        return PopUp()->visible() && field && field->textField() ? field->textField()->text() : "";
    }
    rt::Clip* Option(int n) { return window->childByName("mcOption" + std::to_string(n)).get(); }
    rt::Clip* OptionButton(int n) {
        return window->childByName("mcOption" + std::to_string(n) + "Button").get();
    }
    std::string OptionText(int n) { return Option(n)->childByName("txtOpcion")->textField()->text(); }
};
