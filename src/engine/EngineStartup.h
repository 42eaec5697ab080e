#pragma once
// The engine's start-up step, before the title screen shows: the
// connectivity monitor, touch mode, the second frame handlers, the hidden
// loader and log clips, and the game language derived from the device.

#include <functional>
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

// The player asks for something that needs the network while the last
// answer was no: probes once more, unless a probe is under way already or
// the last one began less than kProbeAgainMs ago. True when an answer is to
// come; then `then` gets it (the newest waiter only). False leaves the last
// answer standing, and `then` is not called.
inline constexpr double kProbeAgainMs = 5000;
bool ProbeConnectivityAgain(std::function<void(bool reachable)> then);
