/*
 * Runs the settings, release record, saved slot and hints cache functions against a real folder on
 * disk, then compares the global engine state and the bytes left in the files. A load test writes
 * a file, calls the loader and reads Engine, the master volume and the root clip's Language; a
 * save test goes the other way. Engine, Main::State(), the trace log and the texts outlive a
 * single test, so the fixture resets them and installs its own host and storage before the
 * start-up calls. Notices meant for the player end up in a list on the host. The last test needs
 * none of this and feeds altered lines straight to ParseSettingsLine.
 */
#include "save/SettingsFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Main.h"
#include "config/MainConfig.h"
#include "engine/AmbientMusic.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HintTable.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "runtime/Assets.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "runtime/Storage.h"
#include "runtime/Texts.h"
#include "save/SlotFile.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the running program: the root is a real clip whose properties the tests set and
// read, while time and notices are under the test's control.
struct RootHost : EngineHost {
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    // Moves only when a test calls advance, so whether a time slice has expired does not depend on
    // the speed of the machine.
    rt::ManualClock clock;
    // Grows until a test clears it; tests that count notices after earlier steps, or once per
    // case, clear it first.
    std::vector<std::string> notices;
    rt::Clip* Root() override { return root.get(); }
    const rt::Clock& Clock() override { return clock; }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    // The tests set the device's language where the start-up keeps it.
    std::string SystemLanguage() override { return Main::State().SystemLanguage; }
    // Read from the root clip on every call, so a language set there by a load or by a test counts
    // at once.
    std::string Language() override { return root->get("Language").asString(); }
};

// A storage folder of its own under the test's temporary folder, the root
// properties that the first frame writes, and storage made available.
struct SettingsFiles : ::testing::Test {
    fs::path dir;
    // Built in SetUp because its folders carry the test's name.
    std::unique_ptr<rt::FileStorage> storage;
    RootHost host;

    // The order matters: global state is reset first, then host and storage are installed and the
    // root properties and texts filled in, and only then do the two Init calls run on them.
    void SetUp() override {
        ResetEngine();
        Main::Reset();
        ResetAmbientMusic();
        ClearTraceLog();
        // Named after the test so that tests of this fixture do not meet each other's files; the
        // removal that follows clears what an aborted run left behind.
        dir = fs::path(::testing::TempDir()) /
              ("settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        storage =
            std::make_unique<rt::FileStorage>(rt::StorageFolders{dir.string(), (dir / "desktop").string()});
        SetEngineHost(&host);
        SetSettingsStorage(storage.get());
        host.root->set("ExtraLanguages", FrameConfig().ExtraLanguages);
        host.root->set("MusicOnDefault", true);
        host.root->set("VersionText", "1.1.45");
        // The notices are texts of the screens.
        rt::Texts().clear();
        rt::Texts().add(rt::LoadAssetFile(THIMBRAL_ASSET_DIR "/texts/Screens.json").texts);
        // Spanish is the starting language of the notices; a test that checks a notice's wording
        // in another language has to bring about the change itself.
        rt::Texts().setLanguage("es");
        InitStorage();
        InitSaveSystem();
    }
    // The globals hold bare pointers to members of this fixture, which is destroyed right after
    // this, so both are taken back first.
    void TearDown() override {
        SetSettingsStorage(nullptr);
        SetEngineHost(nullptr);
        ResetEngine();
        fs::remove_all(dir);
    }

    fs::path GameFile(const std::string& name) { return dir / "Thimbral" / name; }
    // Replaces the whole file and closes it before returning, so a load on the next line sees all
    // of it. It makes no folders and reports no failure: the parent folder must exist already.
    void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Gives "" for a missing file as well as for an empty one; where the difference matters, the
    // tests ask fs::exists.
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string Language() { return host.root->get("Language").asString(); }
};

TEST_F(SettingsFiles, TheFolderTreeIsMadeAtStartUp) {
    // The body calls nothing that makes folders, so the tree can only come from the Init calls in
    // SetUp.
    EXPECT_TRUE(Engine.StorageReady);
    EXPECT_TRUE(fs::is_directory(dir / "Thimbral" / "Player1"));
}

TEST_F(SettingsFiles, ALineIsReadFieldByField) {
    // Each row holds a line and the values expected from it. A field that is missing or unreadable
    // takes its default: "Spanish;1;yes;no;maybe;abc" gives true three times and time 1. Numbers
    // are brought into range: time 7 becomes 2, -3 becomes 0, 1.9 becomes 1, and volume 7 becomes
    // 1. The language is matched without regard to case but not by its beginning, so "italiano" is
    // found and "Ru" gives English.
    struct Case {
        const char* line;
        const char* language;
        bool music, effects, autoSave;
        int time;
        double volume;  // the saved volume is the volume again
    } cases[] = {
        {"Ruso;1;false;true;false;2", "Ruso", false, true, false, 2, 1},
        {"Italiano", "Italiano", true, true, true, 1, 1},
        {"English;0;true;false;true;", "English", true, false, true, 1, 0},
        {"Spanish;1;yes;no;maybe;abc", "Spanish", true, true, true, 1, 1},
        {"Aleman;1;true;true;true;7", "Aleman", true, true, true, 2, 1},
        {"Frances;1;true;true;true;-3", "Frances", true, true, true, 0, 1},
        {"Frances;1;true;true;true;1.9", "Frances", true, true, true, 1, 1},
        {"Chino;1;true;true;true;1", "English", true, true, true, 1, 1},
        // A language that is not enabled gives English; the other fields stand.
        {"Klingon;1;false;false;false;2", "English", false, false, false, 2, 1},
        {"italiano;1;false;true;true;0", "Italiano", false, true, true, 0, 1},
        {"Ru", "English", true, true, true, 1, 1},
        // Fields after the sixth belong to no option.
        {"Ruso;0;false;false;false;0;extra", "Ruso", false, false, false, 0, 0},
        {"Spanish;1;true;true;true;0\n", "Spanish", true, true, true, 0, 1},
        {"Spanish;0.25;true;true;true;1", "Spanish", true, true, true, 1, 0.25},
        {"Spanish;7;true;true;true;1", "Spanish", true, true, true, 1, 1},
    };
    // Nothing is reset between rows, so a default has to be set by the load and not merely left
    // alone: the first row turns music off, and the second, which names only a language, expects
    // it on again.
    for (const Case& c : cases) {
        Write(GameFile("settings.txt"), c.line);
        LoadSettings();
        EXPECT_EQ(Language(), c.language) << c.line;
        EXPECT_EQ(Engine.AmbientSoundOn, c.music) << c.line;
        EXPECT_EQ(Engine.SoundEffectsOn, c.effects) << c.line;
        EXPECT_EQ(Engine.AutoSaveOn, c.autoSave) << c.line;
        EXPECT_EQ(Engine.TextTime, c.time) << c.line;
        // Exact comparison is fine here, since 0, 0.25 and 1 have exact binary forms.
        EXPECT_EQ(MasterVolume(), c.volume) << c.line;
    }
}

TEST_F(SettingsFiles, WrittenSettingsReadBackTheSame) {
    host.root->set("Language", "English");
    Engine.AmbientSoundOn = false;
    Engine.TextTime = 2;
    SaveSettings();
    EXPECT_EQ(Read(GameFile("settings.txt")), "English;1;false;true;true;2");
    EXPECT_EQ(Read(GameFile("settings_nocomp.txt")), "YES");
    // Every value is moved away from the saved one, otherwise a load that did nothing would pass.
    Engine.AmbientSoundOn = true;
    Engine.TextTime = 1;
    host.root->set("Language", "Spanish");
    LoadSettings();
    EXPECT_EQ(Language(), "English");
    EXPECT_FALSE(Engine.AmbientSoundOn);
    EXPECT_EQ(Engine.TextTime, 2);
}

TEST_F(SettingsFiles, WhilePausedTheVolumeFromBeforeThePauseIsWritten) {
    host.root->set("Language", "Spanish");
    Engine.GameState = Engine.GameStatePaused;
    // The live volume is 0 during the pause, but the line must carry this 1; with the 0 stored,
    // the next start would be silent.
    Engine.VolumeBeforePause = 1;
    SetMasterVolume(0);
    SaveSettings();
    EXPECT_EQ(Read(GameFile("settings.txt")), "Spanish;1;true;true;true;1");
}

TEST_F(SettingsFiles, WithoutAFileTheDeviceLanguageAndTheDefaultsHold) {
    struct Case {
        const char* system;
        const char* language;
    } cases[] = {{"Aleman", "Aleman"}, {"Spanish", "Spanish"}, {"Chino", "English"}, {"", "English"}};
    for (const Case& c : cases) {
        Main::State().SystemLanguage = c.system;
        // Turned off before each load so that finding it on shows the default was really applied.
        Engine.AmbientSoundOn = false;
        LoadSettings();
        EXPECT_EQ(Language(), c.language) << c.system;
        EXPECT_TRUE(Engine.AmbientSoundOn) << c.system;
        EXPECT_EQ(Engine.TextTime, 1) << c.system;
    }
}

TEST_F(SettingsFiles, ADamagedFileIsKeptAsideBeforeTheDefaultsAreWritten) {
    std::string noise;
    // Every run makes the same bytes: 11, 48, 85 and so on. As 37 is odd, the first 256 steps give
    // each byte value exactly once, line breaks and zero included.
    for (int k = 0; k < 300; ++k) noise += static_cast<char>((k * 37 + 11) % 256);
    struct Case {
        const char* what;
        std::string text;
    };
    // Damage rejects the file as a whole. The first row begins with a readable "Ruso;0", yet
    // Spanish and the defaults are expected. A single line break at the very end is no damage, as
    // a row of the field test above shows.
    const Case cases[] = {
        {"several lines", "Ruso;0;false\nfalse;false;0"},
        {"bad UTF-8", std::string("Ruso;0;\xff\xfe;false;0")},
        {"control bytes", std::string("Ruso;0;fa\x01lse;false;0")},
        {"empty", ""},
        {"random bytes", noise},
    };
    const fs::path aside = GameFile("settings.txt.damaged");
    for (const Case& c : cases) {
        ClearTraceLog();
        host.notices.clear();
        // The kept file of the previous case goes first, so the one found after the load belongs
        // to this case.
        fs::remove(aside);
        Main::State().SystemLanguage = "Spanish";
        Write(GameFile("settings.txt"), c.text);
        LoadSettings();
        EXPECT_EQ(Language(), "Spanish") << c.what;
        EXPECT_TRUE(Engine.AmbientSoundOn) << c.what;
        EXPECT_TRUE(Engine.SoundEffectsOn) << c.what;
        EXPECT_EQ(Engine.TextTime, 1) << c.what;
        EXPECT_EQ(Read(aside), c.text) << c.what << ": kept aside byte for byte";
        SaveSettings();
        EXPECT_EQ(Read(GameFile("settings.txt")), "Spanish;1;true;true;true;1") << c.what;
        EXPECT_EQ(Read(aside), c.text) << c.what << ": the write leaves the kept file alone";
        // ASSERT and not EXPECT, because the next check reads notices[0], which does not exist in
        // an empty list.
        ASSERT_EQ(host.notices.size(), 1u) << c.what << ": the player is told";
        EXPECT_NE(host.notices[0].find("settings.txt.damaged"), std::string::npos) << host.notices[0];
        EXPECT_FALSE(TraceLogLines().empty()) << c.what << ": the log says why";
    }
}

// The notice is told in the language the game then runs in: on a German
// device with damaged settings, German.
TEST_F(SettingsFiles, TheDamagedSettingsNoticeSpeaksTheGamesLanguage) {
    // The texts were set to Spanish in SetUp, so a German notice shows that the load settles the
    // language before it words the message.
    Main::State().SystemLanguage = "Aleman";
    Write(GameFile("settings.txt"), "Ruso;0;false\nfalse;false;0");
    LoadSettings();
    EXPECT_EQ(Language(), "Aleman");
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0],
              "Die gespeicherten Einstellungen waren beschädigt: Sie wurden als settings.txt.damaged "
              "aufbewahrt, es gelten die Standardwerte.");
}

TEST_F(SettingsFiles, AFileThatCannotBeReadAtAllIsKeptAsideToo) {
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ needs that; a failure inside a maker leaves only the
        // maker, and the test goes on.
        std::function<void(const fs::path&)> make;
    };
    // Neither can be opened like a plain file: following the link never ends, and opening a pipe
    // for reading normally waits for a writer, so a load that simply opened it would hang.
    const Case cases[] = {
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        host.notices.clear();
        const fs::path settings = GameFile("settings.txt"), aside = GameFile("settings.txt.damaged");
        // fs::remove takes away the link itself and does not follow it, so this also works on what
        // an earlier case left.
        fs::remove(settings);
        fs::remove(aside);
        c.make(settings);
        LoadSettings();
        // The link check must come first: is_fifo follows links, and a link to itself cannot be
        // followed.
        EXPECT_TRUE(fs::is_symlink(aside) || fs::is_fifo(aside)) << c.what << ": kept aside as it was";
        EXPECT_EQ(host.notices.size(), 1u) << c.what;
        SaveSettings();
        EXPECT_TRUE(fs::is_regular_file(settings)) << c.what;
    }
}

// A full disk (a file size limit here): each file's first failed write is
// told to the player, every one is logged, the old files stay.
TEST_F(SettingsFiles, AFailedWriteIsLoggedAndToldOncePerFile) {
    host.root->set("Language", "English");
    rt::Texts().setLanguage("en");
    // Good copies of both files are written before the limit applies; the checks at the end
    // compare against them.
    SaveSettings();
    SaveGameVersion();
    const std::string settings = Read(GameFile("settings.txt"));
    const std::string version = Read(GameFile("game_version.txt"));
    host.notices.clear();
    ClearTraceLog();
    {
        // Two rounds over two files make four failed writes: four log lines are expected, but only
        // two notices, one for each file.
        FileSizeLimit limit(2);
        for (int k = 0; k < 2; ++k) {
            SaveSettings();
            SaveGameVersion();
        }
    }
    ASSERT_EQ(host.notices.size(), 2u);
    EXPECT_EQ(host.notices[0].rfind("Could not save settings.txt: ", 0), 0u) << host.notices[0];
    EXPECT_EQ(host.notices[1].rfind("Could not save game_version.txt: ", 0), 0u) << host.notices[1];
    size_t logged = 0;
    // rfind with position 0 tests only the start of the line, and the comparison adds 1 for each
    // match.
    for (const std::string& line : TraceLogLines()) logged += line.rfind("cannot write ", 0) == 0;
    EXPECT_EQ(logged, 4u);
    EXPECT_EQ(Read(GameFile("settings.txt")), settings);
    EXPECT_EQ(Read(GameFile("game_version.txt")), version);
}

TEST_F(SettingsFiles, WithoutStorageNothingIsReadOrWritten) {
    // The test writes the file directly, so it is there and readable; the load must still pass
    // over its "Ruso", and the save must leave its bytes alone.
    Engine.CanAutoSave = false;
    Write(GameFile("settings.txt"), "Ruso;1;false;true;false;2");
    Main::State().SystemLanguage = "Spanish";
    LoadSettings();
    EXPECT_EQ(Language(), "Spanish");
    host.root->set("Language", "English");
    SaveSettings();
    EXPECT_EQ(Read(GameFile("settings.txt")), "Ruso;1;false;true;false;2");
}

// The volume changes around every save and load write the file only when
// its line changes: against the file as this run read or wrote it last.
TEST_F(SettingsFiles, AChangeOfVolumeWritesTheFileOnlyWhenItsLineChanges) {
    // Tells a write from no write even when the bytes are equal, because a save puts a new file in
    // place of the old one. This would stop working if saves rewrote the file in place, which
    // keeps the number. A missing file gives 0.
    auto inode = [&] {
        struct stat st {};
        return stat(GameFile("settings.txt").c_str(), &st) == 0 ? st.st_ino : 0;
    };
    Write(GameFile("settings.txt"), "Spanish;1;true;true;true;1");
    LoadSettings();
    host.root->set("Language", "Spanish");
    const auto read = inode();
    SaveSettings(SettingsWrite::WhenChanged);
    EXPECT_EQ(inode(), read) << "the line read is the line to write";

    Engine.TextTime = 2;
    SaveSettings(SettingsWrite::WhenChanged);
    EXPECT_EQ(Read(GameFile("settings.txt")), "Spanish;1;true;true;true;2");
    const auto written = inode();
    EXPECT_NE(written, read);
    SaveSettings(SettingsWrite::WhenChanged);
    EXPECT_EQ(inode(), written) << "the line written is the line to write";

    // The failed save must not count as the last line written. If it did, the next save would find
    // nothing changed and the file would keep its 2.
    Engine.TextTime = 0;
    {
        FileSizeLimit limit(2);
        SaveSettings(SettingsWrite::WhenChanged);
    }
    EXPECT_EQ(Read(GameFile("settings.txt")), "Spanish;1;true;true;true;2");
    SaveSettings(SettingsWrite::WhenChanged);
    EXPECT_EQ(Read(GameFile("settings.txt")), "Spanish;1;true;true;true;0")
        << "a failed write is tried again";

    // The load moves this file away, so a save that writes only on a change has to create it anew.
    Write(GameFile("settings.txt"), "Spanish;1;true\ntrue;true;1");
    LoadSettings();
    EXPECT_FALSE(fs::exists(GameFile("settings.txt"))) << "the damaged file is kept aside";
    SaveSettings(SettingsWrite::WhenChanged);
    EXPECT_TRUE(fs::exists(GameFile("settings.txt"))) << "the defaults are written over it";
}

TEST_F(SettingsFiles, AfterTheGameEndedAMuteByTheBackgroundIsNotStored) {
    host.root->set("Language", "Spanish");
    SaveSettings();
    Engine.GameOver = true;
    // The live volume is 0 from here on, yet the line is still expected to hold 1.
    SetMasterVolume(0);
    SetMutedAfterGameOver(true);
    SaveSettings();
    EXPECT_EQ(Read(GameFile("settings.txt")), "Spanish;1;true;true;true;1");
}

TEST_F(SettingsFiles, TheReleaseRecordInItsThreeForms) {
    // A bare number is the old form. After the NEW_VERSION mark comes the saved release, then the
    // first one played; where that third part is missing, the saved release serves as the first,
    // so "NEW_VERSION|1.1.30" gives 1.1.30 twice.
    struct Case {
        const char* text;
        const char* saved;
        const char* first;
        bool old;
    } cases[] = {{"1.0.17", "1.0.17", "1.0.17", true},
                 {"NEW_VERSION|1.1.30", "1.1.30", "1.1.30", false},
                 {"NEW_VERSION|1.1.45|1.1.20", "1.1.45", "1.1.20", false}};
    for (const Case& c : cases) {
        // Emptied so that the value checked below comes from this row's text and not from the row
        // before.
        Engine.FirstPlayedRelease.clear();
        Write(GameFile("game_version.txt"), c.text);
        LoadGameVersion();
        EXPECT_EQ(Engine.GameVersionFileText, c.saved) << c.text;
        EXPECT_EQ(Engine.FirstPlayedRelease, c.first) << c.text;
        EXPECT_EQ(Engine.OldVersionFile, c.old) << c.text;
    }
    // Runs on what the last row loaded: the first played release, 1.1.20, has to survive the save.
    SaveGameVersion();
    EXPECT_EQ(Read(GameFile("game_version.txt")), "NEW_VERSION|1.1.45|1.1.20");
}

TEST_F(SettingsFiles, ASavedGameIsAnUnemptySlotFile) {
    EXPECT_EQ(Engine.SlotCount, 0);
    Write(dir / "Thimbral" / "Player1" / "slot1.txt", "data");
    // SlotCount is checked after a fresh probe each time, so it reflects what is on disk at that
    // moment.
    ProbeSaveSlots();
    EXPECT_EQ(Engine.SlotCount, 1);
    DiscardSavedGame();
    ProbeSaveSlots();
    EXPECT_EQ(Engine.SlotCount, 0);
}

TEST_F(SettingsFiles, TheHintsCacheGoesOnAfterAnExpiredSliceAndIsWrittenOnce) {
    RegisterHints();
    Engine.TimeSliceMs = 0;  // every name after the first meets an expired slice
    StartTimeSlice();
    // One step past a slice of length 0 is enough to expire it, and the clock is not moved again.
    host.clock.advance(1);
    int calls = 1;
    // Only the first call passes true; the calls in the loop continue from where the last one
    // stopped. The count starts at 1 for this call, and the bound of 100 ends the loop if the work
    // never finishes.
    bool done = SaveHintsCache(true);
    while (!done && calls < 100) {
        // Checked before every further call: no partial cache may appear while names are still
        // outstanding.
        EXPECT_FALSE(fs::exists(dir / "Thimbral" / "Player1" / "hints_cache.txt"));
        done = SaveHintsCache();
        ++calls;
    }
    EXPECT_EQ(calls, 64);
    const std::string text = Read(dir / "Thimbral" / "Player1" / "hints_cache.txt");
    EXPECT_EQ(text, HintNamesText());
    EXPECT_EQ(text.rfind("HINT_COAT_SLEEVE;HINT_HINTBOOK_TAKEN;", 0), 0u);
    // 17 is the length of ";HINT_PREMIUM_END", so the text must end without a separator. On a text
    // shorter than that the subtraction wraps and substr throws.
    EXPECT_EQ(text.substr(text.size() - 17), ";HINT_PREMIUM_END");
}

}  // namespace

namespace {

// Mutated settings lines never crash the reader and never give values the
// game cannot use.
TEST(SettingsLine, MutatedLinesGiveUsableValues) {
    const std::string seed = "Ruso;1;false;true;false;2";
    // Mixes separators, line breaks, number characters, letters and bytes that break UTF-8. The
    // literal is split after \xa9 because a hex escape takes in every hex digit that follows, and
    // the a of the alphabet is one.
    const std::string alphabet =
        std::string(";|\n\r0123456789.-e+ \xff\xc3\xa9") + "abcdefghijklmnopqrstuvwxyzSERPFAIC";
    // A fixed start and unsigned arithmetic that wraps give the same 3000 lines on every run, so a
    // failing line comes back.
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1103515245u + 12345u; };
    for (int round = 0; round < 3000; ++round) {
        std::string line = seed;
        const int edits = 1 + next() % 6;
        for (int e = 0; e < edits; ++e) {
            // An empty line gets position 0, which avoids a remainder by zero; inserting there is
            // still valid, while erasing and replacing are skipped.
            const size_t at = line.empty() ? 0 : next() % line.size();
            switch (next() % 3) {
                case 0:
                    if (!line.empty()) line.erase(at, 1);
                    break;
                case 1:
                    line.insert(line.begin() + at, alphabet[next() % alphabet.size()]);
                    break;
                default:
                    if (!line.empty()) line[at] = alphabet[next() % alphabet.size()];
            }
        }
        SettingsFields f = ParseSettingsLine(line);
        // The ranges below are required only of a line accepted as valid; they match the limits
        // the field test expects, 0 to 2 for time and 0 to 1 for volume.
        if (!f.Valid) continue;
        EXPECT_GE(f.TextTime, 0) << line;
        EXPECT_LE(f.TextTime, 2) << line;
        EXPECT_GE(f.Volume, 0) << line;
        EXPECT_LE(f.Volume, 1) << line;
        EXPECT_FALSE(f.Language.empty()) << line;
    }
}

}  // namespace
