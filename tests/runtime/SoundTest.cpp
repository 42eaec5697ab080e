#include "runtime/Sound.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

TEST(SoundLibraryTest, LoadsNamesLengthsAndTones) {
    SoundLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.loadJson(
        R"({"sounds":[{"name":"a","lengthMs":1234,"tone":220},{"name":"b","lengthMs":5}]})", "test", &error))
        << error;
    ASSERT_NE(lib.find("a"), nullptr);
    EXPECT_EQ(lib.find("a")->lengthMs, 1234);
    EXPECT_EQ(lib.find("a")->toneHz, 220);
    EXPECT_EQ(lib.find("b")->toneHz, 440) << "tone is optional";
    EXPECT_EQ(lib.find("missing"), nullptr);
}

TEST(SoundLibraryTest, RejectsMalformedListsNamingTheEntry) {
    struct Case {
        const char* json;
        const char* expected;  // part of the message
    } cases[] = {
        {"not json", "invalid JSON at byte 2 (line 1, column 2): invalid literal"},
        {R"({"sounds":[{"name":"x",)", "invalid JSON: the text ends early, after byte 23"},
        {"", "empty file, not JSON"},
        {R"({"sound":[]})", "\"sounds\" array"},
        {R"({"sounds":[1]})", "sound 0: not an object"},
        {R"({"sounds":[{"lengthMs":10}]})", "sound 0: \"name\""},
        {R"({"sounds":[{"name":"x"}]})", "(\"x\"): \"lengthMs\" must be a number"},
        {R"({"sounds":[{"name":"x","lengthMs":0}]})", "above 0"},
        {R"({"sounds":[{"name":"x","lengthMs":-5}]})", "above 0"},
        {R"({"sounds":[{"name":"x","lengthMs":10,"tone":"high"}]})", "\"tone\" must be a number"},
        {R"({"sounds":[{"name":"x","lengthMs":10,"tone":5}]})", "between 20 and 20000"},
        {R"({"sounds":[{"name":"x","lengthMs":10},{"name":"x","lengthMs":20}]})",
         "sound 1 (\"x\"): the name is used twice"},
    };
    for (const auto& c : cases) {
        SoundLibrary lib;
        lib.add({"old", 1, 440});
        std::string error;
        EXPECT_FALSE(lib.loadJson(c.json, "sounds.json", &error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
        EXPECT_EQ(error.rfind("sounds.json: ", 0), 0u) << error;
        EXPECT_EQ(lib.size(), 0u) << "a failed load leaves the library empty: " << c.json;
    }
}

TEST(SoundLibraryTest, AssetSoundListLoads) {
    SoundLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.loadFile(std::string(THIMBRAL_ASSET_DIR) + "/sounds.json", &error)) << error;
    EXPECT_NE(lib.find("detect_audio"), nullptr);
}

TEST(SoundLibraryTest, MissingFileIsReported) {
    SoundLibrary lib;
    std::string error;
    EXPECT_FALSE(lib.loadFile("/nonexistent/sounds.json", &error));
    EXPECT_NE(error.find("/nonexistent/sounds.json"), std::string::npos);
}

}  // namespace
}  // namespace rt
