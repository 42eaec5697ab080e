/*
 * Writes the game's state as a text report and turns a pasted report back into one with readable
 * names. BuildGameData joins logs, state and running flows between two markers and adds a check
 * value; ReadableGameData finds the markers, tests that value and then walks the sections in the
 * order they were written. Indices in the report are resolved against the Engine's present
 * registries, so the names are those of the running game. A change to the section markers or their
 * order has to be made in both functions.
 */
#include "screens/GameData.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/GameStateDump.h"
#include "runtime/Md5.h"
#include "tasks/ConditionText.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

constexpr std::string_view kBr = "\r\n";

// The result has at least one entry: an empty text gives one empty line, and a text ending in a
// break gives an empty last line. ReadableGameData relies on this when it takes the last line.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (true) {
        const size_t end = text.find(kBr, at);
        lines.emplace_back(
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return lines;
        at = end + kBr.size();
    }
}

// A registry index spelt in pasted text: digits only, 1 to the count, and a
// live entry; anything else names nothing.
template <typename Registry>
auto* Entry(const Registry& registry, int count, const std::string& text) {
    using T = typename Registry::value_type::element_type;
    // A typed null pointer lets both kinds of return deduce the same type, which a bare nullptr
    // would not.
    T* none = nullptr;
    // Nine digits at most keep std::stol within range even where long has 32 bits.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return none;
    const long n = std::stol(text);
    if (n < 1 || n > count || n >= static_cast<long>(registry.size())) return none;
    return registry[static_cast<size_t>(n)].get();
}

std::string Repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

}  // namespace

std::string ToCrLf(std::string_view text, bool loneLf) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR takes a following LF with it, so a CRLF pair stays one break. With loneLf false,
        // "a\rb\nc" becomes "a\r\nb\nc"; with loneLf true the second break is widened too.
        if (c == '\r') {
            out += kBr;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n' && loneLf) {
            out += kBr;
        } else {
            out += c;
        }
    }
    return out;
}

// Blanks and line breaks are left out before hashing, so a report whose lines were wrapped or
// indented anew by pasting still gives the same value. The hex digest is then reversed, so a plain
// MD5 of the text does not compare equal.
std::string GameDataCheckValue(std::string_view body) {
    std::string kept;
    kept.reserve(body.size());
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
        // The no-break space is U+00A0, two bytes in UTF-8 (an "à" ends in A0 too).
        if (c == '\xC2' && i + 1 < body.size() && body[i + 1] == '\xA0') {
            ++i;
            continue;
        }
        kept += c;
    }
    std::string digest = rt::Md5Hex(kept);
    std::reverse(digest.begin(), digest.end());
    return digest;
}

// The current flow comes first, then the free ones. One flow of index 7 on item 3, with task 12 in
// state 1 since frame 40, gives the lines "NUM;1", "-", "FL;7;3", "-", "TK;12;1;40", "-".
std::string DumpFlows() {
    std::vector<Friend*> flows;
    if (Engine.curFlowFriend) flows.push_back(Engine.curFlowFriend);
    for (int k = 1; k <= Engine.nFreeFlows && k < static_cast<int>(Engine.FreeFlows.size()); ++k)
        if (Engine.FreeFlows[k]) flows.push_back(Engine.FreeFlows[k]);
    const std::string br(kBr);
    std::string text = "NUM;" + std::to_string(flows.size()) + br + "-" + br;
    for (Friend* f : flows) {
        text += "FL;" + std::to_string(f->Index);
        if (f->TargetItem) text += ";" + std::to_string(f->TargetItem->Index);
        text += br;
        if (f->FreeFlow) text += "FREE" + br;
        text += "-" + br;
        for (const Task* t : f->Tasks) {
            // Tasks that have not started, are done or are of kind CheckEvent stay out of the
            // report.
            if (!t || t->StartFrame <= 0 || t->State == Task::StateDone || t->Kind == TaskKind::CheckEvent)
                continue;
            text += "TK;" + std::to_string(t->Index) + ";" + std::to_string(t->State) + ";" +
                    std::to_string(t->StartFrame) + br;
        }
        text += "-" + br;
    }
    return text;
}

std::string BuildGameData(const GameDataLogs& logs) {
    const std::string br(kBr);
    std::string body = "CURRENT_RELEASE;" + Host().VersionText() + br;
    body += "START_LOG_BUFFER" + br + logs.ApplicationId + br + logs.LogBuffer + br + logs.LoaderLogText +
            br + "END_LOG_BUFFER" + br;
    body += BuildActionsLog() + BuildVarsLog() + BuildMouseLog();
    // The same marker opens and closes the section, so no line between the two may equal it.
    body += "---FLOWS" + br + DumpFlows() + "---FLOWS" + br;
    body += "-----" + br + "TIMER_RUNNING=" + (Engine.TimerRunning ? "true" : "false") + br;
    // The check value covers the body without the start marker. ReadableGameData must cut out
    // exactly this span.
    return kGameDataStart + br + body + GameDataCheckValue(body) + br + kGameDataEnd + br;
}

namespace {

// Where the debug log's own suffix of a line begins (its time stamp, the
// caller's place, the frame rate); the line's length when it has none.
size_t LogSuffixStart(const std::string& line) {
    size_t at = line.size();
    // A mark that is not found gives npos, which min discards; of several marks the earliest
    // counts. "ST;12..<x" gives 5.
    for (const char* mark : {"..<", " ....", " ---- FR="}) at = std::min(at, line.find(mark));
    return at;
}

std::string DecodeLogCode(const std::string& line);

}  // namespace

std::string DecodeLogLine(const std::string& line) {
    // The code is decoded without the suffix the log wrote after it, which
    // follows the words unchanged.
    const size_t suffix = LogSuffixStart(line);
    const std::string code = line.substr(0, suffix);
    const std::string words = DecodeLogCode(code);
    return words == code ? line : words + line.substr(suffix);
}

namespace {

std::string DecodeLogCode(const std::string& line) {
    // A coded line has two characters and then a semicolon; other lines return as they are.
    if (line.size() < 3 || line[2] != ';') return line;
    const std::string code = line.substr(0, 3);
    const std::vector<std::string> f = SplitText(line, ';');
    const std::string n = f.size() > 1 ? f[1] : "";
    auto friendText = [&](const std::string& head) -> std::string {
        Friend* fr = Entry(Engine.Friends, Engine.nFriends, n);
        if (!fr) return line;
        std::string text = head + fr->Name;
        if (f.size() > 2) {
            Item* item = Entry(Engine.Items, Engine.nItems, f[2]);
            // An item index that names nothing leaves the whole line coded, not half translated.
            if (!item) return line;
            text += "-->" + item->ID;
        }
        return text;
    };
    auto taskText = [&](const std::string& head, bool kind) -> std::string {
        Task* t = Entry(Engine.Tasks, Engine.nTasks, n);
        if (!t) return line;
        std::string text = head + t->ID;
        if (kind) text += " Type: " + t->Category + " ... Subtype: " + t->Action;
        return text;
    };
    if (code == "SF;") return friendText(Repeat('%', 26) + " Empezamos el flujo (friend): ");
    if (code == "FF;") return friendText(Repeat('%', 26) + " TERMINO EL FLUJO: ");
    if (code == "SX;") return friendText(Repeat('=', 26) + " Empezamos el FREE Flow (Friend): ");
    if (code == "FX;") return friendText(Repeat('=', 26) + " TERMINO EL FREE FLOW: ");
    if (code == "FL;") return friendText("FLOW=");
    if (code == "ST;") return taskText("---Empezamos la tarea:  ", true);
    if (code == "FT;") return taskText("---Terminó la tarea: ", false);
    if (code == "SY;") return taskText("(FF) ###### Empezamos la tarea:  ", true);
    if (code == "FY;") return taskText("(FF)###### Terminó la tarea: ", false);
    // Reads the lines DumpFlows writes: "TK;12;1;40" becomes "TASK=", the ID of task 12, " State:
    // 1 Startframe: 40".
    if (code == "TK;") {
        Task* t = Entry(Engine.Tasks, Engine.nTasks, n);
        if (!t || f.size() < 4) return line;
        return "TASK=" + t->ID + " State: " + f[2] + " Startframe: " + f[3];
    }
    if (code == "SD;") {
        Scene* s = Entry(Engine.Scenes, Engine.nScenes, n);
        return s ? "SCENE-DOWN: " + s->Name : line;
    }
    return line;
}

}  // namespace

std::optional<std::string> ReadableGameData(std::string_view pasted) {
    if (pasted.size() > kMaxGameDataBytes) return std::nullopt;
    // Lone LFs are widened as well, since pasting may have dropped the CRs. The check value
    // ignores line breaks, so this cannot upset it.
    const std::string text = ToCrLf(pasted, true);
    const std::string start = std::string(kGameDataStart) + std::string(kBr);
    const size_t from = text.find(start);
    if (from == std::string::npos) return std::nullopt;
    const size_t bodyAt = from + start.size();
    const size_t to = text.find(std::string(kBr) + kGameDataEnd, bodyAt);
    if (to == std::string::npos) return std::nullopt;
    std::vector<std::string> lines = SplitLines(std::string_view(text).substr(bodyAt, to - bodyAt));
    // The last line is the check value; blanks pasted into it do not count.
    const std::string checkLine = lines.back();
    // Blanks are dropped for the comparison, while checkLine itself goes into the result as
    // pasted.
    std::string expected = checkLine;
    std::erase_if(expected, [](char c) { return c == ' ' || c == '\t'; });
    lines.pop_back();
    std::string body;
    for (const std::string& l : lines) body += l + std::string(kBr);
    // A report with nothing but a check line is refused, even if the value fits an empty body.
    if (lines.empty() || GameDataCheckValue(body) != expected) return std::nullopt;

    // The sections in their order; a missing marker leaves nothing to rebuild.
    size_t at = 0;
    // The position moves forward only, so a section out of order is not found. Lines skipped on
    // the way to a marker are not copied.
    auto seek = [&](const char* marker) {
        while (at < lines.size() && lines[at] != marker) ++at;
        return at < lines.size();
    };
    const std::string br(kBr);
    std::string out = std::string(kGameDataStart) + br;
    for (size_t k = 0; k < lines.size() && lines[k] != "START_LOG_BUFFER"; ++k) out += lines[k] + br;
    if (!seek("START_LOG_BUFFER")) return std::nullopt;
    out += "START_LOG_BUFFER" + br;
    ++at;
    for (; at < lines.size() && lines[at] != "END_LOG_BUFFER"; ++at)
        if (!lines[at].empty()) out += DecodeLogLine(lines[at]) + br;
    if (at == lines.size()) return std::nullopt;
    out += "END_LOG_BUFFER" + br;
    struct Section {
        const char* marker;
        bool keepEmpty;
        bool decode;
    };
    for (const Section& s : {Section{"---ACTIONS", false, false}, Section{"---VARS", false, false},
                             Section{"---MOUSE", true, false}, Section{"---FLOWS", false, true}}) {
        if (!seek(s.marker)) return std::nullopt;
        out += s.marker + br;
        // Steps past the opening marker first; the closing one is the same text and would end the
        // loop at once.
        for (++at; at < lines.size() && lines[at] != s.marker; ++at)
            if (s.keepEmpty || !lines[at].empty())
                out += (s.decode ? DecodeLogLine(lines[at]) : lines[at]) + br;
        if (at == lines.size()) return std::nullopt;
        const std::string_view name(s.marker);
        // The mouse section gets an empty line after its closing marker, and the closing marker of
        // the flows is left out.
        if (name == "---MOUSE")
            out += s.marker + br + br;
        else if (name != "---FLOWS")
            out += s.marker + br;
        // After the flows this keeps their closing marker out of the tail copied below.
        ++at;
    }
    for (; at < lines.size(); ++at) out += lines[at] + br;
    // The check line still belongs to the coded body, not to the readable text around it.
    return out + checkLine + br + kGameDataEnd + br;
}
