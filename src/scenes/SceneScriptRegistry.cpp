/*
 * Ties the name of each scene-script class, as text, to the function that builds its scene.
 * RegisterSceneScripts walks the constant table once from top to bottom and hands every pair to
 * SceneScripts::Register, so that a script can be known by name instead of by a direct call. No
 * scene is built here: only the addresses of the Run functions are passed on. The table itself is
 * private to this translation unit.
 */
#include "engine/SceneScriptTable.h"
#include "scenes/SceneScripts.h"

namespace {
// One row of the table. The name is a string literal, which lives as long as the program, so the
// pointer stays valid after registration. The function pointer takes no object, which is why every
// Run has to be static, without parameters and without a result.
struct Entry {
    const char* className;
    void (*build)();
};

// The text and the function in a row must belong to the same class. The compiler checks that the
// function exists but not that the text matches it: a row with the text of QV_CuartoTvTasks and
// the Run of QV_CuartoZoomTvTasks would compile and register the wrong builder under that name.
// When a class is renamed, change both halves. The rows follow the order of the declarations in
// SceneScripts.h, which makes it easy to compare the two lists.
const Entry kEntries[] = {
    {"QV_CuartoIntroTasks", &QV_CuartoIntroTasks::Run},
    {"QV_CuartoDoorTasks", &QV_CuartoDoorTasks::Run},
    {"QV_CuartoZoomSwitchTasks", &QV_CuartoZoomSwitchTasks::Run},
    {"QV_CuartoCabinetTasks", &QV_CuartoCabinetTasks::Run},
    {"QV_CuartoPlankZoom1Tasks", &QV_CuartoPlankZoom1Tasks::Run},
    {"QV_CuartoPlankZoom2Tasks", &QV_CuartoPlankZoom2Tasks::Run},
    {"QV_CuartoClothesZoomTasks", &QV_CuartoClothesZoomTasks::Run},
    {"QV_CuartoWindowTasks", &QV_CuartoWindowTasks::Run},
    {"QV_CuartoDresserZoomTasks", &QV_CuartoDresserZoomTasks::Run},
    {"QV_CuartoCandadoTasks", &QV_CuartoCandadoTasks::Run},
    {"QV_CuartoCablesTasks", &QV_CuartoCablesTasks::Run},
    {"QV_CuartoZoomTable1Tasks", &QV_CuartoZoomTable1Tasks::Run},
    {"QV_CuartoZoomTable2Tasks", &QV_CuartoZoomTable2Tasks::Run},
    {"QV_CuartoZoomChairTasks", &QV_CuartoZoomChairTasks::Run},
    {"QV_CuartoZoomChairOutletTasks", &QV_CuartoZoomChairOutletTasks::Run},
    {"QV_CuartoWindowZoomTasks", &QV_CuartoWindowZoomTasks::Run},
    {"QV_CuartoTvTasks", &QV_CuartoTvTasks::Run},
    {"QV_CuartoZoomLowerCupboardsTasks", &QV_CuartoZoomLowerCupboardsTasks::Run},
    {"QV_CuartoZoomUpperCupboardsTasks", &QV_CuartoZoomUpperCupboardsTasks::Run},
    {"QV_CuartoZoomPipeTasks", &QV_CuartoZoomPipeTasks::Run},
    {"QV_CuartoZoomTvTasks", &QV_CuartoZoomTvTasks::Run},
    {"QV_CuartoZoomCablesTasks", &QV_CuartoZoomCablesTasks::Run},
    {"QV_CuartoZoomVcrTasks", &QV_CuartoZoomVcrTasks::Run},
    {"QV_CuartoVampireTasks", &QV_CuartoVampireTasks::Run},
    {"QV_CuartoZoomRatTasks", &QV_CuartoZoomRatTasks::Run},
    {"QV_CuartoZoomRatHoleTasks", &QV_CuartoZoomRatHoleTasks::Run},
    {"QV_CuartoZoomBooksTasks", &QV_CuartoZoomBooksTasks::Run},
    {"QV_CuartoZoomVampireCabinetTasks", &QV_CuartoZoomVampireCabinetTasks::Run},
    {"QV_CuartoZoomLeftDoorTasks", &QV_CuartoZoomLeftDoorTasks::Run},
    {"QV_CuartoZoomRightDoorTasks", &QV_CuartoZoomRightDoorTasks::Run},
    {"QV_CuartoVampireChestTasks", &QV_CuartoVampireChestTasks::Run},
    {"QV_CuartoZoomBulletinTasks", &QV_CuartoZoomBulletinTasks::Run},
    {"QV_CuartoZoomVampireHingesTasks", &QV_CuartoZoomVampireHingesTasks::Run},
    {"QV_CuartoZoomVampireSafeTasks", &QV_CuartoZoomVampireSafeTasks::Run},
    {"QV_CuartoZoomVampireSafeOpenTasks", &QV_CuartoZoomVampireSafeOpenTasks::Run},
    {"QV_CuartoZoomVampirePlantPotTasks", &QV_CuartoZoomVampirePlantPotTasks::Run},
    {"QV_CuartoZoomVampireTasks", &QV_CuartoZoomVampireTasks::Run},
    {"QV_CuartoTouchTasks", &QV_CuartoTouchTasks::Run},
    {"QV_CuartoFinalTasks", &QV_CuartoFinalTasks::Run},
    {"QV_CuartoHintBookTasks", &QV_CuartoHintBookTasks::Run},
    {"QV_CuartoAniCofreTasks", &QV_CuartoAniCofreTasks::Run},
    {"QV_CuartoAniCandadoTasks", &QV_CuartoAniCandadoTasks::Run},
    {"QV_CuartoAniVampiroTasks", &QV_CuartoAniVampiroTasks::Run},
    {"QV_CuartoPremiumGirlTasks", &QV_CuartoPremiumGirlTasks::Run},
    {"QV_CuartoPremiumGirlBlackBoxTasks", &QV_CuartoPremiumGirlBlackBoxTasks::Run},
    {"QV_CuartoPremiumGirlBlackBoxCodeTasks", &QV_CuartoPremiumGirlBlackBoxCodeTasks::Run},
    {"QV_CuartoPremiumGirlZoomLampTasks", &QV_CuartoPremiumGirlZoomLampTasks::Run},
    {"QV_CuartoPremiumGirlZoomVanityTasks", &QV_CuartoPremiumGirlZoomVanityTasks::Run},
    {"QV_CuartoPremiumGirlZoomVanityCodeTasks", &QV_CuartoPremiumGirlZoomVanityCodeTasks::Run},
    {"QV_CuartoPremiumGirlZoomNightstandTasks", &QV_CuartoPremiumGirlZoomNightstandTasks::Run},
    {"QV_CuartoPremiumGirlZoomNightstandLampTasks", &QV_CuartoPremiumGirlZoomNightstandLampTasks::Run},
    {"QV_CuartoPremiumGirlZoomShelfTasks", &QV_CuartoPremiumGirlZoomShelfTasks::Run},
    {"QV_CuartoPremiumGirlZoomTrunkTasks", &QV_CuartoPremiumGirlZoomTrunkTasks::Run},
    {"QV_CuartoPremiumGirlZoomTrunkOpenTasks", &QV_CuartoPremiumGirlZoomTrunkOpenTasks::Run},
    {"QV_CuartoPremiumGreenNotebookTasks", &QV_CuartoPremiumGreenNotebookTasks::Run},
    {"QV_CuartoPremiumPurpleNotebookTasks", &QV_CuartoPremiumPurpleNotebookTasks::Run},
    {"QV_CuartoPremiumRedNotebookTasks", &QV_CuartoPremiumRedNotebookTasks::Run},
    {"QV_CuartoPremiumYellowNotebookTasks", &QV_CuartoPremiumYellowNotebookTasks::Run},
    {"QV_CuartoPremiumGirlFinalAnimationTasks", &QV_CuartoPremiumGirlFinalAnimationTasks::Run},
    {"QV_CuartoPremiumIntroTasks", &QV_CuartoPremiumIntroTasks::Run},
};

}  // namespace

// Has to run before anything looks a script up by name. The loop takes its length from the array,
// so a new row needs no count changed here.
void RegisterSceneScripts() {
    for (const Entry& e : kEntries) SceneScripts::Register(e.className, e.build);
}
