#pragma once
// The release record "game_version.txt" of the game folder and the release
// numbers read from it. The file holds "NEW_VERSION|" + the release that
// wrote it + "|" + the release the saved game was begun in; older releases
// wrote the bare release alone.

#include <string>
#include <string_view>

inline constexpr const char* kVersionFileName = "game_version.txt";

// "a.b.c" as a × 1000 + b × 100 + c ("1.1.45" gives 1145); a part that does
// not begin with digits counts 0. whenEmpty for "".
int ReleaseNumber(std::string_view release, int whenEmpty);
// The release that wrote the saved game (GameVersionFileText); 0 when none.
int SavedVersionNumber();
// The release the saved game was begun in (SavedGameVersion); 9999 when none.
int FirstVersionNumber();

// Takes the record's text into GameVersionFileText, FirstPlayedRelease (and
// SavedGameVersion, its copy for the title and the conditions) and
// OldVersionFile, then keeps both release numbers. An empty text empties
// GameVersionFileText only; a text of more than three fields takes nothing.
void ReadVersionFileText(std::string_view text);
// The record this release writes.
std::string VersionFileText(std::string_view currentRelease);
