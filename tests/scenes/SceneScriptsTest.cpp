#include "scenes/SceneScripts.h"

#include <gtest/gtest.h>

#include <set>

#include "app/Main.h"
#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/SceneScriptTable.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

#include "SceneRoot.h"

namespace {
// The authored root on its game frame, the sixty scenes registered from the
// scene table and every scene script run once, in table order.
struct SceneScriptsTest : SceneRoot {
    static std::vector<Item*> ItemsOf(const Scene* scene) {
        std::vector<Item*> out;
        for (int i = 1; i <= Engine.nItems; ++i)
            if (Engine.Items[i] && Engine.Items[i]->Scene == scene && Engine.Items[i]->Tipo != "A")
                out.push_back(Engine.Items[i].get());
        return out;
    }
};

TEST_F(SceneScriptsTest, EveryRowHasAScriptAndAScene) {
    ASSERT_EQ(Engine.nScenes, kSceneCount);
    for (int i = 0; i < kSceneCount; ++i) {
        const SceneRow& row = SceneTable()[i];
        EXPECT_TRUE(SceneScripts::Find(SceneScriptClassName(std::string(row.Name)))) << row.Name;
        Scene* scene = Main::FindScene(std::string(row.Name));
        ASSERT_TRUE(scene) << row.Name;
        EXPECT_EQ(scene->Index, i + 1) << row.Name;
        EXPECT_EQ(scene->Movie, root->childByName(SceneClipName(row.Name)).get()) << row.Name;
    }
}

TEST_F(SceneScriptsTest, EachScriptBuildsTheFiveFixedObjectsInOrder) {
    RunAll();
    // Scenes whose scripts carry their content have tests of their own.
    const std::set<std::string> filled = {"CUARTO_INTRO",        "CUARTO_DOOR",        "CUARTO_CABINET",
                                          "CUARTO_CLOTHES_ZOOM", "CUARTO_PLANK_ZOOM1", "CUARTO_PLANK_ZOOM2",
                                          "CUARTO_ZOOM_SWITCH"};
    for (const SceneRow& row : SceneTable()) {
        const std::string name(row.Name);
        if (filled.count(name)) continue;
        const std::string words = CamelCaseScene(row.Name);
        std::string upperWords = words;
        for (auto& c : upperWords) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Scene* scene = Main::FindScene(name);
        ASSERT_TRUE(scene);
        EXPECT_FALSE(scene->ReleaseNearBases) << name;
        EXPECT_FALSE(scene->FreeTargetPointIfBlocked) << name;

        std::vector<Item*> items = ItemsOf(scene);
        ASSERT_EQ(items.size(), 5u) << name << ": the five fixed objects and nothing else";
        struct Want {
            std::string id, tipo;
            bool clip;
            std::vector<std::string> events;
        } want[] = {
            {"STARTGAME_" + name, "S", false, {"STARTGAME"}},
            {"DELAY_" + name, "D", false, {"DELAY_" + name + "_INTRO"}},
            {"INVENTORY" + upperWords, "I", false, {}},
            {"MOUSE" + upperWords, "M", false, {}},
            {"TERRENO" + upperWords, "T", true, {"MOUSE" + upperWords}},
        };
        for (size_t k = 0; k < 5; ++k) {
            Item* item = items[k];
            EXPECT_EQ(item->ID, want[k].id) << name;
            EXPECT_EQ(item->Tipo, want[k].tipo) << name;
            EXPECT_EQ(item->mc != nullptr, want[k].clip) << item->ID;
            if (want[k].clip && item->mc) {
                EXPECT_EQ(item->mc->name(), "mcWalkRange") << item->ID;
            }
            std::vector<std::string> events;
            for (Friend* f : item->Friends) events.push_back(f->Name);
            EXPECT_EQ(events, want[k].events) << item->ID;
        }
        EXPECT_EQ(scene->MouseItem, items[3]) << name;
        EXPECT_EQ(scene->InventoryItem, items[2]) << name;
        Friend* ground = items[4]->Friends.empty() ? nullptr : items[4]->Friends.front();
        ASSERT_TRUE(ground) << name;
        Task* walk = ground->FindTask("CAMINAR");
        ASSERT_TRUE(walk) << name;
        EXPECT_EQ(walk->Category, "WALK") << name;
        EXPECT_EQ(walk->Action, "MOUSE") << name;
    }
    EXPECT_FALSE(Engine.ContentErrorFound);
}
}  // namespace
