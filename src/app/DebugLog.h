#pragma once
// The debug log of test builds: the trace lines kept in two buffers (the
// lines of the title and end screens in Main's LogBuffer, those of the game
// frame in LoaderLogText), shown in the root's txtLog panel, copied to the
// clipboard for a tester and, with LogToFile, kept in "log.txt" of the game
// folder. Release builds keep nothing here: the engine's trace log and its
// file are theirs.

#include <string>

class DebugLog {
  public:
    // Appends one line (text, time stamp, frame rate) unless only-if-new is
    // set and the newest `depth` messages (all kept ones for 0) contain it.
    // In builds that prefer English, a non-empty English text replaces it.
    static void TraceLog(const std::string& message, const std::string& english = "", bool unused = false,
                         bool onlyIfNew = false, int depth = 0);
    // Shows the panel with the whole log (and, in test builds, copies it to
    // the clipboard), or hides and empties it.
    static void ToggleLogPanel();
    // With LogToFile: keeps the previous run's "log.txt" as "log_2.txt" at the
    // first call of a run, then writes "log.txt" in the game folder.
    static void SaveLog();

    static inline std::string LoaderLogText;
    static inline std::string RecentLogText;
    // The runtime gives no stack trace: with this on every line gets " ...."
    // and an empty location.
    static inline bool LogCallerLocation = false;

    static constexpr size_t kLoaderLogKept = 30000;
    static constexpr size_t kRecentLogKept = 1000;

    // LogBuffer, CR, LoaderLogText: the text the panel shows.
    static std::string WholeLog();
    static void Reset();

  private:
    static inline bool rotated_ = false;
    static inline bool writing_ = false;
};

// The log button: the root's LoaderLog (escaped text) goes in front of the
// loader's log once, then the panel is toggled.
void ToggleLogPanelWithLoaderLog();
// The engine's trace lines reach the debug log in test builds from now on,
// and the dispatcher serves the log and frame-rate buttons.
void InstallDebugLog();
