/*
 * Fills one global settings object from text made of key=value lines. Apply cuts the text into
 * lines, asks Field which member a key names, and overwrites it; lines it cannot place go back to
 * the caller.
 */
#include "config/AppSettings.h"

#include <utility>

#include "runtime/TextUtil.h"

namespace {
AppSettings gSettings;

// The carriage return is included so that lines ending in "\r\n" leave none in a value.
constexpr std::string_view kBlanks = " \t\r";

// Matches the key exactly, case included, and returns null for an unknown one. A new setting needs
// a row here, or its line is rejected.
std::string* Field(AppSettings& s, std::string_view key) {
    const std::pair<std::string_view, std::string AppSettings::*> fields[] = {
        {"GameServer", &AppSettings::GameServer},
        {"MakerSiteSuffix", &AppSettings::MakerSiteSuffix},
        {"GamePagesHost", &AppSettings::GamePagesHost},
        {"SpanishGamePagesFolder", &AppSettings::SpanishGamePagesFolder},
        {"GamePagesFolder", &AppSettings::GamePagesFolder},
        {"DevServerHost", &AppSettings::DevServerHost},
        {"SocialPageId", &AppSettings::SocialPageId},
        {"InstagramAccount", &AppSettings::InstagramAccount},
        {"AdAppId", &AppSettings::AdAppId},
        {"InterstitialAdUnit", &AppSettings::InterstitialAdUnit},
        {"RewardedAdUnit", &AppSettings::RewardedAdUnit},
        {"TestInterstitialAdUnit", &AppSettings::TestInterstitialAdUnit},
        {"TestRewardedAdUnit", &AppSettings::TestRewardedAdUnit},
        {"TestDeviceIds", &AppSettings::TestDeviceIds},
        {"ConnectivityProbeUrl", &AppSettings::ConnectivityProbeUrl},
        {"BugReportAddress", &AppSettings::BugReportAddress},
        {"MailComposeHost", &AppSettings::MailComposeHost},
    };
    for (const auto& [name, member] : fields)
        if (name == key) return &(s.*member);
    return nullptr;
}
}  // namespace

std::vector<std::string> AppSettings::Apply(std::string_view text) {
    std::vector<std::string> rejected;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = rt::text::Trim(text.substr(0, end), kBlanks);
        // A last line without a newline must empty the text here, since npos + 1 wraps to 0 and
        // would repeat that line forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        // Only the first '=' splits, so "GameServer = a=b" stores "a=b". A repeated key keeps its
        // last value.
        size_t eq = line.find('=');
        std::string* field = eq == std::string_view::npos
                                 ? nullptr
                                 : Field(*this, rt::text::Trim(line.substr(0, eq), kBlanks));
        if (!field) {
            rejected.emplace_back(line);
            continue;
        }
        *field = std::string(rt::text::Trim(line.substr(eq + 1), kBlanks));
    }
    return rejected;
}

AppSettings& Settings() {
    return gSettings;
}
void ResetAppSettings() {
    gSettings = AppSettings();
}
