#pragma once
// The first seeds under which a lock draws each of its four solutions, found
// as a runner finds them: the program starts a new game with the seed and
// prints the lock's index and code.

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "ProgramRun.h"

struct SeedDraw {
    int seed = 0;
    std::string code;
};

// Index ("1" to "4"): the first seed drawing it, with its code of
// `codeLength` characters. A failure is reported; the map is then short.
inline std::map<std::string, SeedDraw> SeedsDrawingEveryIndex(const std::string& indexVariable,
                                                              const std::string& codeVariable,
                                                              size_t codeLength) {
    const std::string readCodes =
        "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
        "print " +
        indexVariable + "\nprint " + codeVariable + "\n";
    std::map<std::string, SeedDraw> seeds;
    for (int seed = 1; seed <= 40 && seeds.size() < 4; ++seed) {
        ProgramRun r = RunProgram(readCodes, "--seed " + std::to_string(seed));
        if (r.exitCode != 0) {
            ADD_FAILURE() << r.err;
            return seeds;
        }
        std::istringstream printed(Printed(r.out));
        std::string index, code;
        std::getline(printed, index);
        std::getline(printed, code);
        index = index.substr(index.find('=') + 1);
        code = code.substr(code.find('=') + 1);
        if (code.size() != codeLength) {
            ADD_FAILURE() << "a code of " << codeLength << " characters, not " << r.out;
            return seeds;
        }
        seeds.emplace(index, SeedDraw{seed, code});
    }
    EXPECT_EQ(seeds.size(), 4u) << "four indexes among the first seeds";
    return seeds;
}
