#pragma once
// Sections of the game-data export and the bug report that list the engine's
// flags, variables and run-time masks. Each is framed by fixed marker lines.

#include <string>

// "---ACTIONS", each flag but "LOCAL_MODE" and "ENGINE_SHOW_FACEBOOK_SHARE",
// "---ACTIONS"; lines end with carriage return and line feed.
std::string BuildActionsLog();
// "---VARS", each variable as name ";" value, "---VARS"; the same line ends.
std::string BuildVarsLog();
// "MASK_TIT", "Num=" count, "-", each pair as masked path ";" mask path (or
// "NO_MASK"), "-"; lines end with a carriage return alone.
std::string BuildMasksLog();
