/*
 * Plays a script against a stage: run() parses the whole text, then calls each command in order,
 * and the commands tap, press keys, step frames or paint the stage through the player. Input is
 * posted and delivered at once, without a frame passing; game time moves in runFrames. The end of
 * the game, kept in ended_, stops both the frame loop and the script. Commands report failure as a
 * text, which run() prints with the file and line before it returns 1.
 */
#include "frontend/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <sstream>

#include "runtime/Escape.h"
#include "runtime/Storage.h"
#include "runtime/Utf8.h"

namespace frontend {

namespace {

std::string Num(double v) {
    std::ostringstream s;
    s << std::round(v * 100) / 100;
    return s.str();
}

std::string PointText(double x, double y) {
    return "(" + Num(x) + ", " + Num(y) + ")";
}

// A null clip means that nothing took the pointer, and an empty path belongs to the root.
std::string ClipText(const rt::ClipPtr& c) {
    if (!c) return "the stage";
    return c->path().empty() ? "the root clip" : "'" + c->path() + "'";
}

// Both kinds of slash are refused on every platform, so the picture stays in the screenshot
// folder.
bool IsPlainFileName(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    return s.find('/') == std::string::npos && s.find('\\') == std::string::npos;
}

// "title" and "title.png" both name title.png.
std::string PngName(std::string name) {
    // The case of the ending does not matter: "Title.PNG" gives "Title.png". A name of four
    // letters or fewer is never cut, so it cannot become empty.
    if (name.size() > 4) {
        std::string ext = name.substr(name.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".png") name.resize(name.size() - 4);
    }
    return name + ".png";
}

// An empty optional means nothing was found yet; starting from a zero rectangle instead would
// stretch the box to the origin.
void Unite(std::optional<rt::Rect>& into, const rt::Rect& r) {
    into = into ? into->united(r) : r;
}

}  // namespace

// Gives the box in stage coordinates, or nothing when the clip draws nothing. A hidden clip ends
// the descent, but hidden parents are not looked at; tapPath checks those first.
std::optional<rt::Rect> VisibleStageBounds(const rt::Clip& clip) {
    if (!clip.visible()) return std::nullopt;
    std::optional<rt::Rect> box;
    rt::Matrix g = clip.globalMatrix();
    for (const rt::ShapeDef* s : clip.frameShapes())
        if (s)
            if (auto b = rt::ShapeBounds(*s)) Unite(box, g.apply(*b));
    for (const rt::ShapeDef& s : clip.graphics().shapes())
        if (auto b = rt::ShapeBounds(s)) Unite(box, g.apply(*b));
    // A text field counts with its whole width and height, even when its text is short or empty.
    if (const rt::TextField* f = clip.textField())
        Unite(box, g.apply(rt::Rect{0, 0, f->width(), f->height()}));
    for (const rt::ClipPtr& child : clip.children()) {
        if (!child || child->maskedClip()) continue;
        // The child has already applied its own global matrix, so its box is joined without
        // another transform.
        if (auto b = VisibleStageBounds(*child)) Unite(box, *b);
    }
    return box;
}

ScriptPlayer::ScriptPlayer(rt::Stage& stage, std::function<void()> frameStep, std::ostream& out,
                           std::ostream& err)
    : stage_(stage),
      frameStep_(std::move(frameStep)),
      out_(out),
      err_(err),
      painter_(int(rt::Stage::kWidth), int(rt::Stage::kHeight)) {
    // The built-in commands go in first, so that one added later under the same name replaces them
    // and gets the old one back to fall back on.
    AddBuiltinCommands(commands_);
}

// Stops early when the game ends: a wait of 100 whose end check reports in the 30th frame runs 30.
// Once ended_ is set no frame runs, so callers that loop over frames must test ended() themselves.
void ScriptPlayer::runFrames(long n) {
    for (long i = 0; i < n && !ended_; ++i) {
        gameMs_ += stage_.frameIntervalMs();  // the interval this frame's tick takes
        frameStep_();
        if (endCheck_) ended_ = endCheck_();
    }
}

void ScriptPlayer::logLine(const std::string& what) {
    // Whole milliseconds in plain digits: a stream's default form turns a long
    // run's time into six significant digits ("7.25304e+06").
    if (log_) *log_ << frame() << " " << std::llround(gameMs_) << " " << what << "\n" << std::flush;
}

// The move puts the pointer in place before the press. The handlers have run when this returns,
// but whatever they leave to later frames needs runFrames.
void ScriptPlayer::tapAt(double x, double y) {
    logLine("tap " + Num(x) + " " + Num(y));
    stage_.postPointer(rt::PointerEventType::Move, x, y);
    stage_.postPointer(rt::PointerEventType::Down, x, y);
    stage_.postPointer(rt::PointerEventType::Up, x, y);
    stage_.deliverPending();
}

// Returns why the clip cannot be tapped, or nothing after tapping it. Every test comes before the
// tap, so on failure no input was sent and where is unchanged.
std::optional<std::string> ScriptPlayer::tapPath(const std::string& path, rt::Point* where) {
    const rt::ClipPtr& root = stage_.root();
    if (!root) return "there is no root clip";
    rt::ClipPtr clip = root;
    std::string walked;
    // The last name ends at the path's size, which moves start one past it and ends the loop: in
    // "mcExit.mcSave" (13 letters) start goes 0, 7, 14.
    for (size_t start = 0; start <= path.size();) {
        size_t dot = path.find('.', start);
        if (dot == std::string::npos) dot = path.size();
        std::string name = path.substr(start, dot - start);
        rt::ClipPtr next = clip->childByName(name);
        if (!next)
            return "no clip '" + name + "' in " +
                   (walked.empty() ? std::string("the root") : "'" + walked + "'");
        walked += (walked.empty() ? "" : ".") + name;
        clip = next;
        start = dot + 1;
    }
    // A clip can be visible itself and still not be seen, so its parents are checked up to the
    // root.
    for (const rt::Clip* c = clip.get(); c; c = c->parent()) {
        if (c->visible()) continue;
        if (c == clip.get()) return "it is hidden";
        return "it is hidden: '" + c->path() + "' is not visible";
    }
    // This begins at the parent, since the flag speaks of a clip's children: the clip's own flag
    // does not keep it from being hit.
    for (const rt::Clip* c = clip->parent(); c; c = c->parent())
        if (!c->mouseChildren())
            return "it is not taking the pointer: '" + c->path() + "' takes its children's hits";
    // A clip that does not take the pointer itself may still pass when it has children that can be
    // hit in its place.
    if (!clip->mouseEnabled() && (!clip->mouseChildren() || clip->numChildren() == 0))
        return "it is not taking the pointer";
    auto box = VisibleStageBounds(*clip);
    if (!box) return "it draws nothing";
    double x = box->x + box->width / 2, y = box->y + box->height / 2;
    // The centre decides, even when part of the clip shows: on a stage 800 wide, a box at x 780
    // with width 60 has its centre at 810 and is refused.
    if (x < 0 || y < 0 || x >= stage_.width() || y >= stage_.height())
        return "it is off the stage: its centre is " + PointText(x, y);
    rt::ClipPtr hit = stage_.pointerTarget(x, y);
    // A hit on the clip or on something inside it counts. Otherwise the clip's own shape is tested
    // first, so that a ring with an empty middle is not reported as covered by whatever lies
    // behind it.
    if (!hit || (hit != clip && !clip->contains(hit.get()))) {
        if (!clip->hitTestPoint(x, y, true)) return "its shape does not cover its centre " + PointText(x, y);
        if (!hit) return "it is not taking the pointer at " + PointText(x, y);
        return "it is covered by " + ClipText(hit) + " at " + PointText(x, y);
    }
    if (where) *where = {x, y};
    tapAt(x, y);
    return std::nullopt;
}

// Paints the stage as it stands, without running a frame. With no folder set the path is the bare
// file name, and file is filled in only after the picture was written.
std::optional<std::string> ScriptPlayer::screenshot(const std::string& name, std::string* file) {
    if (!IsPlainFileName(name)) return "'" + name + "' is not a plain file name";
    std::string path = (screenshotDir_.empty() ? std::string() : screenshotDir_ + "/") + PngName(name);
    if (!stage_.root()) return "there is no root clip";
    painter_.render(*stage_.root());
    std::string error;
    if (!painter_.writePng(path, &error)) return error;
    logLine("screenshot " + PngName(name));
    if (file) *file = path;
    return std::nullopt;
}

void ScriptPlayer::pressKey(const std::string& key) {
    logLine("key " + key);
    stage_.postKey(rt::KeyEventType::Down, key);
    stage_.postKey(rt::KeyEventType::Up, key);
    stage_.deliverPending();
}

void ScriptPlayer::typeText(const std::string& text) {
    stage_.postText(text);
    stage_.deliverPending();
}

// Returns 0 when the script finished, quit or outlived the game, and 1 on a bad script or a failed
// line. One bad line is enough to keep every command from running.
int ScriptPlayer::run(const std::string& text, const std::string& fileName) {
    Script script = ParseScript(text, fileName, commands_);
    if (!script.ok()) {
        const size_t shown = std::min(script.errors.size(), kMaxReportedErrors);
        for (size_t k = 0; k < shown; ++k) err_ << script.errors[k] << "\n";
        if (script.errors.size() > shown)
            err_ << fileName << ": " << script.errors.size() - shown << " more bad lines not shown\n";
        return 1;
    }
    // A player may run several scripts: an end left over from the last one would keep runFrames
    // from stepping.
    quit_ = false;
    ended_.reset();
    for (const ScriptLine& line : script.lines) {
        const ScriptCommand* command = commands_.find(line.command);
        std::string prefix = fileName + ":" + std::to_string(line.number) + ": ";
        std::optional<std::string> failure;
        // Calling an empty run function would throw, so it is reported as a failure of the line.
        if (!command || !command->run)
            failure = "command '" + line.command + "' cannot run";
        else
            failure = command->run(*this, line);
        // A tap or a key can end the game without a frame passing, and then runFrames had no
        // chance to notice.
        if (!ended_ && endCheck_) ended_ = endCheck_();
        // The end is tested before the failure: a command such as "continue" that gives up because
        // the game ended closes the script with 0, not 1.
        if (ended_) {
            out_ << prefix << *ended_ << "; the script ends here\n";
            logLine("exit");
            out_.flush();
            return 0;
        }
        // The added checks run after each command that succeeded, "quit" included; the first
        // message stands, and a command's own failure is not overwritten.
        for (const auto& check : checks_) {
            if (failure) break;
            failure = check();
        }
        if (failure) {
            // Flushing the output first keeps the earlier lines ahead of the error when both
            // streams go to one place.
            out_.flush();
            err_ << prefix << *failure << "\n";
            return 1;
        }
        if (quit_) break;
    }
    logLine("end");
    out_.flush();
    return 0;
}

int ScriptPlayer::runFile(const std::string& path) {
    rt::ReadResult r = rt::ReadRegularFile(path, kMaxScriptBytes);
    if (!r.ok) {
        // The reader's message names the path first.
        std::string why = r.error.rfind(path + ": ", 0) == 0 ? r.error.substr(path.size() + 2) : r.error;
        err_ << rt::PrintableText(path, 300) << ": cannot read the script (" << why << ")\n";
        return 1;
    }
    // A script is text: a NUL or bytes that are not UTF-8 mean some other file.
    if (r.data.find('\0') != std::string::npos || !rt::utf8::IsValid(r.data)) {
        err_ << rt::PrintableText(path, 300) << ": not a script (it is not text)\n";
        return 1;
    }
    // The path becomes the file name in front of every message about a line.
    return run(r.data, path);
}

// Each check runs while the script is read and each run function later on the same words, which is
// why the run functions use the parsed numbers without testing them again.
void AddBuiltinCommands(CommandRegistry& registry) {
    registry.add({
        "tap",
        {"tap X Y", "tap PATH"},
        std::string("Presses and releases there: ") + kBuiltinTapHelp,
        [](const ScriptLine& l) -> std::string {
            if (l.args.size() == 2) {
                auto x = ParseNumber(l.args[0]), y = ParseNumber(l.args[1]);
                if (!x || !y) return "X and Y must be numbers";
                if (*x < 0 || *y < 0 || *x >= rt::Stage::kWidth || *y >= rt::Stage::kHeight)
                    return "the point lies outside the 800x500 stage";
                return {};
            }
            if (l.args.size() != 1) return "expects X Y or a clip path";
            const std::string& p = l.args[0];
            // Without this test "tap 400" would look for a clip named "400" and hide the forgotten
            // Y.
            if (ParseNumber(p)) return "a point needs both X and Y";
            if (p.front() == '.' || p.back() == '.' || p.find("..") != std::string::npos)
                return "a clip path is names separated by single dots";
            return {};
        },
        [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
            if (l.args.size() == 2) {
                double x = *ParseNumber(l.args[0]), y = *ParseNumber(l.args[1]);
                // The target is read before the tap, because the handlers may hide or remove the
                // clip. A point with nothing under it is no failure and is printed as "the stage".
                rt::ClipPtr hit = p.stage().pointerTarget(x, y);
                p.tapAt(x, y);
                p.out() << "tap " << PointText(x, y) << " on " << ClipText(hit) << "\n";
                return std::nullopt;
            }
            rt::Point at;
            if (auto e = p.tapPath(l.args[0], &at)) return "cannot tap '" + l.args[0] + "': " + *e;
            p.out() << "tap '" << l.args[0] << "' at " << PointText(at.x, at.y) << "\n";
            return std::nullopt;
        },
    });
    registry.add({
        "wait",
        {"wait N"},
        "Runs N frames.",
        CheckOneFrameCount,
        [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
            long n = *ParseCount(l.args[0]);
            p.runFrames(n);
            // Prints the N asked for even when the game ended sooner; the frame number shows how
            // far it got.
            p.out() << "wait " << n << " (frame " << p.frame() << ")\n";
            return std::nullopt;
        },
    });
    registry.add({
        "screenshot",
        {"screenshot NAME"},
        "Writes the stage image to NAME.png in the screenshot folder (a NAME ending in .png is taken as it "
        "is).",
        [](const ScriptLine& l) -> std::string {
            if (l.args.size() != 1) return "expects one file name";
            if (!IsPlainFileName(l.args[0])) return "NAME must be a plain file name";
            return {};
        },
        [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
            std::string file;
            if (auto e = p.screenshot(l.args[0], &file)) return "no screenshot: " + *e;
            p.out() << "screenshot " << file << "\n";
            return std::nullopt;
        },
    });
    registry.add({
        "key",
        {"key NAME"},
        "Presses and releases a key: Escape (the pause key), Back (the back key), or another key name.",
        [](const ScriptLine& l) -> std::string { return l.args.size() == 1 ? "" : "expects one key name"; },
        [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
            p.pressKey(l.args[0]);
            p.out() << "key " << l.args[0] << "\n";
            return std::nullopt;
        },
    });
    registry.add({
        "type",
        {"type TEXT"},
        "Types TEXT (the rest of the line) into the text field being typed in (one a tap put the "
        "cursor in); key Backspace takes its last letter off.",
        [](const ScriptLine& l) -> std::string { return l.rest.empty() ? "expects the text to type" : ""; },
        [](ScriptPlayer& p, const ScriptLine& l) -> std::optional<std::string> {
            // Uses the rest of the line, not the words, so that blanks inside the text are typed
            // as written.
            p.typeText(l.rest);
            p.out() << "type " << l.rest << "\n";
            return std::nullopt;
        },
    });
    registry.add({
        "quit",
        {"quit"},
        "Ends the script here.",
        [](const ScriptLine& l) -> std::string { return l.args.empty() ? "" : "takes no arguments"; },
        [](ScriptPlayer& p, const ScriptLine&) -> std::optional<std::string> {
            p.out() << "quit\n";
            p.quit();
            return std::nullopt;
        },
    });
}

}  // namespace frontend
