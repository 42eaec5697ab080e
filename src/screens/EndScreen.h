#pragma once
// The end screen: the root frame that the game-end task moves to ("Ganaste"
// in the root's second scene), with the score and the maker's links.

#include <string>

// Script of the end frame.
void ShowEndScreen();
void OnQuitButton();
// The final score as the end screen writes it ("126667"), and the sum of
// its digits.
std::string ScoreText();
