#include "scenes/PremiumRoomSteps.h"

#include "scenes/ScriptSteps.h"

using namespace steps;

bool BeginPremiumScene(const std::string& sceneName) {
    if (!BeginSceneScript(sceneName)) return false;
    Main::curScene()->MultiCharacter = true;
    return true;
}

void OpenNotebookOnPress(Item* book, const std::string& notebookScene) {
    Friend* f = Event(book, "INVENTORY");
    if (!f) return;
    Dummy(f, "DUMMY", "START_INV");
    Task* decide = f->AddTask("DECIDE_NOTEBOOK_OUT", "CONDITIONAL", "", std::string(), "DUMMY");
    for (const char* notebook : {"CUARTO_PREMIUM_GREEN_NOTEBOOK", "CUARTO_PREMIUM_PURPLE_NOTEBOOK",
                                 "CUARTO_PREMIUM_RED_NOTEBOOK", "CUARTO_PREMIUM_YELLOW_NOTEBOOK"})
        decide->AddCondition(std::string("IN_SCENE@") + notebook, "NADA");
    decide->AddCondition("ELSE", "SAVE_NOTEBOOK_OUT");
    f->AddTask("SAVE_NOTEBOOK_OUT", "VAR", "SAVE_CURRENT_SCENE", std::string("NOTEBOOK_OUT"), "");
    GoTo(f, notebookScene, "DUMMY");
}

void BackArrow(const std::string& scene, const std::string& to) {
    if (Friend* f = TapList(Thing("mcFlechaAbajoIzquierda", "FLECHA_ABAJO_IZQUIERDA_" + scene)))
        GoTo(f, to, "DUMMY", false);
}

void DeleteVar(Friend* f, const std::string& var, const std::string& after) {
    f->AddTask("DELETE_" + var, "VAR", "DELETE", var, after);
}
