// The vanity: a drawer shut by a four-reel lock whose symbols show on four
// small reels; solved, the drawer opens and closes on taps, holding a shiny
// key and a green book, and the mirror in the room's main view follows it.

#include "scenes/Notebooks.h"
#include "scenes/PremiumRoomSteps.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {

// Runs a drawer that is either shut or open, with two lists that undo each other. Shut, the hot
// spot AUX_ZOOM_VANITY_DRAWER takes the tap and OpenDrawer picks between the code lock and
// opening; open, that spot is hidden and a tap on the drawer itself runs CloseDrawer. The two
// TAKEN flags are left alone by both lists and decide which things the drawer still shows and
// offers.
constexpr const char* kScene = "CUARTO_PREMIUM_GIRL_ZOOM_VANITY";
constexpr const char* kSmallReels[] = {
    "ZOOM_PREMIUM_GIRL_VANITY_CODE_REEL4", "ZOOM_PREMIUM_GIRL_VANITY_CODE_REEL3",
    "ZOOM_PREMIUM_GIRL_VANITY_CODE_REEL2", "ZOOM_PREMIUM_GIRL_VANITY_CODE_REEL1"};

void CloseDrawer(Friend* f) {
    StopAt(f, "PREMIUM_GIRL_ZOOM_VANITY_DRAWER", "Normal", "DUMMY");
    Sound(f, "puerta_cajon_cierra_cerrar_door_drawer_close_velmora", false, "DUMMY");
    StopAt(f, "PREMIUM_GIRL_MIRROR", "Normal", "DUMMY");
    Visible(f, "AUX_ZOOM_VANITY_DRAWER", true, "DUMMY");
    for (const char* reel : kSmallReels) Visible(f, reel, true, "DUMMY");
    // Both item spots go, taken or not, so neither can be tapped while the drawer is shut;
    // OpenDrawer brings back the ones still there.
    for (const char* id : {"PREMIUM_GIRL_ZOOM_VANITY_CODE_COMPLETE", "AUX_GREEN_BOOK", "AUX_PREMIUM_KEY"})
        Visible(f, id, false, "DUMMY");
}

// Locked, the tap opens the code lock; solved, the drawer opens on what is
// still in it.
void OpenDrawer(Friend* f) {
    Task* decide = f->AddTask("DECIDE_CODE_OPEN", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_OPEN", "DUMMY_ABRE");
    decide->AddCondition("ELSE", "DELAY_CODE");
    Fire(f, "DELAY_CODE", "DELAY_CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE",
         "DELAY_CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE_INTRO", "");
    // Its empty predecessor keeps this step waiting until the decision names it; the opening steps
    // hang on it, so a tap on a locked drawer moves nothing.
    Dummy(f, "DUMMY_ABRE", "");
    Visible(f, "AUX_ZOOM_VANITY_DRAWER", false, "DUMMY_ABRE");
    Sound(f, "cajon_abre_abrir_open_drawer_velmora", false, "DUMMY_ABRE");
    for (const char* reel : kSmallReels) Visible(f, reel, false, "DUMMY_ABRE");
    Visible(f, "PREMIUM_GIRL_ZOOM_VANITY_CODE_COMPLETE", true, "DUMMY_ABRE");
    StopAt(f, "PREMIUM_GIRL_ZOOM_VANITY_DRAWER", "Open", "DUMMY_ABRE");
    StopAt(f, "PREMIUM_GIRL_MIRROR", "Open", "DUMMY_ABRE");
    // With the key taken and the book left, the key's decision goes to NADA, a name no task here
    // bears, and the book's to MUESTRA_AUX_GREEN_BOOK, the task that shows its spot.
    for (const auto& [taken, spot] : {std::pair{"GREEN_BOOK_TAKEN", "AUX_GREEN_BOOK"},
                                      std::pair{"PREMIUM_KEY_TAKEN", "AUX_PREMIUM_KEY"}}) {
        Task* left =
            f->AddTask(std::string("DECIDE_") + taken, "CONDITIONAL", "", std::string(), "DUMMY_ABRE");
        left->AddCondition(std::string("HAVE@") + taken, "NADA");
        left->AddCondition("ELSE", std::string("MUESTRA_") + spot);
        Visible(f, spot, true, "");
    }
}

}  // namespace

void QV_CuartoPremiumGirlZoomVanityTasks::Run() {
    if (!BeginPremiumScene(kScene)) return;
    Scene* scene = Main::curScene();
    AddFixedObjects(kScene);
    if (Friend* f = StartList(kScene)) HintButton(f, true, "DUMMY");

    Display("mcPremiumGirlZoomVanityCodeComplete", "PREMIUM_GIRL_ZOOM_VANITY_CODE_COMPLETE");
    Item* drawer = Thing("mcPremiumGirlZoomVanityDrawer", "PREMIUM_GIRL_ZOOM_VANITY_DRAWER");
    // The pictures inside the drawer follow the flags, while the hot spots are shown and hidden by
    // the lists.
    Bind(drawer, {{"mcGraph.mcZoomVanityGreenBook", "DONTHAVE@GREEN_BOOK_TAKEN"},
                  {"mcGraph.mcZoomVanityDrawerKey", "DONTHAVE@PREMIUM_KEY_TAKEN"}});
    if (Friend* f = TapList(drawer)) CloseDrawer(f);

    if (Item* book = Display("mcGreenBookInv", "GREEN_BOOK_INV"))
        AddNotebookOpening(book, "CUARTO_PREMIUM_GREEN_NOTEBOOK");
    Display("mcPremiumKeyInv", "PREMIUM_KEY_INV");

    if (Friend* f = TapList(Thing("mcAuxZoomVanityDrawer", "AUX_ZOOM_VANITY_DRAWER"))) OpenDrawer(f);
    if (Friend* f = TapList(Thing("mcAuxPremiumKey", "AUX_PREMIUM_KEY"))) {
        Inventory(f, "ADD", "PREMIUM_KEY_INV", "DUMMY");
        Info(f, "PREMIUM_KEY_INV", Text("PREMIUM_KEY_INV"), "DUMMY");
        // The flag stays set after the trunk's padlock uses up the key, so the drawer does not
        // offer it again.
        Flag(f, true, "PREMIUM_KEY_TAKEN", "DUMMY");
        Visible(f, "AUX_PREMIUM_KEY", false, "DUMMY");
    }
    if (Friend* f = TapList(Thing("mcAuxGreenBook", "AUX_GREEN_BOOK"))) {
        Flag(f, true, "GREEN_BOOK_TAKEN", "DUMMY");
        Inventory(f, "ADD", "GREEN_BOOK_INV", "DUMMY");
        Info(f, "GREEN_BOOK_INV", Text("GREEN_BOOK_INV"), "DUMMY");
        Visible(f, "AUX_GREEN_BOOK", false, "DUMMY");
    }
    // The ids must match kSmallReels and the prefix given to the code lock's scene.
    for (int n = 1; n <= 4; ++n)
        Display("mcZoomPremiumGirlVanityCodeReel" + std::to_string(n),
                "ZOOM_PREMIUM_GIRL_VANITY_CODE_REEL" + std::to_string(n));
    BackArrow(kScene);

    // The scene starts with the drawer shut, so this hides the same three things CloseDrawer does.
    for (const char* clip : {"mcPremiumGirlZoomVanityCodeComplete", "mcAuxPremiumKey", "mcAuxGreenBook"})
        HideAtBuild(scene, clip);
}
