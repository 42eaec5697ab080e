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
#include "engine/HintTable.h"
#include "runtime/Texts.h"
#include "scenes/RoomPlay.h"

namespace {

struct HintPages : RoomPlay {
    void TearDown() override {
        rt::Texts().setLanguage("es");
        RoomPlay::TearDown();
    }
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

}  // namespace
