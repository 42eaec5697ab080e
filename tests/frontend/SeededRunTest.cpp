// Seeded runs of the thimbral program: one seed draws alike in every run, so
// that a runner can read the drawn codes in one run and play them in the next.

#include <gtest/gtest.h>

#include <string>

#include "support/ProgramRun.h"

namespace {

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
    ProgramRun a = RunProgram(kPrintCodes, "--seed 5");
    ProgramRun b = RunProgram(kPrintCodes, "--seed 5");
    ProgramRun c = RunProgram(kPrintCodes, "--seed 6");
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
        ProgramRun r = RunProgram("wait 1\n", bad);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.err.find("--seed needs"), std::string::npos) << bad << ": " << r.err;
    }
}

}  // namespace
