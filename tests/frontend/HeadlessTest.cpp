// The headless player as a user runs it: the thimbral program on a script.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    return in && std::string(magic, 8) == "\x89PNG\r\n\x1a\n";
}

struct PlayResult {
    int exitCode = -1;
    std::string out, err, dir;
};

PlayResult Play(const std::string& script, const std::string& extraArgs = "") {
    PlayResult r;
    std::string tmpl = ::testing::TempDir() + "/headlessXXXXXX";
    char* made = mkdtemp(tmpl.data());
    if (!made) return r;
    r.dir = made;
    std::string cmd = "LSAN_OPTIONS=print_suppressions=0 '" THIMBRAL_BINARY "' --headless --script '" +
                      std::string(THIMBRAL_FIXTURE_DIR) + "/scripts/" + script + "' --data-dir '" + r.dir +
                      "/data' --screenshot-dir '" + r.dir + "' " + extraArgs + " >'" + r.dir + "/out' 2>'" +
                      r.dir + "/err'";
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

TEST(HeadlessTest, TheTestBuildPlaysAFixtureGame) {
    PlayResult r = Play("../dialogs/enter.txt", "--fixture dialogs");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("seen KEEPER"), std::string::npos) << r.out;
    PlayResult unknown = Play("smoke.txt", "--fixture no_such_game");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.err.find("no fixture game 'no_such_game'"), std::string::npos) << unknown.err;
}

TEST(HeadlessTest, FailuresExitNonZeroNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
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

TEST(HeadlessTest, CommandLineMistakesAreRefused) {
    PlayResult r = Play("smoke.txt", "--frobnicate");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("unknown option '--frobnicate'"), std::string::npos) << r.err;
}

TEST(HeadlessTest, HelpListsTheCommands) {
    std::string tmp = ::testing::TempDir() + "/help.txt";
    int status = std::system(("'" THIMBRAL_BINARY "' --help >'" + tmp + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string help = ReadAll(tmp);
    for (const char* c :
         {"tap X Y", "tap PATH", "wait N", "screenshot NAME", "key NAME", "quit", "--headless"})
        EXPECT_NE(help.find(c), std::string::npos) << c;
}

}  // namespace
