#include "config/WebLink.h"

#include <exception>

#include "config/AppSettings.h"
#include "config/Language.h"
#include "config/MainConfig.h"
#include "runtime/TextUtil.h"

namespace {
WebLink::Opener gOpener;
WebLink::LogSink gLog;

void Log(const std::string& line) {
    if (gLog) gLog(line);
}

}  // namespace

bool WebLink::IsWebAddress(std::string_view url) {
    size_t rest;
    if (rt::text::StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (rt::text::StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

void WebLink::getURL(std::string_view url, std::string_view target) {
    std::string address(url);
    if (!IsWebAddress(address)) {
        Log("WebLink: refused address that is not http or https: " + address);
        return;
    }
    if (!gOpener) {
        Log("WebLink: no browser to open " + address);
        return;
    }
    try {
        if (!gOpener(address, std::string(target))) Log("WebLink: the platform could not open " + address);
    } catch (const std::exception& e) {
        Log("WebLink: opening " + address + " failed: " + e.what());
    }
}

void WebLink::SetOpener(Opener opener) {
    gOpener = std::move(opener);
}
void WebLink::SetLogSink(LogSink sink) {
    gLog = std::move(sink);
}
void WebLink::Reset() {
    gOpener = nullptr;
    gLog = nullptr;
}

std::string GamePageUrl(std::string_view language, bool secure) {
    const AppSettings& s = Settings();
    const FirstFrameConfig& c = FrameConfig();
    std::string base = std::string(secure ? "https://" : "http://") + s.GamePagesHost + "/";
    if (language == "Spanish")
        return base + s.SpanishGamePagesFolder + "/" + c.SpanishGamePageName + "_es.html";
    return base + s.GamePagesFolder + "/" + c.GamePageName + "_" + LanguageCode(language) + ".html";
}

std::string MakerSiteUrl() {
    const AppSettings& s = Settings();
    return "https://" + s.GameServer + s.MakerSiteSuffix + "/";
}

void OpenMakerSite() {
    WebLink::getURL(MakerSiteUrl(), "_blank");
}
