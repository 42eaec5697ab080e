#include <sstream>
#include <string>
#include <vector>

#include "RoomPlay.h"
#include "app/CodeLocks.h"
#include "engine/DynamicVariables.h"

namespace {

using DresserPlay = RoomPlay;

// The locked bottom drawer, the top drawer and its cassette, the diary's
// pages and its letters once, the photo, the padlock's close-up and back.
TEST_F(DresserPlay, DrawersDiaryPhotoAndThePadlock) {
    ASSERT_EQ(PlayScene("dresser.txt"), 0) << Why();
    for (const char* shot : {"dresser_top_open", "diary_letters", "dresser_photo"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
    EXPECT_TRUE(FindItemByName("VIDEO_CASSETTE")->InInventory);
    EXPECT_FALSE(Engine.Blocks.MenuSceneBlocked) << "closing the overlays lifts every block";
}

// A game's padlock, drawn with a seed: `index` is the solution that seed
// draws, and the play turns the wheels to it.
struct PadlockCase {
    uint64_t seed;
    int index;
};

struct PadlockPlay : RoomPlay, ::testing::WithParamInterface<PadlockCase> {
    void SetUp() override {
        seed = GetParam().seed;
        RoomPlay::SetUp();
    }

    // The taps that bring the wheels from symbol 1 to `code` ("10_9_4_2"),
    // the first wheel once round the ten symbols before, all but the last
    // tap of the fourth wheel; then the padlock is checked shut.
    static std::string TurnsAllButOne(const std::string& code) {
        std::vector<int> symbols;
        std::stringstream parts(code);
        for (std::string part; std::getline(parts, part, '_');) symbols.push_back(std::stoi(part));
        std::ostringstream out;
        auto taps = [&](int wheel, int count) {
            for (int k = 0; k < count; ++k) out << "tap SIMBOLO_" << wheel << "\nidle 10\n";
        };
        taps(1, 10);
        out << "expect DYNVAR@SIMBOLO_1_INDEX=1\nframe SIMBOLO_1.mcGraph Simbolo1\n";
        for (int wheel = 1; wheel <= 4; ++wheel) taps(wheel, symbols[wheel - 1] - 1 - (wheel == 4 ? 1 : 0));
        return out.str();
    }
};

// Every solution: one symbol short the padlock stays shut; the last turn
// opens it on its drawn combination, the cut-scene plays and the dresser
// comes back without its padlock.
TEST_P(PadlockPlay, OpensOnTheDrawnCombinationOnly) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    const std::string drawn = GetDynamicVar("SOLUTION_INDEX_PADLOCK").value_or("");
    ASSERT_EQ(drawn, std::to_string(GetParam().index)) << "the seed's draw";
    const CodeLockDef* lock = FindCodeLockDef("mcCuartoCandado");
    ASSERT_TRUE(lock);
    const std::string code = lock->solutions[GetParam().index - 1];
    const std::string shot = "padlock_" + drawn;
    const std::string script =
        "tap FLECHA_DOOR_LEFT\nidle 40\ntap AUX_DRAWER_ZOOM\nidle 20\n"
        "tap AUX_COMBINATION_LOCK\nidle 20\nexpect IN_SCENE@CUARTO_CANDADO\n"
        "fits mcCuartoCandado\n" +
        TurnsAllButOne(code) +
        "expect DONTHAVE@GANO_CANDADO\nexpect DONTHAVE@COMBINATION_LOCK_REMOVED\n"
        "frame PADLOCK_ZOOM.mcGraph Locked\nseen SIMBOLO_4\n"
        "screenshot " +
        shot +
        "_shut\n"
        "tap SIMBOLO_4\nwait 4\n"
        "expect HAVE@GANO_CANDADO\nexpect HAVE@COMBINATION_LOCK_REMOVED\n"
        "expect HAVE@HINT_LOCK_REMOVED\nframe PADLOCK_ZOOM.mcGraph Unlocked\n"
        "frame PADLOCK_ZOOM.mcGraph.mcOpenPadlock <SOLUTION_INDEX_PADLOCK>\n"
        "unseen SIMBOLO_1\nunseen SIMBOLO_4\nseen PADLOCK_ZOOM.mcGraph.mcOpenPadlock\n"
        "screenshot " +
        shot +
        "_open\n"
        "until IN_SCENE@CUARTO_ANI_CANDADO 60\nunseen mcFondoInventario\n"
        "dismiss-ad 800\nidle 600\ntappable BOTON_SIGUIENTE_ANI_CANDADO\n"
        "tap BOTON_SIGUIENTE_ANI_CANDADO\n"
        "until IN_SCENE@CUARTO_DRESSER_ZOOM 20\nidle 40\nseen mcFondoInventario\n"
        "unseen DRESSER2.mcGraph.mcCombinationLock\nuntappable AUX_COMBINATION_LOCK\n";
    ASSERT_EQ(PlayText(script, "padlock_" + drawn + ".txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten(shot + "_shut"));
    EXPECT_TRUE(ShotWritten(shot + "_open"));
    if (GetParam().index == 1) {
        // The crowbar of the opened drawer, on to the plank and the garlic.
        ASSERT_EQ(Play("crowbar_plank.txt"), 0) << Why();
        EXPECT_TRUE(FindItemByName("GARLIC")->InInventory);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySolution, PadlockPlay,
                         ::testing::Values(PadlockCase{1, 1}, PadlockCase{8, 2}, PadlockCase{3, 3},
                                           PadlockCase{2, 4}),
                         [](const auto& info) { return "Solution" + std::to_string(info.param.index); });

}  // namespace
