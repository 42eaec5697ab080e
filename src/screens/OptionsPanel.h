#pragma once
// The options panel mcExit: the pause menu in play and the settings screen
// over the title. Its option checks take effect and are stored at once; its
// Save and Exit buttons only arm the save that the pause step carries out.

#include <string>

namespace rt {
class Clip;
}

// Script of the panel's first frame.
void InitOptionsPanel();
// A version field (the panel's or the root's txtVersion) shows the release
// text, the root's VersionText.
void ShowVersionText(rt::Clip* field);
// Panel shown, opaque, option controls on, play rows off (the pause turns
// them on unless an autosave is about to run).
void ShowOptionsPanel();
void ShowPanelButtons(bool visible);
void ShowOptionControls(bool visible);
void RefreshOptionChecks();
// Over the title (or while mcComenzar shows) the panel offers only Exit,
// Continue and the options.
bool PanelInIntroState();

void OnBugButton();
void OnPrivacyPolicyButton();
void OnPrivacyOptionsButton();
void OnExitButton();
void OnSoundEffectsToggle();
void OnAmbientMusicToggle();
void OnShortReadingTime();
void OnNormalReadingTime();
void OnLongReadingTime();
void OnAutoSaveToggle();
void OnPanelContinueButton();
void OnSaveButton();

// Ignored while a save is pending.
void RequestSave();
void RequestSaveAndExit();
void EnableAmbientMusic();
void DisableMenusInput();
void EnableMenusInput();
void LocaliseOptionsPanel();

// Every keyed text of the button (its caption, in each language frame it has
// placed) shows the catalogue text `key` ("Screens.EXIT") instead.
void SetCaption(rt::Clip* button, const std::string& key);
