/*
 * Registers script commands that look up the items or clips named on a line, then either change
 * the game's state or compare it with what the script expects. Handlers return nullopt on success
 * and a message on failure, and Command wraps a handler with an argument count check and an echo
 * of the finished line. Clip paths go through Clips and FindClip, which need a root clip on the
 * stage. The legibility state is owned by a check added to the player and found again through a
 * weak pointer, so later legibility lines change that state instead of adding a second check.
 */
#pragma once
// Commands of the test build's headless player. Three set up a state so that
// a test can play one scene alone: give an item, add a flag, fire an event
// list. The others check what the player sees: a clip is seen (hiding it
// changes the stage image), an item can be tapped, a picture stands at a
// frame, texts fit their fields without overlapping, two pictures lie apart
// or one inside another. The play build never registers them.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/PlayerCommands.h"
#include "engine/ValueResolution.h"
#include "frontend/Legibility.h"
#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Clip.h"
#include "runtime/Painter.h"
#include "screens/PlayerCommands.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace setup_commands {

using frontend::ScriptLine;
using frontend::ScriptPlayer;
using Run = std::function<std::optional<std::string>(ScriptPlayer&, const ScriptLine&)>;

// The clip at ITEM_ID[.child...] (an item's clip and a dotted path below it)
// or at a dotted path from the root (a first name beginning with "mc", or a
// name that is no item but a clip of the root: "btnAudio").
inline rt::Clip* FindClip(const rt::Clip& root, const std::string& path, std::string& why) {
    // Only the first name is split off: "mcA.b.c" gives the head "mcA" and the rest "b.c". Without
    // a dot, dot is npos and dot + 1 would wrap to 0, making rest the whole path again, hence the
    // separate empty case.
    const size_t dot = path.find('.');
    const std::string head = path.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    rt::Clip* clip = nullptr;
    rt::ClipPtr held;
    // The order decides which name wins. A head beginning with "mc" is looked up only in the root,
    // never as an item; for other names an item comes before a root clip of the same name.
    if (head.rfind("mc", 0) == 0) {
        held = root.childByName(head);
        clip = held.get();
        if (!clip) why = "no clip '" + head + "' in the root";
    } else if (Item* item = FindItem(head)) {
        clip = item->mc;
        if (!clip) why = "item " + head + " has no clip";
    } else if ((held = root.childByName(head))) {
        clip = held.get();
    } else {
        why = "there is no item " + head;
    }
    // The message is built while clip still points at the parent, so it names where the search
    // stopped. A failed descendant lookup then turns clip into null, which callers take as the
    // sign to read why.
    if (clip && !rest.empty()) {
        held = clip->descendant(rest);
        if (!held) why = "no clip '" + rest + "' in '" + clip->path() + "'";
        clip = held.get();
    }
    return clip;  // the display list keeps it alive
}

// Whether the player sees the clip: hiding it changes the stage image
// plainly somewhere (by a fair step in some colour channel), so that a
// picture under a darkness overlay or behind another one does not count.
inline bool Seen(const rt::Clip& root, rt::Clip& clip) {
    // The smallest difference that counts, on a channel scale of 0 to 255: a channel going from
    // 100 to 139 is ignored, from 100 to 140 makes the clip seen. One such byte anywhere in the
    // picture is enough.
    constexpr int kPlain = 40;
    // Leaving here for a hidden clip also means that the setVisible(true) after the second render
    // puts back the state the clip came with.
    if (!clip.visible()) return false;
    rt::Painter shown, hidden;
    shown.render(root);
    clip.setVisible(false);
    hidden.render(root);
    clip.setVisible(true);
    // Compares four bytes a pixel and steps between rows by each picture's own stride, so bytes
    // past the width are not compared. The hidden picture is read with the size of the shown one,
    // so both painters must give pictures of equal size.
    for (int y = 0; y < shown.height(); ++y) {
        const uint8_t* a = shown.data() + y * shown.stride();
        const uint8_t* b = hidden.data() + y * hidden.stride();
        for (int x = 0; x < shown.width() * 4; ++x)
            if (std::abs(int(a[x]) - int(b[x])) >= kPlain) return true;
    }
    return false;
}

// Builds a command with one usage line and a fixed number of arguments. The lambdas copy args,
// name and run, because the registry keeps them after this call has returned.
inline frontend::ScriptCommand Command(const std::string& name, std::string usage, std::string help,
                                       size_t args, const Run& run) {
    return {name,
            {std::move(usage)},
            std::move(help),
            [args](const ScriptLine& l) -> std::string {
                // Handlers index l.args without testing its size, so the count given to Command
                // must cover the highest index they use.
                return l.args.size() == args ? "" : "expects " + std::to_string(args) + " argument(s)";
            },
            [name, run](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                // The line is echoed only after the handler succeeded; on failure just the message
                // goes back to the player.
                if (auto e = run(p, l)) return e;
                p.out() << name << " " << l.rest << "\n";
                return std::nullopt;
            }};
}

// Resolves the clip paths of a line's first n arguments, or says why not.
inline std::optional<std::string> Clips(ScriptPlayer& p, const ScriptLine& l, size_t n,
                                        std::vector<rt::Clip*>& clips) {
    // Stops at the first argument that cannot be resolved. The vector may then already hold
    // earlier clips, so callers return the message without using it. n can be smaller than the
    // argument count, as for frame, whose second argument is a label.
    if (!p.stage().root()) return "there is no root clip";
    for (size_t k = 0; k < n; ++k) {
        std::string why;
        rt::Clip* c = FindClip(*p.stage().root(), l.args[k], why);
        if (!c) return why;
        clips.push_back(c);
    }
    return std::nullopt;
}

// Makes the handler for both seen (want true) and unseen (want false). A path that leads to no
// clip fails in both cases, so a misspelt name cannot pass as unseen.
inline Run SeenRun(bool want) {
    return [want](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
        std::vector<rt::Clip*> c;
        if (auto e = Clips(p, l, 1, c)) return e;
        if (Seen(*p.stage().root(), *c[0]) == want) return std::nullopt;
        return l.args[0] + (want ? " is not seen" : " is seen");
    };
}

// Makes the handler for both tappable and untappable. ItemTapPoint gives a reason when the item
// cannot be tapped, so !why means that it can. With want false any reason satisfies the line; with
// want true the reason becomes the failure message.
inline Run TappableRun(bool want) {
    return [want](ScriptPlayer&, const ScriptLine& l) -> std::optional<std::string> {
        rt::Point at;
        const std::optional<std::string> why = ItemTapPoint(l.args[0], at);
        if (!why == want) return std::nullopt;
        return want ? *why : l.args[0] + " can be tapped";
    };
}

// Drawn boxes of two clips in stage coordinates.
inline std::optional<std::string> Boxes(ScriptPlayer& p, const ScriptLine& l, rt::Rect& a, rt::Rect& b) {
    // Sets a and b only when both clips draw something. A clip that draws nothing is a failure
    // rather than an empty box, so neither apart nor inside can pass on an invisible clip.
    std::vector<rt::Clip*> c;
    if (auto e = Clips(p, l, 2, c)) return e;
    auto ba = frontend::VisibleStageBounds(*c[0]);
    auto bb = frontend::VisibleStageBounds(*c[1]);
    if (!ba) return l.args[0] + " draws nothing";
    if (!bb) return l.args[1] + " draws nothing";
    a = *ba;
    b = *bb;
    return std::nullopt;
}

// The legibility check of a player: run by the fits command on one clip, or
// by itself whenever the game waits for the player and the stage shows
// something new ("legibility on" fails the line, "legibility report" prints
// the problems and goes on).
struct Legibility {
    // Tells which player the state belongs to; the legibility command compares it with its own
    // player before reusing the state.
    const ScriptPlayer* player = nullptr;
    enum Mode { Off, On, Report } mode = Off;
    std::string last;  // the fingerprint last checked
    int shots = 0;     // pictures of the moments reported
};

// The state that the latest legibility command set up. The pointer is weak because the player's
// check owns the state: once that player is gone, lock() gives null and the next command starts
// afresh.
inline std::weak_ptr<Legibility>& CurrentLegibility() {
    static std::weak_ptr<Legibility> current;
    return current;
}

// Joins the problems with a line break and two spaces between them; the first gets no prefix, so
// the caller decides how the text begins.
inline std::string Listed(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += (text.empty() ? "" : "\n  ") + p;
    return text;
}

// Does nothing while the mode is off, there is no root or the engine is busy. These exits leave
// last untouched, so a picture that comes up during a busy stretch is still checked once the
// engine is idle.
inline std::optional<std::string> CheckLegibility(ScriptPlayer& p, Legibility& l) {
    if (l.mode == Legibility::Off || !p.stage().root() || !EngineIdle()) return std::nullopt;
    std::string now = legibility::Fingerprint(*p.stage().root());
    if (now == l.last) return std::nullopt;
    // Stored before the problems are looked for, so a stage that stays the same is checked and
    // reported once, not after every following command.
    l.last = std::move(now);
    const std::vector<std::string> problems = legibility::Problems(*p.stage().root());
    if (problems.empty()) return std::nullopt;
    const std::string where = Engine.curScene ? Engine.curScene->Name : std::string("the stage");
    if (l.mode == Legibility::Report) {
        // The moment's picture goes with its problems.
        const std::string shot = "legibility_" + std::to_string(++l.shots);
        // screenshot returns a message on failure, so shown is true when the picture was written.
        // A failed picture only drops the file name from the lines; the problems are printed all
        // the same. The number goes up either way, and the first picture is legibility_1.
        const bool shown = !p.screenshot(shot);
        for (const std::string& problem : problems)
            p.out() << "legibility: " << where << (shown ? " (" + shot + ".png)" : std::string()) << ": "
                    << problem << "\n";
        return std::nullopt;
    }
    return "cannot be read in " + where + ":\n  " + Listed(problems);
}

}  // namespace setup_commands

// Belongs before the script is run, since the player parses the whole script before it runs the
// first line.
inline void AddSetUpCommands(frontend::CommandRegistry& registry) {
    using namespace setup_commands;
    registry.add(Command("give", "give ITEM",
                         "Test build: puts the item into the inventory bar, as if found.", 1,
                         [](ScriptPlayer&, const ScriptLine& l) -> std::optional<std::string> {
                             // The item is looked up when the line runs, not when the script is
                             // parsed, so an unknown item stops the script at this line after the
                             // earlier lines have had their effect.
                             Item* item = FindItem(l.args[0]);
                             if (!item) return "there is no item " + l.args[0];
                             Inventario.AddItem(item);
                             return std::nullopt;
                         }));
    registry.add(Command("flag", "flag FLAG", "Test build: adds a story flag.", 1,
                         [](ScriptPlayer&, const ScriptLine& l) -> std::optional<std::string> {
                             // The text is handed on without a lookup, so this handler reports
                             // success for whatever flag name the line gives.
                             AddAction(l.args[0]);
                             return std::nullopt;
                         }));
    registry.add(Command("fire", "fire OBJECT LIST",
                         "Test build: queues an event list of an object as a DELAY task does; it starts once "
                         "no other list runs.",
                         2, [](ScriptPlayer&, const ScriptLine& l) -> std::optional<std::string> {
                             Item* item = FindItem(l.args[0]);
                             if (!item) return "there is no item " + l.args[0];
                             Friend* list = item->FindFriend(l.args[1]);
                             if (!list) return "item " + l.args[0] + " has no event list " + l.args[1];
                             // The engine has one slot for a queued list. Refusing when it is
                             // taken keeps the waiting list from being replaced, and success here
                             // means only that the list is queued, not that it has run.
                             if (Engine.FriendToLunch) return "another event list is already queued";
                             Engine.FriendToLunch = list;
                             return std::nullopt;
                         }));
    registry.add(
        Command("seen", "seen PATH",
                "Test build: fails unless the clip (ITEM_ID[.child...], or a root path mc...) shows: "
                "hiding it changes the stage image.",
                1, SeenRun(true)));
    registry.add(Command("unseen", "unseen PATH", "Test build: fails when the clip shows (as for seen).", 1,
                         SeenRun(false)));
    registry.add(Command("tappable", "tappable ITEM",
                         "Test build: fails unless tap ITEM would reach the item (shown, not covered).", 1,
                         TappableRun(true)));
    registry.add(Command("untappable", "untappable ITEM",
                         "Test build: fails when tap ITEM would reach the item.", 1, TappableRun(false)));
    registry.add(
        Command("frame", "frame PATH LABEL",
                "Test build: fails unless the clip stands at that frame; a variable in angle brackets "
                "in LABEL stands for its value (frame CLUE <SOLUTION_INDEX_PADLOCK>).",
                2, [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                    std::vector<rt::Clip*> c;
                    if (auto e = Clips(p, l, 1, c)) return e;
                    // The variable is resolved when the line runs, so the label follows the
                    // current game: if the variable holds 3, the clip must stand at "3". The
                    // comparison is exact, and the failure message shows the resolved label.
                    const std::string label = ResolveText(l.args[1], nullptr, true);
                    if (c[0]->currentLabel() == label) return std::nullopt;
                    return l.args[0] + " stands at \"" + c[0]->currentLabel() + "\", not \"" + label + "\"";
                }));
    registry.add(
        Command("fits", "fits PATH",
                "Test build: fails when a shown text below the clip is cut by its field or too small to "
                "read, is seen only faintly, lies across another drawing or the edge of its box, or lies "
                "on another seen text or on a control that takes taps and is not its own.",
                1, [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                    std::vector<rt::Clip*> c;
                    if (auto e = Clips(p, l, 1, c)) return e;
                    // Passing the clip limits the search to it, where the legibility check passes
                    // the root alone. Clips has already refused a stage without a root, so the
                    // root can be dereferenced here.
                    const std::vector<std::string> problems = legibility::Problems(*p.stage().root(), c[0]);
                    if (problems.empty()) return std::nullopt;
                    return Listed(problems);
                }));
    registry.add(
        {"legibility",
         {"legibility on", "legibility report", "legibility off"},
         "Test build: checks what fits checks, on the whole stage, after every line at which the game waits "
         "for the player and the stage shows something new; on fails the line, report prints each problem "
         "and goes on, with a screenshot of the moment (legibility_N.png).",
         [](const ScriptLine& l) -> std::string {
             // The size is tested first so that args[0] is not read on a line without arguments.
             return l.args.size() == 1 && (l.args[0] == "on" || l.args[0] == "report" || l.args[0] == "off")
                        ? std::string()
                        : "expects on, report or off";
         },
         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
             std::shared_ptr<Legibility> state = CurrentLegibility().lock();
             // A check is added once per state, not once per line: repeated commands for the same
             // player find the state and change its mode. After "legibility off" the check stays
             // with the player and returns at once.
             if (!state || state->player != &p) {
                 state = std::make_shared<Legibility>();
                 state->player = &p;
                 CurrentLegibility() = state;
                 // The lambda's copy of state is what keeps it alive after this handler returns. p
                 // is captured by reference, which holds because the player itself stores the
                 // check.
                 p.addCheck([&p, state] { return CheckLegibility(p, *state); });
             }
             state->mode = l.args[0] == "on"       ? Legibility::On
                           : l.args[0] == "report" ? Legibility::Report
                                                   : Legibility::Off;
             // Forgets the last fingerprint so that an unchanged stage is checked again under the
             // new mode, for example when going from report to on.
             state->last.clear();
             p.out() << "legibility " << l.args[0] << "\n";
             return std::nullopt;
         }});
    registry.add(Command("apart", "apart PATH PATH",
                         "Test build: fails when the two clips' drawings overlap.", 2,
                         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                             rt::Rect a, b;
                             if (auto e = Boxes(p, l, a, b)) return e;
                             // Compares the boxes around the drawings, not their pixels, so two
                             // slanted shapes that never touch still fail when their boxes cross.
                             if (!a.intersects(b)) return std::nullopt;
                             return l.args[0] + " and " + l.args[1] + " overlap";
                         }));
    registry.add(Command("inside", "inside PATH PATH",
                         "Test build: fails unless the first clip's drawing lies inside the second's.", 2,
                         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                             rt::Rect a, b;
                             if (auto e = Boxes(p, l, a, b)) return e;
                             // Slack on every side, in stage units, so that small fractions at an
                             // edge do not fail the line. With b.x at 100, an a.x of 99.6 passes
                             // and 99.4 fails.
                             const double e = 0.5;
                             if (a.x >= b.x - e && a.y >= b.y - e && a.right() <= b.right() + e &&
                                 a.bottom() <= b.bottom() + e)
                                 return std::nullopt;
                             return l.args[0] + " leaves " + l.args[1];
                         }));
}
