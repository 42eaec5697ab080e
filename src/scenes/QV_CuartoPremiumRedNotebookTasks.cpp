// The red notebook, read page by page (the notebooks' one template).

#include "scenes/Notebooks.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumRedNotebookTasks::Run() {
    BuildNotebook({"CUARTO_PREMIUM_RED_NOTEBOOK", "RED", "ZOOM_RED_BOOK", "mcZoomRedBook"});
}
