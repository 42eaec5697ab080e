/*
 * Checks the clips that dress the screens: captions and menu items that choose a frame by
 * language, pop-ups in their two looks, the close screen and the lose screen. SetUp brings the
 * game to its title with the globals linked, because language clips do not pick a frame before
 * that. A test then sets fields on the root, such as Language or Velmora, and places a clip or
 * styles a pop-up, which reads them at that moment; the order of these two steps therefore
 * matters.
 */
#include "app/ScreenClips.h"

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "scenes/SceneScripts.h"
#include "screens/PopUpStyle.h"

namespace {
// The game started up to its title frame, with the screen clips of the
// second fixture in the library.
struct ScreenClipsTest : AppFixture {
    // The base set-up comes first and the extra symbols are defined before Start, so the library
    // is complete before any frame runs.
    void SetUp() override {
        AppFixture::SetUp();
        rt::AssetSet set = rt::ParseAssetText(ReadFixture("screens.json"), "screens.json");
        for (auto& [name, def] : set.symbols) library.define(def);
        Start();
        Ticks(6);
        ASSERT_TRUE(Main::GlobalsLinked());
    }
    // Places a new instance on the root, which runs its first frame.
    rt::ClipPtr Place(const char* symbol) {
        rt::ClipPtr c = library.instantiate(symbol);
        root->addChild(c);
        return c;
    }
    // Has to be called before Place: a clip picks its frame when it is placed, and a later change
    // of the field is not what these tests look at.
    void SetLanguage(const char* name) { root->set("Language", name); }
    // Expects p to have a child named txtPopUp; the child is used without a check.
    rt::TextField* PopUpText(const rt::ClipPtr& p) { return p->childByName("txtPopUp")->textField(); }
};

TEST_F(ScreenClipsTest, LanguageClipsPickTheirFrameWhenPlaced) {
    struct Row {
        const char* language;
        const char* symbol;
        int frame;
        bool marked;
        const char* why;
    } rows[] = {
        {"Ruso", "CaptionGotoLanguage", 3, true, "the language's own frame, marked"},
        {"Frances", "CaptionGotoLanguage", 2, false, "a missing language frame shows English, unmarked"},
        {"Spanish", "CaptionGotoLanguage", 1, true, "Spanish"},
        {"Ruso", "CaptionLabel", 3, false, "the label clips go straight to the frame"},
        {"Frances", "CaptionLabel", 2, false, "the label clips fall back to English too"},
        {"Ruso", "MenuItem", 2, false, "menu items: frame 2 for other languages"},
        {"English", "MenuItem", 1, false, "menu items: frame 1 for Spanish and English"},
        {"Italiano", "mcPopUp", 2, false, "pop-ups: frame 2 for other languages"},
        {"Spanish", "mcPopUp", 1, false, "pop-ups: frame 1 for Spanish"},
    };
    for (const auto& r : rows) {
        SetLanguage(r.language);
        rt::ClipPtr c = Place(r.symbol);
        EXPECT_EQ(c->currentFrame(), r.frame) << r.why;
        // The mark tells the language's own frame from a fallback, but only for
        // CaptionGotoLanguage. In these rows the label, menu and pop-up clips stay unmarked even
        // when, as with CaptionLabel in Ruso, they do show the language's frame.
        EXPECT_EQ(c->get("MovieLanguage").asBool(), r.marked) << r.why;
        EXPECT_FALSE(c->isPlaying()) << r.why;
    }
}

TEST_F(ScreenClipsTest, GotoLanguageBeforeTheGlobalsAreLinkedLeavesTheClipAlone) {
    // SetUp has already linked the globals, so the test takes the link back through the root's
    // field.
    root->set("GlobalsLinked", false);
    SetLanguage("Ruso");
    rt::ClipPtr c = library.instantiate("MenuItem");
    // The clip is not put on the root, and it is left playing on frame 2, so a call that changed
    // either the frame or the playing state would show.
    c->gotoAndPlay(2);
    Main::GotoLanguage(c.get());
    EXPECT_EQ(c->currentFrame(), 2);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_FALSE(c->has("MovieLanguage"));
}

TEST_F(ScreenClipsTest, CaptionInThePlainLookGlowsOnceWithWhiteText) {
    root->set("Velmora", false);
    rt::ClipPtr p = Place("mcPopUp");
    // Something is drawn in the shape beforehand, so finding it empty later shows that the caption
    // style cleared it.
    p->childByName("mc_globe_mcx2")->graphics().drawRect(0, 0, 5, 5);
    SetPopUpStyle(*p, "B", false, true, false);
    SetPopUpStyle(*p, "B", false, true, false);
    // The size is asserted before the filter is read: index 0 needs an entry, and std::get throws
    // if the entry is another kind of filter.
    ASSERT_EQ(p->filters().size(), 1u) << "the glow is added only once";
    const auto& glow = std::get<rt::GlowFilter>(p->filters()[0]);
    EXPECT_EQ(glow.color, 0x000000u);
    EXPECT_DOUBLE_EQ(glow.blurX, 8);
    EXPECT_DOUBLE_EQ(glow.strength, 20);
    EXPECT_EQ(PopUpText(p)->color(), 0xFFFFFFu);
    EXPECT_TRUE(p->childByName("mc_globe_mcx")->graphics().empty());
    EXPECT_TRUE(p->childByName("mc_globe_mcx2")->graphics().empty());
    EXPECT_FALSE(p->childByName("mcFondoVelmora")->visible());
}

TEST_F(ScreenClipsTest, MakerLookUsesItsBackgroundForTextAndABlackBoxForCaptions) {
    rt::ClipPtr p = Place("mcPopUp");
    // A glow is put on by hand so that its removal by the style can be seen. The Velmora field
    // keeps the true that the first frame writes, which selects this look.
    p->addGlow(rt::GlowFilter{});
    // Goes through the clip's registered operation, while the caption below calls the function
    // directly, so both ways in are exercised.
    p->callOp("SetPopUpStyle", {rt::Value("A"), rt::Value(false), rt::Value(false), rt::Value(false)});
    auto fondo = p->childByName("mcFondoVelmora");
    EXPECT_FALSE(p->hasFilters());
    EXPECT_TRUE(fondo->visible());
    EXPECT_DOUBLE_EQ(fondo->width(), 220);
    EXPECT_DOUBLE_EQ(fondo->height(), 60);
    EXPECT_DOUBLE_EQ(fondo->x(), 7);
    EXPECT_DOUBLE_EQ(fondo->y(), 15);
    EXPECT_EQ(PopUpText(p)->color(), 0xEFE5D7u);

    SetPopUpStyle(*p, "A", false, true, false);  // a caption
    auto box = p->childByName("mc_globe_mcx2");
    ASSERT_FALSE(box->graphics().empty());
    const rt::ShapeDef& s = box->graphics().shapes().front();
    ASSERT_TRUE(s.fill.has_value());
    // The channels are summed because a sum of 0 leaves no room for any colour in one of them.
    EXPECT_EQ(s.fill->r + s.fill->g + s.fill->b, 0) << "captions are black";
    // Measured in the pop-up's own coordinates, not in those of the shape.
    auto b = box->getBounds(p.get());
    EXPECT_NEAR(b.height, 30, 2.5) << "half the text box";
    EXPECT_DOUBLE_EQ(box->y(), 23) << "3 pixels below the box's top";
    EXPECT_FALSE(fondo->visible());
}

TEST_F(ScreenClipsTest, PlainLookFillsBySpeaker) {
    root->set("Velmora", false);
    rt::ClipPtr p = Place("mcPopUp");
    struct Row {
        const char* kind;
        bool balloon;
        const char* shape;
        uint8_t blue;
    } rows[] = {{"A", false, "mc_globe_mcx2", 0xCC},
                {"B", false, "mc_globe_mcx2", 0xFF},
                {"A", true, "mc_globe_mcx", 0xCC}};
    // One pop-up is restyled by all the rows, so the third row, which moves from mc_globe_mcx2 to
    // mc_globe_mcx, also shows that the earlier drawing is wiped. The blue channel is enough to
    // tell the speakers apart: 0xCC for A and 0xFF for B.
    for (const auto& r : rows) {
        SetPopUpStyle(*p, r.kind, r.balloon, false, false);
        auto shape = p->childByName(r.shape);
        ASSERT_FALSE(shape->graphics().empty()) << r.kind << " " << r.shape;
        EXPECT_EQ(shape->graphics().shapes().front().fill->b, r.blue) << r.kind;
        EXPECT_TRUE(p->childByName(r.balloon ? "mc_globe_mcx2" : "mc_globe_mcx")->graphics().empty())
            << "drawing one shape clears the other";
        EXPECT_EQ(PopUpText(p)->color(), 0x000000u);
    }
}

TEST_F(ScreenClipsTest, CloseScreenCallsWhatItsShowerGaveIt) {
    rt::ClipPtr screen = Place("mcCloseScreenVelmora");
    EXPECT_TRUE(screen->get("PreserveEvents").asBool());
    int closed = 0;
    // The test plays the part of whoever shows the screen by registering the operation on it. The
    // counter is captured by reference, so a second call for one tap would be noticed.
    screen->registerOp("FunctionToCall", [&closed](rt::Clip&, const std::vector<rt::Value>&) {
        ++closed;
        return rt::Value();
    });
    // Pointer events take stage positions, so a point inside the button, 20,20 from its origin, is
    // converted first.
    rt::Point c = screen->childByName("btnCerrarSpanish")->localToGlobal({20, 20});
    stage.dispatchPointer(rt::PointerEventType::Down, c.x, c.y);
    stage.dispatchPointer(rt::PointerEventType::Up, c.x, c.y);
    EXPECT_EQ(closed, 1);
}

TEST_F(ScreenClipsTest, LoseScreenWritesTestOfEverySceneScript) {
    // The starting values differ from each other and from 10, so neither check can pass unless its
    // own script was written to.
    QV_CuartoIntroTasks::Test = 3;
    QV_CuartoPremiumIntroTasks::Test = 4;
    // The hook has to be in place before the screen is, since placing the clip runs its first
    // frame at once.
    Main::State().SetSceneScriptTests = SetSceneScriptTests;  // as the game's start-up gives it
    Place("LoseScreen");
    EXPECT_EQ(QV_CuartoIntroTasks::Test, 10);
    EXPECT_EQ(QV_CuartoPremiumIntroTasks::Test, 10);
}
}  // namespace
