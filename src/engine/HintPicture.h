#pragma once
// The hint picture: mcViewHint.mcHints shows hint k on its frame k; the clip
// inside that frame has one frame per page. Each showing of the same hint
// turns one page further, until the last.

// Shows the next page of CurrentHint and marks it, and the hints linked to
// it, as shown. Nothing happens while no hint is selected (CurrentHint 0).
void ShowCurrentHint();
