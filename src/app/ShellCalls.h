#pragma once
// The engine and screen operations that the start-up chain and the root
// timeline call, in one table. Each module that builds one of them installs
// it here; until then the default does what the start-up needs of it and no
// more, so the shell runs (and is tested) on its own.

#include <functional>
#include <string>

class Item;
class Scene;

struct ShellCalls {
    std::function<bool()> EngineStartup;                // the engine's start-up step; true on success
    std::function<void()> InitAppListeners;             // back key, activation, deactivation, exit
    std::function<void()> InitStorage;                  // makes the storage folders
    std::function<void()> InitSaveSystem;               // root frame 2: saved-game probe and settings
    std::function<void()> SetupFrame;                   // title (5) and game (7) frame set-up
    std::function<void()> RegisterHints;                // the hint table's rows, before EngineInit
    std::function<void()> TimeMonitorOff;               // the debug log's time monitor
    std::function<void()> EngineInit;                   // the one-time engine set-up and its load
    std::function<void()> SetSaveKeyLists;              // the saved field-name lists
    std::function<void()> ShowEndScreen;                // root frame 36
    std::function<void()> GotoBeginGame;                // the title's play buttons: into the game frame
    std::function<void()> InitTitleScreen;              // title frame "Intro"
    std::function<void()> InitHowToPlayScreen;          // title frame "Instructions"
    std::function<void()> InitLanguageScreen;           // title frame "Language"
    std::function<void()> InitOptionsPanel;             // the options panel's frame
    std::function<void()> InitPrivacyWindow;            // the privacy window's frame
    std::function<void(int)> SetSceneScriptTests;       // the scene scripts' tester switch (lose screen)
    std::function<void()> StartPreRollAd;               // the provider's advertisements exist
    std::function<void()> HandleAdsError;               // set-up or interstitial failure
    std::function<void()> TryContinueAfterAd;           // resume after an advertisement
    std::function<void()> AdsContinueAfterAd;           // the advertising glue's resume
    std::function<bool()> HintsCacheFound;              // the restored game had a hints cache
    std::function<void(const std::string&)> AddAction;  // adds a flag
    // Frees (block false) or blocks the walk-grid cells under an item's base.
    std::function<void(Scene* scene, Item* item, bool block, bool strict)> UpdateWalkBase;
};

ShellCalls& Shell();
// Puts the defaults back.
void ResetShellCalls();
