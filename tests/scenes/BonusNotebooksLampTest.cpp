// Plays of the bonus room's trunk, nightstand, lamp and notebooks, each
// from a new game that begins in its scene (the scene's start set-up stands
// in for the play before it), and the clues of the two bonus locks for every
// draw.

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BonusStandIns.h"
#include "RoomPlay.h"
#include "support/ProgramRun.h"

namespace {

std::string Script(const std::string& name) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/bonus_notebooks_lamp/" + name);
}

struct BonusRoomPlay : RoomPlay {
    void RegisterScripts() override {
        RoomPlay::RegisterScripts();
        AddBonusStandIns(library);
    }
    // A new game that begins in `scene`, then the script `file`.
    int PlayFrom(const std::string& scene, const std::string& file) {
        Main::State().StartSceneOverride = scene;
        const int started = PlayText(
            "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
            "idle 400\nexpect IN_SCENE@" + scene + "\nseen mcHintButton\n",
            "start.txt");
        return started ? started : PlayText(Script(file), file);
    }
};

TEST_F(BonusRoomPlay, LampSwitchWithoutAndWithTheBulb) {
    ASSERT_EQ(PlayFrom("CUARTO_PREMIUM_GIRL_ZOOM_LAMP", "lamp.txt"), 0) << Why();
}

}  // namespace
