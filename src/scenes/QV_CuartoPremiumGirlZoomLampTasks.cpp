// The bedside lamp's empty socket and its switch. The bulb from the
// nightstand screws in; then the switch lights the lamp here and in its
// other views, and puts it out again. Without a bulb the switch only clicks
// on and off.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {

constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_ZOOM_LAMP";
constexpr const char* kSwitch = "ZOOM_PREMIUM_GIRL_LAMP_SWITCH";

// The switch turns; its list waits for the end of the turn. Each branch
// names its own turn, so that what follows it follows this branch's.
Task* Turn(Friend* f, const std::string& name, const char* label, const std::string& after) {
    Task* t = OnItem(f, name, "GOTOANDPLAY", std::string(), kSwitch, after);
    t->FrameLabel = label;
    t->Movie().PlayMode = "SYNC";
    return t;
}

void SwitchTap(Friend* f) {
    Task* decide = f->AddTask("DECIDE_LAMP", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("DONTHAVE@PREMIUM_LAMP_BULB", "DUMMY_SIN_FOCO");
    decide->AddCondition("HAVE@PREMIUM_LAMP_ON", "DUMMY_APAGA");
    decide->AddCondition("ELSE", "DUMMY_ENCIENDE");

    // No bulb: on, 20 frames, off, and the remark.
    Dummy(f, "DUMMY_SIN_FOCO", "");
    Sound(f, "LampSwitch", false, "DUMMY_SIN_FOCO");
    Turn(f, "SIN_FOCO_TurnOn", "TurnOn", "DUMMY_SIN_FOCO")->WaitFramesAtEnd = 20;
    Sound(f, "LampSwitch", false, "SIN_FOCO_TurnOn");
    Turn(f, "SIN_FOCO_TurnOff", "TurnOff", "SIN_FOCO_TurnOn");
    Say(f, "PANEL", Text("NOTHING_HAPPENED"), "SIN_FOCO_TurnOff");

    // Off: the room's and the nightstand lamp's views go dark at once, the
    // light here once the switch has turned. The nightstand's own view of
    // the lamp is left lit.
    Dummy(f, "DUMMY_APAGA", "");
    Flag(f, false, "PREMIUM_LAMP_ON", "DUMMY_APAGA");
    Turn(f, "APAGA_TurnOff", "TurnOff", "DUMMY_APAGA");
    Sound(f, "LampSwitch", false, "DUMMY_APAGA");
    StopAt(f, "PREMIUM_NIGHTSTAND_ZOOM_LAMP", "Normal", "DUMMY_APAGA");
    StopAt(f, "PREMIUM_GIRL_NIGHTSTAND_LAMP", "Normal", "DUMMY_APAGA");
    Visible(f, "ZOOM_PREMIUM_GIRL_LAMP_LIGHT", false, "APAGA_TurnOff");

    // On: the flags at once, the light and the other views once it has turned.
    Dummy(f, "DUMMY_ENCIENDE", "");
    Sound(f, "LampSwitch", false, "DUMMY_ENCIENDE");
    Flag(f, true, "HINT_PREMIUM_LAMP_ON", "DUMMY_ENCIENDE");
    Flag(f, true, "PREMIUM_LAMP_ON", "DUMMY_ENCIENDE");
    Turn(f, "ENCIENDE_TurnOn", "TurnOn", "DUMMY_ENCIENDE");
    Visible(f, "ZOOM_PREMIUM_GIRL_LAMP_LIGHT", true, "ENCIENDE_TurnOn");
    for (const char* view : {"PREMIUM_GIRL_NIGHTSTAND_LAMP", "PREMIUM_NIGHTSTAND_ZOOM_LAMP",
                             "ZOOM_PREMIUM_GIRL_NIGHTSTAND_LAMP"})
        StopAt(f, view, "On", "ENCIENDE_TurnOn");
}

}  // namespace

void QV_CuartoPremiumGirlZoomLampTasks::Run() {
    if (!BeginPremiumScene(kScene)) return;
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) {
        HintButton(f, true, "DUMMY");
        Inventory(f, "ADD", "PREMIUM_BULB_INV", "DUMMY");
    }

    Display("mcZoomPremiumGirlLampLight", "ZOOM_PREMIUM_GIRL_LAMP_LIGHT");
    Display("mcZoomPremiumGirlLampBulb", "ZOOM_PREMIUM_GIRL_LAMP_BULB");
    Display("mcAuxZoomLampSocket", "AUX_ZOOM_LAMP_SOCKET");
    if (Friend* f = TapList(Thing("mcAuxZoomLampSwitch", "AUX_ZOOM_LAMP_SWITCH"))) SwitchTap(f);
    Display("mcZoomPremiumGirlLampSwitch", kSwitch);
    if (Friend* f =
            UseList(Display("mcAuxPremiumLampSocket", "AUX_PREMIUM_LAMP_SOCKET"), "PREMIUM_BULB_INV")) {
        Visible(f, "ZOOM_PREMIUM_GIRL_LAMP_BULB", true, "DUMMY");
        Flag(f, true, "HINT_PREMIUM_BULB_PLACED", "DUMMY");
        Sound(f, "metal_saca_tornillo_removes_screw", false, "DUMMY");
        Inventory(f, "DROP", "PREMIUM_BULB_INV", "DUMMY");
        Flag(f, true, "PREMIUM_LAMP_BULB", "DUMMY");
    }
    if (Friend* f =
            TapList(Thing("mcFlechaAbajoIzquierda", "FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_LAMP")))
        GoTo(f, "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP", "DUMMY");

    Scene* scene = Main::curScene();
    HideAtBuild(scene, "mcZoomPremiumGirlLampLight");
    HideAtBuild(scene, "mcZoomPremiumGirlLampBulb");
}
