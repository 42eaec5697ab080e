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
            return true;
        });
        WebLink::SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override { WebLink::Reset(); }
};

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
        WebLink::getURL(r.url, "_blank");
        EXPECT_EQ(opened.size(), r.opens ? 1u : 0u) << r.url;
        EXPECT_EQ(log.size(), r.opens ? 0u : 1u) << "a refusal is logged: " << r.url;
    }
}

TEST_F(WebLinkTest, PlatformFailuresNeverReachTheCaller) {
    WebLink::SetOpener(
        [](const std::string&, const std::string&) -> bool { throw std::runtime_error("no browser"); });
    EXPECT_NO_THROW(WebLink::getURL("https://example.com/", "_blank"));
    WebLink::SetOpener([](const std::string&, const std::string&) { return false; });
    EXPECT_NO_THROW(WebLink::getURL("https://example.com/", "_blank"));
    WebLink::SetOpener(nullptr);
    EXPECT_NO_THROW(WebLink::getURL("https://example.com/", "_blank"));
    EXPECT_EQ(log.size(), 3u);
}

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
