#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"

void QV_CuartoHintBookTasks::Run() {
    if (!BeginSceneScript("CUARTO_HINT_BOOK")) return;
    AddFixedObjects("CUARTO_HINT_BOOK");
}
