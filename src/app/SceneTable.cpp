/*
 * Holds the fixed list of scenes with their looping music, and derives clip names from scene
 * names. Other code reaches the rows through SceneTable() and cannot change them. The name in a
 * row is also the source of the clip's name, so renaming a scene changes which root child is
 * looked up.
 */
#include "app/SceneTable.h"

#include "engine/CharacterRegistry.h"

namespace {
// Sounds shared by several rows are named once here. The views point at string literals, which
// last for the whole run.
constexpr std::string_view kJuego = "loop_velmora_juego";
constexpr std::string_view kPremium = "PremiumGirlMusic";
constexpr std::string_view kCelda = "fondo_celda";

// A row's position is its scene number, so inserting or moving a row renumbers those after it and
// changes the order used for saved games. Too many rows for kSceneCount fail to compile, but too
// few would leave empty rows at the end without an error. The music cannot be told from the name's
// prefix: CUARTO_PREMIUM_INTRO plays kCelda, not kPremium.
const std::array<SceneRow, kSceneCount> kRows = {{
    {"CUARTO_INTRO", "loop_velmora_intro"},
    {"CUARTO_DOOR", kJuego},
    {"CUARTO_ZOOM_SWITCH", kJuego},
    {"CUARTO_CABINET", kJuego},
    {"CUARTO_PLANK_ZOOM1", kJuego},
    {"CUARTO_PLANK_ZOOM2", kJuego},
    {"CUARTO_CLOTHES_ZOOM", kJuego},
    {"CUARTO_WINDOW", kJuego},
    {"CUARTO_DRESSER_ZOOM", kJuego},
    {"CUARTO_CANDADO", kJuego},
    {"CUARTO_CABLES", kJuego},
    {"CUARTO_ZOOM_TABLE1", kJuego},
    {"CUARTO_ZOOM_TABLE2", kJuego},
    {"CUARTO_ZOOM_CHAIR", kJuego},
    {"CUARTO_ZOOM_CHAIR_OUTLET", kJuego},
    {"CUARTO_WINDOW_ZOOM", kJuego},
    {"CUARTO_TV", kJuego},
    {"CUARTO_ZOOM_LOWER_CUPBOARDS", kJuego},
    {"CUARTO_ZOOM_UPPER_CUPBOARDS", kJuego},
    {"CUARTO_ZOOM_PIPE", kJuego},
    {"CUARTO_ZOOM_TV", kJuego},
    {"CUARTO_ZOOM_CABLES", kJuego},
    {"CUARTO_ZOOM_VCR", kJuego},
    {"CUARTO_VAMPIRE", kJuego},
    {"CUARTO_ZOOM_RAT", kJuego},
    {"CUARTO_ZOOM_RAT_HOLE", kJuego},
    {"CUARTO_ZOOM_BOOKS", kJuego},
    {"CUARTO_ZOOM_VAMPIRE_CABINET", kJuego},
    {"CUARTO_ZOOM_LEFT_DOOR", kJuego},
    {"CUARTO_ZOOM_RIGHT_DOOR", kJuego},
    {"CUARTO_VAMPIRE_CHEST", kJuego},
    {"CUARTO_ZOOM_BULLETIN", kJuego},
    {"CUARTO_ZOOM_VAMPIRE_HINGES", kJuego},
    {"CUARTO_ZOOM_VAMPIRE_SAFE", kJuego},
    {"CUARTO_ZOOM_VAMPIRE_SAFE_OPEN", kJuego},
    {"CUARTO_ZOOM_VAMPIRE_PLANT_POT", kJuego},
    {"CUARTO_ZOOM_VAMPIRE", kJuego},
    {"CUARTO_TOUCH", kJuego},
    {"CUARTO_FINAL", "loop_final_Thimbral"},
    {"CUARTO_HINT_BOOK", kJuego},
    {"CUARTO_ANI_COFRE", kJuego},
    {"CUARTO_ANI_CANDADO", kCelda},
    {"CUARTO_ANI_VAMPIRO", kCelda},
    {"CUARTO_PREMIUM_GIRL", kPremium},
    {"CUARTO_PREMIUM_GIRL_BLACK_BOX", kPremium},
    {"CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_LAMP", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_VANITY", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_SHELF", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_TRUNK", kPremium},
    {"CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN", kPremium},
    {"CUARTO_PREMIUM_GREEN_NOTEBOOK", kPremium},
    {"CUARTO_PREMIUM_PURPLE_NOTEBOOK", kPremium},
    {"CUARTO_PREMIUM_RED_NOTEBOOK", kPremium},
    {"CUARTO_PREMIUM_YELLOW_NOTEBOOK", kPremium},
    {"CUARTO_PREMIUM_GIRL_FINAL_ANIMATION", "PremiumGirlAnimationMusic"},
    {"CUARTO_PREMIUM_INTRO", kCelda},
}};
}  // namespace

const std::array<SceneRow, kSceneCount>& SceneTable() {
    return kRows;
}

std::string CamelCaseScene(std::string_view sceneName) {
    // The view is copied into a string, so it need not end in a null character.
    return CamelCaseName(std::string(sceneName));
}

std::string SceneClipName(std::string_view sceneName) {
    // For example, "CUARTO_TV" gives "mcCuartoTv".
    return "mc" + CamelCaseScene(sceneName);
}
