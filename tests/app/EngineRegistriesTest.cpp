#include "app/EngineRegistries.h"

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "config/WebLink.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/Scene.h"
#include "world/WalkGrid.h"
#include "world/WalkWorld.h"

namespace {
using EngineRegistriesTest = AppFixture;

TEST_F(EngineRegistriesTest, MinigameStepsActByStateAndOnlyThroughOfferedOperations) {
    std::vector<std::string> log;
    auto clipWith = [&log](const std::string& name, std::vector<const char*> ops) {
        rt::ClipPtr c = rt::Clip::create(rt::ClipKind::MovieClip, name);
        for (const char* op : ops)
            c->registerOp(op, [&log, name, op](rt::Clip&, const std::vector<rt::Value>&) {
                log.push_back(name + "." + op);
                return rt::Value();
            });
        return c;
    };
    rt::ClipPtr full = clipWith("full", {"Pause", "Process", "Restart", "Reset"});
    rt::ClipPtr bare = clipWith("bare", {});
    Minigame* m1 = AddMinigame("ONE", full.get());
    Minigame* m2 = AddMinigame("TWO", bare.get());
    m1->State = m2->State = Minigame::StateRunning;

    ProcessMinigames();
    EXPECT_EQ(log, (std::vector<std::string>{"full.Process"}));
    PauseMinigames();
    EXPECT_EQ(m1->State, Minigame::StatePaused);
    EXPECT_EQ(m2->State, Minigame::StatePaused) << "the state changes without the operation";
    RestartMinigames();
    RestartMinigames();
    EXPECT_EQ(m1->State, Minigame::StatePaused);
    ResetMinigames();
    EXPECT_EQ(m1->State, Minigame::StateIdle);
    EXPECT_EQ(m2->State, Minigame::StateIdle);
    std::vector<std::string> expected = {"full.Process", "full.Pause", "full.Restart", "full.Restart",
                                         "full.Reset"};
    EXPECT_EQ(log, expected);
    ProcessMinigames();
    EXPECT_EQ(log.size(), expected.size()) << "idle games are not processed";
}

// Two scenes with the same walk grid; a plank and a rug stand in the first.
struct MovedItemBases : ::testing::Test, WalkWorld {
    Scene* first = scene;
    Scene* second = nullptr;

    void SetUp() override {
        ResetRegistries();
        second = AddScene("CUARTO_OTHER", host->SceneClip("CUARTO_OTHER"), "");
        second->Movie->addChild(Rect("mcWalkRange", 0, 0, 69, 49));
        second->WalkRangeRect = first->WalkRangeRect;
        second->CellWidth = first->CellWidth;
        second->CellHeight = first->CellHeight;
        BuildWalkGrid(*second);
        for (auto& row : second->WalkMap) row.assign(row.size(), 1);
        for (auto& row : second->BaseWalkMap) row.assign(row.size(), 1);
        Engine.curScene = first;
    }
    void TearDown() override { ResetRegistries(); }
    // Blocks the item's base in the first scene, as the start of play does.
    Item* Blocker(const std::string& id, double x) {
        Item* item = AddBlocker(id, x, 6, 4, 4);
        item->ReScanBase = true;
        UpdateWalkBase(*first, *item, true, true);
        return item;
    }
};

// A load that found an item's clip under another scene's clip frees the
// item's base there and blocks it in the item's own scene; an item of the
// same ID counts once, and a base that blocks nothing is left alone.
TEST_F(MovedItemBases, ABlockingBaseMovesFromTheSceneThatHeldItsClipOncePerId) {
    Item* plank = Blocker("PLANK", 8);  // cell (1, 1)
    Item* rug = Blocker("RUG", 29);     // cell (1, 4)
    ASSERT_EQ(first->WalkMap[1][1], 0);
    ASSERT_EQ(first->WalkMap[1][4], 0);
    UpdateWalkBase(*first, *rug, false, true);
    first->WalkMap[1][4] = 0;  // the rug's cell stays blocked by terrain; nothing may move it
    Item sameId(nullptr, "PLANK", "W");
    AddMovedItemBase(plank, first, second);
    AddMovedItemBase(&sameId, second, first);
    AddMovedItemBase(rug, first, second);
    EXPECT_EQ(Registries().nMovedItemBases, 2);

    RefreshItemWalkBases();
    EXPECT_EQ(first->WalkMap[1][1], 1) << "freed where its clip was found";
    EXPECT_EQ(second->WalkMap[1][1], 0) << "blocked in its own scene";
    EXPECT_EQ(first->WalkMap[1][4], 0);
    EXPECT_EQ(second->WalkMap[1][4], 1) << "the rug blocks nothing";
    EXPECT_EQ(Registries().nMovedItemBases, 2) << "entries stay registered";
}

TEST_F(EngineRegistriesTest, MakerSiteOpensInANewWindow) {
    std::vector<std::string> opened;
    WebLink::SetOpener([&opened](const std::string& url, const std::string& target) {
        opened.push_back(url + " " + target);
        return true;
    });
    Settings().GameServer = "maker";
    Settings().MakerSiteSuffix = ".example";
    OpenMakerSite();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://maker.example/ _blank"}));
    WebLink::Reset();
    EXPECT_FALSE(IsForcedAmbientSound("loop_velmora_juego"));
}
}  // namespace
