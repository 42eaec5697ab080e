/*
 * Turns each message into a log line, files it in one of two buffers by the root frame showing at
 * that moment, and passes the result on to the panel and the file. TraceLog is the way in: callers
 * use it directly, and the engine's trace lines come through the echo that InstallDebugLog sets.
 * The panel and the file are both rebuilt from the two buffers, with LogBuffer in front and
 * LoaderLogText behind. Saving can itself cause a new trace line, so SaveLog guards against its
 * own re-entry.
 */
#include "app/DebugLog.h"

#include "app/Main.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/NumberText.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Clipboard.h"
#include "runtime/Escape.h"
#include "runtime/Stage.h"
#include "save/SettingsFiles.h"
#include "save/TextFiles.h"
#include "screens/GameData.h"
#include "screens/PointerDispatcher.h"
#include "screens/TestControls.h"

namespace {

constexpr const char* kLogFile = "log.txt";
constexpr const char* kPreviousLogFile = "log_2.txt";

bool TestBuild() {
    return Switches().TestVersion || Switches().ShowTaskLog;
}

rt::Clip* LogPanel() {
    return RootChild("txtLog");
}

bool OnGameFrame() {
    rt::Clip* root = Main::State().Root;
    // Without a root this is false, so early lines go to Main's LogBuffer.
    return root && root->currentFrame() == 7;
}

// The first `depth` entries of the recent messages, or all of them for 0.
std::string RecentWindow(int depth) {
    const std::string& recent = DebugLog::RecentLogText;
    if (depth <= 0) return recent;
    size_t at = 0;
    for (int k = 0; k < depth; ++k) {
        // Entries stand newest first, each followed by a bar. With "c|b|a|" and depth 2 the bars
        // found are at 1 and 3, so at ends as 4 and the result is "c|b". Fewer entries than asked
        // for give the whole text.
        const size_t bar = recent.find('|', at);
        if (bar == std::string::npos) return recent;
        at = bar + 1;
    }
    return recent.substr(0, at == 0 ? 0 : at - 1);
}

// Shows the panel with the keyboard on it, its whole text selected, scrolled
// to its last line.
void ShowPanelAtEnd(rt::Clip& panel) {
    // Opened in full (at the stage's left edge) the lines lie on a dark pane;
    // the overlay of the running game keeps the scene visible beneath.
    panel.graphics().clear();
    if (const rt::TextField* text = panel.textField(); text && panel.x() == 0) {
        panel.graphics().beginFill(0x000000, 0.85);
        panel.graphics().drawRect(0, 0, text->width(), text->height());
        panel.graphics().endFill();
    }
    panel.setVisible(true);
    if (rt::Stage* stage = Main::GameStage()) stage->setFocus(panel.shared_from_this());
    if (rt::TextField* text = panel.textField()) {
        text->selectAll();
        text->setScrollV(text->maxScrollV());
    }
}

void PlaceScrollButtons(bool show) {
    for (const char* name : {"mcScrollUpLog", "mcScrollDownLog"})
        if (rt::Clip* b = RootChild(name)) b->setVisible(show);
}

}  // namespace

std::string DebugLog::WholeLog() {
    return Main::State().LogBuffer + "\r" + LoaderLogText;
}

void DebugLog::TraceLog(const std::string& message, const std::string& english, bool, bool onlyIfNew,
                        int depth) {
    const bool test = TestBuild();
    std::string text = message;
    if (test && !english.empty() && FrameConfig().ProgrammerLanguage == "English") text = english;
    // The test runs on the bare text, before the time stamp and frame rate are added; with them a
    // repeated message would rarely match. It is a substring search, so "door" counts as known
    // when "door open" is in the window.
    if (onlyIfNew && RecentWindow(depth).find(text) != std::string::npos) return;
    RecentLogText = text + "|" + RecentLogText;
    // New text goes in front, so cutting the tail drops the oldest messages.
    if (RecentLogText.size() > kRecentLogKept) RecentLogText.resize(kRecentLogKept);

    std::string line = text;
    if (test) line += Main::TimeStamp();
    if (LogCallerLocation) line += " ....";
    if (test) {
        rt::Stage* stage = Main::GameStage();
        line += " ---- FR=" + NumberToText(stage ? stage->frameRate() : 0);
    }
    if (OnGameFrame()) {
        LoaderLogText += line + "\r\n";
        // Trimming takes from the front and keeps the newest text: at 30050 characters the first
        // 50 go, leaving 30000.
        if (LoaderLogText.size() > kLoaderLogKept + 1)
            LoaderLogText.erase(0, LoaderLogText.size() - kLoaderLogKept);
    } else {
        Main::State().LogBuffer += line + "\r\n";
    }
    rt::Clip* panel = LogPanel();
    rt::TextField* field = panel ? panel->textField() : nullptr;
    if (field && panel->visible()) field->setText(WholeLog());
    // Comes after the buffers have grown, so that the file includes this line.
    SaveLog();
    // A panel right of the stage's left edge is the overlay, which comes up with each new line.
    // One at x 0 is left to ToggleLogPanel.
    if (test && panel && panel->x() > 0) ShowPanelAtEnd(*panel);
}

void DebugLog::ToggleLogPanel() {
    rt::Clip* panel = LogPanel();
    rt::TextField* field = panel ? panel->textField() : nullptr;
    if (!field) return;
    // Only a panel that is open in full gets closed. A visible overlay fails this test and is
    // enlarged to the full view below.
    if (panel->visible() && panel->x() == 0) {
        field->setText("");
        panel->setVisible(false);
        PlaceScrollButtons(false);
        return;
    }
    const MainSwitches& sw = Switches();
    if (panel->x() != 0 || field->width() < sw.StageWidth) {
        panel->setX(0);
        const std::pair<const char*, double> buttons[] = {{"mcScrollUpLog", 0.3}, {"mcScrollDownLog", 0.6}};
        for (const auto& [name, share] : buttons) {
            if (rt::Clip* b = RootChild(name)) {
                b->setX(sw.StageWidth - 70);
                b->setY(sw.StageHeight * share);
            }
        }
    }
    field->setText(WholeLog() + "\r");
    if (TestBuild()) {
        std::string copy = ToCrLf(field->text(), false);
        rt::Clip* intro = RootChild("mcIntroHint");
        // The hint's visibility is noted before the lines below hide it, so the copied text tells
        // how the screen stood when the button was pressed.
        if (intro)
            copy += std::string("MR.mcIntroHint.visible=") + (intro->visible() ? "true" : "false") + "\r\n";
        copy += "\r\nENTRO A LOG BUTTON!!!!!!";
        if (rt::Clipboard* clipboard = Main::State().Platform.Clipboard) clipboard->setText(copy);
        if (intro) {
            intro->setVisible(false);
            if (rt::ClipPtr need = intro->childByName("mcNecesitaAyudaText")) need->setVisible(false);
        }
    }
    PlaceScrollButtons(true);
    ShowPanelAtEnd(*panel);
}

void DebugLog::SaveLog() {
    if (!Switches().LogToFile || writing_) return;
    // A failed write traces a line, which comes back here: that one is not written.
    writing_ = true;
    const std::string folder = GameFolderPath();
    // The old file must be copied before the first write below replaces it. The flag makes this
    // happen once until Reset clears it.
    if (!rotated_) {
        rotated_ = true;
        WriteTextFile(folder, kPreviousLogFile, ReadTextFile(folder, kLogFile));
    }
    // Until the slot folder is known, lines stay in the buffers; the next save after that writes
    // them all.
    if (!Engine.SlotFolder.empty())
        WriteTextFile(folder, kLogFile, Main::State().LogBuffer + "\r\n" + LoaderLogText);
    writing_ = false;
}

void DebugLog::Reset() {
    LoaderLogText.clear();
    RecentLogText.clear();
    LogCallerLocation = false;
    rotated_ = false;
    writing_ = false;
}

void ToggleLogPanelWithLoaderLog() {
    if (rt::Clip* root = Main::State().Root) {
        const rt::Value loader = root->get("LoaderLog");
        if (loader.isString() && !loader.asString().empty()) {
            // The root's text is put in front, above a rule of 37 dashes, and then emptied so that
            // a second press does not add it again.
            DebugLog::LoaderLogText = rt::Unescape(loader.asString()) + "\n" + std::string(37, '-') + "\n" +
                                      DebugLog::LoaderLogText;
            root->set("LoaderLog", "");
        }
    }
    DebugLog::ToggleLogPanel();
}

void InstallDebugLog() {
    SetTraceLogEcho([](const std::string& line) {
        // The switches are read for each line and not once at installation, so a change to them
        // takes effect at once.
        if (TestBuild()) DebugLog::TraceLog(line);
    });
    SetControlHandler("OnShowLogButton", [](rt::Clip&) { ToggleLogPanelWithLoaderLog(); });
    InstallTestControlHandlers();
}
