#pragma once
// The headless player: runs a script of player actions against a stage on
// the manual clock and prints what happens. The built-in commands are tap,
// wait, screenshot, key and quit; game code registers more through
// commands() and uses the operations below from its handlers.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "frontend/Script.h"
#include "runtime/Geometry.h"
#include "runtime/Painter.h"
#include "runtime/Stage.h"

namespace frontend {

class ScriptPlayer {
  public:
    // frameStep runs one frame: outside events polled and delivered, then
    // one stage tick (which advances the manual clock).
    ScriptPlayer(rt::Stage& stage, std::function<void()> frameStep, std::ostream& out, std::ostream& err);

    CommandRegistry& commands() { return commands_; }
    void setScreenshotDir(std::string dir) { screenshotDir_ = std::move(dir); }
    // --pointer-log: what the player did and when, one line "FRAME MS WHAT" as
    // it happens (FRAME: the frames run so far; MS: the game time in whole
    // milliseconds, the sum of their intervals, which grow while the game runs
    // slower when paused), so
    // that another player can do the same at the same game times:
    //   tap X Y          a press and release at a stage point
    //   key NAME         a key pressed and released
    //   screenshot FILE  a screenshot written, FILE its plain file name
    //   advert           an advertisement shows; the next tap closes it
    //   advert none      an advertisement break at which none showed
    //   exit             the game quit; the run ends here
    //   end              the script ran to its end or to quit
    // Nothing is written after a failure. nullptr turns the log off.
    void setPointerLog(std::ostream* log) { log_ = log; }
    // Writes one line of the log, when there is one, with the frame now.
    void logLine(const std::string& what);

    // Parses the whole script first; any bad line is reported and nothing
    // runs. Then runs the lines in order and stops at the first failure or
    // at quit. Returns the process exit code: 0, or 1 on any failure.
    int run(const std::string& text, const std::string& fileName);
    // Reads the script file first: a folder, a named pipe or a file that is
    // not text is refused with one line.
    int runFile(const std::string& path);

    static constexpr size_t kMaxScriptBytes = 16u << 20;
    // Bad lines beyond this many are counted, not listed.
    static constexpr size_t kMaxReportedErrors = 20;

    // ---- for command handlers; each returns an error message on failure
    rt::Stage& stage() { return stage_; }
    std::ostream& out() { return out_; }
    void runFrames(long n);
    uint64_t frame() const { return stage_.tickCount(); }
    // The milliseconds of the frames this player has run.
    double gameMs() const { return gameMs_; }
    // Pointer move, press and release at a stage point, delivered as the
    // window delivers them (queued, then handed over between ticks).
    void tapAt(double x, double y);
    // Taps the centre of the visible bounds of the clip at a dotted path from
    // the root; the reason when it cannot ("it is hidden", "it is covered by
    // 'mcPopUp' at (400, 250)", ...). *where receives the point tapped.
    std::optional<std::string> tapPath(const std::string& path, rt::Point* where = nullptr);
    std::optional<std::string> screenshot(const std::string& name, std::string* file = nullptr);
    void pressKey(const std::string& key);
    // Types the text as the keyboard does, into the input field being typed in.
    void typeText(const std::string& text);
    void quit() { quit_ = true; }
    // A check run after every command (an engine halt, say); a message fails
    // the script at that line.
    void addCheck(std::function<std::optional<std::string>()> check) { checks_.push_back(std::move(check)); }
    // Asked after every frame whether the program has ended (the game quit);
    // a message ends the run there, as the window closes: no more frames
    // run, the message is printed and the script ends without failing.
    void setEndCheck(std::function<std::optional<std::string>()> ended) { endCheck_ = std::move(ended); }
    bool ended() const { return ended_.has_value(); }

  private:
    rt::Stage& stage_;
    std::function<void()> frameStep_;
    std::ostream& out_;
    std::ostream& err_;
    CommandRegistry commands_;
    std::string screenshotDir_;
    rt::Painter painter_;
    std::vector<std::function<std::optional<std::string>()>> checks_;
    std::function<std::optional<std::string>()> endCheck_;
    std::optional<std::string> ended_;
    std::ostream* log_ = nullptr;
    double gameMs_ = 0;
    bool quit_ = false;
};

// The box around the visible parts of a clip in stage coordinates: hidden
// descendants and masks left out. nullopt when nothing visible is drawn.
std::optional<rt::Rect> VisibleStageBounds(const rt::Clip& clip);

}  // namespace frontend
