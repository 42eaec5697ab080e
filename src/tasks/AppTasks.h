#pragma once
// Tasks that drive the application around the story: interstitial
// advertisements at set points, the hint button and hint flags, the set-up
// button, the pause, the frame rate, the maker's frame masks, web links, the
// room map, leaving the application and tester switches.

#include <string>

class Task;

// REQUEST_AD asks for an interstitial and, when one is loaded, raises the
// flag ADS_RETURNED; SHOW_AD shows it and waits until it closes. Neither
// waits for an advertisement that cannot come.
void ExecRequestAd(Task& task);
void ExecShowAd(Task& task);
// The finish step of SHOW_AD: a free flow gets the pointer back.
void FinishShowAd(Task& task);
// The show step of a waiting SHOW_AD task: AdOnScreen, then the
// interstitial; an error continues at once.
void ShowAd(Task& task);
void ExecHintButton(Task& task);
void ExecAddPreviousHintActions(Task& task);
void ExecSetupButton(Task& task);
// The gear's listener removed (while its clip lives) and the settings below
// back to their defaults: the end of a game.
void ResetAppTasks();
void ExecPauseGame(Task& task);
void ExecFrameRate(Task& task);
void ExecVelmoraShowMask(Task& task);
void ExecLinkYoutube(Task& task);
void ExecMap(Task& task);
void ExecExitApplication(Task& task);
void ExecTestMode(Task& task);
void ExecScoreTimer(Task& task);
void ExecData(Task& task);

// The address in front of a LINK_YOUTUBE value that is not a whole address;
// a setting with this default.
struct VideoLinkSettings {
    std::string UserPage = "https://www.youtube.com/user/";
};
VideoLinkSettings& VideoLinks();
