#pragma once
// Everything the game asks of the device, in one place. The headless form is
// fully reproducible (manual clock, silent mixer, recorded links and
// clipboard, fixed random seed); the desktop form uses the real clock, SDL
// audio and clipboard, and the browser.
//
// Between ticks the front-end calls pollAll() and then drains `queue`; timer
// expiries, sound completions and finished HTTP requests are delivered there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Advertising.h"
#include "runtime/AppLifecycle.h"
#include "runtime/Clipboard.h"
#include "runtime/Clock.h"
#include "runtime/DeviceInfo.h"
#include "runtime/EventQueue.h"
#include "runtime/Http.h"
#include "runtime/LoadProgress.h"
#include "runtime/Mixer.h"
#include "runtime/Network.h"
#include "runtime/Random.h"
#include "runtime/Sound.h"
#include "runtime/Storage.h"
#include "runtime/Timer.h"
#include "runtime/WebLinks.h"

namespace rt {

struct ServicesOptions {
    std::string dataDir;     // --data-dir; "" for the user's own folders
    std::string soundsPath;  // the sound list (sounds.json in the assets folder); "" plays no sounds
    std::string language;    // a language setting; "" takes the environment's
    std::optional<uint64_t> randomSeed;  // headless runs default to 1
    double screenDpi = 96;               // when the display does not tell
    bool networkReachable = true;
    bool storageAccessGranted = true;
    HttpOptions http;
    std::string browserCommand = "xdg-open";
    EnvLookup env = ProcessEnvironment();
};

struct Services {
    std::unique_ptr<Clock> clock;
    ManualClock* manualClock = nullptr;  // headless only
    EventQueue queue;
    std::unique_ptr<TimerService> timers;
    SoundLibrary sounds;
    std::string soundsError;  // why the sound list did not load, if it did not
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<Storage> storage;
    std::unique_ptr<StorageAccess> storageAccess;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<WebLinks> webLinks;
    std::unique_ptr<NetworkMonitor> network;
    DeviceInfo device;
    std::unique_ptr<AppLifecycle> app;
    Random random{1};
    std::unique_ptr<HttpClient> http;
    LoadProgress loadProgress;
    std::unique_ptr<AdExtension> ads;

    // Headless only: the recording forms, for scripts and tests.
    MemoryClipboard* recordedClipboard = nullptr;
    RecordingWebLinks* recordedLinks = nullptr;

    // Moves due timer expiries, sound completions and finished requests into the queue.
    void pollAll();
};

std::unique_ptr<Services> MakeHeadlessServices(const ServicesOptions& options);
std::unique_ptr<Services> MakeDesktopServices(const ServicesOptions& options);

}  // namespace rt
