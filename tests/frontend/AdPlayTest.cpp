// The hint road and the advertisement breaks as a player meets them in the
// window's game on a desktop: scripts of tests/fixtures/ads played through
// the pointer after a new game has reached the door wall.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/AdGlue.h"
#include "runtime/Network.h"
#include "scenes/RoomPlay.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"

namespace {

struct AdPlay : RoomPlay {
    int PlayAds(const std::string& file) {
        std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/ads/" + file);
        std::stringstream script;
        script << in.rdbuf();
        return PlayText(script.str(), file);
    }
    int Granted(int hint) const {
        return hint < static_cast<int>(Engine.HintsShown.size()) ? Engine.HintsShown[hint] : 0;
    }
    // The content's advertisement break as an event list of the door wall's
    // delay object, ending in the flag <name>_DONE.
    void AddAdBreak(const std::string& name) {
        Item* delay = FindItemByName("DELAY_CUARTO_DOOR");
        ASSERT_TRUE(delay);
        Friend* list = delay->AddFriend(name);
        list->AddTask("REQ", "REQUEST_AD", "", std::string(), "START");
        Task* decide = list->AddTask("DECIDE_ADS_RETURNED", "CONDITIONAL", "", std::string(), "REQ");
        decide->AddCondition("HAVE@ADS_RETURNED", "SHOW");
        decide->AddCondition("ELSE", "AFTER");
        list->AddTask("SHOW", "SHOW_AD", "", std::string(), "")->WaitFramesAtEnd = 2;
        list->AddTask("AFTER", "ACTION", "ADD", std::string(name + "_DONE"), "SHOW");
        list->ResolveTaskLinks();
    }
};

TEST_F(AdPlay, AHintForAWatchedAdvertThenAtOnceAPageFurther) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    EXPECT_TRUE(Main::State().InternetAvailable) << "the start-up probe answered";
    ASSERT_EQ(PlayAds("hint_road.txt"), 0) << Why();
    const int hint = Engine.CurrentHint;
    ASSERT_GT(hint, 0);
    EXPECT_EQ(Granted(hint), 1);
    EXPECT_EQ(Engine.HintShowCounts[hint], 2) << "the second showing turns the page";
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
    EXPECT_FALSE(Engine.AdOnScreen);
    for (const char* shot : {"hint_offer", "hint_advert", "hint_shown"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

// A pause closed by its own button ends over some frames, during which taps
// go nowhere; "idle" waits until play takes them again.
TEST_F(AdPlay, IdleAfterAPauseIsClosedWaitsUntilPlayTakesTaps) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    const struct {
        const char* name;
        const char* closing;
    } pauses[] = {
        {"the hint window",
         "tap mcHintButton\nwait 2\ntap mcIntroHint.mcHint\nwait 1\ntap mcTestAd.mcCompleted\nwait 1\n"
         "tap mcViewHint.mcAux\n"},
        {"the options panel", "tap mcSetupGame\nwait 5\ntap mcExit.mcContinue\n"},
    };
    for (const auto& pause : pauses) {
        const std::string script = std::string(pause.closing) +
                                   "idle 40\ntap AUX_CABINET\nidle 20\nexpect IN_SCENE@CUARTO_CABINET\n"
                                   "tap ARROW_CABINET\nidle 20\n";
        EXPECT_EQ(PlayText(script, "pause_closed.txt"), 0) << pause.name << ": " << Why();
    }
}

// The hint windows take every tap: the options panel beneath them shows
// none of its rows, options or frame. A tap on Back while the pause is still
// opening is taken and left unserved (the pause could not end on it and would
// go on unseen); once it has opened, Back ends it and play takes taps again.
TEST_F(AdPlay, TheHintOfferShowsAloneAndItsBackEndsThePause) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(
        PlayText("tap mcHintButton\nwait 1\nseen mcIntroHint\nscreenshot hint_offer_alone\n"
                 "unseen mcExit.mcSetupTitle\nunseen mcExit.mcEfectoSonido\nunseen mcExit.mcPrivacyButton\n"
                 "unseen mcExit.mcSave\nunseen mcExit.mcExit\nunseen mcExit.mcExitMovieBackground\n"
                 "tap mcIntroHint.mcVolver\nwait 1\nseen mcIntroHint\n"
                 "idle 20\ntap mcIntroHint.mcVolver\nidle 60\nunseen mcIntroHint\n"
                 "seen mcHintButton\nseen mcSetupGame\ntap AUX_CABINET\nidle 20\n"
                 "expect IN_SCENE@CUARTO_CABINET\ntap ARROW_CABINET\nidle 20\n"
                 // The gear's pause shows the panel whole again.
                 "tap mcSetupGame\nidle 20\nseen mcExit.mcSave\nseen mcExit.mcSetupTitle\n",
                 "hint_back.txt"),
        0)
        << Why();
}

TEST_F(AdPlay, AnAdvertClosedEarlyGivesNoHint) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(PlayAds("hint_closed_early.txt"), 0) << Why();
    EXPECT_NE(out.str().find("dismiss-ad: closed the advertisement"), std::string::npos) << out.str();
    EXPECT_EQ(Granted(Engine.CurrentHint), 0);
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
}

TEST_F(AdPlay, OfflineTheOfferEndsInTheNoConnectionNotice) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    services->network->setReachable(false);
    for (int k = 0; k < 3; ++k) Step();
    EXPECT_FALSE(Main::State().InternetAvailable) << "the network change was probed";
    ASSERT_EQ(PlayAds("hint_offline.txt"), 0) << Why();
    EXPECT_EQ(Granted(Engine.CurrentHint), 0);
    EXPECT_EQ(Engine.GameState, Engine.GameStatePlaying);
}

// The offer and the no-connection notice read whole in every language.
TEST_F(AdPlay, OfflineTheOfferAndTheNoticeReadInEveryLanguage) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    services->network->setReachable(false);
    for (int k = 0; k < 3; ++k) Step();
    InEveryLanguage([&](const std::string& code) {
        const std::string read =
            "tap mcHintButton\nwait 2\nseen mcIntroHint\nfits mcIntroHint\n"
            "tap mcIntroHint.mcHint\nwait 1\nseen mcNoInternet\nfits mcNoInternet\n"
            "screenshot no_connection_" +
            code +
            "\n"
            "tap mcNoInternet.mcVolver\nwait 3\nunseen mcNoInternet\n";
        EXPECT_EQ(PlayText(read, code + ".txt"), 0) << code << ": " << Why();
    });
}

// The desktop raises no network-change event: once a probe said no, the
// player's "See hint" probes again, and a connection that is back shows the
// advert. Asked again within a few seconds of a no, the notice shows at once
// and no probe is made.
TEST_F(AdPlay, SeeHintProbesAgainAfterANoAtMostEveryFewSeconds) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    rt::NetworkMonitor& net = *services->network;
    net.setReachable(false);
    for (int k = 0; k < 3; ++k) Step();
    ASSERT_FALSE(Main::State().InternetAvailable);
    net.onChange = nullptr;  // as on the desktop
    net.setReachable(true);
    for (int k = 0; k < 3; ++k) Step();
    ASSERT_FALSE(Main::State().InternetAvailable) << "nothing told the game";
    const std::string ask = "tap mcHintButton\nidle 20\nseen mcIntroHint\ntap mcIntroHint.mcHint\nwait 1\n";
    ASSERT_EQ(PlayText("wait 130\n" + ask +
                           "seen mcTestAd.mcClose\nunseen mcNoInternet\n"
                           "tap mcTestAd.mcCompleted\nwait 1\nseen mcViewHint.mcHints\n"
                           "tap mcViewHint.mcAux\nidle 40\n",
                       "back_online.txt"),
              0)
        << Why();
    EXPECT_TRUE(Main::State().InternetAvailable);

    // Offline again, as a last probe found: the probe of this ask says no;
    // the next ask, a moment later, makes none.
    net.setReachable(false);
    Main::State().InternetAvailable = false;
    Engine.HintsShown.assign(Engine.HintsShown.size(), 0);
    ASSERT_EQ(PlayText("wait 130\n" + ask + "seen mcNoInternet\ntap mcNoInternet.mcVolver\nidle 40\n",
                       "offline.txt"),
              0)
        << Why();
    const double probed = Engine.NetProbeStartMs;
    ASSERT_EQ(PlayText(ask + "seen mcNoInternet\nunseen mcLoadingReward\n", "at_once.txt"), 0) << Why();
    EXPECT_EQ(Engine.NetProbeStartMs, probed) << "no second probe within a few seconds";
    EXPECT_FALSE(Main::State().InternetAvailable);
}

TEST_F(AdPlay, DismissAdClosesAShownAdvertAndPassesABreakWithoutOne) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    AddAdBreak("AD_BREAK");
    AddAdBreak("AD_BREAK_AGAIN");
    std::ostringstream log;
    player->setPointerLog(&log);
    ASSERT_EQ(PlayAds("ad_breaks.txt"), 0) << Why();
    EXPECT_NE(out.str().find("dismiss-ad: closed the advertisement"), std::string::npos) << out.str();
    // The log shows the shown advertisement, the tap that closed it, and the
    // break without one.
    std::vector<std::pair<std::string, std::string>> lines;  // frame, what
    std::istringstream in(log.str());
    for (std::string frame, ms, what; in >> frame >> ms && std::getline(in >> std::ws, what);)
        lines.emplace_back(frame, what);
    auto find = [&](const std::string& what) {
        return std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l.second == what; }) -
               lines.begin();
    };
    const long shown = find("advert"), none = find("advert none");
    ASSERT_LT(none, long(lines.size())) << log.str();
    ASSERT_LT(shown, none) << log.str();
    EXPECT_EQ(lines[shown + 1].first, lines[shown].first) << log.str();
    EXPECT_EQ(lines[shown + 1].second, "tap 770 30") << "the close tap follows: " << log.str();
    EXPECT_NE(out.str().find("dismiss-ad: no advertisement showed"), std::string::npos) << out.str();
    EXPECT_GT(Engine.LastAdTime, 0) << "the close was recorded for the spacing";
    EXPECT_FALSE(Engine.MouseBlocked);
}

}  // namespace
