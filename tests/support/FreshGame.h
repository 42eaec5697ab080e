#pragma once
// What every test starts from: no game (one played before has ended, as the
// front-end ends it) and the game's screens above the core, as the game's
// start-up installs them. The test runner starts each test so and ends its
// game after it (FreshGame.cpp); a fixture that starts afresh more than once
// in a test calls this itself.
void StartFresh();
