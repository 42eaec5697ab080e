/*
 * Checks what Main offers around the start-up: the language, the configuration fields on the root,
 * the log, the test view, the hint flags, the frame rate, the tester buttons and the calls handed
 * on to the engine. State is shared through Main::State, Settings, Switches, Engine and the root's
 * fields, so a test sets its inputs there and reads its results from there. Inputs that the
 * start-up reads go in before Start; six ticks after it the root stands on the title.
 */
#include "app/Main.h"

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/EngineRegistries.h"
#include "app/TestMode.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "world/Scene.h"

namespace {
using MainTest = AppFixture;

TEST_F(MainTest, StartingLanguageThroughTheStartUp) {
    struct Row {
        const char* device;
        bool fastTesting;
        const char* atFrame1;
        const char* atTitle;
        const char* why;
    } rows[] = {
        {"ru", false, "Spanish", "Ruso", "the device language replaces the default once settings are read"},
        {"ja", false, "Spanish", "English", "a device language that is not enabled gives English"},
        {"es", false, "Spanish", "Spanish", "Spanish device"},
        {"", false, "Spanish", "English", "no device language"},
        {"fr", true, "Spanish", "Frances", "fast testing starts in Spanish"},
    };
    for (const auto& r : rows) {
        // The rows share one test, so each of them sets the fixture up anew. At the end of the
        // loop the root is released and taken off the stage, so that no row starts with the movie
        // of the row before.
        SetUp();
        std::string device = r.device;
        // The device name is captured by value as a string, so the stored callback owns its text
        // and does not depend on the loop's variables.
        Main::State().Platform.DeviceLanguage = [device] { return device; };
        FrameConfig().FastTesting = r.fastTesting;
        Start();
        // The language is read twice because it changes on the way. For \"ru\" it is still Spanish
        // right after Start and Ruso at the title; for \"ja\" it goes from Spanish to English.
        EXPECT_EQ(Main::Language(), r.atFrame1) << r.why;
        // Fast testing clears this field from the start, while otherwise it is true until the
        // title is reached. The device language is applied in both cases, as the \"fr\" row shows.
        EXPECT_EQ(root->get("PageSuppliedLanguage").asBool(), !r.fastTesting) << r.why;
        Ticks(6);
        ASSERT_EQ(root->currentFrame(), 5) << r.why;
        EXPECT_EQ(Main::Language(), r.atTitle) << r.why;
        EXPECT_FALSE(root->get("PageSuppliedLanguage").asBool()) << r.why;
        root.reset();
        stage.setRoot(nullptr);
    }
}

TEST_F(MainTest, FirstFrameWritesTheConfigurationOnTheRoot) {
    Start();
    struct Row {
        const char* field;
        rt::Value value;
    } rows[] = {
        {"ExtraLanguages", "Portugues;Frances;Aleman;Italiano;Ruso"},
        {"Velmora", true},
        {"SaveFolderName", "Thimbral"},
        {"GameCode", "Thimbral"},
        {"FinalMusic", "loop_suspense_relax_2"},
        {"DirectStart", false},
        {"FastTesting", false},
        {"SkipAudioDetect", false},
        {"WidePopUps", true},
        {"DefaultItemFlag", false},
        {"GameServer", rt::Value(Settings().GameServer)},
    };
    // The expected server comes from Settings rather than from a literal, so that row holds for
    // whatever server is configured.
    for (const auto& r : rows) EXPECT_EQ(root->get(r.field), r.value) << r.field;
    // The field must be absent, not merely false, which is why has is asked and not get.
    EXPECT_FALSE(root->has("TitleMusicStarted"));
    EXPECT_EQ(Main::State().TitleMusic, "loop_velmora_inicio");
}

TEST_F(MainTest, StartUpHidesTheLogAndKeepsTheDevelopmentHostSetting) {
    Settings().DevServerHost = "build-box";
    Start();
    Ticks(1);
    EXPECT_FALSE(Child("txtLog")->visible());
    EXPECT_FALSE(Child("mcAdBackground")->visible());
    EXPECT_FALSE(Child("mcPreloaderTitles")->visible());
    EXPECT_EQ(Main::State().DevServerHost, "build-box");
}

TEST_F(MainTest, TraceLogBeforeTheGlobalsAreLinkedOnlyInTestBuilds) {
    rt::LocalTime t;
    t.hour = 9;
    t.minute = 5;
    t.second = 3;
    t.millisecond = 42;
    // A fixed clock makes the stamp predictable. Its parts are written without leading zeros, so
    // 9, 5, 3 and 42 give 9:5:3:42, and the entry ends in a carriage return.
    Main::State().Platform.LocalTime = [t] { return t; };
    Start();
    Main::TraceLog("quiet");
    EXPECT_EQ(Main::State().LogBuffer, "");
    Switches().TestVersion = true;
    Main::TraceLog("loud");
    // The exact match also shows that the earlier message was dropped, not held back until logging
    // was allowed.
    EXPECT_EQ(Main::State().LogBuffer, "loud..<9:5:3:42>\r");
    EXPECT_EQ(Child("txtLog")->textField()->text(), "loud..<9:5:3:42>\r");
}

TEST_F(MainTest, TestViewHidesAndShowsTheCurtains) {
    Start();
    TestMode::SetTestModeActive(true);
    EXPECT_FALSE(Child("mcFondoNegro")->visible());
    EXPECT_FALSE(Child("mcCortina")->visible());
    TestMode::SetTestModeActive(false);
    EXPECT_TRUE(Child("mcFondoNegro")->visible());
    EXPECT_TRUE(Child("mcCortina")->visible());
    // With one curtain gone from the root, switching the test view on must still work and still
    // record the mode.
    root->removeChild(Child("mcCortina"));
    EXPECT_NO_FATAL_FAILURE(TestMode::SetTestModeActive(true));
    EXPECT_TRUE(TestMode::TestModeActive());
}

TEST_F(MainTest, RestoredGameWithoutHintsCacheGetsTheThreeHintFlags) {
    const std::vector<std::string> expected = {"HINT_SWITCH_OFF", "HINT_WINDOW_SWITCH_ON",
                                               "HINT_CURTAINS_CLOSED"};
    Engine.HintsCacheFound = true;
    Main::AfterLoadGameFixes();
    EXPECT_EQ(Engine.nActions, 0);
    Engine.HintsCacheFound = false;
    Main::AfterLoadGameFixes();
    for (const std::string& flag : expected) EXPECT_TRUE(HasAction(flag)) << flag;
    // The exact count rules out flags beyond the three expected ones. It also relies on the first
    // call having added none, which was checked above.
    EXPECT_EQ(Engine.nActions, 3);
}

TEST_F(MainTest, FrameRateSetter) {
    // The stage gets 30 before Start so that 30 becomes the authored rate, which the rows compare
    // their requests with.
    stage.setFrameRate(30);
    Start();
    struct Row {
        bool testBuild;
        double before, request, rate, gameRate;
        const char* why;
    } rows[] = {
        {false, 25, 30, 30, 30, "a release build sets the authored rate as asked"},
        {true, 25, 30, 25, 0, "a test build takes the default rate for the authored one"},
        {false, 25, 25, 25, 0, "the rate the stage has changes nothing"},
        {false, 25, 1, 1, 1, "any other rate"},
    };
    for (const auto& r : rows) {
        Switches().TestVersion = r.testBuild;
        stage.setFrameRate(r.before);
        // Zero marks a rate that was not written. In the second row the request of 30 equals the
        // authored rate, so a test build takes 25; the stage already runs at 25, nothing changes,
        // and the 0 remains.
        Engine.GameFrameRate = 0;
        SetFrameRate(r.request);
        EXPECT_DOUBLE_EQ(stage.frameRate(), r.rate) << r.why;
        EXPECT_DOUBLE_EQ(Engine.GameFrameRate, r.gameRate) << r.why;
    }
}

TEST_F(MainTest, TesterSwitchesToggleTheirButtonPairs) {
    Start();
    for (const char* n : {"btnFastTesting", "btnNormalTesting", "btnFastPanel", "btnNormalPanel"}) {
        rt::ClipPtr b = rt::Clip::create(rt::ClipKind::MovieClip, n);
        root->addChild(b);
    }
    OnFastTestingButton();
    EXPECT_TRUE(root->get("FastTesting").asBool());
    EXPECT_TRUE(Engine.FastTestingOn);
    EXPECT_FALSE(Child("btnFastTesting")->visible());
    EXPECT_TRUE(Child("btnNormalTesting")->visible());
    OnNormalTestingButton();
    EXPECT_FALSE(root->get("FastTesting").asBool());
    // The root's field follows the buttons both ways, but the engine's flag only goes up: once
    // fast testing has been on, the flag stays set.
    EXPECT_TRUE(Engine.FastTestingOn) << "never cleared";
    EXPECT_TRUE(Child("btnFastTesting")->visible());
    // This pair works the other way round from the testing pair: the button named Normal turns
    // FastPanel on and hides itself, and the one named Fast turns it off again.
    OnNormalPanelButton();
    EXPECT_TRUE(Engine.FastPanel);
    EXPECT_FALSE(Child("btnNormalPanel")->visible());
    OnFastPanelButton();
    EXPECT_FALSE(Engine.FastPanel);
    EXPECT_TRUE(Child("btnNormalPanel")->visible());
    OnAbortFlowButton();
    EXPECT_TRUE(Engine.AbortFlowRequested);
}

TEST_F(MainTest, IsLocalIsAlwaysFalse) {
    EXPECT_FALSE(Main::isLocal());
}
}  // namespace

namespace {
TEST_F(MainTest, FacadePassesStraightToTheEngine) {
    Start();
    rt::ClipPtr clip = rt::Clip::create(rt::ClipKind::MovieClip, "mcCuartoTest");
    root->addChild(clip);
    // AddScene is given a bare pointer; the local clip keeps the movie alive for the whole test.
    Scene* scene = Main::AddScene("CUARTO_TEST", clip.get(), "loop_velmora_juego");
    ASSERT_TRUE(scene);
    EXPECT_EQ(Main::FindScene("CUARTO_TEST"), scene);
    EXPECT_EQ(Main::FindScene("CUARTO_NOWHERE"), nullptr);
    EXPECT_FALSE(Engine.GameOver) << "an unknown scene is no error of the facade";
    // Cleared first, so that the check after the second call can only pass if that call set the
    // scene.
    Main::curScene(nullptr);
    EXPECT_EQ(Engine.curScene, nullptr);
    Main::curScene(scene);
    EXPECT_EQ(Engine.curScene, scene);
    Main::SetStartScene();
    EXPECT_EQ(Engine.StartSceneName.value_or(""), "CUARTO_INTRO");
    EXPECT_EQ(Main::eval(root.get(), "mcPreloader").clip, Child("mcPreloader").get());
    EXPECT_EQ(Main::FindMovieCharacter("mcNobody"), nullptr);
}
}  // namespace
