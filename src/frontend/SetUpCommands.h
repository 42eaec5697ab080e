#pragma once
// Commands of the test build's headless player that set up a state and look
// at the stage: give an item, add a flag, fire an event list, and check that a
// clip is seen (hiding it changes the stage image) or not. They let a test
// play one scene alone; the play build never registers them.

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/PlayerCommands.h"
#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Clip.h"
#include "runtime/Painter.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"
#include "world/Item.h"

namespace setup_commands {

// The clip at ITEM_ID[.child...] (an item's clip and a dotted path below it)
// or at a dotted path from the root (a first name beginning with "mc").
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

// Whether the clip changes the stage image: drawn, not covered, not faded out.
inline bool Seen(const rt::Clip& root, rt::Clip& clip) {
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
            if (a[x] != b[x]) return true;
    }
    return false;
}

inline frontend::ScriptCommand SeenCommand(const std::string& name, bool want) {
    using frontend::ScriptLine;
    using frontend::ScriptPlayer;
    return {
        name,
        {name + " PATH"},
        want ? "Fails unless the clip (ITEM_ID[.child...] or a root path mc...) shows on the stage: "
               "hiding it changes the image."
             : "Fails when the clip (as for seen) shows on the stage.",
        [](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "expects one clip path"; },
        [name, want](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
            if (!p.stage().root()) return "there is no root clip";
            std::string why;
            rt::Clip* clip = FindClip(*p.stage().root(), l.args[0], why);
            if (!clip) return why;
            if (Seen(*p.stage().root(), *clip) != want)
                return l.args[0] + (want ? " is not seen" : " is seen");
            p.out() << name << " " << l.args[0] << "\n";
            return std::nullopt;
        }};
}

}  // namespace setup_commands

inline void AddSetUpCommands(frontend::CommandRegistry& registry) {
    using frontend::ScriptLine;
    using frontend::ScriptPlayer;
    registry.add(
        {"give",
         {"give ITEM"},
         "Test build: puts the item into the inventory bar, as if it had been found.",
         [](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "expects one item"; },
         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
             Item* item = FindItem(l.args[0]);
             if (!item) return "there is no item " + l.args[0];
             Inventario.AddItem(item);
             p.out() << "give " << l.args[0] << "\n";
             return std::nullopt;
         }});
    registry.add(
        {"flag",
         {"flag FLAG"},
         "Test build: adds a story flag.",
         [](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "expects one flag"; },
         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
             AddAction(l.args[0]);
             p.out() << "flag " << l.args[0] << "\n";
             return std::nullopt;
         }});
    registry.add({"fire",
                  {"fire OBJECT LIST"},
                  "Test build: queues an event list of an object as a DELAY task does; it starts once no "
                  "other list runs.",
                  [](const ScriptLine& l) -> std::string {
                      return l.args.size() == 2 ? "" : "expects an object and one of its event lists";
                  },
                  [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
                      Item* item = FindItem(l.args[0]);
                      if (!item) return "there is no item " + l.args[0];
                      Friend* list = item->FindFriend(l.args[1]);
                      if (!list) return "item " + l.args[0] + " has no event list " + l.args[1];
                      if (Engine.FriendToLunch) return "another event list is already queued";
                      Engine.FriendToLunch = list;
                      p.out() << "fire " << l.args[0] << " " << l.args[1] << "\n";
                      return std::nullopt;
                  }});
    registry.add(setup_commands::SeenCommand("seen", true));
    registry.add(setup_commands::SeenCommand("unseen", false));
}
