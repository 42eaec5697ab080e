// The bonus room's nightstand: a door with a light bulb behind it and a
// drawer, both opened and closed here and on the room's own nightstand. The
// closed door and drawer take taps through hotspots above their pictures;
// open, the pictures themselves close them. The lamp on top leads closer.

#include "scenes/PremiumRoomSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {
constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND";
}

void QV_CuartoPremiumGirlZoomNightstandTasks::Run() {
    if (!BeginPremiumScene(kScene)) return;
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) HintButton(f, true, "DUMMY");

    Display("mcZoomPremiumGirlNightstandLamp", "ZOOM_PREMIUM_GIRL_NIGHTSTAND_LAMP");
    if (Friend* f =
            TapList(Thing("mcZoomPremiumGirlNightstandDrawer", "ZOOM_PREMIUM_GIRL_NIGHTSTAND_DRAWER"))) {
        Visible(f, "AUX_ZOOM_PREMIUM_NIGHTSTAND_DRAWER", true, "DUMMY");
        StopAt(f, "PREMIUM_GIRL_NIGHTSTAND_DRAWER", "Normal", "DUMMY");
        Sound(f, "puerta_cajon_cierra_cerrar_door_drawer_close_velmora", false, "DUMMY");
        StopAt(f, "ZOOM_PREMIUM_GIRL_NIGHTSTAND_DRAWER", "Normal", "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxZoomNightstandBulb", "AUX_ZOOM_NIGHTSTAND_BULB"))) {
        Flag(f, true, "PREMIUM_BULB_TAKEN", "DUMMY");
        Flag(f, true, "HINT_PREMIUM_NIGHTSTAND_OPEN", "DUMMY");
        Visible(f, "AUX_ZOOM_NIGHTSTAND_BULB", false, "DUMMY");
        Inventory(f, "ADD", "PREMIUM_BULB_INV", "DUMMY");
        Info(f, "PREMIUM_BULB_INV", Text("BULB"), "DUMMY");
    }
    Display("mcPremiumBulbInv", "PREMIUM_BULB_INV");
    if (Item* door = Thing("mcZoomPremiumGirlNightstandDoor", "ZOOM_PREMIUM_GIRL_NIGHTSTAND_DOOR")) {
        Bind(door, {{"mcGraph.mcPremiumBulb", "DONTHAVE@PREMIUM_BULB_TAKEN"}});
        if (Friend* f = TapList(door)) {
            StopAt(f, "ZOOM_PREMIUM_GIRL_NIGHTSTAND_DOOR", "Normal", "DUMMY");
            Sound(f, "puerta_gabinete_cierra_cerrar_door_cabinet_close_velmora", false, "DUMMY");
            StopAt(f, "PREMIUM_GIRL_NIGHTSTAND_DOOR", "Normal", "DUMMY");
            Visible(f, "AUX_ZOOM_NIGHTSTAND_BULB", false, "DUMMY");
            Visible(f, "AUX_ZOOM_PREMIUM_NIGHTSTAND_DOOR", true, "DUMMY");
        }
    }
    // The bulb's hotspot comes with the open door only while the bulb is in;
    // the nightstand's hint is done once the bulb is taken, not at the door.
    if (Friend* f = TapList(Thing("mcAuxZoomPremiumNightstandDoor", "AUX_ZOOM_PREMIUM_NIGHTSTAND_DOOR"))) {
        StopAt(f, "ZOOM_PREMIUM_GIRL_NIGHTSTAND_DOOR", "Open", "DUMMY");
        Sound(f, "puerta_gabinete_abrir_abre_door_cabinet_open_velmora", false, "DUMMY");
        StopAt(f, "PREMIUM_GIRL_NIGHTSTAND_DOOR", "Open", "DUMMY");
        Visible(f, "AUX_ZOOM_PREMIUM_NIGHTSTAND_DOOR", false, "DUMMY");
        Task* decide = f->AddTask("DECIDE_PREMIUM_BULB_TAKEN", "CONDITIONAL", "", std::string(), "DUMMY");
        decide->AddCondition("HAVE@PREMIUM_BULB_TAKEN", "NADA");
        decide->AddCondition("ELSE", "MUESTRA_AUX_ZOOM_NIGHTSTAND_BULB");
        Visible(f, "AUX_ZOOM_NIGHTSTAND_BULB", true, "");
    }
    if (Friend* f =
            TapList(Thing("mcAuxZoomPremiumNightstandDrawer", "AUX_ZOOM_PREMIUM_NIGHTSTAND_DRAWER"))) {
        StopAt(f, "ZOOM_PREMIUM_GIRL_NIGHTSTAND_DRAWER", "Open", "DUMMY");
        Sound(f, "cajon_abre_abrir_open_drawer_velmora", false, "DUMMY");
        StopAt(f, "PREMIUM_GIRL_NIGHTSTAND_DRAWER", "Open", "DUMMY");
        Visible(f, "AUX_ZOOM_PREMIUM_NIGHTSTAND_DRAWER", false, "DUMMY");
    }
    GoToOnTap(Thing("mcAuxZoomPremiumGirlNightstandToLamp", "AUX_ZOOM_PREMIUM_GIRL_NIGHTSTAND_TO_LAMP"),
              "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP");
    if (Friend* f = TapList(
            Thing("mcFlechaAbajoIzquierda", "FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND")))
        GoTo(f, "CUARTO_PREMIUM_GIRL", "DUMMY", false);

    HideAtBuild(Main::curScene(), "mcAuxZoomNightstandBulb");
}
