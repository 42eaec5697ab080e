// The headless player as a user runs it: the thimbral program on a script.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison or search in the calling test, not as an error here.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The length 8 is given because the buffer has no closing zero. A missing file or one shorter than
// eight bytes sets the stream's fail state, so it answers false.
bool IsPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n";
}

// The outcome of one run. exitCode stays -1 if no folder could be made; dir is left on disk so
// that a test can look at the screenshots, settings and logs in it.
struct PlayResult {
    int exitCode = -1;
    std::string out, err, dir;
};

// mkdtemp writes the unique letters over the X's in place, so it needs the string's own writable
// buffer. An empty result means that no folder was made.
std::string NewTempDir() {
    std::string tmpl = ::testing::TempDir() + "/headlessXXXXXX";
    char* made = mkdtemp(tmpl.data());
    return made ? made : "";
}

// Runs the program on a script: a fixture's name, or an absolute path. The
// data folder is <dir>/data; `prepare` may fill it first. A run that hangs is
// cut after a minute.
PlayResult Play(const std::string& script, const std::string& extraArgs = "",
                const std::function<void(const std::string& dataDir)>& prepare = nullptr) {
    PlayResult r;
    r.dir = NewTempDir();
    if (r.dir.empty()) return r;
    // The data folder does not exist yet at this point: a callback that wants files in it has to
    // create it first.
    if (prepare) prepare(r.dir + "/data");
    // front() needs a non-empty name. A path that starts with a slash is used as it is, which is
    // how tests reach scripts outside the fixtures' scripts folder.
    const std::string path =
        script.front() == '/' ? script : std::string(THIMBRAL_FIXTURE_DIR) + "/scripts/" + script;
    // A Spanish device, as the game is first played.
    std::string cmd = "LANGUAGE=es LSAN_OPTIONS=print_suppressions=0 timeout 60 '" THIMBRAL_BINARY
                      "' --headless --script '" +
                      path + "' --data-dir '" + r.dir + "/data' --screenshot-dir '" + r.dir + "' " +
                      extraArgs + " >'" + r.dir + "/out' 2>'" + r.dir + "/err'";
    // Paths are quoted in the command but extraArgs goes in bare, so it can carry several options
    // and the caller quotes any path in it. A run cut by timeout gives exit code 124, so it fails
    // tests that expect 0, 1 or 2.
    int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(r.dir + "/out");
    r.err = ReadAll(r.dir + "/err");
    return r;
}

TEST(HeadlessTest, ScriptsRunToTheirEnd) {
    PlayResult r = Play("smoke.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(IsPng(r.dir + "/smoke.png")) << r.out;
    EXPECT_NE(r.out.find("wait 10 (frame 10)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("tap (400, 250)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("screenshot " + r.dir + "/smoke.png"), std::string::npos) << r.out;
}

// The window's library is loaded when a window opens: a headless play,
// taps and screenshots included, never loads it (the loader lists every
// library it loads on the error stream).
TEST(HeadlessTest, AHeadlessPlayDoesNotLoadTheWindowLibrary) {
    // The variable is set in the test's own process because the child inherits it through the
    // shell.
    setenv("LD_DEBUG", "files", 1);
    PlayResult r = Play("smoke.txt");
    // Cleared before the first assertion, since a failing ASSERT leaves the test at once and the
    // later tests would then run with the loader's list in their error output.
    unsetenv("LD_DEBUG");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // This library must appear in the list; otherwise the absence of the window's library below
    // would prove nothing, as the list itself might be missing.
    ASSERT_NE(r.err.find("libcairo"), std::string::npos) << "the loader's list is missing";
    EXPECT_EQ(r.err.find("libSDL2"), std::string::npos);
}

TEST(HeadlessTest, TheTestBuildPlaysAFixtureGame) {
    PlayResult r = Play(std::string(THIMBRAL_FIXTURE_DIR) + "/dialogs/enter.txt", "--fixture dialogs");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("seen KEEPER"), std::string::npos) << r.out;
    // The script is one that runs well elsewhere, so exit code 1 here comes from the unknown
    // fixture name.
    PlayResult unknown = Play("smoke.txt", "--fixture no_such_game");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("no fixture game 'no_such_game'"), std::string::npos) << unknown.err;
}

// "Guardar y salir" ends the run where the window would close.
TEST(HeadlessTest, SaveAndExitEndsTheRunThere) {
    PlayResult r = Play("save_and_exit.txt");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("save_and_exit.txt:11: the game quit (exit code 0); the script ends here"),
              std::string::npos)
        << r.out;
    struct stat st;
    // stat gives 0 only when it finds the file, so a non-zero result means that the screenshot was
    // not written.
    EXPECT_NE(stat((r.dir + "/never.png").c_str(), &st), 0) << "nothing after the quit runs";
}

// --pointer-log writes the play up to the quit into its file, with the game
// time that runs slower while the game is paused; a log that cannot be
// written stops the program before anything runs.
TEST(HeadlessTest, ThePointerLogHoldsThePlayUpToTheQuit) {
    // The log gets a folder of its own because its path must be known before Play makes the run's
    // folder.
    const std::string dir = NewTempDir();
    ASSERT_FALSE(dir.empty());
    PlayResult r = Play("save_and_exit.txt", "--pointer-log '" + dir + "/play.log'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream log(ReadAll(dir + "/play.log"));
    std::vector<std::string> lines;
    std::vector<double> ms;
    // Each line is read as frame, time, kind and the rest. Only a key keeps its rest, which still
    // has its leading space: "129 <ms> key Back" becomes "129 key Back". A tap's position is
    // dropped, so the list below does not depend on it.
    for (std::string frame, time, what; log >> frame >> time >> what;) {
        std::string rest;
        std::getline(log, rest);
        lines.push_back(frame + " " + what + (what == "key" ? rest : ""));
        ms.push_back(std::stod(time));
    }
    // Has to be an ASSERT: the checks below index ms up to 3, which is valid only if all five
    // entries were read.
    ASSERT_EQ(lines, (std::vector<std::string>{"8 tap", "9 tap", "129 key Back", "134 tap", "137 exit"}));
    // Outside a pause a frame counts 40 ms, so the tap in frame 8 stands at 320.
    EXPECT_EQ(ms[0], 8 * 40);
    // From the Back key in frame 129 to the tap in frame 134 are five frames, 200 ms at the normal
    // rate; the pause must make it more.
    EXPECT_GT(ms[3] - ms[2], 5 * 40) << "the paused frames last longer";

    PlayResult refused = Play("smoke.txt", "--pointer-log '" + dir + "/no/such/folder/play.log'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("no/such/folder/play.log: cannot write the pointer log"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(IsPng(refused.dir + "/smoke.png")) << "nothing ran";
}

TEST(HeadlessTest, TheSoundButtonIsTappedByItsName) {
    PlayResult r = Play("sound_button.txt");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("tap 'btnAudio' at "), std::string::npos) << r.out;
    // The second field is the volume. A plain start writes 1 there, so the 0 comes from the tap on
    // the button.
    EXPECT_EQ(ReadAll(r.dir + "/data/Thimbral/settings.txt"), "Spanish;0;true;true;true;1")
        << "the sound is off";
}

TEST(HeadlessTest, IdleWaitsForTheTitleAfterTheLoading) {
    PlayResult r = Play("idle_title.txt");
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    // An idle that ended in frame 0 would not have waited for the loading at all.
    EXPECT_EQ(r.out.find("idle (frame 0)"), std::string::npos) << r.out;
}

TEST(HeadlessTest, FailuresExitNonZeroNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // bad_command.txt stands here twice because one run must report both of its bad lines, 2 and
    // 3, and not stop at the first.
    const Case cases[] = {
        {"fail_tap.txt",
         "fail_tap.txt:4: cannot tap 'mcNoSuchClip.btnNothing': no clip 'mcNoSuchClip' in the root"},
        {"bad_command.txt", "bad_command.txt:2: unknown command 'tapp'"},
        {"bad_command.txt", "bad_command.txt:3: malformed 'wait x'"},
        {"no_such_script.txt", "no_such_script.txt: cannot read the script"},
    };
    for (const Case& c : cases) {
        PlayResult r = Play(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
        struct stat st;
        EXPECT_NE(stat((r.dir + "/never.png").c_str(), &st), 0) << "nothing after the failure runs";
    }
}

TEST(HeadlessTest, WhatIsNoScriptIsRefusedInOneLine) {
    const std::string dir = NewTempDir();
    ASSERT_FALSE(dir.empty());
    {
        // Both streams live in this inner block so that they are flushed and closed before the
        // program reads the files.
        std::ofstream bin(dir + "/binary.bin", std::ios::binary);
        // The bytes run through all 256 values again and again, zero and control bytes included.
        for (int k = 0; k < 20000; ++k) bin.put(static_cast<char>(k % 256));
        std::ofstream bad(dir + "/bad_lines.txt", std::ios::binary);
        // The escape ends at the p, which is no hex digit, so each line holds the single byte 1
        // inside an otherwise wordlike command.
        for (int k = 0; k < 100; ++k) bad << "ta\x01p " << k << "\n";
    }
    // Opening a pipe for reading waits for a writer, and none ever comes. A program that simply
    // opened it would hang until the timeout and miss the expected exit code.
    ASSERT_EQ(mkfifo((dir + "/pipe.txt").c_str(), 0644), 0);
    struct Case {
        std::string script;
        const char* message;
    };
    const Case cases[] = {
        {dir, ": cannot read the script (is a folder)"},
        {dir + "/pipe.txt", "pipe.txt: cannot read the script (not a regular file)"},
        {dir + "/binary.bin", "binary.bin: not a script (it is not text)"},
        {dir + "/bad_lines.txt", "bad_lines.txt: 80 more bad lines not shown"},
    };
    for (const Case& c : cases) {
        PlayResult r = Play(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << "\n" << r.err;
        EXPECT_LT(std::count(r.err.begin(), r.err.end(), '\n'), 22) << c.script << ": the report is short";
        EXPECT_EQ(r.err.find('\x01'), std::string::npos) << "raw control bytes are escaped";
    }
    // The control byte must come out as the four visible characters \x01, hence the doubled
    // backslash in the expected text.
    PlayResult r = Play(dir + "/bad_lines.txt");
    EXPECT_NE(r.err.find("bad_lines.txt:1: unknown command 'ta\\x01p'"), std::string::npos) << r.err;
}

// A named pipe in place of any file the game reads at start must not hold
// the game up: it is passed over like an unreadable file.
TEST(HeadlessTest, NamedPipesInTheDataFolderDoNotBlockTheStart) {
    PlayResult r = Play("smoke.txt", "", [](const std::string& data) {
        // Creates every parent folder the pipes below need, as mkfifo makes none itself.
        std::filesystem::create_directories(data + "/Thimbral/Player1");
        for (const char* f : {"build_settings.txt", "Thimbral/settings.txt", "Thimbral/game_version.txt",
                              "Thimbral/privacy_consented.txt", "Thimbral/Player1/slot1.txt"})
            ASSERT_EQ(mkfifo((data + "/" + f).c_str(), 0644), 0) << f;
    });
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(IsPng(r.dir + "/smoke.png")) << r.out;
}

// Binary mode keeps the bytes as given, and the temporary stream closes the file at the end of the
// statement. The parent folder must exist, since a failed open goes unreported.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The files a player's data folder may hold, and what a start makes of them.
TEST(HeadlessTest, TheDataFolderIsTakenAsThePlayerLeftIt) {
    std::string noise;
    // As 53 is odd, the first 256 steps give every byte value once (7, 60, 113 and so on), so the
    // settings hold zero bytes and line ends as well as text.
    for (int k = 0; k < 400; ++k) noise += static_cast<char>((k * 53 + 7) % 256);
    // Besides the damaged settings, three hidden files are laid out: two leftovers named after the
    // game's own files, which the start must remove, and one of another name, which it must leave
    // alone.
    PlayResult r = Play("smoke.txt", "", [&](const std::string& data) {
        std::filesystem::create_directories(data + "/Thimbral/Player1");
        WriteFile(data + "/Thimbral/settings.txt", noise);
        WriteFile(data + "/Thimbral/.settings.txt.tmp-Ab12Cd", "Spanish;1;tr");
        WriteFile(data + "/Thimbral/Player1/.slot1.txt.tmp-x1y2z3", "half a saved game");
        WriteFile(data + "/Thimbral/.notes.tmp-mine", "not the game's");
    });
    const std::string data = r.dir + "/data";
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadAll(data + "/Thimbral/settings.txt.damaged"), noise) << "the damaged file is kept";
    EXPECT_EQ(ReadAll(data + "/Thimbral/settings.txt"), "Spanish;1;true;true;true;1");
    EXPECT_NE(r.out.find("notice: Los ajustes guardados estaban dañados"), std::string::npos) << r.out;
    struct stat st;
    EXPECT_NE(stat((data + "/Thimbral/.settings.txt.tmp-Ab12Cd").c_str(), &st), 0) << "unfinished writes go";
    EXPECT_NE(stat((data + "/Thimbral/Player1/.slot1.txt.tmp-x1y2z3").c_str(), &st), 0);
    EXPECT_EQ(stat((data + "/Thimbral/.notes.tmp-mine").c_str(), &st), 0) << "other files stay";
    const std::string trace = ReadAll(data + "/trace.log");
    EXPECT_NE(trace.find("settings.txt.damaged"), std::string::npos) << "the trace log is kept on disk";
    // The count is per folder: the leftover beside settings.txt is not part of this 1.
    EXPECT_NE(trace.find("removed 1 unfinished write(s) in Thimbral/Player1"), std::string::npos) << trace;
}

TEST(HeadlessTest, TheSavedVolumeHoldsAcrossStarts) {
    // 0.25 shows that a fraction is written back unchanged; 0 shows that silence is kept as a
    // value and not replaced by the full volume of 1.
    for (const char* volume : {"0.25", "0"}) {
        const std::string line = std::string("Spanish;") + volume + ";true;true;true;1";
        PlayResult r = Play("smoke.txt", "", [&](const std::string& data) {
            std::filesystem::create_directories(data + "/Thimbral/Player1");
            WriteFile(data + "/Thimbral/settings.txt", line);
        });
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(ReadAll(r.dir + "/data/Thimbral/settings.txt"), line) << "the title rewrites what it read";
    }
}

// A write that fails (here the settings file's name is taken by a folder)
// is told once on screen and logged every time.
TEST(HeadlessTest, AFailedWriteIsToldToThePlayer) {
    PlayResult r = Play("smoke.txt", "", [](const std::string& data) {
        // A folder of that name stops the write whatever rights the user has, which file
        // permissions would not do for root.
        std::filesystem::create_directories(data + "/Thimbral/settings.txt");
    });
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("notice: No se pudo guardar settings.txt: "), std::string::npos) << r.out;
    EXPECT_NE(ReadAll(r.dir + "/data/trace.log").find("cannot write Thimbral/settings.txt"),
              std::string::npos);
}

// The program finds its assets from where it lies, not from where it was
// built: installed, copied alone with --assets-dir, or not at all.
TEST(HeadlessTest, TheAssetsAreFoundFromWhereTheProgramLies) {
    namespace fs = std::filesystem;
    // The whole binary is searched as one string; zero bytes in it do not end the search, because
    // the string knows its length.
    EXPECT_EQ(ReadAll(THIMBRAL_BINARY).find(THIMBRAL_ASSET_DIR), std::string::npos)
        << "the program holds no path of the source tree";
    // The test's temp path may end in a slash, which would leave a double slash in the prefix. The
    // messages compared below hold normalised paths, so the prefix must have that form too.
    const std::string prefix = fs::path(NewTempDir()).lexically_normal().string();
    ASSERT_FALSE(prefix.empty());
    fs::create_directories(prefix + "/bin");
    fs::create_directories(prefix + "/share/thimbral");
    fs::copy_file(THIMBRAL_BINARY, prefix + "/bin/thimbral");
    // A full copy, because the sound list in it is damaged further down and the source assets must
    // stay as they are.
    fs::copy(THIMBRAL_ASSET_DIR, prefix + "/share/thimbral/assets", fs::copy_options::recursive);
    fs::copy_file(THIMBRAL_BINARY, prefix + "/thimbral");  // alone, with nothing beside it
    const std::string smoke = std::string(THIMBRAL_FIXTURE_DIR) + "/scripts/smoke.txt";
    // Play always starts the built binary, so this runs a given copy instead. It works inside the
    // prefix with relative folders: the runs share one data folder, and each overwrites the out
    // and err files of the one before.
    auto run = [&](const std::string& program, const std::string& args, std::string* err) {
        const std::string cmd = "cd '" + prefix + "' && LSAN_OPTIONS=print_suppressions=0 timeout 60 '" +
                                program + "' --headless --script '" + smoke +
                                "' --data-dir data --screenshot-dir . " + args + " >out 2>err";
        const int status = std::system(cmd.c_str());
        *err = ReadAll(prefix + "/err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string err;
    EXPECT_EQ(run(prefix + "/bin/thimbral", "", &err), 0) << "installed: " << err;
    EXPECT_EQ(run(prefix + "/thimbral", "", &err), 1);
    // The shared assets are sought beside the program's own folder: for <prefix>/bin that is
    // <prefix>/share, which exists, but for the copy lying in <prefix> itself it is one level
    // higher, where nothing was installed.
    const std::string above = fs::path(prefix).parent_path().string();
    EXPECT_NE(err.find("cannot find the game's assets (looked in " + above + "/share/thimbral/assets " +
                       prefix + "/assets); name the folder with --assets-dir DIR"),
              std::string::npos)
        << err;
    EXPECT_EQ(run(prefix + "/thimbral", "--assets-dir '" + prefix + "/share/thimbral/assets'", &err), 0)
        << err;
    // The bin folder exists but holds no root.json, so the named folder is refused for its
    // content.
    EXPECT_EQ(run(prefix + "/thimbral", "--assets-dir '" + prefix + "/bin'", &err), 1);
    EXPECT_NE(err.find(prefix + "/bin: not an assets folder (no root.json)"), std::string::npos) << err;
    // A damaged sound list leaves the game without sounds, not stopped.
    WriteFile(prefix + "/share/thimbral/assets/sounds.json", "{\"sounds\": [");
    // The list written above breaks off after its opening bracket. Its text is 12 bytes long,
    // which is the position the message names.
    EXPECT_EQ(run(prefix + "/bin/thimbral", "", &err), 0) << err;
    EXPECT_NE(
        err.find(
            "sounds.json: invalid JSON: the text ends early, after byte 12; the game runs without sounds"),
        std::string::npos)
        << err;
    fs::remove_all(prefix);
}

// A mistake on the command line exits with 2, apart from the 1 of a failed script or of assets not
// found.
TEST(HeadlessTest, CommandLineMistakesAreRefused) {
    PlayResult r = Play("smoke.txt", "--frobnicate");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown option '--frobnicate'"), std::string::npos) << r.err;
}

TEST(HeadlessTest, HelpListsTheCommands) {
    std::string tmp = ::testing::TempDir() + "/help.txt";
    // Only standard output goes to the file, so help printed on the error stream would not be
    // found by the checks below.
    int status = std::system(("'" THIMBRAL_BINARY "' --help >'" + tmp + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string help = ReadAll(tmp);
    for (const char* c :
         {"tap X Y", "tap PATH", "tap ITEM_ID", "wait N", "screenshot NAME", "key NAME", "quit", "--headless",
          "--assets-dir DIR", "X Y taps a stage point", "ITEM_ID taps a scene item"})
        EXPECT_NE(help.find(c), std::string::npos) << c;
    EXPECT_EQ(help.find("as before"), std::string::npos) << "every form is described";
}

}  // namespace
