#pragma once
// The headless player's script language: one command per line, words
// separated by blanks, '#' starts a comment line. Commands come from a
// registry so that game code can add its own (tap ITEM_ID, expect, until, ...)
// without touching the parser.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

class ScriptPlayer;

struct ScriptLine {
    int number = 0;                 // 1-based line number in the script file
    std::string command;            // first word
    std::vector<std::string> args;  // the remaining words
    std::string rest;               // the text after the command, trimmed (for free-form arguments)
};

struct ScriptCommand {
    std::string name;
    std::vector<std::string> usage;  // one line per accepted form, e.g. "tap X Y"
    std::string help;                // one sentence, shown by --help
    // Checks the arguments when the script is read; returns why the line is
    // malformed, or an empty string when it is well-formed. May be empty.
    std::function<std::string(const ScriptLine&)> check;
    // Runs the command; returns an error message on failure, or nullopt.
    std::function<std::optional<std::string>(ScriptPlayer&, const ScriptLine&)> run;
};

class CommandRegistry {
  public:
    // Adds a command, or replaces one of the same name. The replaced command is
    // returned so that an extension can fall back on it (the game's
    // "tap ITEM_ID" hands other taps to the built-in "tap").
    std::optional<ScriptCommand> add(ScriptCommand command);
    const ScriptCommand* find(const std::string& name) const;
    // In name order.
    std::vector<const ScriptCommand*> all() const;
    // The usage and help of every command, for --help.
    std::string helpText() const;

  private:
    std::map<std::string, ScriptCommand> commands_;
};

struct Script {
    std::vector<ScriptLine> lines;
    std::vector<std::string> errors;  // "file:line: message", in line order
    bool ok() const { return errors.empty(); }
};

// Splits and checks a script against the registry. Every bad line is
// reported; the well-formed ones are kept in order.
Script ParseScript(const std::string& text, const std::string& fileName, const CommandRegistry& registry);

// Number parsing shared by command checks: the whole word must be a number.
std::optional<double> ParseNumber(const std::string& word);
std::optional<long> ParseCount(const std::string& word);  // a non-negative integer

// The check of a command whose one argument is a count of frames.
std::string CheckOneFrameCount(const ScriptLine& line);

// The help of the built-in tap forms, which commands that add a tap form
// keep in their own help.
inline constexpr const char* kBuiltinTapHelp =
    "X Y taps a stage point; PATH taps the centre of the visible bounds of the clip at the dotted path from "
    "the root, and fails when the clip is missing, hidden, covered or not taking the pointer.";

// The commands every player has: tap, wait, screenshot, key, quit.
void AddBuiltinCommands(CommandRegistry& registry);

}  // namespace frontend
