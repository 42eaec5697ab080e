// A game saved at any moment comes back alive: the whole route played twice
// from the same start, once straight through and once saved and left at
// moments inside every kind of animation and scene change, each continued by
// a new process. After Continue the game stands as it stood before the save,
// and the play after it reaches every later moment in the state the play
// without the save reached it.
//
// THIMBRAL_SAVE_SWEEP=N saves N frames after every tap of the route instead
// of at the chosen moments (scripts/save-sweep runs it).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/PlaythroughRoute.h"

namespace fs = std::filesystem;
using namespace playthrough;

namespace {

// The game is saved `frames` frames after a line of the route: the
// `occurrence`-th line of the part with that text, or, for a code mark, the
// `occurrence`-th tap of the code's entry (-1: its last, the tap that opens
// the lock).
struct Moment {
    int part;  // 0-based, in PartNames()
    const char* line;
    int occurrence;
    int frames;
    const char* what;  // what is under way when the game is saved
};

const Moment kMoments[] = {
    {0, "tap BOTON_SIGUIENTE_INTRO", 1, 10, "an introduction page turning"},
    {0, "tap BOTON_SIGUIENTE_INTRO", 5, 5, "the way from the introduction into the room"},
    {0, "tap AUX_SLEEVE", 1, 4, "the coat rack close-up answering a tap"},
    {0, "tap FLECHA_DOOR_LEFT", 1, 3, "a scene change between walls"},
    {0, "tap HINT_BOOK_NEXT_PAGE", 1, 5, "a hint book page turning"},
    {0, "tap HINT_BOOK_NEXT_PAGE", 3, 3, "a hint book page turning from a page whose clue a task showed"},
    {0, "@LEFT_DOOR@", 1, 3, "a lock's reel turning"},
    {0, "@LEFT_DOOR@", -1, 3, "a lock's solving turn"},
    {0, "@CHEST@", -1, 8, "the chest's solving turn and its cut-scene starting"},
    {0, "dismiss-ad 800", 1, 30, "the chest's cut-scene"},
    {0, "use MATCHBOOK on CANDLE_INVENTORY", 1, 5, "items combining in the bar"},
    {0, "tap PIECE_ONE", 1, 3, "a fusebox cable turning"},
    {0, "use CANDLE_INVENTORY on HOLE_LIGHT", 1, 20, "the candle in the mouse hole"},
    {0, "tap AUX_PIPE_CRACK", 1, 15, "the eyes in the pipe"},
    {0, "tap AUX_PLAY_BUTTON", 1, 30, "the ghost video"},
    {0, "tap TOP_DIAL", 1, 3, "a television dial turning"},
    {0, "tap WALLPAPER", 1, 5, "a scratch showing on the wallpaper"},
    {1, "@TOUCH@", -1, 5, "the touch lock opening"},
    {1, "tap SWITCH_WINDOW_ZOOM", 1, 3, "the window lamp's switch"},
    {1, "@PADLOCK@", -1, 6, "the padlock's solving turn"},
    {1, "dismiss-ad 800", 1, 20, "the padlock's cut-scene"},
    {1, "use CROWBAR on WOOD_PLANK_ZOOM1", 1, 5, "the plank pried off"},
    {1, "use WOOD_PLANK_ITEM on AUX_RAT_TRAP", 1, 10, "the mouse running into the trap"},
    {1, "use RAT on AUX_PIPE_ENTRANCE", 1, 10, "the mouse sent into the pipe"},
    {1, "use GOBLET_ITEM on VAMPIRE_PICTURE", 1, 10, "the vampire taking an offering"},
    {1, "use SCREWDRIVER_ITEM on TOP_SCREW", 1, 20, "the vampire's cut-scene"},
    {1, "@SAFE@", 1, 3, "the safe's reel turning"},
    {1, "tap ZOOM_VAMPIRE_SAFE_LEVER", 1, 3, "the safe's lever and the way to the door wall"},
    {1, "tap BOTON_SIGUIENTE_FINAL", 1, 20, "an ending page"},
    {1, "tap BOTON_SIGUIENTE_FINAL", 6, 40, "the ending's last page"},
    {1, "until IN_SCENE@CUARTO_PREMIUM_INTRO 300", 1, 10, "the bonus chapter's introduction"},
    {2, "tap AUX_ZOOM_LAMP_SWITCH", 1, 3, "the bonus room's lamp switch"},
    {2, "@VANITY@", -1, 5, "the vanity lock's solving turn"},
    {2, "tap PAGE_FORWARD_CUARTO_PREMIUM_GREEN_NOTEBOOK", 1, 3, "a notebook page turning"},
    {2, "use PREMIUM_KEY_INV on AUX_PREMIUM_TRUNK_PADLOCK", 1, 5, "the trunk's padlock opening"},
    {2, "@BOX@", -1, 5, "the black box's solving turn"},
    {2, "tap AUX_PREMIUM_POTION", 1, 30, "the closing animation"},
};

// A line of a part with what names it: its own text and how many lines of
// that text came before it, or the code mark it enters and which tap it is.
struct RouteLine {
    std::string text;
    std::string origin;
    int occurrence = 0;
};

bool IsMark(const std::string& line) {
    return !line.empty() && line.front() == '@';
}

std::vector<RouteLine> PartLines(const std::string& part, const SeedCase& c) {
    std::vector<RouteLine> lines;
    std::map<std::string, int> seen;
    std::istringstream in(FixtureText(part));
    for (std::string line; std::getline(in, line);) {
        if (!IsMark(line)) {
            lines.push_back({line, line, ++seen[line]});
            continue;
        }
        for (size_t k = 0; k < Locks().size() && k < c.indexes.size(); ++k) {
            if (line != Locks()[k].mark) continue;
            int tap = 0;
            for (const std::string& target : EntryTapTargets(Locks()[k], c.indexes[k])) {
                if (tap) lines.push_back({"idle 30", "", 0});
                lines.push_back({"tap " + target, line, ++tap});
            }
        }
    }
    return lines;
}

// The index of the line after which the moment saves, or -1.
int MomentLine(const std::vector<RouteLine>& lines, const Moment& m) {
    int found = -1;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].origin != m.line) continue;
        if (m.occurrence < 0 || lines[k].occurrence == m.occurrence) found = static_cast<int>(k);
        if (m.occurrence >= 0 && found >= 0) break;
    }
    return found;
}

// The moments of the sweep: `frames` frames after every tap and use.
std::vector<Moment> SweepMoments(const SeedCase& c, int frames) {
    std::vector<Moment> moments;
    static std::vector<std::string> keep;  // the moments name their lines
    keep.reserve(4096);
    for (size_t p = 0; p < PartNames().size(); ++p) {
        for (const RouteLine& l : PartLines(PartNames()[p], c)) {
            const bool act = l.text.rfind("tap ", 0) == 0 || l.text.rfind("use ", 0) == 0;
            // Taps on the screens over play (the title, the pause and its hint
            // windows, an advert) name root clips: they are no moments of play.
            const bool screen = l.text.rfind("tap mc", 0) == 0 || l.text.rfind("tap btn", 0) == 0;
            if (!act || screen || l.origin.empty()) continue;
            keep.push_back(l.origin);
            moments.push_back(
                {static_cast<int>(p), keep.back().c_str(), l.occurrence, frames, "a sweep moment"});
        }
    }
    return moments;
}

struct Stretch {
    std::string script;
    int moment = -1;  // the moment that ends it by a save, or -1
};

// The part played two ways: straight through with a snapshot at every
// moment, and cut at every moment into runs that each save and quit there,
// the next one continuing.
struct PartPlays {
    std::string straight;
    std::vector<Stretch> saved;
};

PartPlays Plays(const std::vector<RouteLine>& lines, const std::vector<std::pair<int, int>>& cuts,
                const std::string& dir) {
    PartPlays plays;
    Stretch stretch;
    size_t next = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
        plays.straight += lines[k].text + "\n";
        stretch.script += lines[k].text + "\n";
        for (; next < cuts.size() && cuts[next].first == static_cast<int>(k); ++next) {
            const std::string n = std::to_string(cuts[next].second);
            plays.straight += "WAIT_" + n + "\nsnapshot " + dir + "/straight_" + n + ".txt\n";
            stretch.script += "WAIT_" + n + "\nsnapshot " + dir + "/before_" + n + ".txt\nsave\nquit\n";
            stretch.moment = cuts[next].second;
            plays.saved.push_back(stretch);
            stretch = {"continue\nsnapshot " + dir + "/after_" + n + ".txt\n", -1};
        }
    }
    plays.saved.push_back(stretch);
    return plays;
}

std::string Read(const std::string& path) {
    return ReadWholeFile(path);
}

// Two snapshots are the same; else the first line where they part.
::testing::AssertionResult SameSnapshot(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return ::testing::AssertionFailure() << "a snapshot is missing";
    if (a == b) return ::testing::AssertionSuccess();
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, l));
        const bool moreToo = static_cast<bool>(std::getline(y, r));
        if (!more && !moreToo) break;
        if (l != r || more != moreToo)
            return ::testing::AssertionFailure() << "line " << line << ":\n    " << (more ? l : "(end)")
                                                 << "\n    " << (moreToo ? r : "(end)");
    }
    return ::testing::AssertionFailure() << "the line ends differ";
}

// Plays the route's part (or the given lines in its place) both ways, from
// the game the parts before it saved.
void PlayPartBothWays(size_t part, const SeedCase& c, const std::vector<Moment>& moments,
                      std::vector<RouteLine> lines = {}, const std::string& args = "") {
    std::string dir = ::testing::TempDir() + "/save_anywhereXXXXXX";
    ASSERT_TRUE(mkdtemp(dir.data()));
    for (const char* sub : {"/shots", "/straight", "/straight/shots", "/saved", "/saved/shots"})
        mkdir((dir + sub).c_str(), 0755);

    // The parts before, played once; both plays start from their saved game.
    for (size_t p = 0; p < part; ++p) {
        const ProgramRun r = RunPart(dir, PartNames()[p], FilledPart(PartNames()[p], c), c.seed);
        ASSERT_EQ(r.exitCode, 0) << PartNames()[p] << " in " << dir << "\n" << Tail(r.out);
    }
    if (part > 0) {
        fs::copy(dir + "/data", dir + "/straight/data", fs::copy_options::recursive);
        fs::copy(dir + "/data", dir + "/saved/data", fs::copy_options::recursive);
    }

    if (lines.empty()) lines = PartLines(PartNames()[part], c);
    std::vector<std::pair<int, int>> cuts;  // line, moment
    for (size_t m = 0; m < moments.size(); ++m) {
        if (moments[m].part != static_cast<int>(part)) continue;
        const int at = MomentLine(lines, moments[m]);
        ASSERT_GE(at, 0) << "no line \"" << moments[m].line << "\" #" << moments[m].occurrence << " in "
                         << PartNames()[part];
        cuts.emplace_back(at, static_cast<int>(m));
    }
    std::stable_sort(cuts.begin(), cuts.end());
    PartPlays plays = Plays(lines, cuts, dir);
    auto withWaits = [&moments](std::string s) {
        for (size_t m = 0; m < moments.size(); ++m)
            s = Replaced(s, "WAIT_" + std::to_string(m) + "\n",
                         "wait " + std::to_string(moments[m].frames) + "\n");
        return s;
    };

    auto straight = std::async(std::launch::async, [&] {
        return RunPart(dir + "/straight", "straight.txt", withWaits(plays.straight), c.seed, "en", args);
    });
    std::vector<ProgramRun> runs;
    for (size_t k = 0; k < plays.saved.size(); ++k) {
        runs.push_back(RunPart(dir + "/saved", "stretch" + std::to_string(k) + ".txt",
                               withWaits(plays.saved[k].script), c.seed, "en", args));
        if (runs.back().exitCode != 0) break;
    }
    const ProgramRun whole = straight.get();
    ASSERT_EQ(whole.exitCode, 0) << PartNames()[part] << " played straight, in " << dir << "\n"
                                 << Tail(whole.out, 6) << Tail(whole.err, 3);

    for (size_t k = 0; k < runs.size(); ++k) {
        const int before = k == 0 ? -1 : plays.saved[k - 1].moment;
        const std::string from = before < 0 ? "the part's start" : moments[before].what;
        ASSERT_EQ(runs[k].exitCode, 0) << "continued after " << from << ", the play failed (" << dir
                                       << "/saved/stretch" << k << ".txt)\n"
                                       << Tail(runs[k].out, 6) << Tail(runs[k].err, 3);
        const int m = plays.saved[k].moment;
        if (m < 0) continue;
        const std::string n = std::to_string(m);
        const std::string saved = Read(dir + "/before_" + n + ".txt");
        EXPECT_TRUE(SameSnapshot(Read(dir + "/straight_" + n + ".txt"), saved))
            << "at " << moments[m].what << ", the play continued after " << from
            << " differs from the play without saves";
        if (k + 1 < runs.size()) {
            EXPECT_TRUE(SameSnapshot(saved, Read(dir + "/after_" + n + ".txt")))
                << "saved during " << moments[m].what << ", the game continued differs";
        }
    }
}

struct SaveAnywhere : ::testing::TestWithParam<size_t> {};

TEST_P(SaveAnywhere, ContinuedAtEveryKindOfMomentThePlayGoesOnAsWithoutTheSave) {
    const SeedCase& c = Seeds()[1];
    std::vector<Moment> moments(std::begin(kMoments), std::end(kMoments));
    if (const char* sweep = std::getenv("THIMBRAL_SAVE_SWEEP")) moments = SweepMoments(c, std::atoi(sweep));
    PlayPartBothWays(GetParam(), c, moments);
}

INSTANTIATE_TEST_SUITE_P(RoutePart, SaveAnywhere, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "Part" + std::to_string(info.param + 1); });

// The hint book reopened and its pages turned back and forth, each turn
// tapped while the one before still plays and saved in the same run: a turn
// takes away the clue pictures of the page before it, which the tasks of the
// turn before showed.
TEST(SaveAnywhereHintBook, SavedWhileItsPagesTurnTheBookContinues) {
    const SeedCase& c = Seeds()[1];
    std::string dir = ::testing::TempDir() + "/save_hint_bookXXXXXX";
    ASSERT_TRUE(mkdtemp(dir.data()));
    mkdir((dir + "/shots").c_str(), 0755);
    std::string first;
    for (const RouteLine& l : PartLines(PartNames()[0], c)) {
        first += l.text + "\n";
        if (l.text == "tap CLOSE_HINT_BOOK") break;
    }
    first += "idle 20\nexpect IN_SCENE@CUARTO_VAMPIRE\ntap LIBRO_INV\nidle 20\n";
    first += "tap HINT_BOOK_PREV_PAGE\nidle 20\ntap HINT_BOOK_PREV_PAGE\nwait 2\nsave\n";
    first += "tap HINT_BOOK_NEXT_PAGE\nwait 2\nsave\ntap HINT_BOOK_NEXT_PAGE\nwait 2\nsave\n";
    first += "tap HINT_BOOK_PREV_PAGE\nwait 1\nsnapshot " + dir + "/before.txt\nsave\nquit\n";
    const ProgramRun saved = RunPart(dir, "first.txt", first, c.seed);
    ASSERT_EQ(saved.exitCode, 0) << Tail(saved.out, 6) << Tail(saved.err, 30);

    const std::string second = "continue\nsnapshot " + dir +
                               "/after.txt\nidle 40\nframe HINT_BOOK.mcGraph PageTwo\n"
                               "tap CLOSE_HINT_BOOK\nidle 20\nexpect IN_SCENE@CUARTO_VAMPIRE\n";
    const ProgramRun continued = RunPart(dir, "second.txt", second, c.seed);
    ASSERT_EQ(continued.exitCode, 0) << Tail(continued.out, 6) << Tail(continued.err, 30);
    EXPECT_TRUE(SameSnapshot(Read(dir + "/before.txt"), Read(dir + "/after.txt")));
}

// The lines of fixture scripts, one after the other.
std::vector<RouteLine> FixtureLines(std::initializer_list<const char*> scripts) {
    std::vector<RouteLine> lines;
    std::map<std::string, int> seen;
    for (const char* name : scripts) {
        std::istringstream in(ReadWholeFile(std::string(THIMBRAL_FIXTURE_DIR) + "/" + name));
        for (std::string line; std::getline(in, line);) lines.push_back({line, line, ++seen[line]});
    }
    return lines;
}

// The fixture games: a walk saved on its way, and a voiced line saved while it
// speaks, go on after Continue as they would have.
TEST(SaveAnywhereFixtures, AWalkOnItsWay) {
    const std::vector<Moment> moments = {
        {0, "tap 600 215", 1, 10, "a walk round the table"},
        {0, "tap 400 300", 1, 6, "a walk to the front"},
        {0, "tap TEST_CHEST", 1, 12, "a walk to the chest before it answers"},
    };
    PlayPartBothWays(0, Seeds()[1], moments,
                     FixtureLines({"walking/enter.txt", "walking/floor.txt", "walking/things.txt"}),
                     "--fixture walking");
}

TEST(SaveAnywhereFixtures, AVoicedLineWhileItSpeaks) {
    const std::vector<Moment> moments = {
        {0, "tap mcMenuScene.mcTouchMouth", 1, 10, "a voiced line speaking"}};
    PlayPartBothWays(0, Seeds()[1], moments, FixtureLines({"dialogs/enter.txt", "dialogs/talk.txt"}),
                     "--fixture dialogs");
}

TEST(SaveAnywhereFixtures, ALetterTypedOutHeldAndFading) {
    const std::vector<Moment> moments = {{0, "tap LETTER", 1, 10, "a letter typed out"},
                                         {0, "wait 80", 1, 5, "the pause after a letter"},
                                         {0, "wait 25", 1, 3, "a letter fading"}};
    PlayPartBothWays(0, Seeds()[1], moments, FixtureLines({"dialogs/enter.txt", "dialogs/letter.txt"}),
                     "--fixture dialogs");
}

TEST(SaveAnywhereFixtures, ABallRollingThere) {
    const std::vector<Moment> moments = {{0, "tap BALL", 1, 3, "a ball rolling"},
                                         {0, "tap BALL", 2, 5, "a ball rolling back"}};
    PlayPartBothWays(0, Seeds()[1], moments, FixtureLines({"dialogs/enter.txt", "dialogs/move.txt"}),
                     "--fixture dialogs");
}

TEST(SaveAnywhereMoments, EachNamesOneLineOfTheRoute) {
    const SeedCase& c = Seeds()[1];
    for (const Moment& m : kMoments)
        EXPECT_GE(MomentLine(PartLines(PartNames()[m.part], c), m), 0) << m.line << " #" << m.occurrence;
}

}  // namespace
