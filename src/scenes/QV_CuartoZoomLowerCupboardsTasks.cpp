// The lower cupboards close-up: the goblet on the shelf, the left cupboard
// (oval-handled key) with the glass bowl, the right one (hexagonal-handled
// key) with the screwdriver and the wine; the wine poured into the goblet in
// the inventory fills it. The wall's cupboards and their things follow.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

constexpr const char* kScene = "CUARTO_ZOOM_LOWER_CUPBOARDS";

// A thing in a cupboard that the player takes: the inventory item comes in
// its place, and its picture on the wall goes.
void TakeTap(Item* thing, const std::string& item, const std::string& wallCopy, const char* flag,
             const SceneText& info) {
    Friend* f = TapList(thing);
    if (!f) return;
    Inventory(f, "ADD", item, "DUMMY");
    Visible(f, thing->ID, false, "DUMMY");
    Visible(f, wallCopy, false, "DUMMY");
    if (flag) Flag(f, true, flag, "DUMMY");
    Info(f, item, info, "GANA_" + item);
}

// A key turned in its keyhole unlocks the cupboard for good.
void KeyUse(Item* keyhole, const std::string& key, const std::string& flag) {
    Friend* f = Event(keyhole, key);
    if (!f) return;
    Dummy(f, "DUMMY", "START");
    Flag(f, true, flag, "DUMMY");
    Visible(f, keyhole->ID, false, "DUMMY");
    Sound(f, "puerta_quita_seguro", false, "DUMMY");
    Inventory(f, "DROP", key, "DUMMY");
}

// Locked, a cupboard only rattles; unlocked, a tap opens it on the things
// not yet taken.
Friend* OpenTap(Item* closed, const std::string& unlocked, const std::string& hintFlag,
                const std::string& openFlag, const std::string& openArea) {
    Friend* f = TapList(closed);
    if (!f) return nullptr;
    Task* decide = f->AddTask("DECIDE_" + unlocked, "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@" + unlocked, "LUNCHER");
    decide->AddCondition("ELSE", "START_puerta_intenta_abrir_fino");
    Luncher(f, "LUNCHER", "");
    Flag(f, true, hintFlag, "LUNCHER");
    Flag(f, true, openFlag, "LUNCHER");
    Visible(f, closed->ID, false, "LUNCHER");
    Visible(f, openArea, true, "LUNCHER");
    Sound(f, "puerta_alacena_abre_2", false, "LUNCHER");
    Sound(f, "puerta_intenta_abrir_fino", false, "");
    return f;
}
void ShowUnlessTaken(Friend* f, const std::string& taken, const std::string& zoom, const std::string& wall) {
    const std::string joint = "LUNCHER_" + zoom;
    Task* decide = f->AddTask("DECIDE_" + taken, "CONDITIONAL", "", std::string(), "LUNCHER");
    decide->AddCondition("DONTHAVE@" + taken, joint);
    decide->AddCondition("ELSE", "NADA");
    Luncher(f, joint, "");
    Visible(f, zoom, true, joint);
    Visible(f, wall, true, joint);
}

// Closing a cupboard hides what is left in it, here and on the wall.
void CloseTap(Item* open, const std::string& openFlag, const std::string& closedArea,
              std::initializer_list<const char*> things) {
    Friend* f = TapList(open);
    if (!f) return;
    Flag(f, false, openFlag, "DUMMY");
    for (const char* id : things) Visible(f, id, false, "DUMMY");
    Visible(f, closedArea, true, "DUMMY");
    Visible(f, open->ID, false, "DUMMY");
    Sound(f, "puerta_alacena_cierra_2", false, "DUMMY");
}

// The wine poured into the goblet, whichever of the two is used on the other.
void FillGoblet(Friend* f) {
    Flag(f, true, "GLASS_FILLED", "START_INV");
    Info(f, "GOBLET_ITEM", Text("FILLED_GOBLET"), "ADD_GLASS_FILLED");
    Inventory(f, "DROP", "WINE_BOTTLE_ITEM", "ADD_GLASS_FILLED");
    OnItem(f, "GOBLET_ITEM_GRAPH_FRAME_Filled", "GRAPH_FRAME", std::string("Filled"), "GOBLET_ITEM",
           "ADD_GLASS_FILLED");
    Inventory(f, "MOVE_FIRST", "GOBLET_ITEM", "ADD_GLASS_FILLED");
    Sound(f, "gana_item", false, "ADD_GLASS_FILLED");
}

}  // namespace

void QV_CuartoZoomLowerCupboardsTasks::Run() {
    if (!BeginSceneScript(kScene)) return;
    AddFixedObjects(kScene);
    Scene* scene = Main::curScene();

    // Play started here holds what a player would have found by now.
    if (Friend* f = StartList(kScene)) {
        for (const char* id : {"OVAL_KEY", "HEX_KEY", "SQUARE_KEY", "KEY_CABINET_DOOR"})
            Inventory(f, "ADD", id, "DUMMY");
    }

    if (Item* dark = Display("mcDarknessZoomLowerCupboards", "DARKNESS_ZOOM_LOWER_CUPBOARDS"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    if (Friend* f = TapList(Thing("mcGobletZoom", "GOBLET_ZOOM"))) {
        Inventory(f, "ADD", "GOBLET_ITEM", "DUMMY");
        Visible(f, "GOBLET", false, "DUMMY");
        Visible(f, "GOBLET_ZOOM", false, "DUMMY");
        Info(f, "GOBLET_ITEM", Text("GOBLET"), "GANA_GOBLET_ITEM");
    }
    TakeTap(Thing("mcScrewdriverZoom", "SCREWDRIVER_ZOOM"), "SCREWDRIVER_ITEM", "SCREWDRIVER",
            "SCREWDRIVER_TAKEN", Text("SCREWDRIVER"));
    TakeTap(Thing("mcWineBottleZoom", "WINE_BOTTLE_ZOOM"), "WINE_BOTTLE_ITEM", "WINE_BOTTLE",
            "WINE_BOTTLE_TAKEN", Text("BOTTLE"));
    if (Item* shelf = Display("mcShelfZoom", "SHELF_ZOOM")) {
        AddVisibleCondition(*shelf, "mcGraph.mcZoomBottomRightCupboardOpen",
                            "HAVE@BOTTOM_RIGHT_CUPBOARD_OPEN");
        AddVisibleCondition(*shelf, "mcGraph.mcZoomBottomLeftCupboardOpen", "HAVE@BOTTOM_LEFT_CUPBOARD_OPEN");
        AddVisibleCondition(*shelf, "mcGraph.mcZoomBottomLeftCupboardClosed",
                            "DONTHAVE@BOTTOM_LEFT_CUPBOARD_OPEN");
        AddVisibleCondition(*shelf, "mcGraph.mcZoomBottomRightCupboardClosed",
                            "DONTHAVE@BOTTOM_RIGHT_CUPBOARD_OPEN");
    }
    // The inventory items, whose tap lists stay empty.
    for (const auto& [clip, id] : {std::pair{"mcBowlItem", "BOWL_ITEM"},
                                   {"mcScrewdriverItem", "SCREWDRIVER_ITEM"},
                                   {"mcWineBottleItem", "WINE_BOTTLE_ITEM"}})
        Event(Thing(clip, id), "MOUSE");

    CloseTap(Thing("mcAuxBottomLeftCupboardOpen", "AUX_BOTTOM_LEFT_CUPBOARD_OPEN"),
             "BOTTOM_LEFT_CUPBOARD_OPEN", "AUX_ZOOM_BOTTOM_LEFT_CLOSED", {"BOWL", "BOWL_ZOOM"});
    if (Friend* f =
            OpenTap(Thing("mcAuxZoomBottomLeftClosed", "AUX_ZOOM_BOTTOM_LEFT_CLOSED"), "BOTTOM_LEFT_UNLOCKED",
                    "HINT_BOWL_DOOR_OPEN", "BOTTOM_LEFT_CUPBOARD_OPEN", "AUX_BOTTOM_LEFT_CUPBOARD_OPEN"))
        ShowUnlessTaken(f, "BOWL_TAKEN", "BOWL_ZOOM", "BOWL");
    if (Friend* f = OpenTap(Thing("mcAuxBottomRightClosed", "AUX_BOTTOM_RIGHT_CLOSED"),
                            "BOTTOM_RIGHT_UNLOCKED", "HINT_LOWER_RIGHT_CUPBOARD_OPEN",
                            "BOTTOM_RIGHT_CUPBOARD_OPEN", "AUX_BOTTOM_RIGHT_CUPBOARD_OPEN")) {
        ShowUnlessTaken(f, "SCREWDRIVER_TAKEN", "SCREWDRIVER_ZOOM", "SCREWDRIVER");
        ShowUnlessTaken(f, "WINE_BOTTLE_TAKEN", "WINE_BOTTLE_ZOOM", "WINE_BOTTLE");
    }
    CloseTap(Thing("mcAuxBottomRightCupboardOpen", "AUX_BOTTOM_RIGHT_CUPBOARD_OPEN"),
             "BOTTOM_RIGHT_CUPBOARD_OPEN", "AUX_BOTTOM_RIGHT_CLOSED",
             {"SCREWDRIVER_ZOOM", "SCREWDRIVER", "WINE_BOTTLE_ZOOM", "WINE_BOTTLE"});
    if (Friend* f = TapList(Thing("mcArrowLowerCupboardsZoom", "ARROW_LOWER_CUPBOARDS_ZOOM")))
        GoTo(f, "CUARTO_TV", "DUMMY");
    if (Friend* f = TapList(Thing("mcBowlZoom", "BOWL_ZOOM"))) {
        Inventory(f, "ADD", "BOWL_ITEM", "DUMMY");
        Visible(f, "BOWL_ZOOM", false, "DUMMY");
        Flag(f, true, "BOWL_TAKEN", "DUMMY");
        Info(f, "BOWL_ITEM", Text("BOWL"), "GANA_BOWL_ITEM");
        Visible(f, "BOWL", false, "OCULTA_BOWL_ZOOM");
    }
    if (Item* goblet = Thing("mcGobletItem", "GOBLET_ITEM")) {
        Event(goblet, "MOUSE");
        if (Friend* f = Event(goblet, "WINE_BOTTLE_ITEM")) FillGoblet(f);
    }
    KeyUse(Display("mcAuxBottomLeftKEyhole", "AUX_BOTTOM_LEFT_KEYHOLE"), "OVAL_KEY", "BOTTOM_LEFT_UNLOCKED");
    KeyUse(Display("mcAuxBottomRightKeyhole", "AUX_BOTTOM_RIGHT_KEYHOLE"), "HEX_KEY",
           "BOTTOM_RIGHT_UNLOCKED");

    for (const char* clip : {"mcBowlZoom", "mcScrewdriverZoom", "mcWineBottleZoom",
                             "mcAuxBottomLeftCupboardOpen", "mcAuxBottomRightCupboardOpen"})
        HideAtBuild(scene, clip);
}
