#pragma once
// Values of the build that are addresses, hosts, accounts or ids. None is
// built into the program as such: each is a setting with this default, and a
// "key=value" text (one per line, "#" starts a comment) may replace any of them.

#include <string>
#include <string_view>
#include <vector>

struct AppSettings {
    std::string GameServer = "velmoragames";             // the maker's site name
    std::string MakerSiteSuffix = ".com";                // appended to GameServer for the maker's site
    std::string GamePagesHost = "www.velmoragames.com";  // host of the game's own pages
    std::string SpanishGamePagesFolder = "juegos";       // folder of the Spanish game pages
    std::string GamePagesFolder = "games";               // folder of the game pages in other languages
    std::string DevServerHost = "localhost";             // development upload pages of test builds
    std::string SocialPageId = "velmoragames";           // follow-us social-network page
    std::string InstagramAccount = "velmoragames";       // follow-us photo-sharing account
    std::string AdAppId = "simulated-app";               // advertising network application id
    std::string InterstitialAdUnit = "simulated-interstitial";
    std::string RewardedAdUnit = "simulated-rewarded";
    // The advertising network's public test units (desktops, UseTestAdUnits)
    // and the developers' test devices, joined by ";".
    std::string TestInterstitialAdUnit = "test-interstitial";
    std::string TestRewardedAdUnit = "test-rewarded";
    std::string TestDeviceIds;
    std::string ConnectivityProbeUrl = "https://www.example.com/";
    std::string BugReportAddress = "bugs@velmoragames.com";  // where test builds send bug reports
    std::string MailComposeHost = "mail.google.com";         // the web-mail compose page's host

    // Applies "key=value" lines; keys are the field names above. Returns the
    // lines that were not understood (unknown key or no "="), for the log.
    std::vector<std::string> Apply(std::string_view text);
};

// The one settings record of the run; ResetAppSettings restores the defaults.
AppSettings& Settings();
void ResetAppSettings();
