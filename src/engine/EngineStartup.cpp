/*
 * Brings the engine to its state before the title screen and keeps the answer about the network
 * current. A probe runs from StartConnectivityMonitor to OnConnectivityStatus, which publishes the
 * answer and passes it to one waiting caller; a network change or ProbeConnectivityAgain begins
 * the next round. Engine.NetProbe ties these together: nonzero means that a probe is under way.
 */
#include "engine/EngineStartup.h"

#include <utility>
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/FrameLoop.h"

#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Network.h"

std::string GameLanguageForDevice(const std::string& code) {
    static const std::pair<const char*, const char*> table[] = {
        {"es", "Spanish"}, {"en", "English"},  {"pt", "Portugues"}, {"de", "Aleman"},
        {"fr", "Frances"}, {"it", "Italiano"}, {"ru", "Ruso"},
    };
    for (const auto& [c, language] : table) {
        if (code == c) return language;
    }
    return "English";
}

void StartConnectivityMonitor() {
    rt::NetworkMonitor* net = Host().Network();
    if (!net) return;
    // The running probe is stopped before its handle is overwritten. A waiter stays in
    // NetProbeWaiter and gets the new probe's answer instead.
    if (Engine.NetMonitor && Engine.NetProbe) Engine.NetMonitor->stopProbe(Engine.NetProbe);
    Engine.NetMonitor = net;
    Engine.NetProbeStartMs = Host().Clock().nowMs();
    Engine.NetProbe = net->startProbe(OnConnectivityStatus);
}

void OnConnectivityStatus(bool reachable) {
    Host().SetInternetAvailable(reachable);
    Engine.NetProbe = 0;
    if (Engine.FirstNetworkStatus && Engine.NetMonitor) {
        Engine.NetMonitor->onChange = [](bool) { OnNetworkChange(); };
        Engine.FirstNetworkStatus = false;
    }
    // The slot is emptied before the call, so a callback that asks for another probe can store a
    // new waiter without losing it.
    if (auto then = std::exchange(Engine.NetProbeWaiter, nullptr)) then(reachable);
}

bool ProbeConnectivityAgain(std::function<void(bool)> then) {
    if (!Host().Network()) return false;
    if (!Engine.NetProbe) {
        // A probe begun at 10000 ms blocks a new one at 14999 and allows it at 15000; a negative
        // start time blocks nothing.
        if (Engine.NetProbeStartMs >= 0 && Host().Clock().nowMs() - Engine.NetProbeStartMs < kProbeAgainMs)
            return false;
        StartConnectivityMonitor();
    }
    Engine.NetProbeWaiter = std::move(then);
    return true;
}

void OnNetworkChange() {
    StartConnectivityMonitor();
}

bool EngineStartup() {
    StartConnectivityMonitor();
    Engine.TouchMode = true;
    AddSecondFrameHandlers();
    rt::Clip* root = Host().Root();
    if (root) {
        if (auto bg = root->childByName("mcAdBackground")) bg->setVisible(false);
        if (auto log = root->childByName("txtLog")) {
            if (log->textField()) log->textField()->setMultiline(true);
            if (!Host().ShowTaskLog()) log->setVisible(false);
        }
    }
    if (Host().StandaloneApp()) {
        if (root) {
            for (const char* n : {"mcPreloader", "mcPreloaderTitles"}) {
                if (auto c = root->childByName(n)) c->setVisible(false);
            }
        }
        Host().SetSystemLanguage(GameLanguageForDevice(Host().DeviceLanguageCode()));
    }
    return true;
}
