/*
 * Tests the start-up steps: choosing the language from the device code, switching to touch mode,
 * installing the second pair of frame handlers and probing the network. The handlers stay active
 * through the title and the load until play begins. Tests that stop before that point remove them
 * by hand.
 */
#include "engine/EngineStartup.h"

#include <gtest/gtest.h>

#include "engine/EngineInit.h"
#include "engine/FlowTestWorld.h"

namespace {

// An unlisted code such as "ja" and an empty one both give English.
TEST(GameLanguageForDevice, MapsTheTableAndFallsBackToEnglish) {
    struct Row {
        const char* code;
        const char* language;
    } rows[] = {{"es", "Spanish"}, {"en", "English"}, {"pt", "Portugues"},
                {"de", "Aleman"},  {"fr", "Frances"}, {"it", "Italiano"},
                {"ru", "Ruso"},    {"ja", "English"}, {"", "English"}};
    for (const auto& r : rows) EXPECT_EQ(GameLanguageForDevice(r.code), r.language) << r.code;
}

// Answers French, so the language that start-up passes on can be told apart from the English
// fallback.
struct LanguageHost : TestHost {
    std::string systemLanguage;
    std::string DeviceLanguageCode() override { return "fr"; }
    void SetSystemLanguage(const std::string& l) override { systemLanguage = l; }
};

TEST(EngineStartup, SwitchesToTouchAndServesThePauseKeyUntilPlayBegins) {
    FlowTestGame game;
    LanguageHost host;
    SetEngineHost(&host);
    auto preloader = host.root->addChild(rt::Clip::create(rt::ClipKind::MovieClip, "mcPreloader"));
    EXPECT_TRUE(EngineStartup());
    EXPECT_TRUE(Engine.TouchMode);
    EXPECT_FALSE(preloader->visible());
    EXPECT_EQ(host.systemLanguage, "Frances");
    EXPECT_TRUE(SecondFrameHandlersActive());
    // The local host is destroyed before the game object, so the engine is pointed back at the
    // game's own host first.
    SetEngineHost(game.host.get());
    RemoveSecondFrameHandlers();
}

TEST(EngineStartup, TheGameStartRemovesTheSecondPair) {
    FlowTestGame game;
    game.Script("CUARTO_TEST", [](Scene&) {});
    game.Script("CUARTO_OTHER", [](Scene&) {});
    EngineStartup();
    EngineInit();
    EXPECT_TRUE(SecondFrameHandlersActive()) << "the title and the load keep the pause key";
    // Two ticks bring the game to its start, which takes the handlers away.
    game.Tick(2);
    ASSERT_EQ(game.host->startGames, 1) << game.LastTrace();
    EXPECT_FALSE(SecondFrameHandlersActive());
}

}  // namespace

namespace {

// The start-up probes once; every network change of the device probes again,
// and each answer becomes the application's InternetAvailable.
TEST(EngineStartup, ConnectivityFollowsOneProbePerNetworkChange) {
    FlowTestWorld w;
    EXPECT_FALSE(w.host->InternetAvailable()) << "offline until the first answer";
    EngineStartup();
    EXPECT_FALSE(w.host->InternetAvailable());
    // The probe answers through the queue, so nothing changes until it is drained.
    w.host->queue.drain();
    EXPECT_TRUE(w.host->InternetAvailable());
    EXPECT_FALSE(Engine.FirstNetworkStatus);
    w.host->network.setReachable(false);
    w.host->queue.drain();  // the change event starts a probe
    w.host->queue.drain();  // whose answer comes next
    EXPECT_FALSE(w.host->InternetAvailable());
    w.host->network.setReachable(true);
    w.host->queue.drain();
    w.host->queue.drain();
    EXPECT_TRUE(w.host->InternetAvailable());
    // Play does not begin in this test, so the handlers are removed here.
    RemoveSecondFrameHandlers();
}

}  // namespace
