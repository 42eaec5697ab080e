/*
 * Drives a pop-up window whose clip is looked up by name again for every action, so no pointer to
 * it is kept and the handlers do nothing when it is missing. The first opening attaches the click
 * handlers and marks the clip itself as done. From then on the buttons copy the game data out,
 * turn clipboard text into a readable form, or wrap the typed description in a mail body, escape
 * it and open a compose page.
 */
#include "app/BugWindow.h"

#include "app/DebugLog.h"
#include "app/Main.h"
#include "config/AppSettings.h"
#include "config/MainConfig.h"
#include "config/WebLink.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "runtime/Clipboard.h"
#include "runtime/Escape.h"
#include "runtime/Stage.h"
#include "screens/GameData.h"

namespace {

// Either switch is enough to unlock the tester controls.
bool TestBuild() {
    return Switches().TestVersion || Switches().ShowTaskLog;
}

rt::Clip* Window() {
    return RootChild("mcBugWindow");
}

rt::Clip* Part(const char* name) {
    rt::Clip* w = Window();
    return w ? w->childByName(name).get() : nullptr;
}

rt::Clipboard* Board() {
    return Main::State().Platform.Clipboard;
}

// A part missing from the window artwork is skipped, so one lacking button does not keep the
// others from working. Stopping propagation keeps the click from also reaching listeners on the
// clips that contain the button.
void Live(const char* name, void (*handler)()) {
    rt::Clip* c = Part(name);
    if (!c) return;
    c->setUseHandCursor(true);
    c->addPointerListener(rt::PointerEventType::Click, [handler](rt::PointerEvent& e) {
        e.stopPropagation();
        handler();
    });
}

}  // namespace

void BugReport() {
    rt::Clip* w = Window();
    if (!w) return;
    // InitBugWindow does not test the flag itself. This check is what keeps a second opening from
    // adding each listener again and running every handler twice per click.
    if (!w->has("BugWindowLive")) InitBugWindow();
    w->setVisible(true);
}

void InitBugWindow() {
    rt::Clip* w = Window();
    if (!w) return;
    w->set("BugWindowLive", true);
    Live("mcBugCloseButton", OnCloseBugWindow);
    Live("mcCopyGameData", OnCopyGameData);
    if (TestBuild()) {
        Live("mcProcessClipboard", OnProcessClipboard);
        Live("mcBugInputButton", OnToggleBugInput);
        Live("mcBugProcessButton", OnSendBugReport);
    } else if (rt::Clip* process = Part("mcProcessClipboard")) {
        process->setVisible(false);
    }
}

void OnCloseBugWindow() {
    if (rt::Clip* w = Window()) w->setVisible(false);
    // Frame 1 undoes the label animation that copying started, so the next opening does not begin
    // with it.
    if (rt::Clip* label = Part("mcTextoCopiadoLabel")) label->gotoAndStop(1);
}

void OnCopyGameData() {
    CopyGameDataToClipboard();
}

void OnProcessClipboard() {
    // Only the installed test build reads the clipboard back. The import
    // only checks and shows: nothing of the pasted text reaches the game.
    rt::Clipboard* board = Board();
    if (!Window() || !board || !TestBuild() || !Host().StandaloneApp()) return;
    const std::optional<std::string> readable = ReadableGameData(board->text());
    // The result overwrites the pasted text in the same clipboard, so a failed read leaves only
    // "ERROR" there.
    board->setText(readable ? *readable : "ERROR");
}

void OnToggleBugInput() {
    rt::Clip* input = Part("txtInput");
    rt::Clip* button = Part("mcBugProcessButton");
    if (!input) return;
    // The field's own visibility is the toggle state; the send button just follows it.
    const bool show = !input->visible();
    input->setVisible(show);
    if (button) button->setVisible(show);
    // Shown, the field takes the typing at once.
    if (rt::Stage* stage = Main::GameStage(); stage && show) stage->setTypingField(input->shared_from_this());
}

void OnSendBugReport() {
    if (!Window()) return;
    rt::Clip* input = Part("txtInput");
    // Visibility is not checked, so text typed before the field was hidden is still sent. Without
    // a field the text is empty and the body keeps its placeholder.
    const std::string written = input && input->textField() ? input->textField()->text() : std::string();
    WebLink::getURL(BugReportMailUrl(written), "_blank", "bug report mail");
}

void CopyGameDataToClipboard() {
    if (!Window()) return;
    if (rt::Clipboard* board = Board())
        board->setText(
            BuildGameData({Engine.ApplicationId, Main::State().LogBuffer, DebugLog::LoaderLogText}));
    if (rt::Clip* label = Part("mcTextoCopiadoLabel")) {
        label->gotoAndPlay(2);
    }
}

std::string BugReportMailBody(const std::string& description) {
    const std::string br = "\r\n";
    auto hyphens = [](size_t n) { return std::string(n, '-'); };
    std::string body = hyphens(139) + br +
                       "POR FAVOR INGRESA DEBAJO DE ESTA LINEA LA DESCRIPCION DETALLADA DEL PROBLEMA:" + br +
                       hyphens(139) + br +
                       (description.empty() ? "<DESCRIPCION>" : ToCrLf(description, true)) + br;
    // Six empty lines separate the description from the place where the game data is to be pasted.
    for (int k = 0; k < 6; ++k) body += br;
    return body + hyphens(141) + br +
           "POR FAVOR PEGA DEBAJO DE ESTA LINEA LA DATA QUE COPIASTE CON EL BOTON : 'COPIAR DATA DEL JUEGO'" +
           br + hyphens(142) + br;
}

// Each value is escaped on its own before joining. Escaping the finished address instead would
// also change the "&" and "=" that separate its fields.
std::string BugReportMailUrl(const std::string& description) {
    const AppSettings& s = Settings();
    return "https://" + s.MailComposeHost + "/mail/?view=cm&fs=1&to=" + rt::Escape(s.BugReportAddress) +
           "&su=" + rt::Escape("BUG REPORT") + "&body=" + rt::Escape(BugReportMailBody(description));
}
