// Feeds deterministic mutations of the real asset files through the loader:
// any outcome but success or an AssetError (a crash, a sanitizer report,
// another exception) is a fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Assets.h"
#include "support/XorshiftRng.h"

namespace rt {
namespace {

// Pieces that reach deeper than random bytes: other types, extreme numbers,
// structure breakers.
const char* const kTokens[] = {"0",     "-1",      "1e308", "99999999999", "-0.5",      "\"\"",
                               "\"x\"", "null",    "true",  "[]",          "{}",        "[[",
                               "]]",    "}",       ",",     ":",           "\"#zz\"",   "1.5",
                               "\"M\"", "\"Z Q\"", "[1,2]", "10001",       "\"Intro\"", "\"\\u0000\""};

std::string Mutate(const std::string& in, XorshiftRng& rng) {
    std::string s = in;
    int edits = 1 + static_cast<int>(rng.below(4));
    for (int e = 0; e < edits && !s.empty(); ++e) {
        size_t at = rng.below(s.size());
        switch (rng.below(6)) {
            case 0:  // flip a byte
                s[at] = static_cast<char>(s[at] ^ (1 << rng.below(8)));
                break;
            case 1:  // delete a run
                s.erase(at, 1 + rng.below(16));
                break;
            case 2:  // insert a token
                s.insert(at, kTokens[rng.below(std::size(kTokens))]);
                break;
            case 3: {  // replace the value after a colon
                size_t colon = s.find(':', at);
                if (colon == std::string::npos) break;
                size_t end = s.find_first_of(",}]", colon + 1);
                if (end == std::string::npos) break;
                s.replace(colon + 1, end - colon - 1, kTokens[rng.below(std::size(kTokens))]);
                break;
            }
            case 4:  // duplicate a run elsewhere
            {
                size_t len = 1 + rng.below(64);
                std::string piece = s.substr(at, len);
                s.insert(rng.below(s.size()), piece);
                break;
            }
            default:  // truncate
                s.resize(at);
                break;
        }
    }
    return s;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(AssetsFuzzTest, MutatedAssetFilesNeverCrashTheLoader) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(THIMBRAL_ASSET_DIR))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());

    const AssetSet all = LoadAssetDir(THIMBRAL_ASSET_DIR);
    XorshiftRng rng;
    int runs = 0, refused = 0;
    for (const auto& f : files) {
        const std::string original = ReadAll(f);
        // The others' symbols, so that references out of the mutated file resolve.
        AssetSet others = all;
        if (others.root && others.root->sourceFile == f.string()) others.root.reset();
        std::erase_if(others.symbols, [&](const auto& kv) { return kv.second->sourceFile == f.string(); });
        others.texts.clear();  // a symbol's text keys are checked only by LoadAssetDir
        for (int i = 0; i < 100; ++i, ++runs) {
            std::string text = Mutate(original, rng);
            try {
                AssetSet set = others;
                MergeAssets(set, ParseAssetText(text, f.filename().string()));
                ResolveAssetReferences(set);
                (void)set.has("root", "mcPresentation.mcLanguages.mcLangTextRuso");
            } catch (const AssetError& e) {
                ++refused;
                EXPECT_NE(std::string(e.what()).find(".json: "), std::string::npos)
                    << e.what();  // names a file
            } catch (const std::exception& e) {
                ADD_FAILURE() << f << " mutation " << i << ": " << e.what();
            }
        }
    }
    EXPECT_GE(runs, 5000);
    EXPECT_GT(refused, runs / 2);  // most mutations must be caught
}

}  // namespace
}  // namespace rt
