#pragma once
// The pointer commands of the headless player: "tap ITEM_ID" taps the centre
// of the item's tappable shape, "use ITEM on TARGET" taps the item's box in
// the inventory bar and then the target (a scene item or another inventory
// item). Both go through the root's press and release handlers, as a finger
// would. Header-only, so that the front-end that includes it links it.

#include <string>

#include "engine/PlayerCommands.h"
#include "frontend/Script.h"
#include "frontend/ScriptPlayer.h"
#include "screens/PlayerCommands.h"
#include "world/Item.h"

namespace screen_commands {

inline bool IsItemId(const std::string& arg) {
    return arg.find('.') == std::string::npos && arg.rfind("mc", 0) != 0;
}

inline std::string WithHalt(std::string message) {
    if (auto halted = EngineHaltReason()) message += " (" + *halted + ")";
    return message;
}

// How long "use" waits for the tapped item to become selected.
inline constexpr long kSelectFrames = 100;

// Some items are selected by their own event list after the tap on their box:
// runs frames until the item is selected and that list lets the pointer go.
// The reason when it does not happen within kSelectFrames.
inline std::optional<std::string> WaitUntilSelected(frontend::ScriptPlayer& p, const std::string& item) {
    auto selected = [&] {
        Item* s = SelectedInventoryItem();
        return s && s->ID == item;
    };
    for (long k = 0;
         k < kSelectFrames && !(selected() && !PointerBlocked()) && !EngineStopped() && !p.ended(); ++k)
        p.runFrames(1);
    if (!selected()) {
        Item* other = SelectedInventoryItem();
        return "tapping its box did not select it within " + std::to_string(kSelectFrames) + " frames (" +
               (other ? other->ID + " is selected" : std::string("nothing is selected")) + ")";
    }
    if (PointerBlocked()) return "the pointer stayed blocked after the selection";
    return std::nullopt;
}

}  // namespace screen_commands

// Replaces "tap ITEM_ID" (other tap forms are kept) and adds "use".
inline void AddScreenPlayerCommands(frontend::CommandRegistry& registry) {
    using frontend::ScriptLine;
    using frontend::ScriptPlayer;
    std::optional<frontend::ScriptCommand> previous;
    if (auto* command = registry.find("tap")) previous = *command;
    frontend::ScriptCommand tap;
    tap.name = "tap";
    tap.usage = {"tap ITEM_ID"};
    if (previous) {
        for (const auto& u : previous->usage)
            if (u != "tap ITEM_ID") tap.usage.push_back(u);
    }
    tap.help = std::string(
                   "ITEM_ID taps a scene item by its ID at the centre of its tappable shape, through the "
                   "pointer (a carried item in its box; a name that is no item but a clip on the "
                   "root is tapped as a clip); ") +
               frontend::kBuiltinTapHelp;
    tap.check = [previous](const ScriptLine& l) -> std::string {
        if (l.args.size() == 1 && screen_commands::IsItemId(l.args[0])) return {};
        return previous && previous->check ? previous->check(l) : std::string();
    };
    tap.run = [previous](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
        if (!(l.args.size() == 1 && screen_commands::IsItemId(l.args[0])) || NamesRootClipOnly(l.args[0])) {
            if (previous && previous->run) return previous->run(p, l);
            return "expects ITEM_ID";
        }
        rt::Point at;
        if (auto e = ItemTapPoint(l.args[0], at))
            return screen_commands::WithHalt("cannot tap " + l.args[0] + ": " + *e);
        p.tapAt(at.x, at.y);
        p.out() << "tap " << l.args[0] << " at (" << at.x << ", " << at.y << ") (frame " << p.frame()
                << ")\n";
        return std::nullopt;
    };
    registry.add(tap);

    registry.add(
        {"use",
         {"use ITEM on TARGET"},
         "Selects ITEM by tapping its box in the inventory bar (running frames until it is selected), "
         "then taps TARGET (a scene item or a carried one).",
         [](const ScriptLine& l) -> std::string {
             if (l.args.size() != 3 || l.args[1] != "on") return "expects ITEM on TARGET";
             return {};
         },
         [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
             const std::string& item = l.args[0];
             const std::string& target = l.args[2];
             rt::Point box, at;
             if (auto e = InventoryBoxPoint(item, box))
                 return screen_commands::WithHalt("cannot use " + item + ": " + *e);
             if (auto e = UseTargetPoint(target, at))
                 return screen_commands::WithHalt("cannot use " + item + " on " + target + ": " + *e);
             p.tapAt(box.x, box.y);
             if (auto e = screen_commands::WaitUntilSelected(p, item))
                 return screen_commands::WithHalt("cannot use " + item + ": " + *e);
             if (auto e = UseTargetPoint(target, at))
                 return screen_commands::WithHalt("cannot use " + item + " on " + target + ": " + *e);
             p.tapAt(at.x, at.y);
             p.out() << "use " << item << " on " << target << " (frame " << p.frame() << ")\n";
             return std::nullopt;
         }});
}
