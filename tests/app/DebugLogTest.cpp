/*
 * Checks the debug log: which buffer a line goes to, when a repeated message is dropped, how the
 * panel and clipboard show the log, and how it is saved to a file. The fixture builds a small root
 * with a text panel and puts raw pointers to its own members into the shared Main state, so
 * TearDown must reset that state before they are destroyed. The root's frame selects the buffer:
 * on frame 7 lines go to LoaderLogText, on the first frame to LogBuffer.
 */
#include "app/DebugLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/MainHost.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "runtime/Clip.h"
#include "runtime/Clipboard.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "save/TextFiles.h"

namespace {

// A root of seven frames with the log panel at its authored place, and the
// clipboard; the build is a release unless a test says otherwise.
class DebugLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Main::Reset();
        ResetEngine();
        DebugLog::Reset();
        rt::SymbolDef def;
        def.name = "root";
        // Enough frames for the tests to reach frame 7, the game frame; stopping the root keeps it
        // on the frame a test chose.
        def.frames = 7;
        library.define(def);
        root = library.instantiate("root");
        root->stop();
        log = rt::Clip::create(rt::ClipKind::Text, "txtLog");
        log->textField()->setWidth(760);
        log->textField()->setHeight(380);
        log->setX(10);
        log->setVisible(false);
        root->addChild(log);
        stage.setRoot(root);
        Main::State().Root = root.get();
        Main::State().StageInstance = &stage;
        Main::State().Platform.Clipboard = &clipboard;
        SetEngineHost(&TheMainHost());
    }
    void TearDown() override {
        // The storage is a local of the test that set it, so the pointer must not stay behind.
        SetTextFileStorage(nullptr);
        DebugLog::Reset();
        Main::Reset();
        ResetEngine();
    }
    static void TestBuild() { Switches().TestVersion = true; }
    // Counts line ends, so a last line without one is not counted: "a\r\nb" gives 1.
    static int Lines(const std::string& text) {
        int n = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
        return n;
    }

    rt::Library library;
    rt::ClipPtr root;
    rt::ClipPtr log;
    rt::Stage stage;
    rt::MemoryClipboard clipboard;
};

TEST_F(DebugLogTest, OnlyNewMessagesAreLoggedWhenAsked) {
    for (int k = 0; k < 3; ++k) DebugLog::TraceLog("Load step", "", false, true);
    EXPECT_EQ(Main::State().LogBuffer, "Load step\r\n") << "three calls, one line";
    DebugLog::TraceLog("Other");
    // "Other" is now the newest message, so at depth 1 the older "Load step" is not seen and the
    // line is logged again.
    DebugLog::TraceLog("Load step", "", false, true, 1);
    EXPECT_EQ(Lines(Main::State().LogBuffer), 3) << "depth 1 compares the newest message only";
    DebugLog::TraceLog("loaded");
    // Dropped, because "load" is contained in "loaded"; "Load" on the next line is not, because of
    // its capital.
    DebugLog::TraceLog("load", "", false, true);
    DebugLog::TraceLog("Load", "", false, true, 1);
    EXPECT_EQ(Main::State().LogBuffer, "Load step\r\nOther\r\nLoad step\r\nloaded\r\nLoad\r\n")
        << "containment, with case";
}

TEST_F(DebugLogTest, TheGameFramesLogKeepsItsLast30000Characters) {
    root->gotoAndStop(7);
    // With the new line's 98 characters and its line end this makes 30101, so the oldest 101 have
    // to go.
    DebugLog::LoaderLogText = std::string(30001, 'x');
    const std::string line(98, 'y');
    DebugLog::TraceLog(line);
    EXPECT_EQ(DebugLog::LoaderLogText.size(), 30000u);
    EXPECT_TRUE(DebugLog::LoaderLogText.ends_with(line + "\r\n"));
    EXPECT_EQ(Main::State().LogBuffer, "") << "the title's log is the other buffer";
}

TEST_F(DebugLogTest, TestBuildsStampEachLineAndShowTheOverlay) {
    TestBuild();
    DebugLog::TraceLog("Hola", "Hello");
    const std::string& buffer = Main::State().LogBuffer;
    EXPECT_TRUE(buffer.starts_with("Hola..<")) << buffer;
    EXPECT_TRUE(buffer.ends_with("> ---- FR=25\r\n")) << buffer;
    EXPECT_TRUE(log->visible()) << "the panel at its authored place shows the running log";
}

TEST_F(DebugLogTest, TheLogButtonShowsThePanelAndCopiesTheLogThenHidesIt) {
    TestBuild();
    // Ends in a lone \r on purpose: the panel keeps it as it is, while the clipboard must receive
    // \r\n.
    Main::State().LogBuffer = "title line\r";
    root->gotoAndStop(7);
    DebugLog::LoaderLogText = "game line\r\n";
    DebugLog::ToggleLogPanel();
    EXPECT_TRUE(log->visible());
    EXPECT_EQ(log->x(), 0);
    EXPECT_EQ(log->textField()->text(), "title line\r\rgame line\r\n\r");
    EXPECT_EQ(log->textField()->selectedText(), log->textField()->text()) << "the whole log is selected";
    EXPECT_EQ(clipboard.text(), "title line\r\n\r\ngame line\r\n\r\n\r\nENTRO A LOG BUTTON!!!!!!");
    DebugLog::ToggleLogPanel();
    EXPECT_FALSE(log->visible());
    EXPECT_EQ(log->textField()->text(), "");
    EXPECT_EQ(clipboard.history().size(), 1u) << "hiding copies nothing";
    DebugLog::TraceLog("later");
    EXPECT_FALSE(log->visible()) << "once opened in full, new lines leave the closed panel closed";
}

TEST_F(DebugLogTest, ReleaseBuildsNeitherCopyNorShowTheLog) {
    DebugLog::TraceLog("line");
    DebugLog::ToggleLogPanel();
    EXPECT_TRUE(clipboard.history().empty());
    EXPECT_EQ(Main::State().LogBuffer, "line\r\n") << "no stamp outside test builds";
}

TEST_F(DebugLogTest, TheFirstSaveOfARunKeepsThePreviousLog) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "debug_log_test";
    std::filesystem::remove_all(dir);
    rt::FileStorage storage(rt::StorageFolders{dir.string(), (dir / "desktop").string()});
    SetTextFileStorage(&storage);
    Engine.CanAutoSave = true;
    storage.createFolder(rt::StorageRoot::Application, "Thimbral");
    ASSERT_TRUE(WriteTextFile("Thimbral", "log.txt", "last run"));
    // The log is expected in Thimbral itself, not in the player's folder below it.
    Engine.SlotFolder = "Thimbral/Player1";
    // Switched on only after the old log exists, so the next TraceLog is the run's first save and
    // moves that log to log_2.txt.
    Switches().LogToFile = true;
    DebugLog::TraceLog("first");
    EXPECT_EQ(ReadTextFile("Thimbral", "log_2.txt"), "last run");
    EXPECT_EQ(ReadTextFile("Thimbral", "log.txt"), "first\r\n\r\n");
    DebugLog::TraceLog("second");
    // The second save rewrites log.txt with both lines; copying the old log again would replace
    // "last run" with this run's text.
    DebugLog::SaveLog();
    EXPECT_EQ(ReadTextFile("Thimbral", "log_2.txt"), "last run") << "kept once a run";
    EXPECT_EQ(ReadTextFile("Thimbral", "log.txt"), "first\r\nsecond\r\n\r\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
