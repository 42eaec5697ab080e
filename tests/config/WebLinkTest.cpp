/*
 * Drives WebLink::getURL against a recorded opener and log, and checks the page addresses built
 * from the settings. An http or https address goes to the installed opener with its target; a
 * refusal or a failed opening becomes one log line naming the kind of link. Opener, log sink and
 * settings are shared state outside the fixture, so each test starts from a reset.
 */
#include "config/WebLink.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "config/AppSettings.h"
#include "config/MainConfig.h"

namespace {
struct WebLinkTest : ::testing::Test {
    std::vector<std::string> opened, log;
    void SetUp() override {
        ResetAppSettings();
        ResetMainConfig();
        WebLink::Reset();
        WebLink::SetOpener([this](const std::string& url, const std::string& target) {
            opened.push_back(url + " " + target);
            // True reports the page as opened; false would make getURL log a failure.
            return true;
        });
        WebLink::SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // Both callbacks capture this fixture, so they are dropped before it is destroyed; one kept
    // longer would write to dead vectors.
    void TearDown() override { WebLink::Reset(); }
};

// The scheme's case does not matter, but a missing host, a space, a line break or a leading blank
// is enough for a refusal, even with an accepted scheme.
TEST_F(WebLinkTest, OnlyHttpAndHttpsReachTheBrowser) {
    struct Row {
        const char* url;
        bool opens;
    } rows[] = {
        {"https://www.example.com/a?b=c", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/", false},
        {"https://", false},
        {"https:///path", false},
        {"http://exa mple.com", false},
        {"https://example.com/\n--flag", false},
        {" https://example.com/", false},
        {"", false},
        {"example.com", false},
    };
    for (const auto& r : rows) {
        opened.clear();
        log.clear();
        WebLink::getURL(r.url, "_blank", "test page");
        EXPECT_EQ(opened.size(), r.opens ? 1u : 0u) << r.url;
        EXPECT_EQ(log.size(), r.opens ? 0u : 1u) << "a refusal is logged: " << r.url;
    }
}

// A failure is logged by the link's kind: the address (an account, a host
// of the build's settings, a whole mail body) never reaches the log.
TEST_F(WebLinkTest, PlatformFailuresNeverReachTheCallerAndLogNoAddress) {
    // The address carries an account and a body, so the exact log comparison fails if a piece of
    // either gets through.
    const std::string mail = "https://mail.example/mail/?to=bugs%40example.com&body=my%20secret";
    struct Row {
        const char* what;
        WebLink::Opener opener;
        const char* logged;
    } rows[] = {
        {"a throwing opener",
         [](const std::string&, const std::string&) -> bool { throw std::runtime_error("no browser"); },
         "WebLink: the bug report mail did not open"},
        {"a failing opener", [](const std::string&, const std::string&) { return false; },
         "WebLink: the bug report mail did not open"},
        {"no opener", nullptr, "WebLink: the bug report mail did not open: no browser"},
    };
    for (const Row& r : rows) {
        log.clear();
        // The null opener is a valid setting with its own log text, while throwing and returning
        // false are logged alike.
        WebLink::SetOpener(r.opener);
        EXPECT_NO_THROW(WebLink::getURL(mail, "_blank", "bug report mail")) << r.what;
        EXPECT_EQ(log, std::vector<std::string>{r.logged}) << r.what;
    }
    log.clear();
    WebLink::getURL("file:///home/someone/secret.txt", "_blank", "video page");
    EXPECT_EQ(log, std::vector<std::string>{
                       "WebLink: the video page was refused: its address is not http or https"});
}

// Spanish takes its own folder, while Frances and an unknown name use GamePagesFolder. The file
// name ends in the language code, and true as second argument turns http into https.
TEST_F(WebLinkTest, GamePageAddresses) {
    Settings().GamePagesHost = "pages.test";
    Settings().SpanishGamePagesFolder = "es-folder";
    Settings().GamePagesFolder = "other";
    EXPECT_EQ(GamePageUrl("Spanish"), "http://pages.test/es-folder/Thimbral_es.html");
    EXPECT_EQ(GamePageUrl("Frances", true), "https://pages.test/other/Thimbral_fr.html");
    EXPECT_EQ(GamePageUrl("Unknown"), "http://pages.test/other/Thimbral_en.html");
    EXPECT_TRUE(WebLink::IsWebAddress(GamePageUrl("Ruso")));
    EXPECT_TRUE(WebLink::IsWebAddress(MakerSiteUrl()));
}
}  // namespace
