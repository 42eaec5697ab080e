#pragma once
// Tasks that drive the application around the story: the hint button and
// hint flags, the set-up button, the pause, the frame rate, the maker's
// frame masks, web links, the room map, leaving the application, tester
// switches, and the advertisement tasks' path while advertising is off.

#include <string>

class Task;

void ExecRequestAd(Task& task);
void ExecShowAd(Task& task);
void ExecHintButton(Task& task);
void ExecAddPreviousHintActions(Task& task);
void ExecSetupButton(Task& task);
void ExecPauseGame(Task& task);
void ExecFrameRate(Task& task);
void ExecVelmoraShowMask(Task& task);
void ExecLinkYoutube(Task& task);
void ExecMap(Task& task);
void ExecExitApplication(Task& task);
void ExecTestMode(Task& task);
void ExecScoreTimer(Task& task);
void ExecData(Task& task);

// Finishes the advertisement tasks that wait (RequestAdTask, ShowAdTask).
void ContinueAfterAd();

// The address in front of a LINK_YOUTUBE value that is not a whole address;
// a setting with this default.
struct VideoLinkSettings {
    std::string UserPage = "https://www.youtube.com/user/";
};
VideoLinkSettings& VideoLinks();
