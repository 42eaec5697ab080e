#pragma once
// Every outside page the game opens goes through WebLink::getURL. Only
// absolute http and https addresses are handed on; anything else is refused
// and written to the log, so content or settings can never make the game
// open a local file or another program's scheme. The log names the link by
// its kind only: an address may carry an account, a host of the build's
// settings or a whole mail body.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class WebLink {
  public:
    // Hands the address to the platform's browser opener. Never fails for
    // the caller: a refused address or a platform failure is logged only,
    // with `kind` ("store page", "bug report mail", ...) and never the address.
    static void getURL(std::string_view url, std::string_view target, std::string_view kind);

    // True for "http://host..." and "https://host..." (scheme in any case)
    // without blanks or control characters.
    static bool IsWebAddress(std::string_view url);

    // The platform side: opens the address, false when it could not.
    using Opener = std::function<bool(const std::string& url, const std::string& target)>;
    static void SetOpener(Opener opener);
    // Where refusals and failures are written.
    using LogSink = std::function<void(const std::string& line)>;
    static void SetLogSink(LogSink sink);
    static void Reset();
};

// The game's web page in a language; "https://" when secure, else "http://".
std::string GamePageUrl(std::string_view language, bool secure = false);
// The maker's site: "https://" + GameServer + MakerSiteSuffix + "/".
std::string MakerSiteUrl();
// Opens the maker's site in a new window.
void OpenMakerSite();
