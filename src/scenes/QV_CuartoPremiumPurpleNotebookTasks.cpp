// The purple notebook, read page by page (the notebooks' one template).

#include "scenes/Notebooks.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumPurpleNotebookTasks::Run() {
    BuildNotebook({"CUARTO_PREMIUM_PURPLE_NOTEBOOK", "PURPLE", "ZOOM_PURPLE_BOOK", "mcZoomPurpleBook"});
}
