/*
 * Checks how SoundLibrary turns a JSON list into sounds that can be looked up by name, first from
 * strings with loadJson, then from disk with loadFile. Two kinds of failure are kept apart. A
 * fault in the list itself fails the whole load and fills the error string, while a recording that
 * cannot be read only adds a line to problems() and leaves the sound with its tone. Each test
 * builds its own library, so no state passes between them.
 */
#include "runtime/Sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RecordingFiles.h"

namespace rt {
namespace {

TEST(SoundLibraryTest, LoadsNamesLengthsAndTones) {
    SoundLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.loadJson(
        R"({"sounds":[{"name":"a","lengthMs":1234,"tone":220},{"name":"b","lengthMs":5}]})", "test", &error))
        << error;
    // Asserted rather than expected, because the lines below dereference what find returns and it
    // gives null for an unknown name.
    ASSERT_NE(lib.find("a"), nullptr);
    EXPECT_EQ(lib.find("a")->lengthMs, 1234);
    EXPECT_EQ(lib.find("a")->toneHz, 220);
    EXPECT_EQ(lib.find("b")->toneHz, 440) << "tone is optional";
    EXPECT_EQ(lib.find("missing"), nullptr);
}

// Each row pairs a list with a fragment of the message it must give. Byte positions count from 1:
// in "not json" the "n" could still begin null, so the fault is at byte 2. The list that breaks
// off after the comma is 23 bytes long, hence "after byte 23". Sounds, by contrast, are numbered
// from 0, so the repeated name is reported against sound 1.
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
        {R"({"sounds":[{"name":"x","lengthMs":10,"file":3}]})",
         "\"file\" must be a path inside the list's folder"},
        {R"({"sounds":[{"name":"x","lengthMs":10,"file":"../up.ogg"}]})", "inside the list's folder"},
        {R"({"sounds":[{"name":"x","lengthMs":10,"file":"/etc/x.ogg"}]})", "inside the list's folder"},
        {R"({"sounds":[{"name":"x","lengthMs":10,"file":"a//b.ogg"}]})", "inside the list's folder"},
    };
    for (const auto& c : cases) {
        SoundLibrary lib;
        // An entry from before the load makes the size check below mean something: 0 proves that
        // the failed load dropped it, not just that nothing was added.
        lib.add({"old", 1, 440});
        std::string error;
        EXPECT_FALSE(lib.loadJson(c.json, "sounds.json", &error)) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
        // rfind with position 0 can match only at the very start, so this tests that the message
        // begins with the source name given to loadJson.
        EXPECT_EQ(error.rfind("sounds.json: ", 0), 0u) << error;
        EXPECT_EQ(lib.size(), 0u) << "a failed load leaves the library empty: " << c.json;
    }
}

TEST(SoundLibraryTest, EverySoundOfTheGameHasARecordingThatReads) {
    SoundLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.loadFile(std::string(THIMBRAL_ASSET_DIR) + "/sounds.json", &error)) << error;
    EXPECT_NE(lib.find("detect_audio"), nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(lib.problems().empty()) << lib.problems().front();
    // The list's lengths are the recordings' own, so a build without them keeps the timing.
    std::ifstream in(std::string(THIMBRAL_ASSET_DIR) + "/sounds.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& name : lib.names()) {
        const SoundInfo* s = lib.find(name);
        EXPECT_FALSE(s->file.empty()) << name;
        // Rebuilds the text the list must contain for this length, such as "name": "a",
        // "lengthMs": 1234, and so depends on the spacing and field order in sounds.json. The
        // closing comma stops 123 from matching the start of 1234.
        std::string listed =
            "\"name\": \"" + name + "\", \"lengthMs\": " + std::to_string(int(s->lengthMs)) + ",";
        EXPECT_NE(text.find(listed), std::string::npos) << name << " lasts " << s->lengthMs << " ms";
    }
}

TEST(SoundLibraryTest, RecordingsSetTheLengthsAndOnesThatDoNotReadKeepTheTone) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path + "/sounds");
    // 4000 samples at 8000 a second last 500 ms, deliberately different from the 900 ms listed
    // below, so the check can tell which length was used.
    WriteWav(dir.path + "/sounds/knock.wav", 8000, 1, 16, std::vector<int>(4000, 1000));  // half a second
    std::ofstream(dir.path + "/sounds/broken.ogg", std::ios::binary) << "OggS, then nothing";
    std::string list = dir.path + "/sounds.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // list before loadFile opens it.
    std::ofstream(list) << R"({"sounds":[
        {"name":"knock","lengthMs":900,"file":"sounds/knock.wav"},
        {"name":"broken","lengthMs":700,"tone":300,"file":"sounds/broken.ogg"},
        {"name":"gone","lengthMs":800,"file":"sounds/gone.ogg"},
        {"name":"beep","lengthMs":100}]})";
    SoundLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.loadFile(list, &error)) << error;
    // All four entries stay, including the two whose recordings fail to load.
    ASSERT_EQ(lib.size(), 4u);
    EXPECT_DOUBLE_EQ(lib.find("knock")->lengthMs, 500) << "the recording's length wins";
    EXPECT_EQ(lib.find("knock")->file, dir.path + "/sounds/knock.wav");
    // An empty file field marks a sound without a usable recording. The listed lengths are 700 and
    // 800 ms, so one bound of 600 serves both.
    for (const char* name : {"broken", "gone"}) {
        EXPECT_TRUE(lib.find(name)->file.empty()) << name << " plays its tone";
        EXPECT_GT(lib.find(name)->lengthMs, 600) << name << " keeps its listed length";
    }
    // Problems come in list order, "broken" before "gone". The entry "beep" names no file, so it
    // adds none. The size is asserted because the checks below index the list.
    ASSERT_EQ(lib.problems().size(), 2u);
    EXPECT_NE(lib.problems()[0].find("sound \"broken\": " + dir.path + "/sounds/broken.ogg: "),
              std::string::npos)
        << lib.problems()[0];
    EXPECT_NE(lib.problems()[1].find("sound \"gone\": " + dir.path + "/sounds/gone.ogg: cannot be opened"),
              std::string::npos)
        << lib.problems()[1];
}

TEST(SoundLibraryTest, MissingFileIsReported) {
    SoundLibrary lib;
    std::string error;
    EXPECT_FALSE(lib.loadFile("/nonexistent/sounds.json", &error));
    EXPECT_NE(error.find("/nonexistent/sounds.json"), std::string::npos);
}

}  // namespace
}  // namespace rt
