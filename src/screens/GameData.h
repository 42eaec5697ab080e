#pragma once
// The game data of the bug-report window: one framed, checksummed text
// block with the release, the log buffers, the flags, the variables, the
// pointer blocks and the running event lists, and its readable form. The
// format is written and read only here; nothing is loaded from it.

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kGameDataStart = "GAME_DATA_START";
inline constexpr const char* kGameDataEnd = "GAME_DATA_END";

// Every CR LF pair and every lone CR as CR LF; a lone LF too when asked.
std::string ToCrLf(std::string_view text, bool loneLf);

// The check value of a block's lines 2 to 13: the text without LF, CR, tab,
// space and no-break space, its MD5 digest in lower-case hex, reversed.
std::string GameDataCheckValue(std::string_view body);

// "NUM;" count, "-", then for each running event list (the blocking one,
// then the free ones) "FL;" index [";" target item index], "FREE" for a free
// one, "-", its started and unfinished tasks "TK;" index ";" state ";" start
// frame, "-". Lines end with CR LF.
std::string DumpFlows();

struct GameDataLogs {
    std::string ApplicationId;
    std::string LogBuffer;
    std::string LoaderLogText;
};
// The whole block, from "GAME_DATA_START" to "GAME_DATA_END" with its CR LF.
std::string BuildGameData(const GameDataLogs& logs);

// A compact log code ("SF;12", "TK;3;1;340", "SD;2") as a sentence naming the
// event list, item, task or scene of the registries; any other line, and a
// code whose index names nothing, comes back unchanged.
std::string DecodeLogLine(const std::string& line);

// Pasted game data (any line breaks) as readable text; none when the markers
// are missing, the check value does not match, a section is missing or the
// text is larger than any block the game writes.
inline constexpr size_t kMaxGameDataBytes = 4u << 20;
std::optional<std::string> ReadableGameData(std::string_view pasted);
