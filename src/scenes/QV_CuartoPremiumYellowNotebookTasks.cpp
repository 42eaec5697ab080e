// The yellow notebook, read page by page (the notebooks' one template).

#include "scenes/Notebooks.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumYellowNotebookTasks::Run() {
    BuildNotebook({"CUARTO_PREMIUM_YELLOW_NOTEBOOK", "YELLOW", "ZOOM_YELLOW_BOOK", "mcZoomYellowBook"});
}
