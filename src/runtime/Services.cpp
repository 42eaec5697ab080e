#include "runtime/Services.h"

namespace rt {

namespace {

// The parts both forms share; the caller has set the clock.
void Fill(Services& s, const ServicesOptions& o) {
    s.timers = std::make_unique<TimerService>(*s.clock, s.queue);
    // A missing or damaged sound list leaves the game without sounds, not stopped.
    if (!o.soundsPath.empty()) s.sounds.loadFile(o.soundsPath, &s.soundsError);
    s.storage = std::make_unique<FileStorage>(ResolveStorageFolders(o.dataDir, o.env));
    s.storageAccess = std::make_unique<StorageAccess>(s.queue, o.storageAccessGranted);
    s.network = std::make_unique<NetworkMonitor>(s.queue, o.networkReachable);
    s.app = std::make_unique<AppLifecycle>(s.queue);
    s.http = std::make_unique<HttpClient>(s.queue, o.http);
    s.ads = std::make_unique<DesktopAdExtension>(s.queue);
}

}  // namespace

void Services::pollAll() {
    timers->poll();
    mixer->poll();
    http->poll();
}

std::unique_ptr<Services> MakeHeadlessServices(const ServicesOptions& o) {
    auto s = std::make_unique<Services>();
    auto clock = std::make_unique<ManualClock>();
    s->manualClock = clock.get();
    s->clock = std::move(clock);
    Fill(*s, o);
    s->mixer = std::make_unique<SilentMixer>(*s->clock, s->queue, s->sounds);
    auto clipboard = std::make_unique<MemoryClipboard>();
    s->recordedClipboard = clipboard.get();
    s->clipboard = std::move(clipboard);
    auto links = std::make_unique<RecordingWebLinks>();
    s->recordedLinks = links.get();
    s->webLinks = std::move(links);
    s->device = MakeDeviceInfo(o.language, o.env, o.screenDpi);
    s->random.seed(o.randomSeed.value_or(1));
    return s;
}

std::unique_ptr<Services> MakeDesktopServices(const ServicesOptions& o) {
    auto s = std::make_unique<Services>();
    s->clock = std::make_unique<RealClock>();
    Fill(*s, o);
    // The window's connectivity probes go over the network once the game
    // names the address; headless runs keep reachability a setting.
    s->network->setProbeClient(s->http.get());
    s->mixer = std::make_unique<SdlMixer>(*s->clock, s->queue, s->sounds);
    s->clipboard = std::make_unique<SdlClipboard>();
    s->webLinks = std::make_unique<BrowserWebLinks>(o.browserCommand);
    s->device = MakeDeviceInfo(o.language, o.env, DesktopScreenDpi(o.screenDpi));
    s->random.seed(o.randomSeed ? *o.randomSeed : std::random_device{}());
    return s;
}

}  // namespace rt
