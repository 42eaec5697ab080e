/*
 * Checks when an item counts a block as standing in front of it, how it derives its hit rectangle,
 * how its base cells are packed into text, and how families count members. The front tests share
 * one path: Front() builds the clips, wraps them in an Item and scans them, then HeroInFront()
 * moves the hero and asks the item, using the block's bounds in scene coordinates. Engine state
 * and the trace log are global, so the fixture clears them before a test starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/TraceLog.h"
#include "tasks/ItemFamily.h"
#include "world/BoxClip.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// A scene clip holding one item clip "mcSofa" at (100, 100) whose front is
// built by each test, and a character clip "mcHero" with its body block.
class ItemFrontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A halt raised by one test would otherwise leave GameOver set and a logged line behind,
        // and one test here expects exactly one line in the log.
        ResetEngine();
        ClearTraceLog();
        sceneClip = rt::Clip::create(rt::ClipKind::MovieClip, "mcRoom");
        sofaClip = Box("mcSofa", 100, 100, 0, 0);
        sceneClip->addChild(sofaClip);
        heroClip = rt::Clip::create(rt::ClipKind::MovieClip, "mcHero");
        // The block spans -10..10 by -40..0 around the hero's origin, so the hero's y is the
        // block's bottom edge and its x the middle. At (600, 180) the bounds are 590..610 by
        // 140..180.
        heroClip->addChild(Box("mcBlock", -10, -40, 20, 40));
        sceneClip->addChild(heroClip);
        scene = std::make_unique<Scene>("ROOM", sceneClip.get(), "");
    }
    void TearDown() override {
        sofa.reset();
        ResetEngine();
    }
    // The front: one clip, or a holder of several part clips.
    void Front(const std::vector<std::array<double, 4>>& parts) {
        if (parts.size() == 1) {
            const auto& p = parts[0];
            // A clip with only its own drawing is one part.
            sofaClip->addChild(Box("mcFront", p[0], p[1], p[2], p[3]));
        } else {
            // The holder is not moved, so the parts keep the sofa coordinates they are given;
            // adding the sofa's (100, 100) yields scene coordinates.
            auto front = rt::Clip::create(rt::ClipKind::MovieClip, "mcFront");
            for (const auto& p : parts) front->addChild(Box("", p[0], p[1], p[2], p[3]));
            sofaClip->addChild(front);
        }
        sofaClip->addChild(Box("mcGraph", 0, 0, 200, 100));
        sofa = std::make_unique<Item>(sofaClip.get(), "SOFA", "W");
        // The scene has to be set before the scan, which flags HasComplexFronts on it when the
        // front has several parts.
        sofa->Scene = scene.get();
        sofa->ScanFront();
    }
    bool HeroInFront(double x, double y, bool strict = false) {
        heroClip->setX(x);
        heroClip->setY(y);
        rt::Clip* block = heroClip->childByName("mcBlock").get();
        const rt::Rect b = block->getBounds(sceneClip.get());
        return sofa->IsInFront(block, {b.left(), b.top(), b.right(), b.bottom()}, strict);
    }

    // Members are destroyed in reverse order, so the item goes before the scene and the scene
    // before the clips, which they hold as raw pointers.
    rt::ClipPtr sceneClip, sofaClip, heroClip;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Item> sofa;
};

TEST_F(ItemFrontTest, OneFrontClipComparesTheBlockBottomWithItsTop) {
    Front({{0, 80, 200, 4}});  // scene y 180..184
    // The 5 is a marker: if ComputeFrontLine fitted a line through a single part, it would be
    // overwritten.
    sofa->Front_m = 5;
    sofa->ComputeFrontLine();
    EXPECT_EQ(sofa->nFrontParts, 1);
    EXPECT_FALSE(sofa->HasFrontCompuesto);
    EXPECT_DOUBLE_EQ(sofa->Front_yMin, 180);
    EXPECT_DOUBLE_EQ(sofa->Front_xMax, 300);
    EXPECT_EQ(sofa->Front_m, 5) << "one part keeps the line";
    // The x of 500 lies outside the front's 100..300, which shows that a single front compares
    // heights alone: bottom 179 is above the top edge 180, and 180 itself already counts as in
    // front.
    EXPECT_FALSE(HeroInFront(500, 179));
    EXPECT_TRUE(HeroInFront(500, 180));
}

TEST_F(ItemFrontTest, SeveralPartsFitALine) {
    // Lower right corners (130, 190), (230, 170), (330, 150): y = -0.2 x + 216.
    Front({{0, 80, 30, 10}, {100, 60, 30, 10}, {200, 40, 30, 10}});
    ASSERT_EQ(sofa->nFrontParts, 3);
    EXPECT_TRUE(sofa->HasFrontCompuesto);
    EXPECT_TRUE(scene->HasComplexFronts);
    EXPECT_NEAR(sofa->Front_m, -0.2, 1e-9);
    EXPECT_NEAR(sofa->Front_b, 216, 1e-9);
    EXPECT_EQ(sofa->ComplexFront_Type, "SLASH");
    EXPECT_DOUBLE_EQ(sofa->Front_xMin, 100);
    EXPECT_DOUBLE_EQ(sofa->Front_yxMin, 180);
    EXPECT_DOUBLE_EQ(sofa->Front_yMin, 140);
    EXPECT_DOUBLE_EQ(sofa->Front_yMax, 190);

    // Bottoms above 140 or below 190 are settled by those bounds; between them the fitted line and
    // contact with the parts matter. At x 150 the line is at -30 + 216 = 186, and equality is not
    // in front. At x 170 it is at 182, so 175 is above it, and the block's 160..180 falls between
    // the parts ending at 130 and starting at 200. At (200, 181) the block covers 190..210 by
    // 141..181 and overlaps the middle part, 200..230 by 160..170.
    struct Case {
        double x, y;
        bool strict;
        bool inFront;
        const char* why;
    } cases[] = {
        {600, 139, false, false, "above the topmost part"},
        {600, 195, false, true, "below the lowest part"},
        {600, 180, false, true, "below the line (96 at x 600)"},
        {50, 180, false, false, "above the line (206 at x 50)"},
        {150, 186, false, false, "exactly on the line"},
        {170, 175, false, false, "touching no part, above the line"},
        {200, 181, false, true, "touching a part"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HeroInFront(c.x, c.y, c.strict), c.inFront) << c.why;
    }
    // A bottom of 180 lies between 140 and 190, so neither bound decides, and with the line
    // switched off the strict flag alone changes the answer.
    sofa->UseComplexFrontLine = false;
    EXPECT_FALSE(HeroInFront(600, 180, true)) << "strict without the line";
    EXPECT_TRUE(HeroInFront(600, 180, false));
}

TEST_F(ItemFrontTest, PartsOnOneVerticalLineNeverPassTheLineTest) {
    // Both lower right corners have x 130, (130, 190) and (130, 150), so no finite slope exists.
    // The slope becomes NaN, and since an ordered comparison with NaN is false, a bottom of 175
    // between the bounds is not in front.
    Front({{0, 80, 30, 10}, {0, 40, 30, 10}});
    EXPECT_TRUE(std::isnan(sofa->Front_m));
    EXPECT_FALSE(HeroInFront(600, 175));
}

TEST_F(ItemFrontTest, FrontItemAnswersOrHaltsWhenUnresolved) {
    Front({{0, 80, 200, 4}});
    // This item has no clip and defers to the item it names. While FrontItem is still null the
    // question halts the engine and logs the asking item's name; once linked, the sofa answers,
    // and 500 is below its edge at 180.
    Item other(nullptr, "SHADOW", "W");
    other.FrontItemName = "SOFA";
    EXPECT_FALSE(other.IsInFront(nullptr, {0, 0, 0, 500}));
    EXPECT_TRUE(Engine.GameOver);
    ASSERT_EQ(TraceLogLines().size(), 1u);
    EXPECT_NE(TraceLogLines()[0].find("SHADOW"), std::string::npos);
    other.FrontItem = sofa.get();
    EXPECT_TRUE(other.IsInFront(nullptr, {0, 0, 0, 500}));
}

TEST_F(ItemFrontTest, HitRectIsTheDrawingInSceneCoordinates) {
    Front({{0, 80, 200, 4}});
    EXPECT_EQ(sofa->RefreshHitRect(), 0);
    ASSERT_TRUE(sofa->HitRect.has_value());
    EXPECT_DOUBLE_EQ(sofa->HitRect->left, 100);
    EXPECT_DOUBLE_EQ(sofa->HitRect->bottom, 200);

    // The hero has no "mcGraph", so its rectangle comes from the block: y 300 plus the block's top
    // of -40 gives 260.
    Item hero(heroClip.get(), "HERO", "W");
    hero.Scene = scene.get();
    heroClip->setX(400);
    heroClip->setY(300);
    EXPECT_EQ(hero.RefreshHitRect(), 0);
    EXPECT_DOUBLE_EQ(hero.HitRect->top, 260);

    auto bare = Box("mcBare", 0, 0, 5, 5);
    sceneClip->addChild(bare);
    // This clip has neither "mcGraph" nor "mcBlock", and the item has no scene; the refresh
    // returns -2 and halts the engine.
    Item plain(bare.get(), "BARE", "W");
    EXPECT_EQ(plain.RefreshHitRect(), -2);
    EXPECT_TRUE(Engine.GameOver);
}

TEST(ItemBaseCacheTest, RunsOfConsecutiveCells) {
    Item item(nullptr, "BOX", "W");
    item.BaseCached = true;
    // The two lists are parallel, one entry per cell. A run is written as row;first column;count,
    // so row 3 with columns 5, 6 and 7 becomes "3;5;3". Column 10 follows 9, but the row changes
    // from 7 to 8, so a new run starts.
    item.CachedCellRows = {3, 3, 3, 4, 4, 7, 8};
    item.CachedCellCols = {5, 6, 7, 5, 6, 9, 10};
    const std::string text = item.ZipBaseCache();
    EXPECT_EQ(text, "3;5;3|4;5;2|7;9;1|8;10;1");

    Item copy(nullptr, "COPY", "W");
    copy.UnzipBaseCache(text);
    EXPECT_EQ(copy.CachedCellRows, item.CachedCellRows);
    EXPECT_EQ(copy.CachedCellCols, item.CachedCellCols);
    copy.UnzipBaseCache("");
    EXPECT_EQ(copy.CachedCellRows.size(), 7u) << "an empty text changes nothing";

    item.BaseCached = false;
    EXPECT_EQ(item.ZipBaseCache(), "");
}

TEST(ItemBaseCacheTest, DamagedTextStaysWithinBounds) {
    // The count comes from the text, so it is capped at 100000 cells to keep a damaged number from
    // filling memory. Both lists must end up equally long, because they are read in pairs.
    struct Case {
        const char* text;
        size_t cells;
    } cases[] = {
        {"2;4", 1},    // missing count: one cell
        {"2;4;0", 1},  // a run has at least its first cell
        {"2;4;999999999", 100000},
        {"x;4;2|1;1;2", 2},  // a run without a row is skipped
        {"|||", 0},
    };
    for (const Case& c : cases) {
        Item item(nullptr, "BOX", "W");
        item.UnzipBaseCache(c.text);
        EXPECT_EQ(item.CachedCellRows.size(), c.cells) << c.text;
        EXPECT_EQ(item.CachedCellCols.size(), c.cells) << c.text;
    }
}

}  // namespace

namespace {

TEST(ItemFamilyJoinTest, MembersAreCountedInOneFamilyPerName) {
    // There is no fixture here, so the test resets the global family registry itself, before and
    // after. Joining a second family does not take the gold key out of the first.
    ResetEngine();
    Item gold(nullptr, "GOLD_KEY", "W");
    Item iron(nullptr, "IRON_KEY", "W");
    gold.JoinFamily("KEYS");
    iron.JoinFamily("KEYS");
    gold.JoinFamily("METALS");
    ASSERT_NE(FindItemFamily("KEYS"), nullptr);
    EXPECT_EQ(FindItemFamily("KEYS")->nItems, 2);
    EXPECT_EQ(FindItemFamily("METALS")->nItems, 1);
    ResetEngine();
}

}  // namespace
