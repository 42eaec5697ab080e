#pragma once
// Beginning, finishing and halting a game.

#include <cstdint>

// The score of a finished game from the score timer and the play-frame
// counter, both in frames. A score timer of exactly 1 falls back to the
// play-frame counter; a count below 1 counts as 1, so the score never divides
// by zero.
int64_t ComputeScore(double scoreTimerFrames, double playFrames);

// Sum of the decimal digits of a score.
int ScoreDigitSum(int64_t score);
