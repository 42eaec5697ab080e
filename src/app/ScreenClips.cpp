#include "app/ScreenClips.h"

#include "app/Lifecycle.h"
#include "app/Main.h"
#include "runtime/Library.h"
#include "screens/OptionsPanel.h"
#include "screens/PopUpStyle.h"
#include "screens/TitleScreen.h"

namespace {
bool SpanishOrEnglish() {
    std::string lang = Main::Language();
    return lang == "Spanish" || lang == "English";
}

// Frame 1 for Spanish and English, frame 2 for every other language.
void TwoFrameLanguage(rt::Clip& clip) {
    if (SpanishOrEnglish())
        clip.stop();
    else
        clip.gotoAndStop(2);
}

// The close screen keeps its pointer input when a scene switches the others
// off; its button calls the screen's operation "FunctionToCall", which
// whoever shows the screen registers.
void InitCloseScreen(rt::Clip& self) {
    self.set("PreserveEvents", true);
    rt::ClipPtr button = self.childByName("btnCerrarSpanish");
    if (!button || button->hasPointerListener(rt::PointerEventType::Click)) return;
    button->setUseHandCursor(true);
    std::weak_ptr<rt::Clip> screen = self.shared_from_this();
    button->addPointerListener(rt::PointerEventType::Click, [screen](rt::PointerEvent&) {
        if (auto s = screen.lock())
            if (s->hasOp("FunctionToCall")) s->callOp("FunctionToCall");
    });
}
}  // namespace

void BindScreenClips(rt::Library& lib) {
    auto signal = [&lib](const char* name, std::function<void(rt::Clip&)> fn) {
        lib.bindSignal(name, [fn = std::move(fn)](rt::Clip& clip, const std::string&) { fn(clip); });
    };
    signal("UpdatePreloader", [](rt::Clip&) { Main::UpdatePreloader(); });
    signal("CheckPreloaderDone", [](rt::Clip&) { Main::CheckPreloaderDone(); });

    signal("InitTitleScreen", [](rt::Clip&) { InitTitleScreen(); });
    signal("InitHowToPlayScreen", [](rt::Clip&) { InitHowToPlayScreen(); });
    signal("InitLanguageScreen", [](rt::Clip&) { InitLanguageScreen(); });
    signal("InitOptionsPanel", [](rt::Clip&) { InitOptionsPanel(); });
    signal("InitPrivacyWindow", [](rt::Clip&) { InitPrivacyWindow(); });
    signal("InitLoseScreen", [](rt::Clip&) {
        if (Main::State().SetSceneScriptTests) Main::State().SetSceneScriptTests(10);
    });
    signal("InitCloseScreen", InitCloseScreen);

    // Language clips: one frame per language, or two frames for menu items and pop-ups.
    signal("GotoLanguage", [](rt::Clip& clip) { Main::GotoLanguage(&clip); });
    signal("GotoLanguageLabel", [](rt::Clip& clip) {
        if (!clip.gotoAndStop(Main::Language())) clip.gotoAndStop("English");
    });
    signal("MenuItemLanguage", TwoFrameLanguage);
    signal("PopUpLanguage", TwoFrameLanguage);

    // The bubble and the bar's caption (its line placed in the caption's box).
    for (const char* popUp : {"mcPopUp", "mcPopUpCaption"})
        lib.bindBehaviour(popUp, [](rt::Clip& clip) {
            clip.registerOp("SetPopUpStyle", [](rt::Clip& self, const std::vector<rt::Value>& a) {
                auto arg = [&a](size_t i) { return i < a.size() ? a[i] : rt::Value(); };
                SetPopUpStyle(self, arg(0).asString(), arg(1).asBool(), arg(2).asBool(), arg(3).asBool());
                return rt::Value();
            });
        });
}
