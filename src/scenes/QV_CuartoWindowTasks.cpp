// The window wall: the window with its lamp and curtains, the fusebox, the
// dresser, the table with the bottle and the cheese, the armchair and the
// bulletin board. Three scares happen once each; the glass piece and the
// plastic handle make a knife here.

#include <utility>

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// Play started here: what a player holds by the time the wall is done.
void StartHere(Friend* f) {
    Flag(f, true, "KEY_IN_BOTTLE", "DUMMY");
    for (const char* id : {"ROCK", "LIGHT_SWITCH_COVER", "RAT", "PLUG", "GLOVE"})
        Inventory(f, "ADD", id, "DUMMY");
    Flag(f, true, "FUSEBOX_SOLVED", "DUMMY");
    Flag(f, true, "GHOST_SHOW_DIAL", "DUMMY");
    Inventory(f, "ADD", "PLASTIC_HANDLE", "DUMMY");
    Inventory(f, "ADD", "KNIFE", "DUMMY");
    Inventory(f, "ADD", "SCREWDRIVER_ITEM", "DUMMY")->WaitFramesAtEnd = 20;
    AdBreak(f, "GANA_SCREWDRIVER_ITEM", "NADA");
}

// Arriving from a neighbouring wall once the tape has revealed the dial, the
// ghost girl shows at the window and vanishes.
void Entry(Friend* f) {
    GoTo(f, "CUARTO_WINDOW", "DUMMY");
    Decide(f, "DECIDE_APARECIO_CHICA", "DONTHAVE@APARECIO_CHICA;HAVE@GHOST_SHOW_DIAL", "LUNCHER",
           "A_CUARTO_WINDOW");
    Luncher(f, "LUNCHER", "");
    Sound(f, "suspenso_2", false, "LUNCHER");
    Visible(f, "GHOST", true, "LUNCHER")->WaitFramesAtEnd = 30;
    PlayFrom(f, "GHOST", "Disappear", true, "MUESTRA_GHOST");
    Flag(f, true, "APARECIO_CHICA", "MUESTRA_GHOST");
}

// A hotspot that cuts to a close-up; on a first visit the close-up's scare
// plays there: `scare` the picture and its animation, `seen` the flag.
void CloseUp(Item* hotspot, const std::string& scene, bool back, const char* seen = nullptr,
             const char* picture = nullptr, const char* scare = nullptr, bool setFrame = false) {
    Friend* f = TapList(hotspot);
    if (!f) return;
    GoTo(f, scene, "DUMMY", back);
    if (!seen) return;
    Decide(f, std::string("DECIDE_") + seen, std::string("DONTHAVE@") + seen, "LUNCHER", "DUMMY");
    Luncher(f, "LUNCHER", "");
    if (setFrame) StopAt(f, picture, scare, "LUNCHER");
    PlayFrom(f, picture, scare, true, "LUNCHER");
    Flag(f, true, seen, "LUNCHER");
}

}  // namespace

void QV_CuartoWindowTasks::Run() {
    if (!BeginSceneScript("CUARTO_WINDOW")) return;
    AddFixedObjects("CUARTO_WINDOW");
    Scene* scene = Main::curScene();
    if (Friend* f = StartList("CUARTO_WINDOW")) StartHere(f);
    if (Friend* f = DelayList("CUARTO_WINDOW", "DELAY_CUARTO_WINDOW_INTRO")) Entry(f);

    // The glass piece and the plastic handle, used on each other in the
    // inventory, become the knife.
    if (Item* glass = Thing("mcGlassPiece", "GLASS_PIECE")) {
        TapList(glass);
        if (Friend* f = UseList(glass, "PLASTIC_HANDLE", true)) {
            Flag(f, true, "HINT_KNIFE_MADE", "DUMMY");
            Inventory(f, "DROP", "PLASTIC_HANDLE", "DUMMY");
            Inventory(f, "DROP", "GLASS_PIECE", "DUMMY");
            Inventory(f, "ADD", "KNIFE", "DUMMY");
            Info(f, "KNIFE", Text("KNIFE"), "DUMMY");
            Sound(f, "gana_item", false, "DUMMY");
        }
    }
    if (Friend* f = Event(Thing("mcLeftArrowWindow", "LEFT_ARROW_WINDOW"), "MOUSE"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_VAMPIRE", "DELAY_CUARTO_VAMPIRE_INTRO", "START");
    if (Friend* f = TapList(Thing("mcRightArrowWindow", "RIGHT_ARROW_WINDOW")))
        GoTo(f, "CUARTO_DOOR", "DUMMY");

    // The three lightings of the room with its light off.
    if (Item* dark = Display("mcDarknessWindow", "DARKNESS_WINDOW"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF;DONTHAVE@LIGHTBRIGHT_WORKING");
    Display("mcGhost", "GHOST");
    if (Item* dark = Display("mcDarknessLightBright", "DARKNESS_LIGHT_BRIGHT"))
        AddVisibleCondition(*dark, "mcGraph",
                            "HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;DONTHAVE@CURTAINS_CLOSED");
    constexpr std::pair<const char*, const char*> kPictures[] = {
        {"mcCurtains", "CURTAINS"}, {"mcFusebox", "FUSEBOX"}, {"mcSwitchWindow", "SWITCH_WINDOW"},
        {"mcPlant", "PLANT"},       {"mcTable", "TABLE"},     {"mcArmchair", "ARMCHAIR"},
        {"mcPicture", "PICTURE"},   {"mcBottle", "BOTTLE"},   {"mcCheese", "CHEESE"}};
    for (const auto& [clip, id] : kPictures) Display(clip, id);

    // The dresser as seen from the wall follows its close-up and the padlock.
    Bind(Display("mcDresser", "DRESSER"),
         {{"mcGraph.mcBottomDrawerOpen", "HAVE@BOTTOM_DRAWER_DRESSER_OPEN"},
          {"mcGraph.mcCombinationLock", "DONTHAVE@COMBINATION_LOCK_REMOVED"},
          {"mcGraph.mcLatch", "DONTHAVE@TOP_DRAWER_DRESSER_OPEN"},
          {"mcGraph.mcBottomDrawerClosed", "DONTHAVE@BOTTOM_DRAWER_DRESSER_OPEN"},
          {"mcGraph.mcTopDrawerClosed", "DONTHAVE@TOP_DRAWER_DRESSER_OPEN"},
          {"mcGraph.mcTopDrawerOpen", "HAVE@TOP_DRAWER_DRESSER_OPEN"}});
    Display("mcWindow", "WINDOW");
    CloseUp(Thing("mcAuxDrawerZoom", "AUX_DRAWER_ZOOM"), "CUARTO_DRESSER_ZOOM", true);
    if (Item* dark = Display("mcDarknessLightBrightCurtain", "DARKNESS_LIGHT_BRIGHT_CURTAIN"))
        AddVisibleCondition(*dark, "mcGraph",
                            "HAVE@GENERAL_SWITCH_OFF;HAVE@LIGHTBRIGHT_WORKING;HAVE@CURTAINS_CLOSED");
    Display("mcKnife", "KNIFE");
    CloseUp(Thing("mcAuxZoomTable", "AUX_ZOOM_TABLE"), "CUARTO_ZOOM_TABLE1", true);
    CloseUp(Thing("mcAuxChair", "AUX_CHAIR"), "CUARTO_ZOOM_CHAIR", false, "MOSTRO_SOMBRA_SILLON",
            "CHAIR_ZOOM", "SombraCuerpo", true);
    CloseUp(Thing("mcAuxWindow", "AUX_WINDOW"), "CUARTO_WINDOW_ZOOM", false);
    Display("mcRock", "ROCK");
    Display("mcPlug", "PLUG");
    Display("mcHexKey", "HEX_KEY");
    CloseUp(Thing("mcAuxBulletinBoard", "AUX_BULLETIN_BOARD"), "CUARTO_ZOOM_BULLETIN", false,
            "MOSTRO_CHICA_MALA", "TOP_RIGHT_MEMO", "BadGirl");
    Display("mcBulletinBoard", "BULLETIN_BOARD");

    HideAtBuild(scene, "mcGhost");
}
