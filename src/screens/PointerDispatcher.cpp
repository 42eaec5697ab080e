/*
 * Turns the stage's pointer releases and presses into actions of the game. A release runs down an
 * ordered chain of layers, from advertisement, gear and windows to title or game controls, and the
 * first layer that claims it ends the walk. Most controls are served through a table of handlers
 * registered by name. What is left over on the game frame goes to the inventory, then to the
 * scene's items from front to back, then to the walk area. A press closes PANEL texts and starts
 * the inventory's press. Both sides share the engine's MouseIsDown and the inventory's AuxRelease,
 * so the order of tests matters.
 */
#include "screens/PointerDispatcher.h"

#include <map>

#include "engine/CharacterRegistry.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flows.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "screens/DialogOptions.h"
#include "screens/PanelTexts.h"
#include "screens/TaskScreens.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// Keyed by handler name, not by control name, so several controls can share one handler.
std::map<std::string, ControlHandler> gHandlers;
// Stage and listener id are kept as a pair because removal needs both; an id of 0 means nothing is
// attached.
rt::Stage* gReleaseStage = nullptr;
rt::ListenerId gReleaseListener = 0;
rt::Stage* gPressStage = nullptr;
rt::ListenerId gPressListener = 0;
// Releases seen, and the one whose walk-area tap was last considered.
uint64_t gReleases = 0;
// Equal to gReleases once ClickTerrain has run for the current release. Both start at 0, so
// ClickTerrainClip does nothing before the first release.
uint64_t gTerrainRelease = 0;

// Without a stage this yields a default point instead of failing, so hit tests can still be
// called.
rt::Point Pointer() {
    rt::Stage* s = Host().Stage();
    return s ? s->pointer() : rt::Point{};
}

rt::Clip* Root() {
    return Host().Root();
}

// Null in gives null out, so lookups can be nested without a test at each step. The result is a
// borrowed pointer: something else must keep the clip alive.
rt::Clip* Child(rt::Clip* clip, const std::string& name) {
    return clip ? clip->childByName(name).get() : nullptr;
}

// With shape set the clip's drawn shape decides, otherwise the coarser test does.
bool Hit(const rt::Clip* c, bool shape = false) {
    if (!c) return false;
    const rt::Point p = Pointer();
    return c->hitTestPoint(p.x, p.y, shape);
}

// A clip hidden itself or through a parent never takes the pointer.
bool ShownOnStage(const rt::Clip* c) {
    // Without this test a null clip would skip the loop and count as shown.
    if (!c) return false;
    for (; c; c = c->parent())
        if (!c->visible()) return false;
    return true;
}

bool ShownHit(const rt::Clip* c, bool shape = false) {
    return ShownOnStage(c) && Hit(c, shape);
}

// Looks at the clip's own flag only, not at its parents. It serves to ask whether a window is
// open; the buttons inside are tested with ShownHit.
bool Shown(const rt::Clip* c) {
    return c && c->visible();
}

// A name that is missing or holds an empty handler is no error: nothing runs, but the callers
// still count the release as taken.
void Serve(const std::string& handler, rt::Clip& control) {
    auto it = gHandlers.find(handler);
    if (it != gHandlers.end() && it->second) it->second(control);
}

// Serves the first control of the list that is hit; true when one was.
struct Control {
    // The name is looked up among the screen's direct children; the handler is a key of gHandlers.
    const char* name;
    const char* handler;
};
// The order of the list is the priority: where two controls overlap, the earlier one is served and
// the later one is not tried. The array's length is deduced, so entries can be added without
// changing a count.
template <size_t N>
bool ServeFirst(rt::Clip* screen, const Control (&controls)[N]) {
    for (const Control& c : controls) {
        rt::Clip* clip = Child(screen, c.name);
        if (!ShownHit(clip)) continue;
        Serve(c.handler, *clip);
        return true;
    }
    return false;
}

// 0 stands for no root and lies below the tests for frames 5 and 7.
int RootFrame() {
    rt::Clip* root = Root();
    return root ? root->currentFrame() : 0;
}

// The first scene in the root's list counts as the scene of play, and a current scene with another
// name as the end screen. A current scene without a name is not the end screen.
bool OnEndScreen() {
    rt::Clip* root = Root();
    if (!root) return false;
    const std::string scene = root->currentScene();
    return !scene.empty() &&
           !rt::Clip::SameSceneName(scene, root->sceneNames().empty() ? "" : root->sceneNames()[0]);
}

// In the intro the options panel must be showing; in the paused state the answer is true whatever
// is shown. Press and release both stop here before they reach the inventory or the scene.
bool IntroWithPanel() {
    rt::Clip* panel = RootChild("mcExit");
    return (Engine.GameState == Engine.GameStateIntro && Shown(panel)) ||
           Engine.GameState == Engine.GameStatePaused;
}

// The pointer lies on the open inventory bar or within 2 px above it.
bool OnInventoryBar() {
    // Box 0 stands for the whole bar, and only the height is compared, in the background's own
    // coordinates. A y of -2 is on the bar, -3 is not, and everything further down counts at
    // whatever x.
    rt::Clip* box = Inventario.Box(0);
    rt::Clip* fondo = Child(box, "mcFondo");
    if (!box || !box->visible() || !fondo) return false;
    return fondo->globalToLocal(Pointer()).y >= -2;
}

// A click in the frame in which a check-event task scheduled a delayed list.
bool DelayedListJustScheduled() {
    return Engine.FriendToLunch && Engine.LastCheckEventDelayFrame == Engine.NewVersion;
}

// The simulated advertisement covers the whole stage, the options button too:
// it takes every release while it shows.
bool ServeTestAd() {
    rt::Clip* ad = RootChild("mcTestAd");
    if (!Shown(ad)) return false;
    // An interstitial hides its completed button: a tap there is swallowed.
    ServeFirst(ad, (const Control[]){{"mcCompleted", "OnTestAdCompleted"}, {"mcClose", "CloseTestAd"}});
    return true;
}

bool ServeGameOverlays() {
    // The closing buttons end the pause, which cannot be asked to end while
    // it opens or ends: until then they take the tap and do nothing, rather
    // than close the window on a pause that goes on unseen.
    const bool settling = Engine.PausingToMenu || Engine.ResumingFromMenu;
    // The window's caller returns true whether or not the button was hit, so an open window keeps
    // the release from everything beneath it.
    auto close = [settling](rt::Clip* window, const char* button, const char* handler) {
        rt::Clip* b = Child(window, button);
        if (!settling && ShownHit(b)) Serve(handler, *b);
    };
    // Only the first open window of the three is served, in this order.
    if (rt::Clip* w = RootChild("mcNoInternet"); Shown(w)) {
        close(w, "mcVolver", "OnNoInternetBack");
        return true;
    }
    if (rt::Clip* w = RootChild("mcViewHint"); Shown(w)) {
        close(w, "mcAux", "OnViewHintClose");
        return true;
    }
    if (rt::Clip* w = RootChild("mcIntroHint"); Shown(w)) {
        // Both are tested: a release on both runs both.
        close(w, "mcVolver", "OnIntroHintBack");
        if (rt::Clip* hint = Child(w, "mcHint"); ShownHit(hint)) Serve("OnWatchAdForHint", *hint);
        return true;
    }
    return false;
}

// Names are looked up inside the panel, so the mcExit here is a button in it and not the root's
// panel of the same name.
const Control kOptionsControls[] = {
    {"mcBugButton", "OnBugButton"},
    {"mcPrivacyButton", "OnPrivacyPolicyButton"},
    {"mcPrivacyOptionsButton", "OnPrivacyOptionsButton"},
    {"mcExit", "OnExitButton"},
    {"mcEfectoSonido", "OnSoundEffectsToggle"},
    {"mcSonidoAmbiental", "OnAmbientMusicToggle"},
    {"mcShortTimeCheck", "OnShortReadingTime"},
    {"mcNormalTimeCheck", "OnNormalReadingTime"},
    {"mcLongTimeCheck", "OnLongReadingTime"},
    {"mcAutoSave", "OnAutoSaveToggle"},
    {"mcContinue", "OnPanelContinueButton"},
    {"mcSave", "OnSaveButton"},
};

// The title's current frame selects which page of buttons is live. A frame without a case does
// nothing, and the caller still ends the release there.
void ServeTitle(rt::Clip& title) {
    switch (title.currentFrame()) {
        case 1: {
            const Control social[] = {{"mcBotonFacebook", "OnPanelFacebookButton"},
                                      {"mcFacebookIntro", "OpenFacebookPage"},
                                      {"mcBotonInstagram", "OnPanelInstagramButton"},
                                      {"mcInstagramIntro", "OpenInstagramPage"}};
            // Each list returns on a hit, so one tap runs one handler even where buttons of two
            // lists overlap.
            if (ServeFirst(&title, social)) return;
            if (Host().StandaloneApp()) {
                const Control app[] = {{"mcRateIntro", "OpenStoreRatingPage"},
                                       {"mcMoreGames", "OpenMoreGamesPage"}};
                if (ServeFirst(&title, app)) return;
            }
            const Control menu[] = {
                {"btnMainComoJugar", "OnHowToPlayButton"}, {"mcIdiomas", "OnLanguageButton"},
                {"btnMainJugar", "OnPlayButton"},          {"btnMainNuevoJuego", "OnNewGameButton"},
                {"btnMainContinuar", "OnContinueButton"},  {"mcSiteButton", "OpenMakerSite"}};
            ServeFirst(&title, menu);
            return;
        }
        case 2:
            ServeFirst(&title, (const Control[]){{"mcConfirmacionSI", "OnConfirmYes"},
                                                 {"mcConfirmacionNO", "OnConfirmNo"}});
            return;
        case 3: {
            if (ServeFirst(&title, (const Control[]){{"btnVolverIntro", "OnInstructionsBack"}})) return;
            // The card's own buttons ("Main menu" from the menu, "Play" on the
            // way into a new game) say what the back button does from here.
            rt::Clip* card = Child(&title, "mcComoJugarVelmora");
            if (Shown(card))
                ServeFirst(card, (const Control[]){{"mcBotonMenuPrincipal", "OnInstructionsBack"},
                                                   {"mcBotonJugar", "OnInstructionsBack"}});
            return;
        }
        case 4: {
            std::vector<std::string> names = {"Spanish", "English"};
            const std::string extra = Root() ? Root()->get("ExtraLanguages").asString() : "";
            size_t start = 0;
            // Splits at semicolons and skips empty parts: "A;;B" adds A and B. For "A;" start
            // becomes 2, equal to the size; the substring is then empty and the loop ends. Start
            // never passes the size, so substr cannot throw.
            while (start <= extra.size()) {
                const size_t p = extra.find(';', start);
                const std::string n =
                    extra.substr(start, p == std::string::npos ? std::string::npos : p - start);
                if (!n.empty()) names.push_back(n);
                if (p == std::string::npos) break;
                start = p + 1;
            }
            for (const auto& n : names) {
                // A name from the list without a matching "btn" clip on the title is passed over,
                // since ShownHit is false for null.
                rt::Clip* b = Child(&title, "btn" + n);
                if (ShownHit(b)) {
                    // All languages share one handler, which can tell them apart only by the
                    // button it is given.
                    Serve("OnLanguageChosen", *b);
                    return;
                }
            }
            return;
        }
        case 6:
            ServeFirst(&title,
                       (const Control[]){{"btnIncompatibleMainContinuar", "ContinueFromIncompatible"}});
            return;
        default:
            return;
    }
}

// Game-frame controls that do not swallow; true when one was served.
bool ServeGameControls() {
    // The order sets which control wins an overlap. An open menu or window here that is not hit on
    // a button returns false, so the release goes on to the inventory and the scene.
    if (rt::Clip* b = RootChild("mcHintButton"); ShownHit(b)) {
        Serve("OnHintButton", *b);
        return true;
    }
    // The sound button lies on the game frames as on the end screen.
    if (rt::Clip* b = RootChild("btnAudio"); ShownHit(b)) {
        Serve("ToggleAudio", *b);
        return true;
    }
    if (rt::Clip* menu = RootChild("mcMenuScene"); Shown(menu)) {
        for (const char* n : {"mcTouchHand", "mcTouchMouth", "mcTouchEye"}) {
            rt::Clip* verb = Child(menu, n);
            // The verbs are tested by shape, unlike the other menu options, so a tap beside the
            // drawing but inside its box can miss.
            if (ShownHit(verb, true)) {
                Serve("OnSceneMenuVerb", *verb);
                return true;
            }
        }
    }
    if (rt::Clip* menu = RootChild("mcMenuInv"); Shown(menu)) {
        for (const char* n : {"mcOpcion1", "mcOpcion2", "mcOpcion3", "mcOpcion4"}) {
            rt::Clip* option = Child(menu, n);
            if (ShownHit(option)) {
                Serve("OnInventoryMenuOption", *option);
                return true;
            }
        }
    }
    if (rt::Clip* window = RootChild("mcDialogWindow"); Shown(window)) {
        for (const char* n : {"mcOption1Button", "mcOption2Button", "mcOption3Button"}) {
            rt::Clip* option = Child(window, n);
            if (ShownHit(option)) {
                Serve("OnDialogOption", *option);
                return true;
            }
        }
    }
    // A missing window gives a null child, which ShownHit rejects. The close buttons of this
    // window and the next, and the keypad below, call their functions directly and need no entry
    // in the handler table.
    if (rt::Clip* lose = RootChild("mcPerdiste"); ShownHit(Child(lose, "mcCerrar"))) {
        OnLoseScreenClose();
        return true;
    }
    if (rt::Clip* picture = RootChild("mcScreen"); ShownHit(Child(picture, "mcCloseScreen"))) {
        OnPictureScreenClose();
        return true;
    }
    if (rt::Clip* pad = RootChild("mcIngresoCodigo"); Shown(pad)) {
        if (ShownHit(Child(pad, "btnAceptarTablero"))) {
            AcceptCode();
            return true;
        }
        if (ShownHit(Child(pad, "btnLimpiarTablero"))) {
            OnKeypadClear();
            return true;
        }
        if (ShownHit(Child(pad, "mcCloseScreen"))) {
            OnKeypadClose();
            return true;
        }
        for (char d = '0'; d <= '9'; ++d) {
            // The std::string comes first so that + appends the digit as a character, giving
            // btnNum0 to btnNum9; added to a bare literal it would move the pointer instead.
            rt::Clip* b = Child(pad, std::string("btnNum") + d);
            if (ShownHit(b)) {
                OnKeypadDigit(*b);
                return true;
            }
        }
    }
    return false;
}

// The tester's switches along the top answer their own clicks: a press or a
// release on one is not the scene's.
constexpr const char* kTesterSwitches[] = {
    "btnPauseGame", "btnContinueGame", "btnNormalTesting", "btnFastTesting", "btnShowMap",
    "btnShowVis",   "btn1FPS",         "btn5FPS",          "btn10FPS",       "btn25FPS",
    "btn50FPS",     "btn150FPS",       "btnShowActions",   "btnShowVars",    "btnShowMouse",
    "btnAbortFlow", "btnFastPanel",    "btnNormalPanel"};

// Runs no handler: a true result only makes the press and release handlers leave the event alone.
bool OnTesterSwitch() {
    for (const char* n : kTesterSwitches)
        if (ShownHit(RootChild(n), true)) return true;
    return false;
}

void ServeEndScreen() {
    // On this screen mcExit is the quit button. It and the rating button are tried before the list
    // below, so they win an overlap.
    if (rt::Clip* c = RootChild("mcExit"); ShownHit(c)) return Serve("OnQuitButton", *c);
    if (rt::Clip* c = RootChild("mcRate"); ShownHit(c)) return Serve("OpenStoreRatingPage", *c);
    const Control rest[] = {{"mcFacebook", "OpenFacebookPage"},
                            {"mcInstagram", "OpenInstagramPage"},
                            {"mcVelmora", "OpenMakerSite"},
                            {"mcMoreGames", "OpenMoreGamesPage"},
                            {"btnAudio", "ToggleAudio"}};
    ServeFirst(Root(), rest);
}

}  // namespace

// Registering a name again replaces its handler.
void SetControlHandler(const std::string& handlerName, ControlHandler handler) {
    gHandlers[handlerName] = std::move(handler);
}

// Controls served through the table still take their releases afterwards, but nothing runs for
// them.
void ClearControlHandlers() {
    gHandlers.clear();
}

// The tests run from the topmost layer down, and each return keeps the release from the layers
// below, so moving a block changes what can be tapped through what. The counter is raised before
// the first return, so even a swallowed release has its own number for ClickTerrainClip.
void OnMouseUp() {
    ++gReleases;
    // The flag eats exactly one release and is cleared here, so the next one is handled as usual.
    if (Inventario.SkipNextBoxClick) {
        Inventario.SkipNextBoxClick = false;
        return;
    }
    rt::Clip* root = Root();
    if (!root) return;
    // The bug-report window serves its own buttons; nothing beneath it acts.
    if (Shown(RootChild("mcBugWindow"))) return;
    const int frame = RootFrame();
    // The end screen's quit button bears the options panel's name, so the
    // screens of play are not tested there: the end screen takes the release.
    const bool endScreen = OnEndScreen();
    if (!endScreen && frame >= 5) {
        if (frame == 7 && ServeTestAd()) return;
        // Tested before the overlays and the options panel, so a shown gear answers even while one
        // of them is open.
        if (rt::Clip* gear = RootChild("mcSetupGame"); ShownHit(gear)) {
            Serve("OnSetupGameButton", *gear);
            return;
        }
        if (Host().TestVersion()) {
            const Control log[] = {{"mcScrollUpLog", "OnScrollLogUp"},
                                   {"mcScrollDownLog", "OnScrollLogDown"}};
            if (ServeFirst(root, log)) return;
            // These speed buttons act only in the strip below y 444. Some of their names are also
            // in kTesterSwitches, where a hit is swallowed without a handler.
            if (Pointer().y > 444) {
                const Control bar[] = {{"btnShowLog", "OnShowLogButton"}, {"btn1FPS", "OnFps1Button"},
                                       {"btn5FPS", "OnFps5Button"},       {"btn10FPS", "OnFps10Button"},
                                       {"btn25FPS", "OnFpsNormalButton"}, {"btn50FPS", "OnFps50Button"},
                                       {"btn150FPS", "OnFps150Button"}};
                if (ServeFirst(root, bar)) return;
                if (frame >= 7) {
                    if (rt::Clip* b = RootChild("btnShowMouse"); ShownHit(b))
                        return Serve("OnShowMouseButton", *b);
                }
            }
            // Comes after the bar above, which has already returned if it served a button; placed
            // earlier, it would take those releases first.
            if (frame == 7 && OnTesterSwitch()) return;
        }
        if (frame == 7 && ServeGameOverlays()) return;
        // An open panel takes the release even when none of its controls is hit.
        if (rt::Clip* panel = RootChild("mcExit"); Shown(panel)) {
            ServeFirst(panel, kOptionsControls);
            return;
        }
        if (frame == 5) {
            if (rt::Clip* title = RootChild("mcPresentation"); Shown(title)) {
                ServeTitle(*title);
                return;
            }
        }
        if (frame == 7 && ServeGameControls()) return;
    }
    if (endScreen) {
        ServeEndScreen();
        return;
    }
    // Inventory and scene take releases only from frame 7 on.
    if (frame < 7) return;
    // Cleared before the pause test: a press sets the flag even in a pause, so its release must
    // clear it there too.
    Engine.MouseIsDown = false;
    if (IntroWithPanel()) return;
    // The inventory goes first, box click before roll-out, and the scene sees the state they
    // leave.
    Inventario.ProcessBoxClick();
    Inventario.ProcessRollOut();
    ClickUnderPointer();
}

// Works in parallel with OnMouseUp: it opens no menus and serves no buttons, and it leaves gear
// and tester switches to the release.
void OnMouseDown() {
    // A halted engine has no press handler: only releases still reach it.
    if (Engine.GameOver || Shown(RootChild("mcBugWindow"))) return;
    Engine.MouseIsDown = true;
    if (IntroWithPanel()) return;
    if (rt::Clip* gear = RootChild("mcSetupGame"); ShownHit(gear, true)) return;
    if (Host().TestVersion() && OnTesterSwitch()) return;
    // Each new press starts clean; a flag left from an earlier drop would otherwise swallow this
    // click's release in ClickItem or ClickTerrain.
    Inventario.AuxRelease = false;
    CutDialogLineShort();
    // Either fast mode lets a press close texts whose task does not ask for click closing.
    const bool fast = Engine.FastPanel || Host().FastTesting();
    // A text must have stood for more than 2 frames of its list: at 2 a press leaves it, at 3 it
    // may close. PanelLocked holds in fast mode too, because it is tested outside the alternative.
    auto closable = [&](Task* t, Friend* list) {
        return t && list && list->PassedFrames > 2 && !t->Panel().PanelLocked &&
               (t->Panel().PanelClickClose || fast);
    };
    // The main text is timed by the running list, the free-flow text below by its own task's list.
    // They are tested independently, so one press can close both.
    if (Task* t = Engine.PanelTask;
        t && Shown(RootChild("mcPopUp")) && Engine.curFlowFriend && closable(t, Engine.curFlowFriend)) {
        // The task's close mode is passed as endFlow and so decides whether its event list ends as
        // well.
        ClosePanelOnClick(t->Panel().PanelCloseMode);
    }
    if (Task* t = Engine.PanelTaskFreeFlow;
        t && Shown(RootChild("mcPopUp2")) && closable(t, t->ParentFriend)) {
        CloseFreeFlowPanelOnClick(t->Panel().PanelCloseMode);
    }
    Inventario.ProcessPress();
}

// Prefers a touch area directly in the item's clip, then one inside its mcGraph, then mcGraph
// itself; null when the item has none of them. ItemTapPoint uses the same choice, so the points it
// finds agree with the hit test below.
rt::Clip* TouchShape(rt::Clip& itemClip) {
    if (rt::Clip* t = Child(&itemClip, "mcGraphTouch")) return t;
    rt::Clip* graph = Child(&itemClip, "mcGraph");
    if (rt::Clip* t = Child(graph, "mcGraphTouch")) return t;
    return graph;
}

rt::Clip* SceneItemClipAt(rt::Point p) {
    Scene* scene = Engine.curScene;
    if (!scene || !scene->Movie) return nullptr;
    const auto kids = scene->Movie->children();
    // Walks from the last child, drawn in front, to the first. The index is tested before it is
    // lowered: 3 children give 2, 1, 0, and an empty list gives no pass instead of wrapping
    // around.
    for (size_t i = kids.size(); i-- > 0;) {
        rt::Clip* child = kids[i].get();
        if (!child || !child->visible() || !child->isTimeline()) continue;
        Item* item = child->ref<Item>("ParentItem");
        // The coarse test sorts out most misses before the shape is looked up. If the shape then
        // misses, the search goes on, so an item behind can be reached through a gap in the one in
        // front.
        if (!item || !item->HasMouseEvents || !child->hitTestPoint(p.x, p.y, false)) continue;
        rt::Clip* shape = TouchShape(*child);
        if (shape && shape->hitTestPoint(p.x, p.y, true)) return child;
    }
    return nullptr;
}

void ClickUnderPointer() {
    // The bar lies over the scene, so a tap on it must not reach an item or the ground behind it.
    if (OnInventoryBar()) return;
    Scene* scene = Engine.curScene;
    if (!scene || !scene->Movie) return;
    if (rt::Clip* child = SceneItemClipAt(Pointer())) {
        // The return stands outside the test: an item without mcGraph runs nothing, yet still
        // keeps the tap from the walk area behind it.
        if (rt::Clip* graph = Child(child, "mcGraph")) ClickItem(*graph, *child->ref<Item>("ParentItem"));
        return;
    }
    if (rt::Clip* walk = Child(scene->Movie, "mcWalkRange"); walk && Hit(walk, true)) ClickTerrain(*walk);
}

// Passes a tap on to the inventory's drop logic once no block stands in the way. Each early return
// drops the tap without a message.
void ClickItem(rt::Clip& graph, Item& item) {
    if (Inventario.AuxRelease) {
        // Arrows still take the release after a drop when no list runs; the
        // item record has no cursor setting, so only the arrow rule applies.
        const bool arrow = item.ID.rfind("FLECHA", 0) == 0;
        // An ID starting with FLECHA passes only while no list runs, and then leaves AuxRelease
        // set until the next press clears it. In the other cases the release belongs to the drop
        // and is used up here.
        if (Engine.curFlowFriend || !arrow) {
            Inventario.AuxRelease = false;
            return;
        }
    }
    if (DelayedListJustScheduled()) return;
    // While the scene menu is blocked, EnabledMenuItems lists the exceptions; with none, no item
    // can answer.
    if (Engine.Blocks.MenuSceneBlocked && Engine.Blocks.EnabledMenuItems.empty()) return;
    if (item.MouseBlocked || item.MouseClickBlocked) return;
    // The block turns the rule round: blocked, only listed items pass; not blocked, all pass but
    // those in DisabledMenuItems.
    if (Engine.Blocks.MenuSceneBlocked) {
        if (!ListContains(Engine.Blocks.EnabledMenuItems, item.ID)) return;
    } else if (ListContains(Engine.Blocks.DisabledMenuItems, item.ID)) {
        return;
    }
    // The item attached to the graph's parent clip takes precedence; the one passed in is the
    // fallback.
    Item* target = graph.parent() ? graph.parent()->ref<Item>("ParentItem") : &item;
    if (!target) target = &item;
    Scene* scene = Engine.curScene;
    Inventario.ProcessDrop(scene ? scene->MouseItem : nullptr, target, target->MouseFriend, true);
}

void ClickTerrain(rt::Clip& walkRange) {
    // Stamped before the early returns, so a tap refused here is also settled and ClickTerrainClip
    // does not try it again for the same release.
    gTerrainRelease = gReleases;
    if (walkRange.parent() && !walkRange.parent()->visible()) return;
    if (Inventario.AuxRelease) {
        // Used up by this one release, so the character does not also walk to where an item was
        // dropped.
        Inventario.AuxRelease = false;
        return;
    }
    if (DelayedListJustScheduled()) return;
    if (Engine.Blocks.WalkBlocked) return;
    // Asked again because ClickTerrainClip reaches this point without passing through
    // ClickUnderPointer.
    if (OnInventoryBar()) return;
    Scene* scene = Engine.curScene;
    // Terrain objects leave their clip unmarked: find the one that owns it.
    Item* terrain = walkRange.ref<Item>("ParentItem");
    // Items are numbered from 1 to nItems inclusive, so slot 0 is not looked at. The size is a
    // second bound: with nItems 3 and a size of 4 it tries 1, 2 and 3; with a size of 3 it stops
    // after 2.
    for (int k = 1; !terrain && scene && k <= scene->nItems && k < static_cast<int>(scene->Items.size());
         ++k) {
        if (scene->Items[k] && scene->Items[k]->mc == &walkRange) terrain = scene->Items[k];
    }
    if (!terrain) return;
    Inventario.ProcessDrop(scene ? scene->MouseItem : nullptr, terrain, terrain->MouseFriend, true);
}

// Lets another caller offer the same tap without walking twice: if release 7 already went through
// ClickTerrain, both counters are 7 and nothing happens.
void ClickTerrainClip(rt::Clip& clip) {
    if (gTerrainRelease != gReleases) ClickTerrain(clip);
}

void AttachReleaseHandler(rt::Stage& stage) {
    // A second listener on the same stage would run OnMouseUp twice for one release.
    if (gReleaseListener && gReleaseStage == &stage) return;
    gReleaseStage = &stage;
    gReleaseListener =
        stage.addPointerListener(rt::PointerEventType::Up, [](rt::PointerEvent&) { OnMouseUp(); });
}

void AttachPressHandler(rt::Stage& stage) {
    if (gPressListener && gPressStage == &stage) return;
    // Takes the listener off the former stage first, since only one stage and id can be
    // remembered.
    RemovePressHandler();
    gPressStage = &stage;
    gPressListener =
        stage.addPointerListener(rt::PointerEventType::Down, [](rt::PointerEvent&) { OnMouseDown(); });
}

// Leaves the release listener in place, so buttons keep working without presses. Calling it again
// does nothing, because the id is then 0.
void RemovePressHandler() {
    if (gPressStage && gPressListener) gPressStage->removePointerListener(gPressListener);
    gPressStage = nullptr;
    gPressListener = 0;
}

// The stages are held as plain pointers and used here, so this must run while they still exist.
void DetachPointerHandlers() {
    RemovePressHandler();
    if (gReleaseStage && gReleaseListener) gReleaseStage->removePointerListener(gReleaseListener);
    gReleaseStage = nullptr;
    gReleaseListener = 0;
}

// The score timer stands still while the text shows. The flags are set even when the clip is
// missing, so the state does not depend on the artwork.
void ShowSkipIntroText() {
    if (rt::Clip* c = RootChild("mcSkipIntroText")) c->setVisible(true);
    Engine.SkipIntroVisible = true;
    Engine.ProcessScoreTimer = false;
}

// The exact reverse of ShowSkipIntroText; it also starts the score timer when the text was not
// showing.
void HideSkipIntroText() {
    if (rt::Clip* c = RootChild("mcSkipIntroText")) c->setVisible(false);
    Engine.SkipIntroVisible = false;
    Engine.ProcessScoreTimer = true;
}
