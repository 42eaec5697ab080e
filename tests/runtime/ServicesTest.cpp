/*
 * Builds the headless and desktop sets of services from the same options and checks timing,
 * repeatability, storage folders, links, clipboard and sound. The fixture gives each test a fresh
 * data folder and a fixed environment, so results don't depend on the machine's own settings. In
 * the headless form time moves only by hand: a frame advances the manual clock, polls, then drains
 * the queue.
 */
#include "runtime/Services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace rt {
namespace {

namespace fs = std::filesystem;

struct ServicesFixture : ::testing::Test {
    fs::path dir;
    ServicesOptions options;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "thimbral-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        // mkdtemp has replaced the X's in tmpl with the name it made, so the path is taken only
        // after the call.
        dir = tmpl;
        options.dataDir = dir.string();
        options.soundsPath = THIMBRAL_ASSET_DIR "/sounds.json";
        // Only LANG has a value, and every other name reads as unset; this is where the language
        // "es" expected below comes from.
        options.env = [](const char* name) -> const char* {
            return std::string(name) == "LANG" ? "es_ES.UTF-8" : nullptr;
        };
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ServicesFixture, HeadlessDeliversTimersAndSoundsInTimeOrderBetweenFrames) {
    auto s = MakeHeadlessServices(options);
    ASSERT_TRUE(s->soundsError.empty()) << s->soundsError;
    std::vector<std::string> log;
    Timer timer(*s->timers, 150);
    timer.onComplete = [&] { log.push_back("timer"); };
    timer.start();
    auto probe = s->mixer->play("detect_audio");  // 200 ms
    ASSERT_NE(probe, nullptr);
    probe->onComplete = [&] { log.push_back("sound"); };
    for (int frame = 0; frame < 10; ++frame) {
        // Frames end at 40, 80, 120 and 160 ms, so the 150 ms timer is due by frame index 3, while
        // the 200 ms sound is not due until the next frame.
        s->manualClock->advance(40);
        s->pollAll();
        s->queue.drain();
        if (frame == 3) {
            EXPECT_EQ(log, (std::vector<std::string>{"timer"})) << "150 ms lands in the fourth frame";
        }
    }
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "sound"}));
}

TEST_F(ServicesFixture, HeadlessIsReproducibleAndKeepsToTheDataFolder) {
    auto a = MakeHeadlessServices(options);
    auto b = MakeHeadlessServices(options);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a->random.next(), b->random.next());
    EXPECT_EQ(a->device.language, "es");
    EXPECT_EQ(a->storage->folderPath(StorageRoot::Application), dir.string());
    EXPECT_EQ(a->storage->folderPath(StorageRoot::Desktop), (dir / "desktop").string());
    EXPECT_TRUE(a->webLinks->open("https://example.org/", "_blank").ok);
    EXPECT_FALSE(a->webLinks->open("file:///etc/passwd").ok);
    // Two links were tried but one is recorded: the refused file link leaves no entry.
    EXPECT_EQ(a->recordedLinks->opened.size(), 1u);
    a->clipboard->setText("GAME_DATA_START");
    EXPECT_EQ(a->recordedClipboard->history(), (std::vector<std::string>{"GAME_DATA_START"}));
    EXPECT_TRUE(a->network->reachable());
}

TEST_F(ServicesFixture, MissingSoundListLeavesNoSoundsButRuns) {
    // The data folder is new and empty, so this path names no file.
    options.soundsPath = (dir / "none.json").string();
    auto s = MakeHeadlessServices(options);
    EXPECT_FALSE(s->soundsError.empty());
    EXPECT_EQ(s->mixer->play("detect_audio"), nullptr);
    s->pollAll();
}

TEST_F(ServicesFixture, DesktopFormStartsWithoutADisplay) {
    options.randomSeed = 9;
    auto s = MakeDesktopServices(options);
    auto h = MakeHeadlessServices(options);
    EXPECT_EQ(s->random.next(), h->random.next()) << "a seed reproduces the desktop's numbers too";
    // There is no manual clock to advance here, so the test polls without waiting for a sound or
    // timer to finish.
    EXPECT_EQ(s->manualClock, nullptr);
    EXPECT_NE(s->mixer->play("detect_audio"), nullptr);
    s->clipboard->setText("log");
    EXPECT_EQ(s->clipboard->text(), "log");
    s->pollAll();
}

}  // namespace
}  // namespace rt
