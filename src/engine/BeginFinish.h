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

// Begins a new game in the start scene that the load made current and runs
// its start event list. Halts the engine when the start scene does not exist.
void BeginGame();

// Ends the game: erases the saved game, computes the score, halts the engine
// and shows the root timeline's end frame (EndFrame in scene SceneRef).
void FinishGame(bool stopSounds = true);

// Puntaje's digit sum into pais.
void ComputeScoreDigits();

// The saved game that the finish erases; the saved-games code installs it.
class ISavedGameEraser {
  public:
    virtual ~ISavedGameEraser() = default;
    virtual void EraseSavedGame() = 0;
};
void SetSavedGameEraser(ISavedGameEraser* eraser);
