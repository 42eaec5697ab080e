// The green notebook, read page by page (the notebooks' one template).

#include "scenes/Notebooks.h"
#include "scenes/SceneScripts.h"

void QV_CuartoPremiumGreenNotebookTasks::Run() {
    BuildNotebook({"CUARTO_PREMIUM_GREEN_NOTEBOOK", "GREEN", "PREMIUM_GREEN_BOOK", "mcPremiumGreenBook"});
}
