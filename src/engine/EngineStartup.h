#pragma once
// The engine's start-up step, before the title screen shows: touch mode, the
// second frame handlers, the hidden loader and log clips, and the game
// language derived from the device.

#include <string>

// The game language of a device language code ("es" gives "Spanish"; any code
// outside the table gives "English").
std::string GameLanguageForDevice(const std::string& code);

// Returns true.
bool EngineStartup();
