#pragma once
// The bug-report window of test builds, mcBugWindow on the root: the bug
// button of the options panel opens it after a save. From it a tester copies
// the game data to the clipboard, turns pasted game data back into readable
// text (the clipboard then holds that text, or "ERROR"), and opens a bug
// report mail. Its controls have click handlers of their own.

#include <string>

// Shows the window (making its buttons live the first time); nothing
// without the window clip.
void BugReport();
void InitBugWindow();

void OnCloseBugWindow();
void OnCopyGameData();
void OnProcessClipboard();
void OnToggleBugInput();
void OnSendBugReport();
void CopyGameDataToClipboard();

// The body of the bug report mail: the tester's description in place of
// "<DESCRIPCION>" (which stays when nothing was written).
std::string BugReportMailBody(const std::string& description = "");
// The compose page of the bug report mail, subject and body escaped.
std::string BugReportMailUrl(const std::string& description = "");
