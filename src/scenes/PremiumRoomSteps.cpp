/*
 * Small wrappers over the shared script steps, which build scenes and add tasks to a list.
 */
#include "scenes/PremiumRoomSteps.h"

#include "scenes/ScriptSteps.h"

using namespace steps;

bool BeginPremiumScene(const std::string& sceneName) {
    // On false the current scene is left alone, and the caller must build nothing.
    if (!BeginSceneScript(sceneName)) return false;
    Main::curScene()->MultiCharacter = true;
    return true;
}

void BackArrow(const std::string& scene, const std::string& to) {
    if (Friend* f = TapList(Thing("mcFlechaAbajoIzquierda", "FLECHA_ABAJO_IZQUIERDA_" + scene)))
        GoTo(f, to, "DUMMY", false);
}

void DeleteVar(Friend* f, const std::string& var, const std::string& after) {
    f->AddTask("DELETE_" + var, "VAR", "DELETE", var, after);
}
