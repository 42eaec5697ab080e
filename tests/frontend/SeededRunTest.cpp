// Seeded runs of the thimbral program: one seed draws alike in every run, so
// that a runner can read the drawn codes in one run and play them in the next.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Plays a script text with the extra arguments; each run in a fresh folder.
RunResult Play(const std::string& script, const std::string& args) {
    RunResult r;
    std::string tmpl = ::testing::TempDir() + "/seededXXXXXX";
    if (!mkdtemp(tmpl.data())) return r;
    const std::string dir = tmpl;
    std::ofstream(dir + "/script.txt") << script;
    const std::string cmd = "LSAN_OPTIONS=print_suppressions=0 '" THIMBRAL_BINARY "' --headless --script '" +
                            dir + "/script.txt' --data-dir '" + dir + "/data' " + args + " >'" + dir +
                            "/out' 2>'" + dir + "/err'";
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir + "/out");
    r.err = ReadAll(dir + "/err");
    return r;
}

// The "NAME=VALUE" lines of a run, in order.
std::string Printed(const std::string& out) {
    std::istringstream in(out);
    std::string line, printed;
    while (std::getline(in, line))
        if (line.find('=') != std::string::npos && line.find(' ') == std::string::npos)
            printed += line + "\n";
    return printed;
}

const char* kPrintCodes =
    "wait 8\n"
    "tap mcPresentation.btnMainNuevoJuego\n"
    "wait 1\n"
    "tap mcPresentation.btnVolverIntro\n"
    "print SOLUTION_INDEX_PADLOCK\n"
    "print CODE_TOUCHDOOR\n"
    "print CODE_VAMPIRE_CHEST\n"
    "print CODE_VAMPIRE_LEFT\n"
    "print CODE_VAMPIRE_SAFE\n"
    "print PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_CODE\n"
    "print PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_CODE\n"
    "print NEVER_SET\n";

TEST(SeededRunTest, OneSeedDrawsAlikeAndAnotherSeedDrawsAnew) {
    RunResult a = Play(kPrintCodes, "--seed 5");
    RunResult b = Play(kPrintCodes, "--seed 5");
    RunResult c = Play(kPrintCodes, "--seed 6");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(c.exitCode, 0) << c.err;
    const std::string drawn = Printed(a.out);
    EXPECT_NE(drawn.find("SOLUTION_INDEX_PADLOCK="), std::string::npos) << a.out;
    EXPECT_NE(drawn.find("\nNEVER_SET=\n"), std::string::npos)
        << "an unset variable prints nothing: " << a.out;
    EXPECT_EQ(drawn.find("CODE_TOUCHDOOR=\n"), std::string::npos) << "the lock has drawn: " << a.out;
    EXPECT_EQ(Printed(b.out), drawn);
    EXPECT_NE(Printed(c.out), drawn);
}

TEST(SeededRunTest, ABadSeedIsRefused) {
    for (const char* bad : {"--seed x", "--seed -1", "--seed 18446744073709551616", "--seed"}) {
        RunResult r = Play("wait 1\n", bad);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("--seed needs"), std::string::npos) << bad << ": " << r.err;
    }
}

}  // namespace
