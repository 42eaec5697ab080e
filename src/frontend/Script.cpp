/*
 * Keeps the commands in a map by name and turns script text into checked lines. ParseScript looks
 * each line's first word up in the registry and calls that command's check, so a command must be
 * added before the text is parsed. Bad lines are gathered as messages instead of stopping the
 * parse, and the caller asks ok() before running anything. The number helpers serve the checks
 * when a script is read and the commands when they run.
 */
#include "frontend/Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "runtime/Escape.h"
#include "runtime/TextUtil.h"

namespace frontend {

// emplace leaves an existing entry as it is, so the old command is moved out and erased first.
// That also ends any pointer find() gave for this name; pointers to other commands stay valid.
std::optional<ScriptCommand> CommandRegistry::add(ScriptCommand command) {
    std::optional<ScriptCommand> previous;
    auto it = commands_.find(command.name);
    if (it != commands_.end()) {
        previous = std::move(it->second);
        commands_.erase(it);
    }
    std::string name = command.name;
    commands_.emplace(std::move(name), std::move(command));
    return previous;
}

const ScriptCommand* CommandRegistry::find(const std::string& name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<const ScriptCommand*> CommandRegistry::all() const {
    std::vector<const ScriptCommand*> out;
    for (const auto& [name, command] : commands_) out.push_back(&command);
    return out;
}

std::string CommandRegistry::helpText() const {
    std::ostringstream out;
    for (const auto* command : all()) {
        for (const auto& form : command->usage) out << "  " << form << "\n";
        if (command->usage.empty()) out << "  " << command->name << "\n";
        // The help sentence wrapped at words to fit a terminal.
        std::istringstream words(command->help);
        std::string word, line;
        while (words >> word) {
            // The limit of 72 leaves out the six blanks of indent. With 66 letters on the line a
            // word of 5 still fits (66 + 1 + 5 = 72) and one of 6 starts a new line; a longer word
            // than the limit is not split.
            if (!line.empty() && line.size() + 1 + word.size() > 72) {
                out << "      " << line << "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty()) out << "      " << line << "\n";
    }
    return out.str();
}

namespace {

// The carriage return is a blank because getline takes off only the newline: a file with CRLF line
// ends would otherwise leave it on the last word.
constexpr std::string_view kBlanks = " \t\r\v\f";

bool IsBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

std::string Trim(std::string_view s) {
    return std::string(rt::text::Trim(s, kBlanks));
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

}  // namespace

Script ParseScript(const std::string& text, const std::string& fileName, const CommandRegistry& registry) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = Trim(raw);
        // The line is counted before it is skipped, so messages give the place in the file. A '#'
        // further along a line is part of its arguments.
        if (line.empty() || line[0] == '#') continue;
        auto words = Words(line);
        ScriptLine parsed;
        parsed.number = number;
        parsed.command = words[0];
        parsed.args.assign(words.begin() + 1, words.end());
        // The arguments lose the blanks between them, the rest keeps them: "type a  b" gives the
        // arguments "a" and "b" but the rest "a  b".
        parsed.rest = Trim(line.substr(parsed.command.size()));
        auto prefix = fileName + ":" + std::to_string(number) + ": ";
        const ScriptCommand* command = registry.find(parsed.command);
        if (!command) {
            script.errors.push_back(prefix + "unknown command '" + rt::PrintableText(parsed.command, 40) +
                                    "'");
            continue;
        }
        if (command->check) {
            std::string why = command->check(parsed);
            if (!why.empty()) {
                std::string usage;
                for (const auto& form : command->usage) usage += (usage.empty() ? "" : " | ") + form;
                script.errors.push_back(prefix + "malformed '" + rt::PrintableText(line, 80) + "': " + why +
                                        (usage.empty() ? "" : " (usage: " + usage + ")"));
                continue;
            }
        }
        script.lines.push_back(std::move(parsed));
    }
    return script;
}

std::optional<double> ParseNumber(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "1.5x" stops at the x and fails the end test; "inf" and "nan" do parse, and only isfinite
    // turns them away.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long> ParseCount(const std::string& word) {
    long value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "3.0" is refused because parsing stops at the dot, and a number too large for a long because
    // of the error code.
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

std::string CheckOneFrameCount(const ScriptLine& line) {
    if (line.args.size() != 1 || !ParseCount(line.args[0])) return "N must be a whole number of frames";
    return {};
}

}  // namespace frontend
