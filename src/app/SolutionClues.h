#pragma once
// Clue clips whose frame n shows the clue of a lock's solution n. Their first
// frame raises one of two signals, with the variable's name as argument:
//   "BindSolutionFrame": the frame follows the variable for the whole run
//     (BindClipFrameToVariable);
//   "ShowSolutionFrame": the clip goes once to the variable's frame. When the
//     variable has no value yet (the clip was placed before its lock drew),
//     it stays on frame 1 and takes the frame the lock publishes first.

namespace rt {
class Library;
}

void BindSolutionClueClips(rt::Library& library);

// Sends the waiting set-once clips whose variable has a value now to that
// frame; the locks call it after they publish.
void ShowPendingSolutionClues();
// Forgets the waiting clips (a new game, a test).
void ResetSolutionClues();
