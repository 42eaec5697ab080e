// The ending of the main story: seven pages under the large mask, one per
// tap of the next button; after the last, an advertisement break, the story
// items given up, the main story's hints done, and the bonus chapter's intro
// into the bonus room.

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {

constexpr const char* kStoryItems[] = {"GARLIC",           "GOBLET_ITEM",  "WOOD_CROSS", "MIRROR_ITEM",
                                       "SCREWDRIVER_ITEM", "KNIFE",        "CROWBAR",    "GLOVE",
                                       "LIBRO_INV",        "UMBRELLA_ITEM"};

// The open door left only the doorway; the first page plays.
void Arrival(Friend* f) {
    Luncher(f, "LUNCHER", "DUMMY");
    UnblockInput(f, "LUNCHER");
    GoTo(f, "CUARTO_FINAL", "LUNCHER");
    Mask(f, true, "LUNCHER");
    InventoryBar(f, false, "LUNCHER");
    PlayFrom(f, "ANI_FINAL", "Final1", true, "LUNCHER");
}

// After the seventh page: the advertisement break, then the bonus chapter.
void EndOfTheStory(Friend* f) {
    AdBreak(f, "ADD_FINAL_STORY7", "LUNCHER");
    Luncher(f, "LUNCHER", "MUESTRA_ANUNCIO");
    for (const char* item : kStoryItems) Inventory(f, "DROP", item, "LUNCHER");
    Flag(f, true, "THE_END", "LUNCHER");
    // Every hint of the main story counts as done: the bonus room's hints
    // begin at its own first.
    f->AddTask("ADD_PREVIOUS_HINT_ACTIONS", "ADD_PREVIOUS_HINT_ACTIONS", "",
               std::string("HINT_PREMIUM_NIGHTSTAND_OPEN"), "LUNCHER");
    GoTo(f, "CUARTO_PREMIUM_INTRO", "LUNCHER");
    PlayFrom(f, "PREMIUM_INTRO_ANIMATION", "Animation", true, "LUNCHER")->WaitFramesAtEnd = 20;
    const std::string intro = "PREMIUM_INTRO_ANIMATION_GPLAY_Animation";
    Luncher(f, "LUNCHER_2", intro);
    InventoryBar(f, true, "LUNCHER_2");
    HintButton(f, true, "LUNCHER_2");
    Mask(f, false, "LUNCHER_2");
    GoTo(f, "CUARTO_PREMIUM_GIRL", "LUNCHER_2");
}

// Each tap plays the next page and marks it seen once it has played.
void NextPage(Friend* f) {
    Task* decide = f->AddTask("DECIDE_FINAL_STORY", "CONDITIONAL", "", std::string(), "DUMMY");
    for (int page = 2; page <= 7; ++page) {
        const std::string n = std::to_string(page);
        decide->AddCondition("DONTHAVE@FINAL_STORY" + n, "DUMMY_" + n);
        Dummy(f, "DUMMY_" + n, "");
        PlayFrom(f, "ANI_FINAL", "Final" + n, true, "DUMMY_" + n);
        Task* seen = Flag(f, true, "FINAL_STORY" + n, "ANI_FINAL_GPLAY_Final" + n);
        if (page == 7) seen->WaitFramesAtEnd = 10;
    }
    decide->AddCondition("ELSE", "NADA");
    EndOfTheStory(f);
}

}  // namespace

void QV_CuartoFinalTasks::Run() {
    if (!BeginSceneScript("CUARTO_FINAL")) return;

    AddFixedObjects("CUARTO_FINAL");
    if (Friend* f = StartList("CUARTO_FINAL"))
        Fire(f, "DELAY_INTRO", "DELAY_CUARTO_FINAL", "DELAY_CUARTO_FINAL_INTRO", "DUMMY");
    if (Friend* f = DelayList("CUARTO_FINAL", "DELAY_CUARTO_FINAL_INTRO")) Arrival(f);

    if (Friend* f = TapList(Thing("mcBotonSiguienteFinal", "BOTON_SIGUIENTE_FINAL"))) NextPage(f);
    Display("mcAniFinal", "ANI_FINAL");
}
