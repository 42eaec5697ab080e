#pragma once
// The title screen mcPresentation (root frame 5, "BeginGame2"): main menu,
// new-game confirmation, how to play, language chooser and the notice for a
// saved game of an older release. It leaves for the game frame ("BeginGame")
// either to continue the saved game or to begin a new one.

#include <string>

namespace rt {
class Clip;
}

// Addresses and ids the title's links use; settings with these defaults.
struct TitleLinks {
    std::string ApplicationId = "air.thimbral";  // the runtime's application id
    std::string StoreHost = "https://play.google.com";
    std::string FacebookHost = "https://www.facebook.com";
    std::string InstagramHost = "https://www.instagram.com";
};
TitleLinks& Links();

void ResetTitleScreen();

// Root frames 5 and 7.
void SetupFrame();
// The root's parts as the title and game frames set them up: the debug parts
// hidden unless debugParts, the restart button, the exit window (with its
// black backdrop) and the inventory message border hidden, the set-up shown.
void SetUpRootParts(rt::Clip& root, bool debugParts);
void InitTitleScreen();
void InitHowToPlayScreen();
void InitLanguageScreen();
void ShowTitleMenu();

void OnPlayButton();
void OnContinueButton();
void OnNewGameButton();
void OnHowToPlayButton();
void OnLanguageButton();
void OnConfirmYes();
void OnConfirmNo();
void OnInstructionsBack();
// The language is the button's instance name without "btn".
void OnLanguageChosen(const rt::Clip& button);
// A continued game whose load was given up: the title shows its
// incompatible-save notice, whose button then leaves the application.
void ShowRejectedSave();
void ContinueFromIncompatible();
void StartMenuAction();
void RunMenuAction();
void ConfirmNewGame();
void ContinueGame();
void ShowInstructions();
void GotoBeginGame();
void ApplyChosenLanguage();

void OpenFacebookPage();
void OpenInstagramPage();
void OpenStoreRatingPage();
void OpenMoreGamesPage();
void OnPanelFacebookButton();
void OnPanelInstagramButton();

// "com.example.12" gives "com.example.A12": numeric parts get an "A".
std::string StoreIdFromAppId(const std::string& appId);