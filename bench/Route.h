#pragma once
// The whole game as a player plays it (the route of tests/fixtures/playthrough/,
// its lock codes filled in for one seed), for the benchmarks: the play build
// has none of the test build's checks (seen, fits, ...), and a benchmark
// writes no pictures, so those lines are left out. A route part can also be
// cut at one of its screenshot lines, to stand the game at that moment.

#include <fstream>
#include <string>
#include <vector>

#include "support/PlaythroughRoute.h"

namespace route {

// Seed 57 draws a code of every lock, as the pictures in docs/playthrough/ show.
inline const playthrough::SeedCase& Seed() {
    return playthrough::Seeds()[1];
}

// The part's lines up to the line `until` (itself left out; "" for all).
inline std::string CutAt(const std::string& text, const std::string& until) {
    if (until.empty()) return text;
    const size_t at = text.find("\n" + until + "\n");
    return at == std::string::npos ? text : text.substr(0, at + 1);
}

// The part without the lines the play build lacks and without screenshots.
inline std::string PlayLines(const std::string& text) {
    static const char* const skipped[] = {"seen ", "unseen ", "tappable ", "untappable ", "frame ",
                                          "fits ", "apart ",  "inside ",   "screenshot "};
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        bool skip = false;
        for (const char* s : skipped) skip = skip || line.starts_with(s);
        if (!skip) kept += line + "\n";
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return kept;
}

// Part `k` (0, 1, 2) for the seed, ready to play, cut before `until`.
inline std::string Part(size_t k, const std::string& until = "") {
    const std::string& name = playthrough::PartNames().at(k);
    return PlayLines(CutAt(playthrough::FilledPart(name, Seed()), until));
}

inline size_t PartCount() {
    return playthrough::PartNames().size();
}

// Writes the parts into `dir` as part1.txt ..., for the program; their paths.
inline std::vector<std::string> WriteParts(const std::string& dir) {
    std::vector<std::string> paths;
    for (size_t k = 0; k < PartCount(); ++k) {
        paths.push_back(dir + "/" + playthrough::PartNames()[k]);
        std::ofstream(paths.back()) << Part(k);
    }
    return paths;
}

}  // namespace route
