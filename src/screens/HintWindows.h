#pragma once
// The buttons of the hint windows that the hint button's pause opens: the
// offer of a hint for a rewarded video (mcIntroHint), the hint itself
// (mcViewHint) and the no-connection notice (mcNoInternet). Each window ends
// the pause when it closes. The pointer dispatcher serves them by name.

void OnIntroHintBack();
void OnWatchAdForHint();
void OnNoInternetBack();
void OnViewHintClose();

// Registers these and the simulated advertisement's two buttons with the
// pointer dispatcher.
void RegisterHintWindowControls();
