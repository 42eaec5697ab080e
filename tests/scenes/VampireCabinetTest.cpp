// Plays of the cabinet on the vampire wall: the cabinet close-up, the chest
// and its cut-scene, the left door and the right door.

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "RoomScenes.h"
#include "VampireWallPlay.h"
#include "scenes/ScriptSteps.h"
#include "support/ProgramRun.h"

namespace {

std::string CabinetFixture(const std::string& name) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/vampire_cabinet/" + name);
}

struct VampireCabinetPlay : VampireWallPlay {
    // From the door wall to the vampire wall, then a script of ours.
    int PlayCabinet(const std::string& file) {
        if (const int started = PlayScene("vampire_arrive.txt")) return started;
        return PlayText(CabinetFixture(file), file);
    }
    static bool Held(const char* id) { return FindItemByName(id)->InInventory; }
};

TEST_F(VampireCabinetPlay, ChestReelsLidPhotoAndMatchesTakenOnce) {
    ASSERT_EQ(PlayCabinet("chest.txt"), 0) << Why();
    EXPECT_EQ(InfoText("MATCHBOOK"), "Una caja de fósforos");
    // Under the full-size photo only its close area takes taps.
    EXPECT_TRUE(Engine.Blocks.MenuSceneBlocked);
    EXPECT_EQ(Engine.Blocks.EnabledMenuItems, "CLOSE_ZOOM_CHEST_PHOTO");
    EXPECT_FALSE(Engine.Blocks.InventoryBlocked);
    ASSERT_EQ(PlayText(CabinetFixture("chest_loot.txt"), "chest_loot.txt"), 0) << Why();
    EXPECT_FALSE(Engine.Blocks.MenuSceneBlocked);
    EXPECT_FALSE(Held("MATCHBOOK")) << "used up on the candle, and not found again";
    for (const char* shot : {"cabinet_shut", "chest_locked", "chest_open", "chest_photo"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

TEST_F(VampireCabinetPlay, LeftDoorReelsDoorAndMirror) {
    ASSERT_EQ(PlayCabinet("left_door.txt"), 0) << Why();
    EXPECT_EQ(InfoText("MIRROR_ITEM"), "Un espejo");
    EXPECT_TRUE(ShotWritten("cabinet_left_open"));
}

TEST_F(VampireCabinetPlay, RightDoorOpensOnceSolvedOnTheKeyAndTheCover) {
    ASSERT_EQ(PlayCabinet("right_door.txt"), 0) << Why();
    EXPECT_EQ(InfoText("OVAL_KEY"), "Una llave con un mango ovalado");
    EXPECT_EQ(InfoText("LIGHT_SWITCH_COVER"), "Un interruptor de luz");
    EXPECT_TRUE(ShotWritten("right_door_open"));
}

TEST_F(VampireCabinetPlay, DarknessOverEveryCloseUpTakesNoTaps) {
    ASSERT_EQ(PlayCabinet("dark.txt"), 0) << Why();
}

TEST_F(VampireCabinetPlay, ChestCutSceneWithoutTheUmbrellaAndBack) {
    ASSERT_EQ(PlayCabinet("cutscene.txt"), 0) << Why();
    EXPECT_FALSE(Engine.MouseBlocked || Engine.Blocks.MenuSceneBlocked);
}

// Turns each reel from its start value to the code's digit, checking that
// the lock holds one turn before the last: one turn short opens nothing,
// the last turn opens. `start` is the reels' start value (a reel already at
// its digit is not turned), `tap` names a reel by its position.
std::string EnterCode(const std::string& code, int start, const std::string& unlocked,
                      const std::function<std::string(int)>& tap) {
    int last = 0;
    for (int k = 0; k < 4; ++k)
        if (code[k] - '0' != start) last = k;
    std::ostringstream s;
    for (int k = 0; k < 4; ++k) {
        const int turns = code[k] - '0' - start;
        for (int t = 0; t < turns; ++t) {
            const bool lastTurn = k == last && t == turns - 1;
            if (lastTurn) s << "expect DONTHAVE@" << unlocked << "\n";
            s << "tap " << tap(k) << (lastTurn ? "\nuntil HAVE@" + unlocked + " 30\n" : "\nidle 20\n");
        }
    }
    return s.str();
}

// The seeds that draw each of a lock's four indexes, and their codes: read
// from the program's prints, as a runner would.
using Draws = std::map<std::string, std::pair<int, std::string>>;  // index: seed, code
void FindSeeds(Draws& chest, Draws& left) {
    const std::string readCodes =
        "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
        "print SOLUTION_INDEX_VAMPIRE_CHEST\nprint CODE_VAMPIRE_CHEST\n"
        "print SOLUTION_INDEX_VAMPIRE_LEFT\nprint CODE_VAMPIRE_LEFT\n";
    for (int seed = 1; seed <= 60 && (chest.size() < 4 || left.size() < 4); ++seed) {
        ProgramRun r = RunProgram(readCodes, "--seed " + std::to_string(seed));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream printed(Printed(r.out));
        std::string line[4];
        for (std::string& l : line) {
            std::getline(printed, l);
            l = l.substr(l.find('=') + 1);
        }
        ASSERT_EQ(line[1].size(), 4u) << r.out;
        ASSERT_EQ(line[3].size(), 4u) << r.out;
        chest.emplace(line[0], std::make_pair(seed, line[1]));
        left.emplace(line[2], std::make_pair(seed, line[3]));
    }
    ASSERT_EQ(chest.size(), 4u) << "four chest indexes among the first seeds";
    ASSERT_EQ(left.size(), 4u) << "four left door indexes among the first seeds";
}

std::string Arrive() {
    const std::string dir = std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/";
    return ReadWholeFile(dir + "new_game.txt") + ReadWholeFile(dir + "vampire_arrive.txt");
}

ProgramRun PlayWithSeed(const std::string& script, int seed, const std::string& shots) {
    std::filesystem::create_directories(shots);
    return RunProgram(script, "--seed " + std::to_string(seed) + " --screenshot-dir '" + shots + "'");
}

// For every index the chest opens on its code at the last turn and not one
// turn before; the cut-scene shows the picture of that code and returns to
// the chest, whose lid then opens.
TEST(VampireCabinetLocksRun, ChestAndLeftDoorOpenForEverySolutionIndex) {
    Draws chest, left;
    FindSeeds(chest, left);
    if (HasFatalFailure()) return;
    const std::string toChest = Arrive() + "tap AUX_ZOOM_CHEST\nidle 20\n";
    for (const auto& [index, drawn] : chest) {
        SCOPED_TRACE("chest solution " + index + ", seed " + std::to_string(drawn.first) + ", code " +
                     drawn.second);
        const std::string script =
            toChest +
            EnterCode(drawn.second, 1, "CHEST_UNLOCKED",
                      [](int k) { return "CHEST_SYMBOLS" + std::to_string(k + 1); }) +
            "untappable CHEST_SYMBOLS1\nuntappable CHEST_SYMBOLS4\n"
            "until IN_SCENE@CUARTO_ANI_COFRE 40\nunseen mcHintButton\nunseen mcFondoInventario\n"
            "wait 5\nframe ANI_COFRE.mcGraph.mcAnimationVampireChest " +
            index +
            "\nseen ANI_COFRE.mcGraph.mcParaguas\nscreenshot chest_cutscene\n"
            "dismiss-ad 600\nidle 400\nframe ANI_COFRE.mcGraph MuestraBoton\n"
            "tap BOTON_SIGUIENTE_ANI_COFRE\nidle 40\nexpect IN_SCENE@CUARTO_VAMPIRE_CHEST\n"
            "seen mcHintButton\ntap CHEST_TOP\nidle 20\nframe CHEST_TOP.mcGraph Open\n"
            "tappable AUX_MATCHES\nscreenshot chest_opened\n";
        ProgramRun run = PlayWithSeed(script, drawn.first, ::testing::TempDir() + "/cabinet_chest_" + index);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
    const std::string toDoor = Arrive() + "tap AUX_ZOOM_LEFT_DOOR\nidle 20\n";
    const char* words[] = {"ONE", "TWO", "THREE", "FOUR"};
    for (const auto& [index, drawn] : left) {
        SCOPED_TRACE("left door solution " + index + ", seed " + std::to_string(drawn.first) + ", code " +
                     drawn.second);
        const std::string script =
            toDoor +
            EnterCode(drawn.second, 0, "VC_LEFT_UNLOCKED",
                      [&words](int k) { return std::string("ZOOM_LEFT_DOOR_COMBINATION_") + words[k]; }) +
            "idle 200\nuntappable ZOOM_LEFT_DOOR_COMBINATION_TWO\nseen VC_LEFT_CLOSED\nexpect "
            "DONTHAVE@VC_LEFT_OPEN\n"
            "screenshot left_unlocked\ntap VC_LEFT_CLOSED\nidle 20\nexpect HAVE@VC_LEFT_OPEN\n"
            "tap AUX_MIRROR\nidle 20\nexpect ITEM_IN_INVENTORY@MIRROR_ITEM\n";
        ProgramRun run = PlayWithSeed(script, drawn.first, ::testing::TempDir() + "/cabinet_left_" + index);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
}

using VampireCabinetScenes = RoomScenes;

// The things found here show in the scene as their own pictures; the items
// they give are pictures for the bar only.
TEST_F(VampireCabinetScenes, InventoryPicturesLieOffTheStage) {
    int pictures = 0;
    for (const char* scene : {"CUARTO_ZOOM_VAMPIRE_CABINET", "CUARTO_VAMPIRE_CHEST", "CUARTO_ANI_COFRE",
                              "CUARTO_ZOOM_LEFT_DOOR", "CUARTO_ZOOM_RIGHT_DOOR"})
        for (Item* item : ItemsOf(scene))
            if (IsInventoryPicture(item)) {
                ++pictures;
                EXPECT_LT(item->mc->getBounds(nullptr).right(), 0) << item->ID;
            }
    EXPECT_EQ(pictures, 2) << "the matchbook and the mirror";
}

}  // namespace
