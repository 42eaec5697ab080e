#pragma once
// The saved-game commands of the headless player. "save" saves as the player
// does: the gear opens the options panel, its Save row saves, and play
// resumes; frames run until the save has ended. "continue" taps the title's
// Continue and runs frames until the saved game is loaded and play goes on
// (or the load was given up). Header-only, so that the front-end that
// includes it links it.

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/NumberText.h"
#include "engine/PlayerCommands.h"
#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Clip.h"
#include "runtime/Mixer.h"
#include "runtime/Stage.h"
#include "save/SaveMachine.h"
#include "screens/PlayerCommands.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/Voice.h"
#ifdef THIMBRAL_SETUP_COMMANDS
#include <fstream>
#endif

namespace save_commands {

inline constexpr long kPanelFrames = 200;
inline constexpr long kSaveFrames = 5000;
inline constexpr long kLoadFrames = 5000;

template <class Done>
bool Run(frontend::ScriptPlayer& p, long bound, Done done) {
    for (long k = 0; k < bound && !done(); ++k) {
        if (EngineStopped() || p.ended()) break;
        p.runFrames(1);
    }
    return done();
}

inline bool PanelSettled() {
    return Engine.GameState == Engine.GameStatePaused && Engine.PauseStepState == 3 && !Engine.PausingToMenu;
}

inline bool TitleIncompatible(frontend::ScriptPlayer& p) {
    rt::Clip* root = p.stage().root().get();
    rt::ClipPtr title = root ? root->childByName("mcPresentation") : nullptr;
    return title && title->currentFrameLabel() == "Incompatible";
}

inline std::optional<std::string> Save(frontend::ScriptPlayer& p) {
    if (Engine.GameState != Engine.GameStatePlaying) return "the game is not being played";
    if (auto e = p.tapPath("mcSetupGame")) return "cannot open the options panel: " + *e;
    if (!Run(p, kPanelFrames, PanelSettled)) return "the options panel did not open";
    if (auto e = p.tapPath("mcExit.mcSave")) return "cannot tap Save: " + *e;
    if (!Run(p, kSaveFrames, [] { return !Engine.SaveOnPausePending && !Engine.SavingGame; }))
        return "the save did not end within " + std::to_string(kSaveFrames) + " frames";
    if (p.ended()) return std::nullopt;
    if (LastSaveFailed()) return "the game was not saved";
    if (!Run(p, kPanelFrames, [] { return Engine.GameState == Engine.GameStatePlaying; }))
        return "play did not resume after the save";
    return std::nullopt;
}

inline std::optional<std::string> Continue(frontend::ScriptPlayer& p) {
    auto onTitle = [&p] {
        rt::Clip* root = p.stage().root().get();
        rt::ClipPtr title = root ? root->childByName("mcPresentation") : nullptr;
        return title && title->visible() && title->currentFrameLabel() == "Intro";
    };
    if (!Run(p, kPanelFrames, onTitle)) return "the title's menu is not shown";
    p.runFrames(1);
    if (auto e = p.tapPath("mcPresentation.btnMainContinuar")) return "cannot tap Continue: " + *e;
    auto settled = [&p] {
        return TitleIncompatible(p) || (Engine.GameState == Engine.GameStatePlaying && !Engine.LoadingGame &&
                                        !Engine.ResumedFromSave);
    };
    if (!Run(p, kLoadFrames, settled))
        return "the saved game did not load within " + std::to_string(kLoadFrames) + " frames";
    if (TitleIncompatible(p)) return "the saved game was not loaded (" + LoadProblem() + ")";
    return std::nullopt;
}

// The state a saved game must bring back, one fact a line: the scene, the
// flags, the variables, the bar as the player sees it (each box's item and
// list position, shown, selected, drag copy shown, counter), the items'
// carried and used states, the pointer blocks, the overlays of the root
// (pop-ups, typewriter text, timers, hint button, dialog window, masks), the
// running event lists with their tasks, and every named clip of every scene
// clip tree.
inline std::string Rounded(double v) {
    return NumberToText(std::round(v * 100) / 100);
}

inline void ClipLines(const rt::Clip& clip, const std::string& path, std::ostream& out) {
    for (const rt::ClipPtr& c : clip.children()) {
        if (c->name().empty() || c->name().rfind("instance", 0) == 0) continue;
        const std::string own = path + "." + c->name();
        out << "clip " << own << " frame=" << c->currentFrame() << " shown=" << c->visible()
            << " alpha=" << Rounded(c->alpha()) << " x=" << Rounded(c->x()) << " y=" << Rounded(c->y())
            << " playing=" << (c->totalFrames() > 1 && c->isPlaying()) << "\n";
        ClipLines(*c, own, out);
    }
}

// The texts shown below a clip, in drawing order, joined by "|".
inline void ShownTexts(const rt::Clip& clip, std::string& out) {
    if (!clip.visible()) return;
    if (const rt::TextField* field = clip.textField(); field && !field->text().empty()) {
        if (!out.empty()) out += "|";
        out += field->text();
    }
    for (const rt::ClipPtr& c : clip.children()) ShownTexts(*c, out);
}

inline bool Shown(const rt::Clip* clip) {
    return clip && clip->visible();
}

// The boxes are found by name on the root: the inventory's own list points
// at clips that go when the root leaves the game's page.
inline void BarLines(std::ostream& out) {
    rt::Clip* bar = RootChild("mcFondoInventario");
    out << "bar shown=" << Shown(bar) << " y=" << (bar ? Rounded(bar->y()) : std::string("-"))
        << " oneRow=" << Inventario.SlotsDown << " boxesFilled=" << Inventario.nBoxesVisible << "\n";
    for (size_t b = 0; b < Inventario.Boxes.size(); ++b) {
        const rt::Clip* box = RootChild("mcBox" + std::to_string(b + 1));
        if (!box) continue;
        const Item* item = BoxItem(*box);
        const rt::ClipPtr border = box->childByName("mcBorde");
        const rt::ClipPtr drag = box->childByName("mcDragBox");
        const bool copy = b < Inventario.DragGraphs.size() && Inventario.DragGraphs[b] && Shown(drag.get()) &&
                          Inventario.DragGraphs[b]->visible();
        std::string counter;
        if (const rt::ClipPtr c = box->childByName("txtCounter")) ShownTexts(*c, counter);
        out << "box " << b + 1 << " item=" << (item ? item->ID : std::string("-"))
            << " index=" << BoxItemIndex(*box) << " shown=" << box->visible() << " y=" << Rounded(box->y())
            << " selected=" << Shown(border.get()) << " copy=" << copy << " counter=" << counter << "\n";
    }
}

inline void ItemLines(std::ostream& out) {
    for (int k = 1; k <= Engine.nItems && k < static_cast<int>(Engine.Items.size()); ++k) {
        const Item* i = Engine.Items[k].get();
        if (!i || (!i->InInventory && !i->Used && !i->BoxIndex)) continue;
        out << "item " << i->ID << " carried=" << i->InInventory << " used=" << i->Used
            << " box=" << (i->BoxIndex ? std::to_string(*i->BoxIndex + 1) : std::string("-"))
            << " count=" << i->InvMultipleCount << " graph=" << i->curGraphFrame << "\n";
    }
}

inline void OverlayLines(std::ostream& out) {
    out << "blocks mouse=" << Engine.MouseBlocked << " disabled=" << Engine.MouseDisabled
        << " walk=" << Engine.Blocks.WalkBlocked << " menu=" << Engine.Blocks.MenuSceneBlocked
        << " inventory=" << Engine.Blocks.InventoryBlocked << " enabled=" << Engine.Blocks.EnabledMenuItems
        << "\n";
    for (const char* name :
         {"mcPopUp", "mcPopUp2", "mcPopUp3", "mcXFiles", "mcTimer", "mcTimerB", "mcTimer2", "mcHintButton",
          "mcDialogWindow", "mcMarcoVelmora1", "mcMarcoVelmora2", "mcSkipIntro"}) {
        const rt::Clip* clip = RootChild(name);
        if (!clip) continue;
        std::string texts;
        ShownTexts(*clip, texts);
        // A hidden overlay's alpha is not seen: the next showing sets it.
        out << "overlay " << name << " shown=" << clip->visible()
            << " alpha=" << (clip->visible() ? Rounded(clip->alpha()) : std::string("-"))
            << " texts=" << texts << "\n";
    }
}

// Where a sound stands: its channel's place while it plays, else the place
// it was stopped at.
inline std::string SoundPlace(const std::shared_ptr<rt::SoundChannel>& channel,
                              std::optional<double> stopped) {
    if (channel) return NumberToText(std::round(channel->positionMs()));
    return stopped ? NumberToText(std::round(*stopped)) : std::string("-");
}

// What moves on its own: the sounds of sound tasks, the scene music meant,
// the voices speaking, the walkers and the counters of every running task.
inline void MovingLines(std::ostream& out) {
    for (int k = 1; k <= Engine.nSoundTasks && k < static_cast<int>(Engine.SoundTasks.size()); ++k) {
        const Task* t = Engine.SoundTasks[k];
        if (!t || !t->PlayingSound) continue;
        // Only a sound played once goes on from its place after a pause; the
        // others start again.
        out << "sound " << t->ID << " " << t->SoundName
            << " at=" << (t->SoundLoops == 1 ? SoundPlace(t->SoundChannel, t->PlayingSoundPosition) : "start")
            << "\n";
    }
    out << "music " << (Engine.PlayingSceneMusic && Engine.curScene ? Engine.curScene->AmbientalSound : "-")
        << "\n";
    for (int k = 1; k <= Engine.nVoices && k < static_cast<int>(Engine.Voices.size()); ++k) {
        const Voice* v = Engine.Voices[k].get();
        if (!v || !v->PlayingSound) continue;
        out << "voice " << v->ID << " " << v->CurIDSound
            << " at=" << SoundPlace(v->SoundChannel, v->CurSoundPosition)
            << " mouth=" << (v->movBoca ? std::to_string(v->movBoca->currentFrame()) : "-") << "\n";
    }
    for (int k = 1; k <= Engine.nMovieCharacters && k < static_cast<int>(Engine.MovieCharacters.size());
         ++k) {
        const MovieCharacter* c = Engine.MovieCharacters[k].get();
        if (!c || !c->swWalking) continue;
        out << "walker " << c->MovieName << " step=" << c->curWalking << " mode=" << c->curWalkMode
            << " clip="
            << (c->CurMovie ? c->CurMovie->name() + "@" + std::to_string(c->CurMovie->currentFrame()) : "-")
            << "\n";
    }
}

// A running task's own counters, where a continued task must go on from.
inline std::string TaskCounters(const Task& t) {
    std::ostringstream out;
    out << " waiting=" << t.Waiting << " end=" << t.curWaitFramesAtEnd << " screen=" << t.CurScreenDelay
        << " typed=" << t.curCharXFiles << "/" << t.CharXFileCurDelay << "/" << t.TextoXFilesCurDelay
        << " timer=" << t.TimerCounter << "/" << t.TimerFrameCounter << " action=" << t.CurWaitForActionFrames
        << " zoom=" << t.Tween().CurZoomFrame << " at=" << Rounded(t.Tween().CurrentX) << ","
        << Rounded(t.Tween().CurrentY)
        << " turn=" << (t.Tween().CurRotation ? Rounded(*t.Tween().CurRotation) : std::string("-"));
    return out.str();
}

inline std::string Snapshot() {
    std::ostringstream out;
    // Off the game's page (the title, after a load given up) no clip of the
    // game is on the stage.
    rt::Clip* root = Host().Root();
    if (!root || root->currentLabel() != "BeginGame") {
        out << "page " << (root ? root->currentLabel() : std::string()) << "\n";
        return out.str();
    }
    out << "scene " << (Engine.curScene ? Engine.curScene->Name : std::string()) << "\n";
    std::vector<std::string> lines;
    for (int k = 0; k < Engine.nActions && k < static_cast<int>(Engine.Actions.size()); ++k)
        lines.push_back("flag " + Engine.Actions[k]);
    for (int k = 1; k <= Engine.nDynamicVars && k < static_cast<int>(Engine.DynamicVars.size()); ++k)
        lines.push_back("var " + Engine.DynamicVars[k] + "=" + Engine.DynamicVarsValue[k]);
    std::sort(lines.begin(), lines.end());
    for (const std::string& l : lines) out << l << "\n";
    for (size_t k = 0; k < Inventario.Items.size(); ++k)
        if (Item* i = Inventario.Items[k])
            out << "carried " << k << " " << i->ID << " x" << i->InvMultipleCount << "\n";
    Item* selected = SelectedInventoryItem();
    out << "selected " << (selected ? selected->ID : std::string()) << "\n";
    BarLines(out);
    ItemLines(out);
    OverlayLines(out);
    MovingLines(out);
    out << "panels " << Engine.curDelay << "/" << Engine.curDelayTexto << " " << Engine.curDelayFreeFlow
        << "/" << Engine.curDelayTextoFreeFlow << "\n";
    auto flow = [&out](const char* kind, const Friend* f) {
        if (!f) return;
        out << kind << " " << (f->Item ? f->Item->ID : std::string()) << "/" << f->Name << "\n";
        for (const Task* t : f->Tasks)
            if (t && t->State != Task::StateIdle)
                out << "  task " << t->ID << " state=" << t->State << TaskCounters(*t) << "\n";
    };
    flow("flow", Engine.curFlowFriend);
    for (int k = 1; k <= Engine.nFreeFlows && k < static_cast<int>(Engine.FreeFlows.size()); ++k)
        flow("free", Engine.FreeFlows[k]);
    for (int k = 1; k <= Engine.nScenes && k < static_cast<int>(Engine.Scenes.size()); ++k)
        if (Scene* s = Engine.Scenes[k].get(); s && s->Movie) ClipLines(*s->Movie, s->Movie->name(), out);
    return out.str();
}

}  // namespace save_commands

inline void AddSavePlayerCommands(frontend::CommandRegistry& registry) {
    using frontend::ScriptLine;
    using frontend::ScriptPlayer;
    auto noArgs = [](const ScriptLine& l) -> std::string {
        return l.args.empty() ? "" : "takes no arguments";
    };
    registry.add({"save",
                  {"save"},
                  "Saves as the player does (the gear, then Save) and runs frames until the save has ended "
                  "and play goes on; fails when the game was not saved.",
                  noArgs,
                  [](ScriptPlayer& p, const ScriptLine&) -> std::optional<std::string> {
                      if (auto e = save_commands::Save(p)) return "save: " + *e;
                      p.out() << "save: saved (frame " << p.frame() << ")\n";
                      return std::nullopt;
                  }});
    registry.add({"continue",
                  {"continue"},
                  "On the title: taps Continue and runs frames until the saved game is loaded and play goes "
                  "on; fails when there is none or it was not loaded.",
                  noArgs,
                  [](ScriptPlayer& p, const ScriptLine&) -> std::optional<std::string> {
                      if (auto e = save_commands::Continue(p)) return "continue: " + *e;
                      p.out() << "continue: " << (Engine.curScene ? "loaded" : "no scene") << " (frame "
                              << p.frame() << ")\n";
                      return std::nullopt;
                  }});
#ifdef THIMBRAL_SETUP_COMMANDS
    registry.add(
        {"snapshot",
         {"snapshot FILE"},
         "Writes what a saved game must bring back (scene, flags, variables, the bar box by box, the "
         "items carried and used, pointer blocks, overlays, running event lists, every named clip "
         "of the scenes) to FILE, one fact a line.",
         [](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "expects a file name"; },
         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
             std::ofstream f(l.args[0], std::ios::binary | std::ios::trunc);
             f << save_commands::Snapshot();
             if (!f) return "cannot write " + l.args[0];
             p.out() << "snapshot " << l.args[0] << "\n";
             return std::nullopt;
         }});
#endif
}
