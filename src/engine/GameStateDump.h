#pragma once
// Sections of the game-data export and the bug report that list the engine's
// flags, variables and run-time masks. Each is framed by fixed marker lines.

#include <string>

// "---ACTIONS", each flag but "LOCAL_MODE" and "ENGINE_SHOW_FACEBOOK_SHARE",
// "---ACTIONS"; lines end with carriage return and line feed.
std::string BuildActionsLog();
// "---VARS", each variable as name ";" value, "---VARS"; the same line ends.
std::string BuildVarsLog();
// "---MOUSE", "STANDARD" and the engine's pointer blocks and item lists, or
// "MOUSE_BY_CHARACTER" and one such block per character (its name first),
// "---MOUSE"; only blocks that are on and lists that are not empty are
// named; lines end with carriage return and line feed.
std::string BuildMouseLog();
// "MASK_TIT", "Num=" count, "-", each pair as masked path ";" mask path (or
// "NO_MASK"), "-"; lines end with a carriage return alone.
std::string BuildMasksLog();
