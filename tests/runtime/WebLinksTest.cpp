/*
 * Holds the rule for which addresses are opened: http or https in any letter case, followed by a
 * host. CheckWebAddress returns an empty string for an address that passes, and open must agree
 * with it.
 */
#include "runtime/WebLinks.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(WebLinksTest, OnlyHttpAndHttpsAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://example.org/", true},
        {"https://example.org/game?id=1&x=%20", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"http://localhost:8080", true},
        {"", false},
        {"example.org", false},
        {"ftp://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"--help", false},
        {"http://", false},
        {"http:///path", false},
        {" http://example.org", false},
        {"httpx://example.org", false},
    };
    RecordingWebLinks links;
    size_t opened = 0;
    for (const auto& c : cases) {
        LinkResult r = links.open(c.url, "_blank");
        EXPECT_EQ(r.ok, c.opens) << c.url;
        EXPECT_EQ(r.error.empty(), c.opens) << c.url << ": a refusal is reported";
        EXPECT_EQ(CheckWebAddress(c.url).empty(), c.opens) << c.url;
        if (c.opens) ++opened;
    }
    EXPECT_EQ(links.opened.size(), opened);
    // Each address lands in exactly one of the two lists: of the 15 cases, 4 are opened and 11
    // refused.
    EXPECT_EQ(links.refused.size(), std::size(cases) - opened);
    EXPECT_EQ(links.opened[0], (RecordingWebLinks::Opened{"http://example.org/", "_blank"}));
}

TEST(WebLinksTest, BrowserRefusesBeforeStartingAnything) {
    // No program exists at this path, so both calls fail, but for different reasons: the first
    // address has the wrong scheme, while the second passes the check and fails at the start of
    // the browser.
    BrowserWebLinks links("/nonexistent/browser");
    EXPECT_FALSE(links.open("file:///etc/passwd").ok);
    LinkResult r = links.open("http://example.org/");
    EXPECT_FALSE(r.ok) << "a browser that cannot start is reported";
    EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace rt
