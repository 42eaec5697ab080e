#pragma once
// The engine's start-up step, before the title screen shows: the
// connectivity monitor, touch mode, the second frame handlers, the hidden
// loader and log clips, and the game language derived from the device.

#include <string>

// The game language of a device language code ("es" gives "Spanish"; any code
// outside the table gives "English").
std::string GameLanguageForDevice(const std::string& code);

// Returns true.
bool EngineStartup();

// One probe of the device's connectivity monitor; its answer becomes the
// application's InternetAvailable. The first answer hooks the device's
// network-change event, which probes again (OnNetworkChange).
void StartConnectivityMonitor();
void OnConnectivityStatus(bool reachable);
void OnNetworkChange();
