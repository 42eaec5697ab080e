// The hint pages as a player reads them in the game's hint window: every page
// of every hint, in every language, fits its field whole and at one size,
// above the Close button; and a hint asked for at a known step shows that
// step's pages, one per press.

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/Language.h"
#include "engine/Flags.h"
#include "engine/HintTable.h"
#include "runtime/Texts.h"
#include "scenes/RoomPlay.h"

namespace {

struct HintPages : RoomPlay {
    int PlayAds(const std::string& file) {
        std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/ads/" + file);
        std::stringstream script;
        script << in.rdbuf();
        return PlayText(script.str(), file);
    }
    rt::ClipPtr View() { return stage.root()->childByName("mcViewHint"); }
    // The text fields the player sees on the hint picture now.
    static void ShownTexts(const rt::Clip& clip, std::vector<const rt::Clip*>& out) {
        if (!legibility::Shown(clip)) return;
        if (const rt::TextField* f = clip.textField(); f && !f->text().empty()) out.push_back(&clip);
        for (const rt::ClipPtr& child : clip.children())
            if (child) ShownTexts(*child, out);
    }
    std::vector<std::string> PageTexts() {
        std::vector<const rt::Clip*> shown;
        ShownTexts(*View()->childByName("mcHints"), shown);
        std::vector<std::string> texts;
        for (const rt::Clip* c : shown) texts.push_back(c->textField()->text());
        return texts;
    }
    static std::string Page(int hint, int page) {
        return "Hints.HINT_" + std::to_string(hint) + "_PAGE_" + std::to_string(page);
    }
};

TEST_F(HintPages, EveryPageFitsWholeAtOneSizeAboveTheCloseButtonInEveryLanguage) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    rt::ClipPtr view = View();
    ASSERT_TRUE(view);
    view->setVisible(true);
    rt::ClipPtr hints = view->childByName("mcHints");
    ASSERT_TRUE(hints);
    const auto close = frontend::VisibleStageBounds(*view->childByName("mcAux"));
    const auto window = frontend::VisibleStageBounds(*view);
    ASSERT_TRUE(close && window);
    ASSERT_EQ(hints->totalFrames(), 64);

    std::vector<std::string> faults;
    std::set<double> sizes;
    for (const std::string& code : TranslationCodes()) {
        rt::Texts().setLanguage(code);
        rt::RefillTexts(*view);
        std::set<std::string> seen;
        for (int h = 1; h <= 64; ++h) {
            hints->gotoAndStop(h);
            rt::ClipPtr pages = hints->childAt(0);
            ASSERT_TRUE(pages && pages->isTimeline()) << "hint " << h;
            EXPECT_EQ(pages->totalFrames(), 2) << "hint " << h << ": a nudge and a step";
            for (int p = 1; p <= pages->totalFrames(); ++p) {
                pages->gotoAndStop(p);
                const std::string at = code + " " + Page(h, p);
                std::vector<const rt::Clip*> shown;
                ShownTexts(*pages, shown);
                if (shown.size() != 1) {
                    faults.push_back(at + ": " + std::to_string(shown.size()) + " texts shown");
                    continue;
                }
                const rt::TextField& f = *shown[0]->textField();
                const rt::Rect box = shown[0]->globalMatrix().apply(rt::Rect{0, 0, f.width(), f.height()});
                if (f.text() != rt::Texts().shown(Page(h, p)) || !f.holdsText())
                    faults.push_back(at + ": not whole, \"" + f.text() + "\"");
                if (!seen.insert(f.text()).second) faults.push_back(at + ": the same text as another page");
                if (box.bottom() > close->y || box.y < window->y || box.x < window->x ||
                    box.right() > window->right())
                    faults.push_back(at + ": the field leaves the space above the Close button");
                for (const std::string& why : legibility::Problems(*stage.root(), view.get()))
                    faults.push_back(at + ": " + why);
                sizes.insert(f.size());
            }
        }
    }
    std::string list;
    for (size_t k = 0; k < std::min<size_t>(faults.size(), 20); ++k) list += "\n  " + faults[k];
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
    EXPECT_EQ(sizes.size(), 1u) << "a page drawn smaller than the others does not fit at the window's size";
}

// With the sleeve searched and the book taken, the hint is the torn page's:
// the advert watched, its first page shows, and the next press its second.
TEST_F(HintPages, AHintAtAKnownStepShowsThatStepsPagesInTurn) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    ASSERT_EQ(PlayAds("hint_pages.txt"), 0) << Why();
    EXPECT_EQ(Engine.CurrentHint, FindHint("PAGE_REPAIRED"));
    EXPECT_EQ(PageTexts(), std::vector<std::string>{rt::Texts().shown(Page(3, 1))});
    EXPECT_NE(rt::Texts().shown(Page(3, 1)).find("papel"), std::string::npos) << "the Spanish page itself";
    ASSERT_EQ(PlayAds("hint_page_turn.txt"), 0) << Why();
    EXPECT_EQ(PageTexts(), std::vector<std::string>{rt::Texts().shown(Page(3, 2))});
    for (const char* shot : {"hint_page_one", "hint_page_two"}) EXPECT_TRUE(ShotWritten(shot)) << shot;
}

// Each hint is true to what the player holds: a door, drawer or outlet
// opened on an item leaves its row open until the item is taken, and one
// screw out leaves the screws' row open while the latch holds. With every
// row before the step done, the hint button offers the step's own row, and
// the next row once the item is in hand.
struct HintStep {
    const char* step;   // the row whose flag waits for the item
    const char* way;    // from the door wall to the step half done
    const char* taken;  // the item taken ("" for none)
    const char* next;   // the row offered then
};

void PrintTo(const HintStep& s, std::ostream* os) {
    *os << s.step;
}

struct HintSteps : RoomPlay, ::testing::WithParamInterface<HintStep> {
    // The row the hint button offers now; the offer is closed again.
    int OfferedRow() {
        if (PlayText("tap mcHintButton\nidle 20\nseen mcIntroHint\n", "hint.txt") != 0) return -1;
        const int row = Engine.CurrentHint;
        return PlayText("tap mcIntroHint.mcVolver\nidle 60\n", "back.txt") == 0 ? row : -1;
    }
    static std::string Fixture(const std::string& path) {
        std::ifstream in(std::string(THIMBRAL_FIXTURE_DIR) + "/" + path);
        std::stringstream script;
        script << in.rdbuf();
        return script.str();
    }
    // A script line "@FILE" stands for that fixture's text.
    static std::string Expand(const std::string& text) {
        std::string out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out += line.starts_with("@") ? Fixture(line.substr(1)) : line + "\n";
        return out;
    }
};

TEST_P(HintSteps, AHintSpeaksOnlyOfWhatThePlayerHolds) {
    const HintStep& c = GetParam();
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    for (int row = 1; row < FindHint(c.step); ++row) AddAction(Engine.HintNames[row]);
    ASSERT_EQ(PlayText(Expand(c.way), "way.txt"), 0) << Why();
    EXPECT_FALSE(HasAction(c.step));
    EXPECT_EQ(OfferedRow(), FindHint(c.step)) << Why();
    if (!*c.taken) return;
    ASSERT_EQ(PlayText(c.taken, "taken.txt"), 0) << Why();
    EXPECT_EQ(OfferedRow(), FindHint(c.next)) << Why();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HintSteps,
    ::testing::Values(
        HintStep{"HINT_OUTLET_MOVED",
                 "tap FLECHA_DOOR_LEFT\nidle 40\ntap AUX_CHAIR\nidle 100\ntap AUX_OUTLET\nidle 20\n"
                 "tap AUX_OUTLET_ZOOM\nidle 20\ntappable AUX_SQUARE_KEY\n",
                 "tap AUX_SQUARE_KEY\nidle 300\n", "HINT_TOP_LEFT_OPEN"},
        HintStep{"HINT_VHS_DRAWER_OPEN",
                 "tap FLECHA_DOOR_LEFT\nidle 40\ntap AUX_DRAWER_ZOOM\nidle 20\ntap AUX_TOP_DRAWER_CLOSED\n"
                 "idle 20\ntappable AUX_VIDEO_CASETTE\n",
                 "tap AUX_VIDEO_CASETTE\nidle 300\n", "TAPE_INSERTED"},
        HintStep{"HINT_SCREW_REMOVED",
                 "@scenes10/vampire_arrive.txt\ntap AUX_VAMPIRE\nidle 20\ntap AUX_SCREWS\nidle 20\n"
                 "give SCREWDRIVER_ITEM\nuse SCREWDRIVER_ITEM on BOTTOM_SCREW\nidle 60\n"
                 "expect HAVE@BOTTOM_SCREW_GONE\nseen TOP_SCREW\ntap SCREWDRIVER_ITEM\nwait 2\n",
                 "", ""},
        HintStep{"HINT_PREMIUM_NIGHTSTAND_OPEN",
                 "@bonus1/bonus_enter.txt\ntap AUX_PREMIUM_GIRL_NIGHTTABLE\nidle 20\n"
                 "tap AUX_ZOOM_PREMIUM_NIGHTSTAND_DOOR\nidle 10\ntappable AUX_ZOOM_NIGHTSTAND_BULB\n",
                 "tap AUX_ZOOM_NIGHTSTAND_BULB\nidle 300\n", "HINT_PREMIUM_BULB_PLACED"}),
    [](const auto& info) { return std::string(info.param.step); });

}  // namespace
