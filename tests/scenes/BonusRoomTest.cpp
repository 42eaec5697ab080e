// Plays of the ending of the main story and of the bonus room's main view,
// vanity, shelf, black box, their two reel locks and the closing animation.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "RoomPlay.h"
#include "app/Main.h"
#include "engine/AmbientMusic.h"
#include "engine/DynamicVariables.h"
#include "engine/EngineHost.h"
#include "engine/HintTable.h"
#include "engine/NumberText.h"
#include "runtime/Clip.h"
#include "support/ProgramRun.h"

namespace {

std::string Fixture(const std::string& folder, const std::string& name) {
    return ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/" + folder + "/" + name);
}
std::string Bonus(std::initializer_list<const char*> files) {
    std::string script;
    for (const char* f : files) script += Fixture("bonus1", f);
    return script;
}

// One of the bonus room's reel locks, as the plays enter it.
struct Lock {
    const char* prefix;    // of its variables
    const char* follower;  // the pictures that follow its reels
    const char* back;      // where success leads
    char separator;        // of its published code
};
const Lock kVanity = {"PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN", "ZOOM_PREMIUM_GIRL_VANITY_CODE_REEL",
                      "CUARTO_PREMIUM_GIRL_ZOOM_VANITY", ';'};
const Lock kBlackBox = {"PREMIUM_GIRL_BLACK_BOX_CODE_BLACK", "PREMIUM_BLACK_BOX_CODE",
                        "CUARTO_PREMIUM_GIRL_BLACK_BOX", '_'};

std::vector<int> Digits(const std::string& code, char separator) {
    std::vector<int> out;
    std::stringstream in(code);
    for (std::string part; std::getline(in, part, separator);) out.push_back(std::stoi(part));
    return out;
}

// In the lock's view with every reel on 1: the first reel one symbol short
// of the code and the others right leave the lock shut; one more turn of
// the first reel opens it 10 frames after its turn, back in the close-up.
std::string EnterCode(const Lock& lock, const std::vector<int>& code, bool followersStay) {
    std::ostringstream s;
    const std::string reel = std::string(lock.prefix) + "_REEL_";
    for (int k = 0; k < 4; ++k) {
        const int target = k == 0 ? (code[0] == 1 ? 10 : code[0] - 1) : code[k];
        for (int turn = 1; turn < target; ++turn) s << "tap " << reel << k + 1 << "\nidle 30\n";
        // A reel never turned stands still on its first symbol, before any label.
        if (target > 1) s << "frame " << reel << k + 1 << ".mcGraph Symbol" << target << "\n";
        s << "frame " << lock.follower << k + 1 << ".mcGraph Symbol" << target << "\n";
    }
    s << "expect DONTHAVE@" << lock.prefix << "_OPEN\n"
      << "tap " << reel << "1\nwait 10\n"
      << "expect DONTHAVE@" << lock.prefix << "_OPEN\n"
      << "until IN_SCENE@" << lock.back << " 20\n"

      << "expect HAVE@" << lock.prefix << "_OPEN\n"
      << "print " << lock.prefix << "_DIGIT_1\nprint " << lock.prefix << "_REEL_1_INDEX\n"
      << "print " << lock.prefix << "_CLICKED_REEL\n";
    for (int k = 0; k < 4 && followersStay; ++k)
        s << "frame " << lock.follower << k + 1 << ".mcGraph Symbol" << code[k] << "\n";
    return s.str();
}

// From the bonus room's main view: the vanity's lock solved, the drawer
// opened; then the black box's lock solved and the box open on the potion.
std::string OpenBoth(const std::vector<int>& vanity, const std::vector<int>& box) {
    return "tap AUX_PREMIUM_GIRL_VANITY\nidle 20\ntap AUX_ZOOM_VANITY_DRAWER\nidle 20\n" +
           EnterCode(kVanity, vanity, true) +
           "expect HAVE@HINT_PREMIUM_VANITY_OPEN\nidle 20\n"
           "tap AUX_ZOOM_VANITY_DRAWER\nidle 20\nframe PREMIUM_GIRL_ZOOM_VANITY_DRAWER.mcGraph Open\n"
           "tap FLECHA_ABAJO_IZQUIERDA_CUARTO_PREMIUM_GIRL_ZOOM_VANITY\nidle 20\n"
           "frame PREMIUM_GIRL_MIRROR.mcGraph Open\n"
           "tap AUX_PREMIUM_BLACK_BOX\nidle 20\ntap PREMIUM_GIRL_ZOOM_BLACK_BOX\nidle 20\n" +
           EnterCode(kBlackBox, box, false) +
           // The box opens 20 frames after the lock's click, seen from here.
           "frame PREMIUM_GIRL_ZOOM_BLACK_BOX.mcGraph Normal\nunseen AUX_PREMIUM_POTION\n"
           "unseen PREMIUM_BLACK_BOX_CODE2\nframe PREMIUM_BLACK_BOX_CODE1.mcGraph Open\n"
           "untappable PREMIUM_GIRL_ZOOM_BLACK_BOX\nwait 15\n"
           "frame PREMIUM_GIRL_ZOOM_BLACK_BOX.mcGraph Normal\nwait 10\n"
           "frame PREMIUM_GIRL_ZOOM_BLACK_BOX.mcGraph Open\nseen AUX_PREMIUM_POTION\n"
           "frame PREMIUM_GIRL_BLACK_BOX.mcGraph Open\nexpect HAVE@HINT_PREMIUM_BLACK_BOX_OPEN\n"
           "untappable PREMIUM_GIRL_ZOOM_BLACK_BOX\nfits mcCuartoPremiumGirlBlackBox\nscreenshot "
           "black_box_open\n";
}

struct BonusPlay : RoomPlay {
    // A new game to the door wall, then the scripts of tests/fixtures/bonus1.
    int PlayBonus(std::initializer_list<const char*> files) {
        if (const int started = Play("new_game.txt")) return started;
        return PlayText(Bonus(files), "bonus1");
    }
    static bool Held(const char* id) {
        Item* item = FindItemByName(id);
        return item && item->InInventory;
    }
};

// The open exit door leads into the ending: seven pages one per tap, none
// skipped; the advert break; the story items given up, others kept; the
// bonus chapter's intro, then the bonus room with bar, hint button and the
// small mask back.
TEST_F(BonusPlay, EndingFromTheExitDoorToTheBonusRoom) {
    const char* story[] = {"GARLIC", "GOBLET_ITEM", "WOOD_CROSS", "MIRROR_ITEM", "SCREWDRIVER_ITEM",
                           "KNIFE",  "CROWBAR",     "GLOVE",      "LIBRO_INV",   "UMBRELLA_ITEM"};
    // Every story item the built scenes make is held but the umbrella,
    // which the ending skips; the candle is no story item.
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    std::string give = "give CANDLE_INVENTORY\n";
    std::vector<const char*> given;
    for (const char* id : story)
        if (FindItemByName(id) && std::string(id) != "UMBRELLA_ITEM") {
            give += std::string("give ") + id + "\n";
            given.push_back(id);
        }
    ASSERT_GE(given.size(), 3u);
    ASSERT_EQ(
        PlayText(give + Bonus({"ending_from_door.txt", "ending_pages.txt", "ending_to_bonus.txt"}), "ending"),
        0)
        << Why();
    for (const char* id : given) EXPECT_FALSE(Held(id)) << id << " is given up";
    EXPECT_TRUE(Held("CANDLE_INVENTORY"));
    for (int page = 2; page <= 7; ++page) EXPECT_TRUE(HasAction("FINAL_STORY" + std::to_string(page)));
    EXPECT_TRUE(HasAction("THE_END"));
    EXPECT_TRUE(Engine.IsHintButtonVisible);
    EXPECT_TRUE(Engine.VelmoraSmallMaskVisible && !Engine.VelmoraLargeMaskVisible);
    EXPECT_FALSE(Engine.MouseBlocked || Engine.Blocks.MenuSceneBlocked || Engine.Blocks.InventoryBlocked);
    for (const char* shot : {"ending_page1", "ending_page4", "ending_page7", "bonus_intro", "bonus_room"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
}

// A player who never fitted the light switch's cover (row 33) is offered
// the bonus room's first hint there, not a step of the main story.
TEST_F(BonusPlay, TheHandOverMarksTheMainStorysHintsDone) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(PlayText(Bonus({"ending_from_door.txt", "ending_pages.txt", "ending_to_bonus.txt"}) +
                           "expect HAVE@HINT_SWITCH_PLACED\nexpect HAVE@HINT_COAT_SLEEVE\n"
                           "expect DONTHAVE@HINT_PREMIUM_NIGHTSTAND_OPEN\n"
                           "tap mcHintButton\nwait 2\nseen mcIntroHint\n",
                       "hint"),
              0)
        << Why();
    EXPECT_EQ(Engine.CurrentHint, FindHint("HINT_PREMIUM_NIGHTSTAND_OPEN"));
}

// With advertising off the last page leads straight to the bonus intro.
TEST_F(BonusPlay, EndingWithoutAnAdvertGoesStraightOn) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    Main::State().AdsEnabled = false;
    ASSERT_EQ(PlayText(Bonus({"ending_from_door.txt", "ending_pages.txt"}) +
                           "wait 8\nexpect IN_SCENE@CUARTO_FINAL\nuntil IN_SCENE@CUARTO_PREMIUM_INTRO 6\n"
                           "unseen mcTestAd\nexpect HAVE@THE_END\n",
                       "ending"),
              0)
        << Why();
}

// Hot spots into the close-ups (the other half's by name), pictures that
// take no taps, the trunk by its padlock, the bulb by its taking.
TEST_F(BonusPlay, MainViewLeadsToEveryCloseUp) {
    ASSERT_EQ(
        PlayBonus({"bonus_enter.txt", "main_view.txt", "bonus_enter.txt", "main_view_trunk_open.txt",
                   "bonus_enter.txt", "main_view_nightstand.txt", "bonus_enter.txt", "main_view_lamp.txt"}),
        0)
        << Why();
}

// Locked, the drawer opens the lock, whose reels the vanity keeps; solved,
// the drawer opens and closes, the key and the book are taken once each,
// and the books pressed in the bar open their notebooks.
TEST_F(BonusPlay, VanityLockedThenOpenKeyAndBookNotebooks) {
    ASSERT_EQ(PlayBonus({"bonus_enter.txt", "vanity.txt", "vanity_open.txt", "notebooks.txt"}), 0) << Why();
    EXPECT_EQ(InfoText("PREMIUM_KEY_INV"), "Una llave brillante");
    EXPECT_EQ(InfoText("GREEN_BOOK_INV"), "Un libro verde");
    for (const char* shot : {"vanity_locked", "vanity_open", "vanity_taken"}) EXPECT_TRUE(ShotWritten(shot));
}

TEST_F(BonusPlay, ShelfRedBookTakenAndRead) {
    ASSERT_EQ(PlayBonus({"bonus_enter.txt", "shelf.txt"}), 0) << Why();
    EXPECT_EQ(InfoText("PREMIUM_RED_BOOK_INV"), "Un libro rojo");
    EXPECT_TRUE(ShotWritten("shelf_taken"));
}

// The locked box and its lock's lid symbols; the vanity lock's turns, a
// tap refused during a turn, and the wrap from 10 to 1.
TEST_F(BonusPlay, LockedBlackBoxAndReelTurns) {
    ASSERT_EQ(PlayBonus({"bonus_enter.txt", "black_box.txt", "lock_reels.txt"}), 0) << Why();
    EXPECT_TRUE(ShotWritten("black_box_locked"));
    EXPECT_TRUE(ShotWritten("vanity_lock"));
}

// Both locks solved with the codes this game drew, the potion tapped: the
// closing animation without bar or hint button, taps starting nothing,
// then 60 frames after it the end screen, the final score computed, the
// saved game erased.
TEST_F(BonusPlay, ClosingAnimationToTheEndScreen) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    auto code = [](const Lock& lock) {
        return Digits(GetDynamicVar(std::string(lock.prefix) + "_CODE").value_or(""), lock.separator);
    };
    const std::vector<int> vanity = code(kVanity), box = code(kBlackBox);
    ASSERT_EQ(vanity.size(), 4u);
    ASSERT_EQ(box.size(), 4u);
    ASSERT_EQ(PlayText(Bonus({"bonus_enter.txt"}) + OpenBoth(vanity, box), "open both"), 0) << Why();
    const std::string slot = dir + "/Thimbral/Player1/slot1.txt";
    std::filesystem::create_directories(dir + "/Thimbral/Player1");
    std::ofstream(slot) << "a saved game";
    ASSERT_EQ(PlayText(Bonus({"closing.txt"}), "closing"), 0) << Why();
    EXPECT_TRUE(HasAction("HINT_PREMIUM_END"));
    EXPECT_EQ(ReadWholeFile(slot), "") << "the finished story's saved game is erased";
    EXPECT_EQ(Host().Root()->currentLabel(), "Ganaste");
    EXPECT_GT(Engine.Puntaje, 20000) << "the final score is computed";
    rt::Clip* score = Host().Root()->childByName("txtScore").get();
    ASSERT_TRUE(score && score->textField()) << "the end screen has a score field";
    EXPECT_TRUE(score->visible());
    EXPECT_EQ(score->textField()->text(), NumberToText(Engine.Puntaje)) << "the score is shown";
    EXPECT_TRUE(ShotWritten("end_screen"));
}

// Seeds that together draw every code of both locks; each run enters its
// codes, one short first, and opens both.
TEST(BonusLocksRun, OpenForEverySolutionIndexWithTheirSeeds) {
    const std::string readCodes =
        "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
        "print PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_SOLUTION_INDEX\nprint "
        "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_CODE\n"
        "print PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_SOLUTION_INDEX\nprint "
        "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_CODE\n";
    struct Draw {
        std::string vanityIndex, vanityCode, boxIndex, boxCode;
    };
    std::map<int, Draw> runs;  // seed: what it drew
    std::set<std::string> vanitySeen, boxSeen;
    for (int seed = 1; seed <= 40 && (vanitySeen.size() < 4 || boxSeen.size() < 4); ++seed) {
        ProgramRun r = RunProgram(readCodes, "--seed " + std::to_string(seed));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream printed(Printed(r.out));
        std::string v[4];
        for (std::string& value : v) {
            std::getline(printed, value);
            value = value.substr(value.find('=') + 1);
        }
        // Reels of 1 to 10 cannot show the designed "86_2_3_9".
        if (v[2] == "4") {
            EXPECT_EQ(v[3], "8_2_3_9");
        }
        if (vanitySeen.count(v[0]) && boxSeen.count(v[2])) continue;
        vanitySeen.insert(v[0]);
        boxSeen.insert(v[2]);
        runs[seed] = {v[0], v[1], v[2], v[3]};
    }
    ASSERT_EQ(vanitySeen, (std::set<std::string>{"1", "2", "3", "4"}));
    ASSERT_EQ(boxSeen, (std::set<std::string>{"1", "2", "3", "4"}));
    const std::string start = Fixture("scenes10", "new_game.txt") + Bonus({"bonus_enter.txt"});
    for (const auto& [seed, drawn] : runs) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ": vanity " + drawn.vanityIndex + " (" +
                     drawn.vanityCode + "), black box " + drawn.boxIndex + " (" + drawn.boxCode + ")");
        const std::string shots = ::testing::TempDir() + "/bonus_locks_" + std::to_string(seed);
        std::filesystem::create_directories(shots);
        ProgramRun r = RunProgram(start + OpenBoth(Digits(drawn.vanityCode, ';'), Digits(drawn.boxCode, '_')),
                                  "--seed " + std::to_string(seed) + " --screenshot-dir '" + shots + "'");
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        // What the opened locks no longer need is gone.
        for (const char* prefix : {kVanity.prefix, kBlackBox.prefix})
            for (const char* var : {"_DIGIT_1=", "_REEL_1_INDEX=", "_CLICKED_REEL="})
                EXPECT_NE(Printed(r.out).find(std::string(prefix) + var + "\n"), std::string::npos)
                    << prefix << var;
    }
}

// A new game begun at one of these scenes runs its start set-up.
struct StartHere : BonusPlay, ::testing::WithParamInterface<std::pair<const char*, const char*>> {
    void SetUp() override {
        BonusPlay::SetUp();
        Main::State().StartSceneOverride = GetParam().first;
    }
};

TEST_P(StartHere, RunsTheScenesStartSetUp) {
    ASSERT_EQ(PlayText(Bonus({"start_here.txt"}) + GetParam().second, GetParam().first), 0) << Why();
    if (std::string(GetParam().second).find("tap btnAudio") != std::string::npos)
        EXPECT_EQ(MasterVolume(), 0) << "the sound button muted the end screen's music";
}

INSTANTIATE_TEST_SUITE_P(
    BonusScenes, StartHere,
    ::testing::Values(
        // The ending at once.
        std::pair{"CUARTO_FINAL",
                  "until IN_SCENE@CUARTO_FINAL 40\nwait 10\nframe ANI_FINAL.mcGraph Final1\nseen "
                  "mcMarcoVelmora2\n"},
        // The hint button, and the main story's hints done.
        std::pair{"CUARTO_PREMIUM_GIRL",
                  "until IN_SCENE@CUARTO_PREMIUM_GIRL 40\nidle 20\nseen mcHintButton\n"
                  "expect HAVE@HINT_COAT_SLEEVE\nexpect HAVE@THE_END\n"
                  "expect DONTHAVE@HINT_PREMIUM_NIGHTSTAND_OPEN\n"},
        // A still picture and no way out.
        std::pair{"CUARTO_PREMIUM_INTRO",
                  "until IN_SCENE@CUARTO_PREMIUM_INTRO 40\nidle 20\nseen mcHintButton\n"
                  "untappable PREMIUM_INTRO_ANIMATION\ntap 400 250\nwait 200\n"
                  "expect IN_SCENE@CUARTO_PREMIUM_INTRO\nexpect DONTHAVE@THE_END\n"},
        // The closing animation at once, to the end screen, whose sound
        // button shows in front of its frame and mutes the music.
        std::pair{"CUARTO_PREMIUM_GIRL_FINAL_ANIMATION",
                  "until IN_SCENE@CUARTO_PREMIUM_GIRL_FINAL_ANIMATION 40\nunseen mcHintButton\n"
                  "until END_SCREEN 600\nwait 5\ntap btnAudio\nwait 1\n"},
        // The lock's reels all on their first symbol.
        std::pair{"CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE",
                  "until IN_SCENE@CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE 40\nidle 20\nseen mcHintButton\n"
                  "expect DYNVAR@PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_REEL_4_INDEX=1\n"
                  "tap PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_REEL_4\nidle 30\n"
                  "expect DYNVAR@PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_REEL_4_INDEX=2\n"}));

}  // namespace
