#include "app/ScreenClips.h"

#include "app/Main.h"
#include "app/PopUpStyle.h"
#include "app/ShellCalls.h"
#include "runtime/Library.h"
#include "scenes/SceneScripts.h"

namespace {
void Call(const std::function<void()>& fn) {
    if (fn) fn();
}

bool Velmora() {
    rt::Clip* root = Main::State().Root;
    return root && root->get("Velmora").asBool();
}

bool SpanishOrEnglish() {
    std::string lang = Main::Language();
    return lang == "Spanish" || lang == "English";
}

void SetTextColor(rt::Clip& popUp, uint32_t rgb) {
    if (rt::ClipPtr t = popUp.childByName("txtPopUp"))
        if (rt::TextField* f = t->textField()) f->setColor(rgb);
}

void ClearShapes(rt::Clip& popUp) {
    for (const char* n : {"mc_globe_mcx", "mc_globe_mcx2"})
        if (rt::ClipPtr c = popUp.childByName(n)) c->graphics().clear();
}

// The maker-look background hidden and shrunk to a point.
void HideMakerBackground(rt::Clip& popUp) {
    rt::ClipPtr fondo = popUp.childByName("mcFondoVelmora");
    if (!fondo) return;
    fondo->setVisible(false);
    fondo->setWidth(1);
    fondo->setHeight(1);
    fondo->setX(1);
    fondo->setY(1);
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

void DrawRoundedBox(rt::Clip& popUp, rt::Clip& shape, double w, double h, double r, double lineWidth,
                    uint32_t lineColor, double lineAlpha, uint32_t fillColor, double fillAlpha) {
    ClearShapes(popUp);
    rt::Graphics& g = shape.graphics();
    g.clear();
    g.lineStyle(lineWidth, lineColor, lineAlpha);
    g.beginFill(fillColor, fillAlpha);
    g.moveTo(r, 0);
    g.lineTo(w - r, 0);
    g.curveTo(w, 0, w, r);
    g.lineTo(w, h - r);
    g.curveTo(w, h, w - r, h);
    g.lineTo(r, h);
    g.curveTo(0, h, 0, h - r);
    g.lineTo(0, r);
    g.curveTo(0, 0, r, 0);
    g.endFill();
}

void DrawPopUpBackground(rt::Clip& popUp, const std::string& kind, bool balloon, bool /*freeFlow*/,
                         bool label) {
    rt::ClipPtr shape = popUp.childByName(balloon ? "mc_globe_mcx" : "mc_globe_mcx2");
    rt::ClipPtr bar = popUp.childByName("mcBarFondo2");
    if (!shape || !bar) return;
    PopUpBox box = FitPopUpBox({bar->x(), bar->y(), bar->width(), bar->height()}, balloon, label);
    DrawRoundedBox(popUp, *shape, box.width, box.height, box.radius, 2, 0x000000, 1,
                   PopUpFillColor(kind.c_str(), label), 1);
    shape->setX(box.place.x);
    shape->setY(box.place.y);
}

void SetPopUpStyle(rt::Clip& popUp, const std::string& kind, bool balloon, bool singleLine, bool freeFlow) {
    const bool velmora = Velmora();
    const bool label = singleLine && velmora;
    if (singleLine && !label) {
        HideMakerBackground(popUp);
        if (!popUp.hasFilters()) {
            rt::GlowFilter glow;
            glow.color = 0x000000;
            glow.alpha = 1;
            glow.blurX = glow.blurY = 8;
            glow.strength = 20;
            glow.quality = 1;
            popUp.addGlow(glow);
        }
        SetTextColor(popUp, 0xFFFFFF);
        ClearShapes(popUp);
        return;
    }
    ClearShapes(popUp);
    popUp.clearFilters();
    if (velmora) {
        if (label) {
            DrawPopUpBackground(popUp, kind, balloon, freeFlow, true);
            HideMakerBackground(popUp);
        } else if (rt::ClipPtr fondo = popUp.childByName("mcFondoVelmora")) {
            if (rt::ClipPtr bar = popUp.childByName("mcBarFondo2")) {
                fondo->setVisible(true);
                fondo->setWidth(bar->width());
                fondo->setHeight(bar->height());
                fondo->setX(bar->x() - 3);
                fondo->setY(bar->y() - 5);
            }
        }
        SetTextColor(popUp, 0xEFE5D7);
    } else {
        SetTextColor(popUp, 0x000000);
        DrawPopUpBackground(popUp, kind, balloon, freeFlow, false);
        if (rt::ClipPtr fondo = popUp.childByName("mcFondoVelmora")) fondo->setVisible(false);
    }
}

void BindScreenClips(rt::Library& lib) {
    auto signal = [&lib](const char* name, std::function<void(rt::Clip&)> fn) {
        lib.bindSignal(name, [fn = std::move(fn)](rt::Clip& clip, const std::string&) { fn(clip); });
    };
    signal("UpdatePreloader", [](rt::Clip&) { Main::UpdatePreloader(); });
    signal("CheckPreloaderDone", [](rt::Clip&) { Main::CheckPreloaderDone(); });

    signal("InitTitleScreen", [](rt::Clip&) { Call(Shell().InitTitleScreen); });
    signal("InitHowToPlayScreen", [](rt::Clip&) { Call(Shell().InitHowToPlayScreen); });
    signal("InitLanguageScreen", [](rt::Clip&) { Call(Shell().InitLanguageScreen); });
    signal("InitOptionsPanel", [](rt::Clip&) { Call(Shell().InitOptionsPanel); });
    signal("InitPrivacyWindow", [](rt::Clip&) { Call(Shell().InitPrivacyWindow); });
    signal("InitLoseScreen", [](rt::Clip&) { SetSceneScriptTests(10); });
    signal("InitCloseScreen", InitCloseScreen);

    // Language clips: one frame per language, or two frames for menu items and pop-ups.
    signal("GotoLanguage", [](rt::Clip& clip) { Main::GotoLanguage(&clip); });
    signal("GotoLanguageLabel", [](rt::Clip& clip) {
        if (!clip.gotoAndStop(Main::Language())) clip.gotoAndStop("English");
    });
    signal("MenuItemLanguage", TwoFrameLanguage);
    signal("PopUpLanguage", TwoFrameLanguage);

    lib.bindBehaviour("mcPopUp", [](rt::Clip& clip) {
        clip.registerOp("SetPopUpStyle", [](rt::Clip& self, const std::vector<rt::Value>& a) {
            auto arg = [&a](size_t i) { return i < a.size() ? a[i] : rt::Value(); };
            SetPopUpStyle(self, arg(0).asString(), arg(1).asBool(), arg(2).asBool(), arg(3).asBool());
            return rt::Value();
        });
    });
}
