#pragma once
// The advertising provider over the extension's test double, on the flow
// tests' small world standing on the game frame: the root clips that the
// advertisements and the hint windows use, an event list with the content's
// advertisement break, and the timers and extension events on one queue.

#include <algorithm>
#include <string>

#include "app/AdProvider.h"
#include "app/Main.h"
#include "engine/AdGlue.h"
#include "engine/Flags.h"
#include "engine/FlowScheduler.h"
#include "engine/FlowTestWorld.h"
#include "engine/Flows.h"
#include "engine/GameStates.h"
#include "runtime/AdvertisingFake.h"

struct AdWorld : FlowTestWorld {
    rt::FakeAdExtension ext{host->queue};
    Item* item = nullptr;

    AdWorld() {
        Main::Reset();
        SetEngineHost(host.get());
        host->PlaceOnGameFrame();
        MakeScene();
        item = MakeItem("BOX");
        rt::Clip* root = host->root.get();
        for (const char* n : {"mcIntroHint", "mcLoadingReward", "mcNoInternet", "mcAdIntro", "mcAdBackground",
                              "mcSetupGame", "mcHintButton"})
            root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n))->setVisible(false);
        rt::ClipPtr view = root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcViewHint"));
        view->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcHints"));
        view->setVisible(false);
        rt::ClipPtr ad = root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcTestAd"));
        for (const char* n : {"mcClose", "mcCompleted", "mcTextoRewarded"})
            ad->addChild(rt::Clip::create(rt::ClipKind::MovieClip, n));
        ad->setVisible(false);
        root->childByName("mcExit")
            ->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcPrivacyOptionsButton"))
            ->setVisible(false);
        host->SetInternetAvailable(true);
        Engine.CurrentHint = 1;
        InstallAdvertising(&ext);
        Main::CreateAdsManager();
    }
    ~AdWorld() {
        Main::Reset();  // the provider goes before its extension
        SetEngineHost(host.get());
    }

    AdProvider& P() { return static_cast<AdProvider&>(*AdsManager()); }
    void Deliver() { host->queue.drain(); }
    void Wait(double ms) { host->Advance(ms); }
    rt::Clip* Root(const char* name) { return host->root->childByName(name).get(); }
    bool Shown(const char* name) { return Root(name)->visible(); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(ext.calls.begin(), ext.calls.end(), call));
    }

    // Set-up through a consent status; the first interstitial and rewarded
    // video are then being loaded.
    void SetUpAds(rt::ConsentStatus status = rt::ConsentStatus::Obtained) {
        ext.status = status;
        EnsureAdsSetUp();
        ext.raisePlatformInitialised();
        Deliver();
        ext.raiseConsentUpdated(status);
        Deliver();
    }

    // The content's advertisement break: REQUEST_AD, then SHOW_AD when
    // ADS_RETURNED came back, then the flag AD_BREAK_DONE.
    Friend* AdBreak(const std::string& name, bool freeFlow = false) {
        Friend* list = item->AddFriend(name);
        list->FreeFlow = freeFlow;
        list->AddTask("REQ", "REQUEST_AD", "", std::string(), "START");
        Task* decide = list->AddTask("DECIDE_ADS_RETURNED", "CONDITIONAL", "", std::string(), "REQ");
        decide->AddCondition("HAVE@ADS_RETURNED", "SHOW");
        decide->AddCondition("ELSE", "AFTER");
        list->AddTask("SHOW", "SHOW_AD", "", std::string(), "");
        list->AddTask("AFTER", "ACTION", "ADD", std::string("AD_BREAK_DONE"), "SHOW");
        Link();
        return list;
    }
    void Start(Friend* list) { ::Run(list, nullptr, nullptr, list->FreeFlow); }
    // Scheduler passes with the queue delivered in between, as frames do.
    void Frames(int n) {
        for (int k = 0; k < n; ++k) {
            Deliver();
            ProcessFlows();
        }
    }
    Task* TaskOf(Friend* list, const std::string& id) {
        for (Task* t : list->Tasks)
            if (t->ID == id) return t;
        return nullptr;
    }
};
