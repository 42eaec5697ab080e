/*
 * Runs the start-up load as a table of steps spread over frames. LoadStep calls the step at
 * LoadStepIndex, and the StepEnd it returns decides whether that step repeats next frame, the next
 * one follows while time is left, or it follows regardless. Long steps walk scenes or items
 * through Sliced, which keeps its place in Engine.BatchIndex. The steps share that cursor, so it
 * has to be back at 1 before another walk begins. Order matters: scenes are built before items are
 * indexed, and the start scene is entered before its visibility is refreshed.
 */
#include "engine/StartupLoad.h"

#include <array>
#include <string>

#include "engine/BoundClips.h"
#include "engine/CharacterPlacement.h"
#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/HaltEngine.h"
#include "engine/SceneScriptTable.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "runtime/Clock.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/VisibilityConditions.h"

void StartTimeSlice() {
    Engine.SliceStartTime = Host().Clock().nowMs();
}

void RaiseTestFrameRateOnWindows() {
    if (Host().TestBuild() && Host().IsWindows()) Host().SetFrameRate(350);
}

bool TimeSliceExpired() {
    return Host().Clock().nowMs() - Engine.SliceStartTime > Engine.TimeSliceMs;
}

namespace {

// Walks slots BatchIndex..last; work(slot) returns false to stop the step
// for good (a halt). Returns true when the last slot is done.
template <class Work>
bool Sliced(int last, Work work) {
    // Slot 0 is not walked. With last at 0, or a cursor already past last, nothing runs and the
    // step counts as done.
    for (int k = std::max(Engine.BatchIndex, 1); k <= last; ++k) {
        if (!work(k)) return false;
        // Tested before the last slot is accepted, so a halt inside its work does not pass for a
        // finished step.
        if (Engine.GameOver) return false;
        if (k == last) return true;
        // The last slot has returned by now, so a step that ends just over the limit needs no
        // further frame. If slot 7 of 20 uses up the time, the cursor becomes 8. The clock is read
        // only after a slot, so a long walk still moves on in each frame.
        if (TimeSliceExpired()) {
            Engine.BatchIndex = k + 1;
            return false;
        }
    }
    return true;
}

// Null for a slot past the end as well as for an empty one. Only the upper bound is tested, so k
// must not be negative.
Scene* SceneAt(int k) {
    return k < static_cast<int>(Engine.Scenes.size()) ? Engine.Scenes[k].get() : nullptr;
}
Item* ItemAt(int k) {
    return k < static_cast<int>(Engine.Items.size()) ? Engine.Items[k].get() : nullptr;
}

void InitPopUpClip(rt::Clip* clip) {
    if (!clip) return;
    if (auto txt = clip->childByName("txtPopUp"); txt && txt->textField()) {
        txt->textField()->setAutoSize(rt::AutoSize::Left);
        txt->textField()->setWordWrap(true);
        txt->textField()->setMultiline(true);
    }
    clip->setVisible(false);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
}

}  // namespace

void PrepareScreenClips() {
    Engine.MouseBlocked = true;
    InitPopUpClip(RootChild("mcPopUp"));
    InitPopUpClip(RootChild("mcPopUp2"));
    if (Host().Velmora()) InitPopUpClip(RootChild("mcPopUp3"));
    Engine.LastPopUpSource.clear();

    if (rt::Clip* w = Engine.DialogWindowClip) {
        if (w->childByName("mcOption1")) {
            for (int n = 1; n <= 3; ++n) {
                auto option = w->childByName("mcOption" + std::to_string(n));
                auto button = w->childByName("mcOption" + std::to_string(n) + "Button");
                if (option) {
                    if (button) option->set("mcButton", rt::Value(button));
                    option->set("Frame1", 3);
                    option->set("Frame2", 4);
                    option->setVisible(false);
                    option->setMouseEnabled(false);
                }
                if (button) {
                    button->setAlpha(0);
                    button->setVisible(false);
                }
            }
        }
        w->setVisible(false);
    }

    if (rt::Clip* menu = RootChild("mcMenuInv")) {
        for (int n = 1; n <= 4; ++n) {
            if (auto o = menu->childByName("mcOpcion" + std::to_string(n))) {
                o->set("OptionIndex", n);
                o->gotoAndStop(1);
            }
        }
        if (auto target = menu->childByName("mcTarget")) target->setVisible(false);
        menu->setVisible(false);
        if (Engine.TouchMode && Host().StandaloneApp()) {
            menu->setScaleX(1.2);
            menu->setScaleY(1.2);
        }
    }
    if (rt::Clip* menu = RootChild("mcMenuScene")) {
        for (const char* n : {"mcTouchHand", "mcTouchMouth", "mcTouchEye"}) {
            if (auto c = menu->childByName(n)) c->setAlpha(0);
        }
        if (auto target = menu->childByName("mcTarget")) target->setVisible(false);
        menu->setVisible(false);
    }
    if (Host().IsLocal()) AddAction("LOCAL_MODE");
}

// Builds each scene from its script: the SceneScripts table is asked first, then an operation of
// the same name on the root clip. A scene with neither halts the load; an empty slot is passed
// over.
bool RunSceneScripts() {
    return Sliced(Engine.nScenes, [](int k) {
        Scene* scene = SceneAt(k);
        if (!scene) return true;
        const std::string className = SceneScriptClassName(scene->Name);
        if (const SceneScripts::Build* build = SceneScripts::Find(className)) {
            (*build)();
        } else if (rt::Clip* root = Host().Root(); root && root->hasOp(className)) {
            root->callOp(className);
        } else {
            HaltEngine("no scene script " + className + " for scene " + scene->Name);
            return false;
        }
        if (!scene->AnimatedMovieName.empty() && scene->Movie) {
            if (auto anim = scene->Movie->childByName(scene->AnimatedMovieName)) anim->gotoAndStop(1);
        }
        // Tested after each script, so the halt names the scene that was being built when the
        // error turned up.
        if (Engine.ContentErrorFound) {
            HaltEngine("content error in the scene script of " + scene->Name + ": " +
                       Engine.ContentErrorText);
            return false;
        }
        scene->EnablePreservedClips();
        return true;
    });
}

bool PrepareSceneItems() {
    return Sliced(Engine.nScenes, [](int k) {
        Scene* scene = SceneAt(k);
        if (!scene) return true;
        for (int i = 1; i <= scene->nItems && i < static_cast<int>(scene->Items.size()); ++i) {
            Item* item = scene->Items[i];
            if (!item || !item->mc) continue;
            auto graph = item->mc->childByName("mcGraph");
            if (!graph) continue;
            // A character's frame is read from its own clip, any other item's from the mcGraph
            // inside it.
            item->InitialFrame = item->IsCharacter ? item->mc->currentFrame() : graph->currentFrame();
            if (!item->MouseEventsRemoved && item->MouseFriend) {
                // Without tasks there is nothing to run, so the item gets no mouse events and
                // loses its MouseFriend.
                if (item->MouseFriend->nTasks > 0) {
                    item->AddMouseEvents();
                } else {
                    item->MouseFriend = nullptr;
                }
            }
        }
        scene->CollectGraphItems();
        return true;
    });
}

void CollectTriggerScenes() {
    for (int k = 1; k <= Engine.nScenes; ++k) {
        Scene* s = SceneAt(k);
        if (s && s->nSceneTasks > 0) {
            // Appended without clearing, so a second run would list the scenes twice. Slot 0 holds
            // no scene: two scenes found give a size of 3 and a count of 2.
            Engine.TriggerScenes.push_back(s);
            Engine.nTriggerScenes = static_cast<int>(Engine.TriggerScenes.size()) - 1;
        }
    }
}

bool InitSceneGrids() {
    return Sliced(Engine.nScenes, [](int k) {
        Scene* scene = SceneAt(k);
        if (!scene) return true;
        // PointToCell and CellToPoint work with these sizes, 4 by 3 for the fine grid and 7 by 5
        // otherwise; PointToCell gives no cell while they are 0.
        scene->CellWidth = scene->FineWalkGrid ? 4 : 7;
        scene->CellHeight = scene->FineWalkGrid ? 3 : 5;
        scene->CollectSortItems();
        for (int i = 1; i <= scene->nItems && i < static_cast<int>(scene->Items.size()); ++i) {
            Item* item = scene->Items[i];
            // An unset start name must not match a clip without a name. The break keeps the first
            // match in item order.
            if (item && item->IsCharacter && item->mc && !Engine.StartCharacterClipName.empty() &&
                item->mc->name() == Engine.StartCharacterClipName) {
                scene->SetCurrentCharacter(item->ID, true, false);
                break;
            }
        }
        return true;
    });
}

// Needs curScene, which EnterStartScene sets one step earlier; without it the clip conditions are
// skipped too.
void RefreshStartVisibility() {
    Scene* scene = Engine.curScene;
    if (!scene) return;
    for (int i = 1; i <= scene->nItems && i < static_cast<int>(scene->Items.size()); ++i) {
        Item* item = scene->Items[i];
        if (!item || !item->mc) continue;
        // A registered character answers for its clip: the item's own conditions are ignored even
        // when the character has none.
        if (MovieCharacter* c = FindMovieCharacter(item->mc->name())) {
            if (c->nVisibleConditions > 0) RefreshVisibility(*c);
        } else if (item->nVisibleConditions > 0) {
            RefreshVisibility(*item);
        }
    }
    RefreshClipConditions("START_DISFRACES", true);
}

namespace {

// How a load step ended in this frame.
enum class StepEnd {
    Unfinished,  // it runs again on the next frame
    Done,        // the next step follows while the slice has time left
    DoneAtOnce,  // the next step follows in this frame
};

// Sets the shared cursor back to 1 on completion only. An unfinished step must keep it, or it
// would start over on every frame.
StepEnd Finished(bool done, StepEnd end = StepEnd::DoneAtOnce) {
    if (!done) return StepEnd::Unfinished;
    Engine.BatchIndex = 1;
    return end;
}

StepEnd RegisterScenes() {
    RaiseTestFrameRateOnWindows();
    Host().RegisterSceneMovies();
    Engine.BatchIndex = 1;
    if (rt::Clip* root = Host().Root()) root->setSoundVolume(0);
    return StepEnd::DoneAtOnce;
}

StepEnd BuildScenes() {
    if (!RunSceneScripts()) return StepEnd::Unfinished;
    // Clips bound before any scene existed take their frames now.
    RefreshBoundClips();
    // FindItemIndex looks for an ID between two bars, so the first entry needs one in front. The
    // assignment also drops older entries, as BuildItemIndex only appends.
    Engine.ResolveCacheText = "|";
    return Finished(true);
}

StepEnd IndexItems() {
    return Finished(BuildItemIndex());
}

StepEnd LinkItemEventLists() {
    return Finished(Sliced(Engine.nItems, [](int k) {
        if (Item* item = ItemAt(k)) item->LinkItemFriends();
        return true;
    }));
}

StepEnd PrepareItems() {
    // The cursor stays where the walk ended; LinkCharacters sets it to 1 before InitGrids walks
    // the scenes again.
    return PrepareSceneItems() ? StepEnd::Done : StepEnd::Unfinished;
}

StepEnd CollectWatcherScenes() {
    CollectTriggerScenes();
    return StepEnd::Done;
}

StepEnd ChooseStartScene() {
    Host().SetStartScene();
    return StepEnd::Done;
}

StepEnd PlaceCharacters() {
    PlaceMovieCharacters();
    return StepEnd::Done;
}

StepEnd LinkCharacters() {
    LinkCharacterClips();
    if (Engine.GameOver) return StepEnd::Unfinished;
    return Finished(true, StepEnd::Done);
}

StepEnd InitGrids() {
    // CreateInventoryBoxes resets the cursor after this walk. DoneAtOnce makes AttachTerrainMaps
    // follow in this frame even when the slice is used up.
    return InitSceneGrids() ? StepEnd::DoneAtOnce : StepEnd::Unfinished;
}

StepEnd AttachTerrainMaps() {
    Host().SetSceneLists();
    return StepEnd::Done;
}

StepEnd RegisterExtras() {
    Host().RegisterSceneExtras();
    return StepEnd::Done;
}

StepEnd EnterStartScene() {
    Scene* start = Engine.StartSceneName ? FindScene(*Engine.StartSceneName) : nullptr;
    if (!start) {
        // Waiting here would keep the loading screen up for ever.
        HaltEngine("start-up load: no start scene " + Engine.StartSceneName.value_or("(none)"));
        return StepEnd::Unfinished;
    }
    Engine.curScene = start;
    return StepEnd::Done;
}

StepEnd ShowStartVisibility() {
    RefreshStartVisibility();
    return StepEnd::Done;
}

StepEnd CreateInventoryBoxes() {
    if (rt::Clip* root = Host().Root()) RegisterInventoryBoxes(*root);
    // Nothing is sliced here; Finished is called for its reset, so that SettleEventListDefaults
    // begins at item 1.
    return Finished(true, StepEnd::Done);
}

StepEnd SettleEventListDefaults() {
    return Finished(Sliced(Engine.nItems,
                           [](int k) {
                               if (Item* item = ItemAt(k)) item->InitFriendDefaults();
                               return true;
                           }),
                    StepEnd::Done);
}

StepEnd ResolveAllLinks() {
    bool failed = false;
    const bool done = Sliced(Engine.nItems, [&](int k) {
        Item* item = ItemAt(k);
        // Only -2 counts as a failure. When the game is already over, the earlier halt is left to
        // stand alone.
        if (item && item->ResolveAllTaskLinks() == -2) {
            failed = true;
            if (!Engine.GameOver)
                HaltEngine("start-up load: a task waits on a launch-only task in item " + item->ID);
            return false;
        }
        return true;
    });
    return failed || !done ? StepEnd::Unfinished : StepEnd::Done;
}

// Test builds refuse a scene with two plain shapes of one size.
StepEnd RefuseDuplicateShapes() {
    if (!Host().TestVersion()) return StepEnd::Done;
    for (int k = 1; k <= Engine.nScenes; ++k) {
        Scene* s = SceneAt(k);
        if (s && s->CheckDuplicateShapes() == -1) {
            HaltEngine("scene " + s->Name + " has two plain shapes of the same size");
            return StepEnd::Unfinished;
        }
    }
    return StepEnd::Done;
}

StepEnd PrepareScreens() {
    PrepareScreenClips();
    return StepEnd::DoneAtOnce;
}

// The load steps in their order.
constexpr std::array<StepEnd (*)(), 19> kLoadSteps = {
    RegisterScenes,           // 1
    BuildScenes,              // 2
    IndexItems,               // 3
    LinkItemEventLists,       // 4
    PrepareItems,             // 5
    CollectWatcherScenes,     // 6
    ChooseStartScene,         // 7
    PlaceCharacters,          // 8
    LinkCharacters,           // 9
    InitGrids,                // 10
    AttachTerrainMaps,        // 11
    RegisterExtras,           // 12
    EnterStartScene,          // 13
    ShowStartVisibility,      // 14
    CreateInventoryBoxes,     // 15
    SettleEventListDefaults,  // 16
    ResolveAllLinks,          // 17
    RefuseDuplicateShapes,    // 18
    PrepareScreens,           // 19
};

// The registries' name texts grew an entry at a time while the scenes were
// built; once the build is done they are written as they are, so they keep
// no room beyond their text.
void TrimNameTexts() {
    // Shrinking may move a text to new storage, so no pointer or view into these may be kept
    // across it.
    for (std::string* text : {&Engine.SceneNamesText, &Engine.ItemIdsText, &Engine.FriendIdsText,
                              &Engine.TaskIdsText, &Engine.MovieCharacterNamesText, &Engine.SortRuleIdsText,
                              &Engine.MinigameNamesText, &Engine.SceneGroupNamesText, &Engine.BlockIdsText})
        text->shrink_to_fit();
}

}  // namespace

void LoadStep() {
    StartTimeSlice();
    while (Engine.LoadStepIndex <= Engine.LastLoadStep && !Engine.GameOver) {
        const int index = Engine.LoadStepIndex;
        // An index outside the table counts as a step done, so a LastLoadStep above 19 runs out
        // without reading past the array.
        const bool known = index >= 1 && index <= static_cast<int>(kLoadSteps.size());
        const StepEnd end = known ? kLoadSteps[index - 1]() : StepEnd::Done;
        // The index stays, so the next frame calls the same step, which goes on at BatchIndex.
        if (end == StepEnd::Unfinished) return;
        ++Engine.LoadStepIndex;
        if (Engine.LoadStepIndex > Engine.LastLoadStep) TrimNameTexts();
        // The index has already moved on, so the next frame starts with the next step. DoneAtOnce
        // passes this test by and can carry the frame over the limit.
        if (end == StepEnd::Done && TimeSliceExpired()) return;
    }
}
