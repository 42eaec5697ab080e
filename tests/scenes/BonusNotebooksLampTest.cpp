// Plays of the bonus room's trunk, nightstand, lamp and notebooks, each
// from a new game that begins in its scene (the scene's start set-up stands
// in for the play before it), and the clues of the two bonus locks for every
// draw.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "RoomPlay.h"
#include "app/SceneTable.h"
#include "engine/Flags.h"
#include "support/ProgramRun.h"

namespace {

std::string Script(const std::string& name) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/bonus_notebooks_lamp/" + name);
}

struct BonusRoomPlay : RoomPlay {
    // A new game that begins in `scene`: the scene's start set-up shows the
    // hint button.
    int Start(const std::string& scene) {
        Main::State().StartSceneOverride = scene;
        return PlayText(
            "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
            "idle 400\nexpect IN_SCENE@" +
                scene + "\nseen mcHintButton\n",
            "start.txt");
    }
    // Such a game, then the script `file`.
    int PlayFrom(const std::string& scene, const std::string& file) {
        const int started = Start(scene);
        return started ? started : PlayText(Script(file), file);
    }
};

// Without the bulb the switch only clicks; with it the lamp lights here and
// in its other views and goes out again, and the lit lamp shows the code.
TEST_F(BonusRoomPlay, LampSwitchWithoutAndWithTheBulb) {
    ASSERT_EQ(PlayFrom("CUARTO_PREMIUM_GIRL_ZOOM_LAMP", "lamp.txt"), 0) << Why();
    EXPECT_FALSE(FindItemByName("PREMIUM_BULB_INV")->InInventory) << "the bulb stays in the socket";
    EXPECT_FALSE(
        root->descendant("mcCuartoPremiumGirlZoomNightstandLamp.mcPremiumNightstandZoomLamp.mcGraph."
                         "mcPremiumZoomLampLightCode"))
        << "the dark lamp shows no code";
    for (const char* shot :
         {"lamp_nothing_happened", "lamp_on", "nightstand_lamp_lit", "nightstand_lamp_dark"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

// Door and drawer open and close here and in the room; the bulb is taken
// once, and the door's pictures leave it out from then on.
TEST_F(BonusRoomPlay, NightstandDoorDrawerAndBulb) {
    ASSERT_EQ(PlayFrom("CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND", "nightstand.txt"), 0) << Why();
    EXPECT_EQ(InfoText("PREMIUM_BULB_INV"), "Un foco");
    for (const char* shot : {"nightstand_door_open", "nightstand_bulb_taken", "nightstand_open"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

// The padlock opened with the key, the two books taken, the notebooks opened
// from the trunk and closed back to it.
TEST_F(BonusRoomPlay, TrunkOpenedWithTheKeyAndItsBooks) {
    ASSERT_EQ(PlayFrom("CUARTO_PREMIUM_GIRL_ZOOM_TRUNK", "trunk.txt"), 0) << Why();
    EXPECT_FALSE(FindItemByName("PREMIUM_KEY_INV")->InInventory) << "the key stays in the padlock";
    EXPECT_EQ(InfoText("YELLOW_BOOK_INV"), "Un libro amarillo");
    EXPECT_EQ(InfoText("PURPLE_BOOK_INV"), "Un libro morado");
    for (const char* shot : {"trunk_locked", "trunk_open", "trunk_empty"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

struct NotebookCase {
    const char *scene, *colour, *book, *item;
};
constexpr NotebookCase kNotebooks[] = {
    {"CUARTO_PREMIUM_PURPLE_NOTEBOOK", "PURPLE", "ZOOM_PURPLE_BOOK", "PURPLE_BOOK_INV"},
    {"CUARTO_PREMIUM_GREEN_NOTEBOOK", "GREEN", "PREMIUM_GREEN_BOOK", "GREEN_BOOK_INV"},
    {"CUARTO_PREMIUM_YELLOW_NOTEBOOK", "YELLOW", "ZOOM_YELLOW_BOOK", "YELLOW_BOOK_INV"},
    {"CUARTO_PREMIUM_RED_NOTEBOOK", "RED", "ZOOM_RED_BOOK", "PREMIUM_RED_BOOK_INV"},
};
constexpr const char* kPageWords[] = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};

// A notebook opened from the open trunk, leafed through to page five and
// back to its cover, opened again, left at page three by its close button
// and found there again.
std::string NotebookScript(const NotebookCase& n) {
    const std::string S = n.scene, C = n.colour, B = n.book;
    const std::string forward = "PAGE_FORWARD_" + S, back = "PAGE_BACKWARD_" + S;
    auto flags = [&](int p) {  // the one flag of the open page
        std::ostringstream s;
        for (int k = 1; k <= 5; ++k)
            s << "expect " << (k == p ? "HAVE@" : "DONTHAVE@") << C << "_PAGE_" << kPageWords[k - 1] << "\n";
        return s.str();
    };
    auto page = [&](int p) {  // and the page the player reads
        return flags(p) + (p > 0 ? "seen " + B + ".mcGraph.txtPage" + std::to_string(p) + "\n" : "");
    };
    std::ostringstream s;
    s << "give " << n.item << "\ntap " << n.item << "\nidle 10\nexpect IN_SCENE@" << S
      << "\nexpect DYNVAR@NOTEBOOK_OUT=CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN\nframe " << B
      << ".mcGraph Close\ntappable " << forward << "\nuntappable " << back << "\n"
      << page(0) << "screenshot " << C << "_closed\n";
    // The first opening shows page one at once.
    s << "tap " << forward << "\nwait 2\nframe " << B << ".mcGraph Page1\n"
      << page(1) << "idle 10\ntappable " << back << "\n";
    for (int p = 2; p <= 5; ++p) {
        // The flag moves at once; the old page shows while the sheet turns.
        s << "tap " << forward << "\nwait 2\n"
          << flags(p) << "seen " << B << ".mcGraph.txtPage" << p - 1 << "\n";
        // A tap while the page turns is not taken.
        if (p == 2) s << "tap " << forward << "\n";
        s << "idle 20\n" << page(p) << "screenshot " << C << "_page" << p << "\n";
    }
    s << "untappable " << forward << "\ntappable " << back << "\nfits " << SceneClipName(S) << "\n";
    for (int p = 4; p >= 1; --p)
        s << "tap " << back << "\nidle 20\n" << page(p) << "tappable " << forward << "\n";
    // Page one's back button closes the book; forward opens it at page one.
    s << "tap " << back << "\nidle 10\nframe " << B << ".mcGraph Close\n"
      << page(0) << "untappable " << back << "\ntap " << forward << "\nidle 10\nframe " << B
      << ".mcGraph Page1\n"
      << page(1);
    s << "tap " << forward << "\nidle 20\ntap " << forward << "\nidle 20\n"
      << page(3) << "tap CLOSE_BUTTON_" << S
      << "\nidle 10\nexpect IN_SCENE@CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN\n"
      << flags(3) << "tap " << n.item << "\nidle 10\nexpect IN_SCENE@" << S << "\n"
      << page(3) << "tappable " << forward << "\ntappable " << back << "\ntap CLOSE_BUTTON_" << S
      << "\nidle 10\n";
    return s.str();
}

// Every notebook through its five pages both ways; each keeps its own page.
TEST_F(BonusRoomPlay, NotebooksLeafedThroughBothWaysAndClosedBackToTheTrunk) {
    Main::State().StartSceneOverride = "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN";
    ASSERT_EQ(
        PlayText("wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
                 "idle 400\n",
                 "start.txt"),
        0)
        << Why();
    for (const NotebookCase& n : kNotebooks) {
        SCOPED_TRACE(n.scene);
        ASSERT_EQ(PlayText(NotebookScript(n), std::string(n.colour) + ".txt"), 0) << Why();
        EXPECT_TRUE(ShotWritten(std::string(n.colour) + "_page3"));
    }
    for (const NotebookCase& n : kNotebooks)
        EXPECT_TRUE(HasAction(std::string(n.colour) + "_PAGE_THREE")) << n.colour << " left at page three";
}

// Every page of the hint book, its photo, and every page of the four
// notebooks, read in every language with the legibility check on (the
// route reads a few of them).
TEST_F(BonusRoomPlay, EveryPageOfTheBooksReadsInEveryLanguage) {
    Main::State().StartSceneOverride = "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN";
    std::string start =
        "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
        "idle 400\ngive LIBRO_INV\n";
    for (const NotebookCase& n : kNotebooks) start += std::string("give ") + n.item + "\n";
    ASSERT_EQ(PlayText(start, "start.txt"), 0) << Why();
    std::ostringstream read;
    read << "legibility on\ntap LIBRO_INV\nidle 20\nexpect IN_SCENE@CUARTO_HINT_BOOK\n"
         << "tap HINT_BOOK_NEXT_PAGE\nidle 20\ntap AUX_BOOK_PHOTO\nidle 20\nseen BOOK_PHOTO_ZOOM\n"
         << "tap CLOSE_BOOK_PHOTO\nidle 20\n"
         << "tap HINT_BOOK_NEXT_PAGE\nidle 20\ntap HINT_BOOK_NEXT_PAGE\nidle 20\nframe HINT_BOOK.mcGraph "
            "PageThree\n"
         << "tap HINT_BOOK_PREV_PAGE\nidle 20\ntap HINT_BOOK_PREV_PAGE\nidle 20\ntap "
            "HINT_BOOK_PREV_PAGE\nidle 20\n"
         << "tap CLOSE_HINT_BOOK\nidle 20\n";
    for (const NotebookCase& n : kNotebooks) {
        const std::string S = n.scene;
        read << "tap " << n.item << "\nidle 10\nexpect IN_SCENE@" << S << "\n";
        for (int p = 1; p <= 5; ++p) read << "tap PAGE_FORWARD_" << S << "\nidle 20\n";
        read << "seen " << n.book << ".mcGraph.txtPage5\n";
        for (int p = 5; p >= 1; --p) read << "tap PAGE_BACKWARD_" << S << "\nidle 20\n";
        read << "frame " << n.book << ".mcGraph Close\ntap CLOSE_BUTTON_" << S << "\nidle 10\n";
    }
    read << "legibility off\n";
    InEveryLanguage(
        [&](const std::string& code) { EXPECT_EQ(PlayText(read.str(), code + ".txt"), 0) << Why(); });
}

struct Arrow {
    const char *scene, *arrow, *to;
};
struct BonusArrow : BonusRoomPlay, ::testing::WithParamInterface<Arrow> {};

// The way out of each close-up, from a game begun there.
TEST_P(BonusArrow, LeadsBack) {
    const Arrow& a = GetParam();
    ASSERT_EQ(Start(a.scene), 0) << Why();
    ASSERT_EQ(
        PlayText(std::string("tap ") + a.arrow + "\nidle 10\nexpect IN_SCENE@" + a.to + "\n", "arrow.txt"), 0)
        << Why();
}
INSTANTIATE_TEST_SUITE_P(CloseUps, BonusArrow,
                         ::testing::Values(Arrow{"CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND",
                                                 "FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND",
                                                 "CUARTO_PREMIUM_GIRL"},
                                           Arrow{"CUARTO_PREMIUM_GIRL_ZOOM_TRUNK",
                                                 "FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_TRUNK",
                                                 "CUARTO_PREMIUM_GIRL"},
                                           Arrow{"CUARTO_PREMIUM_GIRL_ZOOM_LAMP",
                                                 "FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_LAMP",
                                                 "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP"}));

// Each seed draws one of the four codes of each bonus lock; whatever the
// draw, the lit lamp shows the vanity's and the purple notebook's third page
// the black box's. Seeds are played until every index of both has shown.
TEST(BonusCluesRun, ShowTheDrawnCodeForEverySolutionIndex) {
    const std::string play =
        ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/scenes10/new_game.txt") + Script("clues.txt");
    std::set<std::string> vanity, blackBox;
    for (int seed = 1; seed <= 40 && (vanity.size() < 4 || blackBox.size() < 4); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string shots = ::testing::TempDir() + "/bonus_clues_" + std::to_string(seed);
        std::filesystem::create_directories(shots);
        ProgramRun r =
            RunProgram(play, "--seed " + std::to_string(seed) + " --screenshot-dir '" + shots + "'");
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        std::istringstream printed(Printed(r.out));
        std::string line;
        while (std::getline(printed, line)) {
            const std::string value = line.substr(line.find('=') + 1);
            if (line.rfind("PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_SOLUTION_INDEX=", 0) == 0)
                vanity.insert(value);
            if (line.rfind("PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_SOLUTION_INDEX=", 0) == 0)
                blackBox.insert(value);
        }
    }
    EXPECT_EQ(vanity, (std::set<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(blackBox, (std::set<std::string>{"1", "2", "3", "4"}));
}

}  // namespace
