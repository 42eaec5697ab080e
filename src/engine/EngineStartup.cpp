#include "engine/EngineStartup.h"

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/FrameLoop.h"
#include "runtime/Clip.h"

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

bool EngineStartup() {
    // The connectivity monitor is started by the application's services.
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
