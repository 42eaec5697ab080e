/*
 * Drives the bug-report window with simulated pointer clicks and checks the clipboard, the clips'
 * visibility and frames, and the links passed to the opener. The fixture builds the window by hand
 * and points the shared Main state, the engine host and the link opener at its own members. A test
 * sets its switches and settings first, then calls BugReport, then clicks. The TestVersion switch
 * decides whether clipboard text can be read back.
 */
#include "app/BugWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/DebugLog.h"
#include "app/Main.h"
#include "app/MainHost.h"
#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "config/WebLink.h"
#include "engine/Engine.h"
#include "runtime/Clip.h"
#include "runtime/Clipboard.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace {

// The bug-report window on a root, its buttons side by side, each 50 by 30.
class BugWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Main::Reset();
        ResetEngine();
        ResetAppSettings();
        DebugLog::Reset();
        root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
        window = rt::Clip::create(rt::ClipKind::MovieClip, "mcBugWindow");
        root->addChild(window);
        double x = 0;
        for (const char* name : {"mcBugCloseButton", "mcCopyGameData", "mcProcessClipboard",
                                 "mcBugInputButton", "mcBugProcessButton"}) {
            rt::ClipPtr b = rt::Clip::create(rt::ClipKind::Button, name);
            b->graphics().beginFill(0x3a6ea5);
            b->graphics().drawRect(0, 0, 50, 30);
            b->graphics().endFill();
            b->setX(x);
            window->addChild(b);
            x += 60;
        }
        rt::ClipPtr input = window->addChild(rt::Clip::create(rt::ClipKind::Text, "txtInput"));
        // Moved below the button row, so the field cannot cover the points at y 15 where clicks
        // land.
        input->setY(100);
        rt::SymbolDef label;
        label.name = "Copied";
        // Two frames let a test tell the notice's states apart: it rests on frame 1 and goes to 2
        // after a copy.
        label.frames = 2;
        library.define(label);
        rt::ClipPtr copied = library.instantiate("Copied");
        copied->setName("mcTextoCopiadoLabel");
        copied->stop();
        window->addChild(copied);
        window->setVisible(false);
        stage.setRoot(root);
        // Main gets plain pointers to fixture members, so TearDown resets it before those members
        // are destroyed.
        Main::State().Root = root.get();
        Main::State().StageInstance = &stage;
        Main::State().Platform.Clipboard = &clipboard;
        SetEngineHost(&TheMainHost());
        WebLink::SetOpener([this](const std::string& url, const std::string&) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        WebLink::Reset();
        Main::Reset();
        ResetEngine();
    }
    // Presses and releases at the button's centre through the stage, so visibility and handlers
    // count as they do for a player. The third button sits at x 120 and is hit at 145, 15.
    void Click(const char* name) {
        rt::ClipPtr b = window->childByName(name);
        const double x = b->x() + 25;
        stage.dispatchPointer(rt::PointerEventType::Down, x, 15);
        stage.dispatchPointer(rt::PointerEventType::Up, x, 15);
    }

    rt::Library library;
    rt::ClipPtr root;
    rt::ClipPtr window;
    rt::Stage stage;
    rt::MemoryClipboard clipboard;
    std::vector<std::string> opened;
};

TEST_F(BugWindowTest, TheWindowCopiesTheGameDataAndReadsItBack) {
    Switches().TestVersion = true;
    Main::State().LogBuffer = "title line\r\n";
    BugReport();
    ASSERT_TRUE(window->visible());
    Click("mcCopyGameData");
    const std::string copied = clipboard.text();
    EXPECT_TRUE(copied.starts_with("GAME_DATA_START\r\nCURRENT_RELEASE;")) << copied;
    EXPECT_NE(copied.find("\r\ntitle line\r\n"), std::string::npos);
    EXPECT_TRUE(copied.ends_with("\r\nGAME_DATA_END\r\n"));
    EXPECT_EQ(window->childByName("mcTextoCopiadoLabel")->currentFrame(), 2) << "the copy notice plays";

    // The copied block is fed back unchanged, so writer and reader must agree on the format.
    clipboard.setText(copied);
    Click("mcProcessClipboard");
    EXPECT_NE(clipboard.text(), "ERROR");
    EXPECT_NE(clipboard.text().find("END_LOG_BUFFER"), std::string::npos);
    // The start and end markers alone are not enough; a malformed body replaces the clipboard with
    // ERROR.
    clipboard.setText("GAME_DATA_START\r\nnot a block\r\nGAME_DATA_END");
    Click("mcProcessClipboard");
    EXPECT_EQ(clipboard.text(), "ERROR");

    window->childByName("txtInput")->setVisible(false);
    Click("mcBugInputButton");
    EXPECT_TRUE(window->childByName("txtInput")->visible());
    EXPECT_TRUE(window->childByName("mcBugProcessButton")->visible());
    Click("mcBugCloseButton");
    EXPECT_FALSE(window->visible());
    EXPECT_EQ(window->childByName("mcTextoCopiadoLabel")->currentFrame(), 1);
}

TEST_F(BugWindowTest, OutsideTestBuildsNothingIsReadBack) {
    BugReport();
    EXPECT_FALSE(window->childByName("mcProcessClipboard")->visible());
    clipboard.setText("pasted");
    // Calling the handler directly bypasses the hidden button, so this checks the reader's own
    // refusal.
    OnProcessClipboard();
    Click("mcProcessClipboard");
    EXPECT_EQ(clipboard.text(), "pasted") << "no handler, and the reader refuses";
}

TEST_F(BugWindowTest, TheMailGoesToTheConfiguredAddressWithTheTemplate) {
    Switches().TestVersion = true;
    Settings().BugReportAddress = "qa@example.org";
    window->childByName("txtInput")->setVisible(false);
    // Hidden before the window opens, so the first click on it must open nothing.
    window->childByName("mcBugProcessButton")->setVisible(false);
    BugReport();
    Click("mcBugProcessButton");
    EXPECT_TRUE(opened.empty()) << "the send button shows with the input field";
    Click("mcBugInputButton");
    Click("mcBugProcessButton");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].starts_with(
        "https://mail.google.com/mail/?view=cm&fs=1&to=qa@example.org&su=BUG%20REPORT&body=" +
        std::string(139, '-') + "%0D%0APOR%20FAVOR%20INGRESA%20DEBAJO"))
        << opened[0];
    const std::string body = BugReportMailBody();
    EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 13);
    // Seven line ends after the tag leave six empty lines for the description. The dashed rules
    // differ in length (139, 141 and 142), so each check matches its own rule.
    EXPECT_NE(body.find("<DESCRIPCION>\r\n\r\n\r\n\r\n\r\n\r\n\r\n" + std::string(141, '-') + "\r\n"),
              std::string::npos);
    EXPECT_TRUE(body.ends_with("'COPIAR DATA DEL JUEGO'\r\n" + std::string(142, '-') + "\r\n"));
}

}  // namespace
