/*
 * Checks how save texts reach the disk and come back. WriteTextFile puts a marker file beside the
 * data file to say that it is not compressed, and ReadTextFile accepts plain UTF-8 as well as zlib
 * data. Both first depend on a plain file name, on Engine.CanAutoSave and on a storage being set;
 * the test storage records its writes and fails the path named in failOn.
 */
#include "save/TextFiles.h"

#include "SaveWorld.h"
#include "runtime/Compression.h"

namespace {

namespace fs = std::filesystem;

using TextFiles = SaveWorld;

TEST(TextFileNames, MarkerNamesPutNocompBeforeTheExtension) {
    // The name is cut at its dots and only the first two pieces are used, so a.b.c loses its c.
    struct Case {
        const char* name;
        const char* marker;
    } cases[] = {{"Engine.txt", "Engine_nocomp.txt"},
                 {"hints_cache.txt", "hints_cache_nocomp.txt"},
                 {"slot1.txt", "slot1_nocomp.txt"},
                 {"a.b.c", "a_nocomp.b"}};
    for (const Case& c : cases) EXPECT_EQ(NoCompressMarkerName(c.name), c.marker) << c.name;
}

TEST(TextFileNames, OnlyPlainNamesNameFiles) {
    for (const char* good : {"slot1.txt", "CLAVE_CANDADO_cd.txt", "Player1", "scene_movies.txt"})
        EXPECT_TRUE(IsPlainFileName(good)) << good;
    // Two dots in a row are refused anywhere, even in a..b, as are both kinds of slash, control
    // characters, and the $ and | that occur in the slot separators.
    for (const char* bad : {"", ".", "..", "../slot1.txt", "a/b", "a\\b", "a..b", "x$y", "a|b", "tab\there"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

TEST_F(TextFiles, ATextIsWrittenWithItsMarkerFirstAndReadBack) {
    const std::string text = "Привет, ¿qué tal?\r\nlínea 2";
    ASSERT_TRUE(WriteTextFile(Engine.SlotFolder, "Engine.txt", text));
    EXPECT_EQ(ReadBytes(SlotPath("Engine_nocomp.txt")), "YES");
    EXPECT_EQ(ReadBytes(SlotPath("Engine.txt")), text) << "UTF-8, no byte-order mark, no length";
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "Engine.txt"), text);
    ASSERT_EQ(storage->writes.size(), 2u);
    EXPECT_EQ(storage->writes[0], "Thimbral/Player1/Engine_nocomp.txt") << "the marker is in place first";
    // The count below rises from 2 to 3: this second write touches the data file alone.
    ASSERT_TRUE(WriteTextFile(Engine.SlotFolder, "Engine.txt", "again"));
    EXPECT_EQ(storage->writes.size(), 3u) << "an existing marker is not written again";
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "Engine.txt"), "again");
}

TEST_F(TextFiles, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    ASSERT_TRUE(WriteTextFile(Engine.SlotFolder, "slot1.txt", "the old save"));
    storage->failOn = "Thimbral/Player1/slot1.txt";
    ClearTraceLog();
    EXPECT_FALSE(WriteTextFile(Engine.SlotFolder, "slot1.txt", "the new save"));
    EXPECT_FALSE(TraceLogLines().empty());
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "slot1.txt"), "the old save");

    // Now the marker fails, and since it is written first the data is never attempted.
    storage->failOn = "Thimbral/Player1/Engine_nocomp.txt";
    EXPECT_FALSE(WriteTextFile(Engine.SlotFolder, "Engine.txt", "data"));
    EXPECT_FALSE(fs::exists(SlotPath("Engine.txt"))) << "no data file without its marker";
}

TEST_F(TextFiles, EachFormOfAFileReadsAsItsText) {
    const std::string cyrillic = "Привет";
    // The marker does not settle how the bytes are read: marked data that inflates is still
    // inflated, and unmarked data that does not is taken as plain text. The bytes x^ form a valid
    // zlib header, so the header alone must not decide either. What is neither zlib nor UTF-8
    // gives an empty text.
    struct Case {
        const char* what;
        std::string bytes;
        bool marker;
        std::string text;
    } cases[] = {
        {"marked plain text", "hola", true, "hola"},
        {"marked, bytes that are no zlib data", "x^ not zlib", true, "x^ not zlib"},
        {"unmarked zlib of a UTF-8 text", rt::Deflate(cyrillic), false, cyrillic},
        {"unmarked plain text that does not inflate", "Spanish;1;true;true;true;1", false,
         "Spanish;1;true;true;true;1"},
        {"marked, but the old compressed data", rt::Deflate("viejo"), true, "viejo"},
        {"neither UTF-8 nor zlib", "\xff\xfe\x01", false, ""},
        {"an empty file", "", false, ""},
    };
    for (const Case& c : cases) {
        WriteBytes(SlotPath("f.txt"), c.bytes);
        // The cases share one file name, so a marker left by the case before must go.
        fs::remove(SlotPath("f_nocomp.txt"));
        if (c.marker) WriteBytes(SlotPath("f_nocomp.txt"), "YES");
        EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "f.txt"), c.text) << c.what;
        EXPECT_EQ(ReadBytes(SlotPath("f.txt")), c.bytes) << c.what << ": never deleted or changed";
    }
}

TEST_F(TextFiles, ADamagedFileIsReportedAndAMissingOneIsNot) {
    ClearTraceLog();
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "missing.txt"), "");
    EXPECT_TRUE(TraceLogLines().empty());
    // The first byte announces a two-byte UTF-8 character, but the second cannot continue it.
    WriteBytes(SlotPath("bad.txt"), "\xc3\x28");
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "bad.txt"), "");
    EXPECT_FALSE(TraceLogLines().empty());
    EXPECT_TRUE(fs::exists(SlotPath("bad.txt")));
}

TEST_F(TextFiles, WithoutUsableStorageNothingIsWrittenAndEveryReadIsEmpty) {
    ASSERT_TRUE(WriteTextFile(Engine.SlotFolder, "slot1.txt", "kept"));
    // The switch blocks reading too, so a text on disk seems absent; turning it on again shows
    // that the refused write changed nothing.
    Engine.CanAutoSave = false;
    EXPECT_FALSE(WriteTextFile(Engine.SlotFolder, "slot1.txt", "new"));
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "slot1.txt"), "");
    Engine.CanAutoSave = true;
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "slot1.txt"), "kept");
    SetTextFileStorage(nullptr);
    EXPECT_FALSE(WriteTextFile(Engine.SlotFolder, "slot1.txt", "new"));
    EXPECT_EQ(ReadTextFile(Engine.SlotFolder, "slot1.txt"), "");
}

TEST_F(TextFiles, NamesThatLeaveTheirFolderAreRefused) {
    for (const char* bad : {"../escape.txt", "sub/dir.txt", ".."}) {
        EXPECT_FALSE(WriteTextFile(Engine.SlotFolder, bad, "x")) << bad;
        EXPECT_EQ(ReadTextFile(Engine.SlotFolder, bad), "") << bad;
    }
    EXPECT_FALSE(fs::exists(dir / "Thimbral" / "escape.txt"));
}

TEST_F(TextFiles, DesktopTestBuildsKeepTheirFilesInTheDesktopFolder) {
    EXPECT_EQ(TextFileRoot(), rt::StorageRoot::Application);
    host.mac = true;
    EXPECT_EQ(TextFileRoot(), rt::StorageRoot::Application) << "not a test build";
    // The root is worked out anew at each call, so a changed host flag takes effect at once.
    host.testVersion = true;
    EXPECT_EQ(TextFileRoot(), rt::StorageRoot::Desktop);
}

}  // namespace
