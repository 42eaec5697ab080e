/*
 * Builds the addresses of the game's own pages and passes checked addresses to an opener that the
 * platform installs. getURL tests the address, then the opener, then the result, and a failure at
 * each step becomes a log line. The opener and the log sink serve the whole run until they are
 * replaced or Reset clears them.
 */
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
        // Where char is signed, bytes above 0x7f would be negative and count as control characters
        // without this cast.
        unsigned char u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

void WebLink::getURL(std::string_view url, std::string_view target, std::string_view kind) {
    const std::string address(url);
    const std::string what = "WebLink: the " + std::string(kind);
    if (!IsWebAddress(address)) {
        Log(what + " was refused: its address is not http or https");
        return;
    }
    if (!gOpener) {
        Log(what + " did not open: no browser");
        return;
    }
    // Stays false when the opener throws, so an exception and a plain refusal log the same line.
    bool opened = false;
    try {
        opened = gOpener(address, std::string(target));
    } catch (const std::exception&) {
    }
    if (!opened) Log(what + " did not open");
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
    // By default "Spanish" ends in "juegos/Thimbral_es.html" and "Frances" in
    // "games/Thimbral_fr.html"; an unknown name gets the "_en" page.
    if (language == "Spanish")
        return base + s.SpanishGamePagesFolder + "/" + c.SpanishGamePageName + "_es.html";
    return base + s.GamePagesFolder + "/" + c.GamePageName + "_" + LanguageCode(language) + ".html";
}

std::string MakerSiteUrl() {
    const AppSettings& s = Settings();
    return "https://" + s.GameServer + s.MakerSiteSuffix + "/";
}

void OpenMakerSite() {
    WebLink::getURL(MakerSiteUrl(), "_blank", "maker's site");
}
