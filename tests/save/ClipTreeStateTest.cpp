// The scene clip trees, the clip variables and the walk grids as a saved game
// holds them, on small scenes of a few clips.

#include <gtest/gtest.h>

#include "runtime/Library.h"
#include "runtime/SymbolDef.h"
#include "save/ClipTreeState.h"
#include "save/SaveWorld.h"
#include "save/StepResult.h"
#include "world/WalkGrid.h"

namespace {

// Starts each case with one scene and a library holding a single four-frame symbol. A case that
// adds scenes or tasks of its own calls IdentityMaps again afterwards, as SetUp and ItemOn do.
struct ClipTree : SaveWorld {
    rt::Library library;
    Scene* scene = nullptr;

    void SetUp() override {
        SaveWorld::SetUp();
        rt::SymbolDef def;
        def.name = "Anim";
        def.frames = 4;
        library.define(def);
        scene = NewScene("CUARTO_DOOR");
        // Most cases load with saved depths; one turns this off to check the other way of putting
        // the stacking back.
        scene->RestoreDepths = true;
        IdentityMaps();
    }
    rt::ClipPtr Anim(rt::Clip& parent, const std::string& name) {
        rt::ClipPtr c = library.instantiate("Anim");
        c->setName(name);
        // A stopped clip changes its frame only where a case calls gotoAndStop, so the saved
        // frames are predictable.
        c->stop();
        parent.addChild(c);
        return c;
    }
    // The drawn rectangle is what gives the clip a size, which a save uses to know a clip without
    // a lasting name.
    rt::ClipPtr Shape(rt::Clip& parent, const std::string& name, double w, double h) {
        rt::ClipPtr c = NewClip(parent, name, rt::ClipKind::Shape);
        c->graphics().beginFill(0);
        c->graphics().drawRect(0, 0, w, h);
        c->graphics().endFill();
        return c;
    }
    // The item belongs to the fixture's scene, whichever clip is passed. The caller gets a plain
    // pointer, so the registry has to keep the item alive.
    Item* ItemOn(rt::Clip& clip, const std::string& id) {
        auto item = std::make_shared<Item>(&clip, id, "W");
        item->Scene = scene;
        RegisterItem(item);
        IdentityMaps();
        return item.get();
    }
    std::string SavedEntry() {
        // Clearing first makes the returned text the entry of this scene alone.
        Engine.SceneMoviesText.clear();
        EXPECT_EQ(SaveSceneMovies(*scene), StepResult::Done);
        return Engine.SceneMoviesText;
    }
};

}  // namespace

// A line starts with the clip's level: 0 for a child of the scene clip, 1 for mcKnob inside
// mcDoor, -1 for the scene clip itself. The third field is the place among the siblings, so
// mcDoor, added after instance7, has 1. The door's values start with its frame, 2, and end with x
// 10 and y 20.
TEST_F(ClipTree, OneSceneGivesItsLinesInChildOrderAndTheRootLast) {
    rt::Clip& movie = *scene->Movie;
    movie.setVisible(false);
    // This clip's line holds its height and width as whole numbers, 50.2 and 100.4 becoming
    // 51$101, while the scene clip's line keeps the fractions.
    Shape(movie, "instance7", 100.4, 50.2);
    rt::ClipPtr door = Anim(movie, "mcDoor");
    ItemOn(*door, "DOOR");
    door->gotoAndStop(2);
    door->setX(10);
    door->setY(20);
    Anim(*door, "mcKnob");
    const std::string i = std::to_string(scene->Index);
    const std::string w = std::to_string(static_cast<int>(door->width()));
    const std::string h = std::to_string(static_cast<int>(door->height()));
    EXPECT_EQ(SavedEntry(), i +
                                "|||_@_|||0_%instance7_%0_%Z_%51$101\r\n"
                                "0_%mcDoor_%1_%M_%DOOR_%2$1$1$" +
                                h + "$0$1$1$" + w +
                                "$10$20\r\n"
                                "1_%mcKnob_%0_%M_%_%1$1$1\r\n"
                                "-1_%0$1$50.2$1$1$100.4$0$0|||_X_|||");
}

TEST_F(ClipTree, ALoadPutsFramesVisibilityAlphaAndPlaceBackAndSkipsWhatItCannotFind) {
    rt::Clip& movie = *scene->Movie;
    rt::ClipPtr gone = Anim(movie, "mcRenamedLater");
    rt::ClipPtr lamp = Anim(movie, "mcLamp");
    rt::ClipPtr bulb = Anim(*lamp, "mcBulb");
    // Shares its name with the lamp's bulb, so a load that matched by name without the parents
    // would change the wrong clip.
    rt::ClipPtr glow = Anim(*gone, "mcBulb");
    rt::ClipPtr aux = Anim(movie, "mcAuxLight");
    lamp->gotoAndStop(3);
    lamp->setX(40);
    lamp->setScaleX(2);
    bulb->gotoAndStop(4);
    bulb->setVisible(false);
    bulb->setAlpha(0.5);
    aux->setX(5);
    const std::string entry = SavedEntry();

    // A later build: the first clip renamed, the rest moved and changed.
    gone->setName("mcOtherName");
    // The children now stand as mcAuxLight, mcOtherName, mcLamp, so the order checked below can
    // only come from the load.
    movie.setChildIndex(aux, 0);
    lamp->gotoAndStop(1);
    lamp->setX(0);
    lamp->setScaleX(1);
    bulb->gotoAndStop(1);
    bulb->setVisible(true);
    bulb->setAlpha(1);
    aux->setX(99);
    // This clip was saved on frame 1; if the load reached it, frame 2 would be lost.
    glow->gotoAndStop(2);
    // The entry ends in the nine characters |||_X_|||, which are cut off before the text is handed
    // to the load.
    LoadSceneMovies(entry.substr(0, entry.size() - 9));

    EXPECT_EQ(lamp->currentFrame(), 3);
    EXPECT_EQ(lamp->x(), 40);
    EXPECT_EQ(lamp->scaleX(), 2);
    EXPECT_EQ(bulb->currentFrame(), 4);
    EXPECT_FALSE(bulb->visible());
    EXPECT_EQ(bulb->alpha(), 0.5);
    // The clip of the other name and its child are left alone.
    EXPECT_EQ(glow->currentFrame(), 2);
    // An mcAux clip keeps its place; the order counts the missing clip out.
    EXPECT_EQ(aux->x(), 99);
    // The saved places were 0 for the renamed clip, 1 for mcLamp and 2 for mcAuxLight. With the
    // first not found, the other two close up to 0 and 1.
    EXPECT_EQ(movie.getChildIndex(lamp), 0);
    EXPECT_EQ(movie.getChildIndex(aux), 1);
}

TEST_F(ClipTree, WithoutSavedDepthsTheRunTimeStackingComesBackAmongTheClipsTheSaveNames) {
    scene->RestoreDepths = false;
    rt::Clip& movie = *scene->Movie;
    rt::ClipPtr board = Anim(movie, "mcBoard");
    rt::ClipPtr bowl = Anim(movie, "mcBowl");
    rt::ClipPtr rat = Anim(movie, "mcRat");
    // Play brought the board in front of the bowl and the rat.
    movie.setChildIndex(board, 2);
    // The saved order is bowl, rat, board.
    const std::string entry = SavedEntry();

    // A new game as built, with a clip a later build added between them.
    movie.setChildIndex(board, 0);
    rt::ClipPtr added = Anim(movie, "mcAdded");
    // The children are now board, added, bowl, rat. The three clips the save names hold places 0,
    // 2 and 3 and share them out in saved order, which gives bowl, added, rat, board.
    movie.setChildIndex(added, 1);
    LoadSceneMovies(entry.substr(0, entry.size() - 9));

    EXPECT_EQ(movie.getChildIndex(added), 1) << "a clip the save does not name keeps its place";
    EXPECT_LT(movie.getChildIndex(bowl), movie.getChildIndex(rat));
    EXPECT_LT(movie.getChildIndex(rat), movie.getChildIndex(board));
}

TEST_F(ClipTree, TheTaskAClipPlaysForComesBackWithItsVariables) {
    rt::ClipPtr door = Anim(*scene->Movie, "mcDoor");
    rt::ClipPtr graph = Anim(*door, "mcGraph");
    rt::ClipPtr knob = Anim(*door, "mcKnob");
    Item* item = ItemOn(*door, "DOOR");
    Friend* list = NewFriend(item, "MOUSE");
    Task* opening = NewTask(list, "OPEN");
    Task* dummy = NewTask(list, "DUMMY");
    // A clip that refers to this task counts as having none, so the knob must leave no line in the
    // entry.
    Engine.DummyTask = dummy;
    IdentityMaps();
    graph->setRef<Task>("Task", opening);
    knob->setRef<Task>("Task", dummy);
    Engine.SceneMoviesText.clear();
    SaveSceneDynVars(*scene);
    const std::string entry = Engine.SceneMoviesText;
    EXPECT_EQ(entry.find("mcDoor.mcKnob@"), std::string::npos) << "the stand-in task is no task: " << entry;

    // With the reference gone, finding the opening task again can only be the work of the load.
    graph->clearRef("Task");
    LoadSceneDynVars(entry.substr(0, entry.size() - 9));
    EXPECT_EQ(graph->ref<Task>("Task"), opening);
    // The engine holds a plain pointer to a task made by this case, so it is set back to null at
    // the end.
    Engine.DummyTask = nullptr;
}

TEST_F(ClipTree, AnItemClipFoundUnderAnotherSceneIsFoundByItsOwnerAsItStands) {
    Scene* other = NewScene("CUARTO_TV");
    IdentityMaps();
    rt::ClipPtr key = Anim(*scene->Movie, "mcKey");
    Item* item = ItemOn(*key, "KEY");
    key->gotoAndStop(3);
    // The saved line carries the owner's id KEY beside the clip's name. Once the clip has changed
    // both scene and name, that id is the only thing left that leads to it.
    const std::string entry = SavedEntry();
    // The clip now stands in the other scene, under another name.
    scene->Movie->removeChild(key);
    // The local pointer keeps the clip alive between removeChild and addChild.
    key->setName("mcKeyMoved");
    other->Movie->addChild(key);
    key->gotoAndStop(1);
    item->Scene = other;
    LoadSceneMovies(entry.substr(0, entry.size() - 9));
    EXPECT_EQ(key->currentFrame(), 3);
    // The load sets the frame where the clip stands now and does not move it back to its old
    // scene.
    EXPECT_EQ(key->parent(), other->Movie);
}

TEST_F(ClipTree, AnUnnamedAnimatedClipUnderTheSceneFailsTheSaveAndAStillOneIsKeptBySize) {
    Shape(*scene->Movie, "instance3", 10, 10);
    rt::ClipPtr still = NewClip(*scene->Movie, "instance4");
    EXPECT_EQ(SaveSceneMovies(*scene), StepResult::Done);
    // Four frames mean there is a frame to save, but a name like instance5 is no lasting one to
    // find the clip by, so the save fails instead of dropping it.
    Anim(*scene->Movie, "instance5");
    Engine.SceneMoviesText.clear();
    EXPECT_EQ(SaveSceneMovies(*scene), StepResult::Failed);
    // The trace has to name the clip, so that the failed save can be tracked down.
    EXPECT_NE(TraceText().find("instance5"), std::string::npos);
}

TEST_F(ClipTree, PathsAndThePausedClipsAndMasks) {
    rt::ClipPtr wall = Anim(*scene->Movie, "mcWallpaper");
    rt::ClipPtr graph = Anim(*wall, "mcGraph");
    rt::ClipPtr button = NewClip(*wall, "btnOk", rt::ClipKind::Button);
    EXPECT_EQ(DottedClipPathText(graph.get()), "mcCUARTO_DOOR.mcWallpaper.mcGraph");
    // The piped form ends in a bar, unlike the dotted one. The button appears as NO_NAME, so its
    // path cannot be resolved back to it.
    EXPECT_EQ(ClipPath(graph.get()), "mcCUARTO_DOOR|mcWallpaper|mcGraph|");
    EXPECT_EQ(ClipPath(button.get()), "mcCUARTO_DOOR|mcWallpaper|NO_NAME|");
    EXPECT_EQ(ResolvePipePath(nullptr, ClipPath(graph.get())), graph.get());
    EXPECT_EQ(ResolvePipePath(nullptr, ClipPath(button.get())), nullptr);
    EXPECT_EQ(DottedClipPathText(host.root.get()), "U");

    rt::ClipPtr still = NewClip(*wall, "mcStill");
    rt::ClipPtr shade = Anim(*scene->Movie, "mcShade");
    // These lists are filled from index 1: slot 0 is a null placeholder, and the count is also the
    // last index in use.
    Engine.PausedClips = {nullptr, graph.get(), still.get()};
    Engine.PausedClipFrames = {0, 3, 1};
    Engine.nPausedClips = 2;
    // Both targets get the same mask, but the button's path holds NO_NAME, so only the first pair
    // can be restored.
    Engine.MaskTargets = {nullptr, graph.get(), button.get()};
    Engine.MaskClips = {nullptr, shade.get(), shade.get()};
    Engine.nMasks = 2;
    const std::string playing = PlayingClipsText();
    const std::string masks = MasksText();
    // The paused frame was given as 3; standing on 1 now, the clip can reach 3 only through the
    // restored text.
    graph->gotoAndStop(1);
    RestorePlayingClips(playing);
    RestoreMasks(masks);
    // The one-frame clip is dropped; so is the mask of a clip no path finds.
    ASSERT_EQ(Engine.nPausedClips, 1);
    EXPECT_EQ(Engine.PausedClips[1], graph.get());
    EXPECT_EQ(graph->currentFrame(), 3);
    ASSERT_EQ(Engine.nMasks, 1);
    EXPECT_EQ(graph->mask().get(), shade.get());
    graph->setMask(nullptr);
}

TEST_F(ClipTree, ClipVariablesComeBackIntoTheVariableTableOnly) {
    rt::ClipPtr door = Anim(*scene->Movie, "mcDoor");
    Item* item = ItemOn(*door, "DOOR");
    rt::ClipPtr knob = Anim(*door, "mcKnob");
    rt::ClipPtr block = Anim(*door, "mcBlock");
    knob->set("Turns", 3);
    knob->set("Label", "brass");
    block->set("Hidden", true);
    door->set("IsPlaying", false);
    Engine.SceneMoviesText.clear();
    SaveSceneDynVars(*scene);
    const std::string entry = Engine.SceneMoviesText;
    EXPECT_NE(entry.find("DOOR|_|RR|_|mcDoor@"), std::string::npos) << entry;
    EXPECT_NE(entry.find("mcDoor.mcKnob@"), std::string::npos) << entry;
    // mcBlock has a variable like the others, yet nothing of it may reach the entry.
    EXPECT_EQ(entry.find("Hidden"), std::string::npos) << entry;

    // Changed after the save, so the 3 expected below must come from the entry.
    knob->set("Turns", 0);
    const std::string body = entry.substr(0, entry.size() - 9);
    // A saved line that names display properties and back-references.
    const std::string spoiled =
        body + "mcDoor.mcKnob@x_%N_%500|visible_%B_%f|Parent_%N_%1|mcGraph_%N_%1|\r\n";
    // The added line offers x 500 and visible f. Neither may change how the clip is shown, nor may
    // they or mcGraph turn up as plain variables.
    LoadSceneDynVars(spoiled);
    EXPECT_EQ(knob->get("Turns").asNumber(), 3);
    EXPECT_EQ(knob->get("Label").asString(), "brass");
    EXPECT_EQ(knob->x(), 0);
    EXPECT_TRUE(knob->visible());
    EXPECT_FALSE(knob->has("x"));
    EXPECT_FALSE(knob->has("visible"));
    EXPECT_FALSE(knob->has("mcGraph"));
    EXPECT_EQ(door->ref<Item>("Parent"), item);
}

TEST_F(ClipTree, AnOwnerIdIsLookedUpAsItStands) {
    Scene* other = NewScene("CUARTO_TV");
    IdentityMaps();
    rt::ClipPtr door = Anim(*other->Movie, "mcDoor");
    ItemOn(*door, "DOOR");
    // ItemOn puts the item into the fixture's scene, but its clip stands in the other one. Items
    // are numbered from 1, so nItems is the index of the item just registered.
    Engine.Items[Engine.nItems]->Scene = other;
    // Owners that would name the item only if read as a value or a path.
    const std::string head = std::to_string(scene->Index) + "|||_@_|||";
    // Each of these comes close to the door's item without being its exact id; a match would leave
    // Mark on the door.
    for (const std::string owner : {"<DOOR_VAR>", "Main.Root.mcCUARTO_TV.mcDoor", " DOOR", "door"}) {
        SCOPED_TRACE(owner);
        door->erase("Mark");
        LoadSceneDynVars(head + owner + "|_|RR|_|mcDoor@Mark_%N_%1|\r\n");
        EXPECT_FALSE(door->has("Mark"));
    }
    // The same line with the exact id works, which shows that the lines above failed by their
    // owner and not by their form. The clip is found although the entry is headed by the index of
    // another scene.
    LoadSceneDynVars(head + "DOOR|_|RR|_|mcDoor@Mark_%N_%1|\r\n");
    EXPECT_EQ(door->get("Mark").asNumber(), 1);
}

TEST_F(ClipTree, WalkGridsTravelAsToggleLists) {
    struct Case {
        const char* what;
        WalkCells cells;
        const char* line;
    };
    // Cells are numbered from 1, row after row, starting as blocked, and each number switches the
    // state from that cell on. The first grid reads 0 1 1 1 0 0, so it switches at 2 and back at
    // 5; -1 ends the list.
    const Case cases[] = {
        {"two rows of three", {{0, 1, 1}, {1, 0, 0}}, "|||T|||2,5,-1\r\n"},
        {"all walkable", {{1, 1}, {1, 1}}, "|||T|||1,-1\r\n"},
        {"all blocked", {{0, 0}}, "|||T|||-1\r\n"},
        {"no walk range", {}, "|||T|||-1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->WalkMap = c.cells;
        // Both grids get the same cells, so the expected text does not depend on which of them is
        // written.
        scene->BaseWalkMap = c.cells;
        const std::string text = TerrainText(false);
        EXPECT_EQ(text, std::to_string(scene->Index) + c.line);
        scene->WalkMapRuns.clear();
        ReadTerrain(text, false);
        WalkCells rebuilt = c.cells;
        // The list holds no dimensions, so decoding needs a grid of the right shape, with all
        // cells blocked as the starting state.
        for (auto& row : rebuilt) std::fill(row.begin(), row.end(), 0);
        DecodeWalkRuns(scene->WalkMapRuns, rebuilt);
        EXPECT_EQ(rebuilt, c.cells);
    }
}
