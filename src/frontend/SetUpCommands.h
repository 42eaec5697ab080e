#pragma once
// Commands of the test build's headless player. Three set up a state so that
// a test can play one scene alone: give an item, add a flag, fire an event
// list. The others check what the player sees: a clip is seen (hiding it
// changes the stage image), an item can be tapped, a picture stands at a
// frame, texts fit their fields without overlapping, two pictures lie apart
// or one inside another. The play build never registers them.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/ValueResolution.h"
#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Clip.h"
#include "runtime/Painter.h"
#include "screens/PlayerCommands.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"
#include "world/Item.h"

namespace setup_commands {

using frontend::ScriptLine;
using frontend::ScriptPlayer;
using Run = std::function<std::optional<std::string>(ScriptPlayer&, const ScriptLine&)>;

// The clip at ITEM_ID[.child...] (an item's clip and a dotted path below it)
// or at a dotted path from the root (a first name beginning with "mc", or a
// name that is no item but a clip of the root: "btnAudio").
inline rt::Clip* FindClip(const rt::Clip& root, const std::string& path, std::string& why) {
    const size_t dot = path.find('.');
    const std::string head = path.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    rt::Clip* clip = nullptr;
    rt::ClipPtr held;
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
    if (clip && !rest.empty()) {
        held = clip->descendant(rest);
        if (!held) why = "no clip '" + rest + "' in '" + clip->path() + "'";
        clip = held.get();
    }
    return clip;  // the display list keeps it alive
}

// Drawn with some opacity: it and every ancestor visible and not faded out.
inline bool Shown(const rt::Clip& clip) {
    for (const rt::Clip* c = &clip; c; c = c->parent())
        if (!c->visible() || c->alpha() <= 0) return false;
    return true;
}

// Whether the player sees the clip: hiding it changes the stage image
// plainly somewhere (by a fair step in some colour channel), so that a
// picture under a darkness overlay or behind another one does not count.
inline bool Seen(const rt::Clip& root, rt::Clip& clip) {
    constexpr int kPlain = 40;
    if (!clip.visible()) return false;
    rt::Painter shown, hidden;
    shown.render(root);
    clip.setVisible(false);
    hidden.render(root);
    clip.setVisible(true);
    for (int y = 0; y < shown.height(); ++y) {
        const uint8_t* a = shown.data() + y * shown.stride();
        const uint8_t* b = hidden.data() + y * hidden.stride();
        for (int x = 0; x < shown.width() * 4; ++x)
            if (std::abs(int(a[x]) - int(b[x])) >= kPlain) return true;
    }
    return false;
}

struct PlacedText {
    const rt::Clip* clip;
    rt::Rect ink;  // stage box of the drawn lines, cut by the field
};

// The shown text fields below clip, each with the box its lines are drawn in;
// the ones whose text does not fit the field go to *cut.
inline void CollectTexts(const rt::Clip& clip, std::vector<PlacedText>& out, std::vector<std::string>* cut) {
    if (!Shown(clip)) return;
    if (const rt::TextField* f = clip.textField(); f && !f->text().empty()) {
        const double g = rt::TextField::kGutter, slack = 0.5;
        bool cutOff = false;
        std::optional<rt::Rect> ink;
        for (const rt::TextLineInfo& line : f->lines()) {
            const double x = f->align() == rt::TextAlign::Left     ? g
                             : f->align() == rt::TextAlign::Center ? (f->width() - line.width) / 2
                                                                   : f->width() - g - line.width;
            const rt::Rect r{x, g + line.y, line.width, line.height};
            cutOff =
                cutOff || r.x < -slack || r.right() > f->width() + slack || r.bottom() > f->height() + slack;
            const double top = r.y, bottom = std::min(r.bottom(), f->height());
            const double left = std::max(0.0, r.x), right = std::min(r.right(), f->width());
            if (bottom > top && right > left) {
                const rt::Rect shown{left, top, right - left, bottom - top};
                ink = ink ? ink->united(shown) : shown;
            }
        }
        if (cutOff && cut) cut->push_back(clip.path() + " (\"" + f->text() + "\")");
        if (ink) out.push_back({&clip, clip.globalMatrix().apply(*ink)});
    }
    for (const rt::ClipPtr& child : clip.children())
        if (child && !child->maskedClip()) CollectTexts(*child, out, cut);
}

// Texts that overlap on the stage count only when both are seen: a caption
// that a drawer or a darkness covers is not read.
inline std::optional<std::string> TextsFit(const rt::Clip& root, const rt::Clip& clip) {
    std::vector<PlacedText> texts;
    std::vector<std::string> cut;
    CollectTexts(clip, texts, &cut);
    if (!cut.empty()) return "text cut by its field: " + cut.front();
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const rt::Rect& a = texts[i].ink;
            const rt::Rect& b = texts[j].ink;
            const double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
            const double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
            if (w <= 1 || h <= 1) continue;
            // The bar's drag copy of an item lies exactly over its box copy.
            const bool copy = texts[i].clip->textField()->text() == texts[j].clip->textField()->text() &&
                              std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
            if (copy) continue;
            auto* one = const_cast<rt::Clip*>(texts[i].clip);
            auto* two = const_cast<rt::Clip*>(texts[j].clip);
            if (!Seen(root, *one) || !Seen(root, *two)) continue;
            return "texts overlap: " + one->path() + " (\"" + one->textField()->text() + "\") and " +
                   two->path() + " (\"" + two->textField()->text() + "\")";
        }
    return std::nullopt;
}

inline frontend::ScriptCommand Command(const std::string& name, std::string usage, std::string help,
                                       size_t args, const Run& run) {
    return {name,
            {std::move(usage)},
            std::move(help),
            [args](const ScriptLine& l) -> std::string {
                return l.args.size() == args ? "" : "expects " + std::to_string(args) + " argument(s)";
            },
            [name, run](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                if (auto e = run(p, l)) return e;
                p.out() << name << " " << l.rest << "\n";
                return std::nullopt;
            }};
}

// Resolves the clip paths of a line's first n arguments, or says why not.
inline std::optional<std::string> Clips(ScriptPlayer& p, const ScriptLine& l, size_t n,
                                        std::vector<rt::Clip*>& clips) {
    if (!p.stage().root()) return "there is no root clip";
    for (size_t k = 0; k < n; ++k) {
        std::string why;
        rt::Clip* c = FindClip(*p.stage().root(), l.args[k], why);
        if (!c) return why;
        clips.push_back(c);
    }
    return std::nullopt;
}

inline Run SeenRun(bool want) {
    return [want](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
        std::vector<rt::Clip*> c;
        if (auto e = Clips(p, l, 1, c)) return e;
        if (Seen(*p.stage().root(), *c[0]) == want) return std::nullopt;
        return l.args[0] + (want ? " is not seen" : " is seen");
    };
}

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

}  // namespace setup_commands

inline void AddSetUpCommands(frontend::CommandRegistry& registry) {
    using namespace setup_commands;
    registry.add(Command("give", "give ITEM",
                         "Test build: puts the item into the inventory bar, as if found.", 1,
                         [](ScriptPlayer&, const ScriptLine& l) -> std::optional<std::string> {
                             Item* item = FindItem(l.args[0]);
                             if (!item) return "there is no item " + l.args[0];
                             Inventario.AddItem(item);
                             return std::nullopt;
                         }));
    registry.add(Command("flag", "flag FLAG", "Test build: adds a story flag.", 1,
                         [](ScriptPlayer&, const ScriptLine& l) -> std::optional<std::string> {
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
                    const std::string label = ResolveText(l.args[1], nullptr, true);
                    if (c[0]->currentLabel() == label) return std::nullopt;
                    return l.args[0] + " stands at \"" + c[0]->currentLabel() + "\", not \"" + label + "\"";
                }));
    registry.add(
        Command("fits", "fits PATH",
                "Test build: fails when a shown text below the clip is cut by its field or two of them "
                "overlap.",
                1, [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                    std::vector<rt::Clip*> c;
                    if (auto e = Clips(p, l, 1, c)) return e;
                    return TextsFit(*p.stage().root(), *c[0]);
                }));
    registry.add(Command("apart", "apart PATH PATH",
                         "Test build: fails when the two clips' drawings overlap.", 2,
                         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                             rt::Rect a, b;
                             if (auto e = Boxes(p, l, a, b)) return e;
                             if (!a.intersects(b)) return std::nullopt;
                             return l.args[0] + " and " + l.args[1] + " overlap";
                         }));
    registry.add(Command("inside", "inside PATH PATH",
                         "Test build: fails unless the first clip's drawing lies inside the second's.", 2,
                         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                             rt::Rect a, b;
                             if (auto e = Boxes(p, l, a, b)) return e;
                             const double e = 0.5;
                             if (a.x >= b.x - e && a.y >= b.y - e && a.right() <= b.right() + e &&
                                 a.bottom() <= b.bottom() + e)
                                 return std::nullopt;
                             return l.args[0] + " leaves " + l.args[1];
                         }));
}
