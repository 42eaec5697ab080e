#pragma once
// Short messages to the player about the game's own files (a damaged
// settings file kept aside, a file that could not be written). They show in
// the banner `mcNotice` over every screen for a few seconds and take no
// taps; without the banner they only reach the trace log.

#include <string>
#include <vector>

inline constexpr double kNoticeShownMs = 8000;
// The banner holds the newest few notices at once.
inline constexpr size_t kNoticeLinesShown = 3;

void ShowNotice(const std::string& text);
// The notices shown since the last call, oldest first (the headless player
// prints them).
std::vector<std::string> TakeShownNotices();
void ResetNotices();
