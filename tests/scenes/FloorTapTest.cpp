/*
 * Plays one game and visits the scenes of the scene table in turn, tapping a free point of each
 * floor to see that the walk starts, its flow ends and the scene stays current. A pass enters its
 * scene through a scene change flow, finds the point by hit tests and plays the tap as script
 * text. The passes share one Engine, so each scene is tapped in the state that the earlier ones
 * left.
 */
#include "RoomPlay.h"
#include "app/SceneTable.h"
#include "engine/Flows.h"
#include "screens/PointerDispatcher.h"
#include "tasks/Friend.h"

namespace {

struct FloorTaps : RoomPlay {
    // A stage point of the scene's walk range that no tappable item takes
    // and that lies clear of the inventory bar.
    static std::optional<rt::Point> FloorSpot(Scene& scene) {
        rt::ClipPtr range = scene.Movie->childByName("mcWalkRange");
        if (!range) return std::nullopt;
        const rt::Rect r = range->getBounds(nullptr);
        rt::Clip* bar = Inventario.Box(0);
        rt::ClipPtr barBack = bar ? bar->childByName("mcFondo") : nullptr;
        // Samples a grid that starts one unit inside the bounds: a range from x 100 to 112 is
        // tested at 101, 106 and 111. The hit test is still needed, since the bounds can take in
        // points outside the drawn shape.
        for (double y = r.y + 1; y < r.bottom(); y += 2) {
            for (double x = r.x + 1; x < r.right(); x += 5) {
                if (!range->hitTestPoint(x, y, true)) continue;
                // Compares y alone, in the bar background's own coordinates, so a visible bar
                // rules out its rows across the whole width, with a margin of two units above.
                if (barBack && bar->visible() && barBack->globalToLocal({x, y}).y >= -2) continue;
                if (!SceneItemClipAt({x, y})) return rt::Point{x, y};
            }
        }
        return std::nullopt;
    }
    static Item* Terrain(const Scene& scene) {
        for (int k = 1; k <= scene.nItems; ++k)
            if (scene.Items[k] && scene.Items[k]->Tipo == "T") return scene.Items[k];
        return nullptr;
    }
    // Makes the scene current through a scene change of its own.
    bool GoTo(const std::string& name) {
        Item* any = FindItemByName("ANY");
        if (!any) return false;
        Friend* go = any->AddFriend("FLOOR_TEST_GO_" + name);
        go->AddTask("A_" + name, "SCENE", "CHANGE", name, "START");
        go->ResolveTaskLinks();
        ::Run(go);
        // A script whose lines all pass does not prove the change, so the current scene's name is
        // compared too.
        return PlayText("idle 40\n", "go_" + name) == 0 && Engine.curScene && Engine.curScene->Name == name;
    }
};

TEST_F(FloorTaps, ATapOnTheFloorOfEverySceneEndsTheWalkAndLeavesTheEngineRunning) {
    ASSERT_EQ(Play("new_game.txt"), 0) << Why();
    for (const SceneRow& row : SceneTable()) {
        const std::string name(row.Name);
        SCOPED_TRACE(name);
        ASSERT_TRUE(GoTo(name)) << Why();
        Scene& scene = *Engine.curScene;
        Item* terrain = Terrain(scene);
        ASSERT_TRUE(terrain && terrain->MouseFriend) << "the scene's terrain takes taps";
        Task* walk = terrain->MouseFriend->FindTask("CAMINAR");
        ASSERT_TRUE(walk && walk->Kind == TaskKind::Walk);
        const std::optional<rt::Point> spot = FloorSpot(scene);
        ASSERT_TRUE(spot) << "no free spot on the floor";

        // Read before the tap, so that a lower StartFrame afterwards means this tap did not start
        // the walk.
        const int before = Engine.NewVersion;
        // The casts drop any fraction: a spot at 101.6 is tapped at 101.
        const std::string tap = "tap " + std::to_string(static_cast<int>(spot->x)) + " " +
                                std::to_string(static_cast<int>(spot->y)) + "\nidle 20\n";
        EXPECT_EQ(PlayText(tap, "floor_" + name), 0) << Why();
        EXPECT_FALSE(Engine.GameOver) << Why();
        EXPECT_GE(walk->StartFrame, before)
            << "the tap at (" << spot->x << ", " << spot->y << ") reached the floor";
        EXPECT_EQ(Engine.curFlowFriend, nullptr) << "the walk ended its flow";
        EXPECT_EQ(Engine.curScene, &scene) << "nothing else happens";
    }
}

}  // namespace
