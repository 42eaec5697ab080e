/*
 * Tests FileStorage against real files in a temporary folder, covering writes, reads, path checks,
 * leftovers and the bounded log, then the functions that choose the folders. The main rule is that
 * a write either takes effect whole or leaves the old file as it was, with no temporary file
 * behind, so many tests end by listing the folder. Errors come back in results and strings, not as
 * exceptions. The last test checks that permission answers travel through an event queue.
 */
#include "runtime/Storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder on disk, which is also the Application root. What storage writes
// can therefore be checked directly through dir, without relying on storage to report on itself.
struct StorageFixture : ::testing::Test {
    fs::path dir;
    std::unique_ptr<FileStorage> storage;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "thimbral-storage-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself and creates the folder, so
        // dir may only be taken from tmpl afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        storage = std::make_unique<FileStorage>(ResolveStorageFolders(dir.string(), ProcessEnvironment()));
        // An empty path means the root folder. It exists already, so creating a folder that is
        // there counts as success.
        ASSERT_TRUE(storage->createFolder(StorageRoot::Application, "").ok);
    }
    void TearDown() override {
        std::error_code ec;
        // A test that stops early can leave "ro" without write permission, and its contents could
        // then not be deleted. In the other tests the folder does not exist, and ec takes up that
        // error instead of an exception.
        fs::permissions(dir / "ro", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // Directory iteration has no set order, so the names are sorted before comparing. Names
    // starting with a dot are included, which is what makes leftover temporary files visible.
    std::vector<std::string> namesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static constexpr StorageRoot App = StorageRoot::Application;
};

TEST_F(StorageFixture, WritesReadsReplacesListsAndDeletes) {
    ASSERT_TRUE(storage->createFolder(App, "Thimbral/Player1").ok)
        << "folders are created with their parents";
    EXPECT_TRUE(storage->isFolder(App, "Thimbral/Player1"));
    auto w = storage->writeText(App, "Thimbral/settings.txt", "Ruso;1;true;true;true;1 Привет");
    ASSERT_TRUE(w.ok) << w.error;
    // The second text is shorter than the first, so the exact comparison below would also show a
    // tail left over from the old content.
    ASSERT_TRUE(storage->writeText(App, "Thimbral/settings.txt", "Spanish;1;true;true;true;1").ok);
    auto r = storage->readText(App, "Thimbral/settings.txt");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data, "Spanish;1;true;true;true;1");
    EXPECT_EQ(namesIn(dir / "Thimbral"), (std::vector<std::string>{"Player1", "settings.txt"}))
        << "no temporary file is left behind";
    EXPECT_EQ(storage->list(App, "Thimbral"),
              (std::vector<StorageEntry>{{"Player1", true}, {"settings.txt", false}}));

    ASSERT_TRUE(storage->writeText(App, "Thimbral/empty.txt", "").ok);
    EXPECT_TRUE(storage->readText(App, "Thimbral/empty.txt").ok) << "an empty file reads as empty text";

    EXPECT_TRUE(storage->deleteFile(App, "Thimbral/settings.txt").ok);
    EXPECT_FALSE(storage->exists(App, "Thimbral/settings.txt"));
    EXPECT_FALSE(storage->deleteFile(App, "Thimbral/settings.txt").ok)
        << "deleting a missing file is reported";
    EXPECT_FALSE(storage->deleteFile(App, "Thimbral/Player1").ok) << "folders are not deleted as files";
}

TEST_F(StorageFixture, DesktopRootLivesUnderTheDataFolder) {
    // With a data folder given, the desktop is a subfolder of it, so a run with its own data
    // folder does not write to the user's real desktop.
    EXPECT_EQ(storage->folderPath(StorageRoot::Desktop), (dir / "desktop").string());
    ASSERT_TRUE(storage->createFolder(StorageRoot::Desktop, "velmora").ok);
    ASSERT_TRUE(storage->writeText(StorageRoot::Desktop, "velmora/log.txt", "x").ok);
    EXPECT_TRUE(fs::exists(dir / "desktop" / "velmora" / "log.txt"));
}

TEST_F(StorageFixture, FailedWriteKeepsThePreviousFile) {
    ASSERT_TRUE(storage->createFolder(App, "ro").ok);
    ASSERT_TRUE(storage->writeText(App, "ro/slot1.txt", "old game").ok);
    // A folder that carries the file's name, so the write has nothing it could replace.
    ASSERT_TRUE(storage->createFolder(App, "slot2.txt").ok);
    // Mode 0555 allows reading and entering the folder but not creating or renaming anything in
    // it.
    chmod((dir / "ro").c_str(), 0555);
    bool canRefuse = access((dir / "ro").c_str(), W_OK) != 0;  // root ignores the mode

    struct Case {
        const char* path;
        const char* why;
    } cases[] = {
        {"ro/slot1.txt", "folder is read-only"},
        {"slot2.txt", "the path is a folder"},
        {"missing/slot1.txt", "the folder does not exist"},
    };
    for (const auto& c : cases) {
        // For a user whom the mode does not bind, the write would succeed, so that row is skipped
        // and the other two still run.
        if (std::string(c.path) == "ro/slot1.txt" && !canRefuse) continue;
        auto w = storage->writeText(App, c.path, "new game");
        EXPECT_FALSE(w.ok) << c.why;
        EXPECT_FALSE(w.error.empty()) << c.why;
    }
    chmod((dir / "ro").c_str(), 0755);
    EXPECT_EQ(storage->readText(App, "ro/slot1.txt").data, "old game");
    EXPECT_TRUE(storage->isFolder(App, "slot2.txt"));
    EXPECT_EQ(namesIn(dir / "ro"), (std::vector<std::string>{"slot1.txt"}));
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"ro", "slot2.txt"}))
        << "no temporary file is left behind";
}

TEST_F(StorageFixture, WriteCutShortKeepsThePreviousFile) {
    ASSERT_TRUE(storage->writeText(App, "slot1.txt", "old game").ok);
    // A file size limit makes the write fail part way, as a full disk would.
    StorageResult w;
    {
        // The new text has 22 bytes and only 4 may be written. The inner block ends the limit
        // before the checks, and w is declared outside so that it outlives the block.
        FileSizeLimit limit(4);
        w = storage->writeText(App, "slot1.txt", "a much longer new game");
    }
    EXPECT_FALSE(w.ok) << "a short write is a failure";
    EXPECT_NE(w.error.find("writing"), std::string::npos) << w.error;
    EXPECT_EQ(storage->readText(App, "slot1.txt").data, "old game");
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"slot1.txt"}));
}

TEST_F(StorageFixture, PathsThatLeaveTheFolderAreRefused) {
    ASSERT_TRUE(storage->createFolder(App, "inner").ok);
    // The storage under test is rooted one level below dir, so a file that escaped through
    // "../outside.txt" would land in dir and show up in the listing after the loop.
    auto inner =
        std::make_unique<FileStorage>(StorageFolders{(dir / "inner").string(), (dir / "inner").string()});
    // Any ".." component is refused, even in "a/../b", which would end up inside the folder again.
    // Absolute paths are refused too.
    const char* bad[] = {"../outside.txt", "a/../../outside.txt", "..", "a/..", "/tmp/outside.txt", "a/../b"};
    for (const char* p : bad) {
        EXPECT_FALSE(CheckStoragePath(p, true).empty()) << p;
        EXPECT_FALSE(inner->writeText(App, p, "x").ok) << p;
        EXPECT_FALSE(inner->readBytes(App, p).ok) << p;
        EXPECT_FALSE(inner->createFolder(App, p).ok) << p;
        EXPECT_FALSE(inner->deleteFile(App, p).ok) << p;
        EXPECT_FALSE(inner->exists(App, p)) << p;
        std::string error;
        inner->list(App, p, &error);
        EXPECT_FALSE(error.empty()) << p;
    }
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"inner"}));
    // Only a component that is exactly ".." counts. Dots as part of a longer name, three dots, or
    // a leading "./" are allowed.
    for (const char* p : {"a.txt", "a/b/c.txt", "..a", "a..", "a/...", "./a"})
        EXPECT_EQ(CheckStoragePath(p, false), "") << p;
    EXPECT_FALSE(CheckStoragePath("", false).empty()) << "a file needs a name";
    // The second argument says whether an empty path is acceptable, as it is for folder
    // operations, where it names the root.
    EXPECT_EQ(CheckStoragePath("", true), "");
}

TEST_F(StorageFixture, ReadsReportMissingFoldersForeignAndOversizedFiles) {
    // The literal is split because a hex escape takes every hex digit that follows, so the final
    // "a" would become part of it. Byte 0xF1 followed by a plain "a" is not valid UTF-8, so
    // readText must refuse the file while readBytes accepts it.
    ASSERT_TRUE(storage
                    ->writeText(App, "latin1.txt",
                                "Espa\xF1"
                                "a")
                    .ok);
    ASSERT_TRUE(storage->writeText(App, "big.txt", std::string(100, 'x')).ok);
    ASSERT_TRUE(storage->createFolder(App, "folder").ok);
    struct Case {
        const char* path;
        size_t maxBytes;
    } cases[] = {{"missing.txt", 1000}, {"folder", 1000}, {"latin1.txt", 1000}, {"big.txt", 99}};
    for (const auto& c : cases) {
        auto r = storage->readText(App, c.path, c.maxBytes);
        EXPECT_FALSE(r.ok) << c.path;
        // A failed read hands back no partial content, so a caller cannot mistake the first 99
        // bytes of big.txt for the whole.
        EXPECT_EQ(r.data, "") << c.path;
        EXPECT_FALSE(r.error.empty()) << c.path;
    }
    EXPECT_TRUE(storage->readText(App, "big.txt", 100).ok) << "exactly the limit is allowed";
    EXPECT_TRUE(storage->readBytes(App, "latin1.txt").ok) << "bytes need not be UTF-8";
    EXPECT_TRUE(storage->exists(App, "latin1.txt")) << "a failed read never deletes the file";
}

TEST_F(StorageFixture, ReadsNeverWaitOnWhatIsNotAFile) {
    // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
    // here, so a plain open would hang the test.
    ASSERT_EQ(mkfifo((dir / "pipe.txt").c_str(), 0644), 0);
    // The link points to itself, so following it fails. exists still answers true, which means it
    // looks at the name and not at what the link leads to.
    fs::create_symlink("loop.txt", dir / "loop.txt");
    for (const char* p : {"pipe.txt", "loop.txt"}) {
        auto r = storage->readText(App, p);
        EXPECT_FALSE(r.ok) << p;
        EXPECT_FALSE(r.error.empty()) << p;
        EXPECT_TRUE(storage->exists(App, p)) << p << ": the name is taken";
    }
    EXPECT_NE(storage->readText(App, "pipe.txt").error.find("not a regular file"), std::string::npos);
}

// A leftover is a file named with a dot, the target's name, ".tmp-" and six letters or digits. The
// first two names fit. The others each miss one part: "short" has five characters, one lacks the
// leading dot, one has no target name, and one contains "$". The folder fits by name but is kept
// because it is not a file.
TEST_F(StorageFixture, UnfinishedWritesAreRemovedAndNothingElse) {
    for (const char* name :
         {".settings.txt.tmp-Ab12Cd", ".slot1.txt.tmp-000000", "settings.txt", ".settings.txt.tmp-short",
          "settings.txt.tmp-Ab12Cd", ".tmp-Ab12Cd", ".a.tmp-Ab1$Cd"})
        ASSERT_TRUE(storage->writeText(App, name, "x").ok) << name;
    ASSERT_TRUE(storage->createFolder(App, ".old.tmp-Ab12Cd").ok);
    EXPECT_EQ(storage->removeUnfinishedWrites(App, ""), 2u);
    EXPECT_EQ(namesIn(dir),
              (std::vector<std::string>{".a.tmp-Ab1$Cd", ".old.tmp-Ab12Cd", ".settings.txt.tmp-short",
                                        ".tmp-Ab12Cd", "settings.txt", "settings.txt.tmp-Ab12Cd"}));
}

TEST_F(StorageFixture, TheLogFileIsBoundedAndKeepsThePreviousOne) {
    ASSERT_TRUE(storage->writeText(App, "trace.log", "last run\n").ok);
    std::string error;
    // Opening moves the existing trace.log to trace.log.1 and starts a new one, with a bound of
    // 100 bytes for each file.
    auto log = storage->openLog(App, "trace.log", 100, &error);
    ASSERT_TRUE(log) << error;
    EXPECT_EQ(storage->readText(App, "trace.log.1").data, "last run\n") << "the previous run's log is kept";
    // Ten lines of 7 bytes and twenty of 8, line breaks included, make 230 bytes. With at most 100
    // in a file, the log has to move on at least twice, so the oldest lines are dropped.
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(log->write("line " + std::to_string(k)));
    const auto size = fs::file_size(dir / "trace.log");
    EXPECT_LE(size, 100u);
    EXPECT_LE(fs::file_size(dir / "trace.log.1"), 100u);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"trace.log", "trace.log.1"})) << "two files at most";
    const std::string now = storage->readText(App, "trace.log").data;
    // The log is still open here, so this also shows that a written line can be read back without
    // closing it.
    EXPECT_EQ(now.substr(now.size() - 8), "line 29\n") << now;
    // With a folder or a pipe in the log's place, openLog must return null with a reason, and must
    // not wait on the pipe.
    for (const char* taken : {"folder.log", "pipe.log"}) {
        if (std::string(taken) == "folder.log")
            ASSERT_TRUE(storage->createFolder(App, taken).ok);
        else
            ASSERT_EQ(mkfifo((dir / taken).c_str(), 0644), 0);
        EXPECT_FALSE(storage->openLog(App, taken, 100, &error)) << taken;
        EXPECT_FALSE(error.empty()) << taken;
    }
}

// A previous log far over the bound (one an older build wrote) is not kept
// whole: its last part is, from a line's start, and never cut in a letter.
TEST_F(StorageFixture, ThePreviousLogKeepsOnlyItsLastPartWithinTheBound) {
    std::string lines;  // "line 00\n" .. "line 99\n", 800 bytes
    for (int k = 0; k < 100; ++k)
        lines += "line " + std::string(k < 10 ? "0" : "") + std::to_string(k) + "\n";
    std::string letters;  // 300 bytes and no line break
    for (int k = 0; k < 150; ++k) letters += "й";
    struct Case {
        const char* what;
        std::string old;
        size_t bound;
        std::string kept;
    } cases[] = {
        {"the cut inside a line", lines, 100, lines.substr(88 * 8)},
        {"the cut at a line's start", lines, 104, lines.substr(87 * 8)},
        {"one line longer than the bound", letters, 101, letters.substr(200)},
        {"one such line ending in a break", letters + "\n", 101, letters.substr(200) + "\n"},
        {"within the bound", lines, 800, lines},
    };
    for (const Case& c : cases) {
        // Each case finds the trace.log.1 of the one before, so the comparison also proves that
        // the older file is replaced.
        ASSERT_TRUE(storage->writeText(App, "trace.log", c.old).ok);
        std::string error;
        auto log = storage->openLog(App, "trace.log", c.bound, &error);
        ASSERT_TRUE(log) << error;
        EXPECT_EQ(storage->readText(App, "trace.log.1").data, c.kept) << c.what;
        EXPECT_EQ(fs::file_size(dir / "trace.log"), 0u) << c.what;
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"trace.log", "trace.log.1"})) << c.what;
    }
    // On a full disk the cut part cannot be written: an older run's log is
    // not left to stand for the last one.
    ASSERT_TRUE(storage->writeText(App, "trace.log", lines).ok);
    std::string error;
    {
        // The part to keep would be 96 bytes, from 704 to 800, so a limit of 50 stops it midway.
        // The log must open all the same, since losing the old log is no reason to run without a
        // new one.
        FileSizeLimit limit(50);
        EXPECT_TRUE(storage->openLog(App, "trace.log", 100, &error)) << error;
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"trace.log"});
    // A line longer than the bound, written while the game runs, is cut too
    // when the log moves on.
    auto log = storage->openLog(App, "trace.log", 100, &error);
    ASSERT_TRUE(log) << error;
    // With its line break this makes 301 bytes, accepted whole because the log is empty. The next
    // write moves the log on, and the cut keeps the last 100 bytes: 99 letters and the break.
    ASSERT_TRUE(log->write(std::string(300, 'x')));
    ASSERT_TRUE(log->write("next"));
    EXPECT_EQ(storage->readText(App, "trace.log.1").data, std::string(99, 'x') + "\n");
    EXPECT_EQ(storage->readText(App, "trace.log").data, "next\n");
}

// A given data folder wins over the environment, and a slash at its end is dropped. Otherwise
// XDG_DATA_HOME is used when it is an absolute path, and a relative one such as "rel/data" is
// passed over in favour of the folder under HOME.
TEST(StorageFoldersTest, ResolvedFromDataDirOrEnvironment) {
    struct Case {
        std::string dataDir;
        std::map<std::string, std::string> env;
        std::string application, desktop;
    } cases[] = {
        {"/data/run", {{"HOME", "/home/p"}}, "/data/run", "/data/run/desktop"},
        {"/data/run/", {}, "/data/run", "/data/run/desktop"},
        {"", {{"HOME", "/home/p"}}, "/home/p/.local/share/thimbral", "/home/p/Desktop"},
        {"", {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/xdg/data"}}, "/xdg/data/thimbral", "/home/p/Desktop"},
        {"",
         {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel/data"}},
         "/home/p/.local/share/thimbral",
         "/home/p/Desktop"},
    };
    for (const auto& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            // Points the search for the user's desktop setting at a folder that should not exist,
            // so the result is the plain Desktop folder under HOME whatever the machine running
            // the test has set. The row's own map is not asked for this name.
            if (std::string(name) == "XDG_CONFIG_HOME") return "/nonexistent-config";
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        auto f = ResolveStorageFolders(c.dataDir, env);
        EXPECT_EQ(f.application, c.application) << c.dataDir;
        EXPECT_EQ(f.desktop, c.desktop) << c.dataDir;
    }
}

// The value must be a quoted absolute path, with $HOME replaced by the second argument. Other
// variables and comments are skipped, and spaces before the name are allowed. An empty result
// means that the text names no usable desktop, leaving the choice to the caller.
TEST(StorageFoldersTest, DesktopFromUserDirsFile) {
    struct Case {
        const char* text;
        const char* desktop;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n", "/home/p/Escritorio"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n  XDG_DESKTOP_DIR=\"/srv/desk\"\n", "/srv/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", ""},  // the home folder means no desktop
        {"XDG_DESKTOP_DIR=relative\n", ""},
        {"XDG_DESKTOP_DIR=\"unterminated\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopFromUserDirs(c.text, "/home/p"), c.desktop) << c.text;
}

// Each request is answered with the state at the time it was made, not at delivery. The first was
// made before setGranted(true), so it still gets false although the queue is drained afterwards.
// No callback runs inside request itself, so callers can finish their own work first.
TEST(StorageAccessTest, AnswerArrivesThroughTheQueue) {
    EventQueue queue;
    StorageAccess access(queue, false);
    std::vector<bool> answers;
    access.request([&](bool granted) { answers.push_back(granted); });
    access.setGranted(true);
    access.request([&](bool granted) { answers.push_back(granted); });
    EXPECT_TRUE(answers.empty());
    queue.drain();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace rt
