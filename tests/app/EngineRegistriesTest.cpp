#include "app/EngineRegistries.h"

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "config/WebLink.h"
#include "world/Item.h"
#include "world/Minigame.h"
#include "world/Scene.h"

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

TEST_F(EngineRegistriesTest, MovedItemBasesOncePerIdAndOnlyBlockingBasesAreMoved) {
    Item a(nullptr, "PLANK", "W");
    Item sameId(nullptr, "PLANK", "W");
    Item free(nullptr, "RUG", "W");
    a.BaseBlocked = true;
    Scene first("CUARTO_DOOR", nullptr, "");
    Scene second("CUARTO_WINDOW", nullptr, "");
    Scene* s1 = &first;
    Scene* s2 = &second;
    AddMovedItemBase(&a, s1, s2);
    AddMovedItemBase(&sameId, s2, s1);
    AddMovedItemBase(&free, s1, s2);
    EXPECT_EQ(Registries().nMovedItemBases, 2);
    std::vector<std::string> updates;
    Shell().UpdateWalkBase = [&](Scene* s, Item* item, bool block, bool) {
        updates.push_back(item->ID + (block ? " block " : " free ") + (s == s1 ? "s1" : "s2"));
    };
    RefreshItemWalkBases();
    EXPECT_EQ(updates, (std::vector<std::string>{"PLANK free s1", "PLANK block s2"}));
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
