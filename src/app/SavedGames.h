#pragma once
// The saved games in the running game: the save and load step machines
// behind the frame loop's seams, the saves the pause and the panel ask for,
// and what a load that cannot go on leaves the player (the title's
// incompatible-save notice, the saved game kept).

// Installs the machines, the requests and the load's calls into the screens
// and the shell.
void InstallSavedGames();
