/*
 * Turns the argument list into an Options value in one pass from left to right, then checks that
 * the chosen options go together. Nothing is thrown or printed here: a refusal is a message left
 * in the error field, which also ends the pass, so a caller has to look at that field before using
 * the rest. The help text is built apart from the parser, so an option added to one has to be
 * added to the other by hand.
 */
#include "frontend/Options.h"

namespace frontend {

namespace {

// Accepts plain decimal digits only, so a sign, a space or a hex prefix gives nullopt. Zero is a
// valid seed, which is why failure is not reported as a number.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    // The largest 64-bit value has 20 digits. Leading zeros count towards the length, so 21 zeros
    // are refused.
    if (text.empty() || text.size() > 20) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap silently. With v at
        // 1844674407370955161, a digit 5 gives a limit of 1844674407370955161 and passes, while a
        // digit 6 lowers the limit to 1844674407370955160 and is refused.
        if (v > (UINT64_MAX - digit) / 10) return std::nullopt;
        v = v * 10 + digit;
    }
    return v;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // Takes the argument after an option as its value, whatever it looks like: "--seed -5" reaches
    // the seed check with "-5". A missing or empty value sets the error and leaves the target
    // untouched.
    auto value = [&](size_t& i, std::string& into) {
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            o.error = args[i] + " needs a value";
            return;
        }
        // The index belongs to the loop below and is moved on here, so that the value is not read
        // next as an option.
        into = args[++i];
    };
    // Help does not end the loop, so "--help --bogus" returns with both help and an error set.
    // When an option is repeated, its last value wins.
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            value(i, o.script);
        } else if (a == "--data-dir") {
            value(i, o.dataDir);
        } else if (a == "--screenshot-dir") {
            value(i, o.screenshotDir);
        } else if (a == "--pointer-log") {
            value(i, o.pointerLog);
        } else if (a == "--assets-dir") {
            value(i, o.assetsDir);
        } else if (a == "--tester") {
            o.tester = true;
        } else if (a == "--upload-grids") {
            o.uploadGrids = true;
        } else if (a == "--seed") {
            std::string text;
            value(i, text);
            // Without this, the empty text would fail to parse and the message about a missing
            // value would be replaced by the one below.
            if (!o.error.empty()) break;
            o.seed = ParseSeed(text);
            if (!o.seed)
                o.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + text + "'";
#ifdef THIMBRAL_SETUP_COMMANDS
        } else if (a == "--fixture") {
            value(i, o.fixture);
#endif
        } else {
            o.error = "unknown option '" + a + "'";
        }
    }
    // A request for help skips the checks of combinations, so "--headless --help" is accepted
    // without a script.
    if (!o.error.empty() || o.help) return o;
    // These checks run in order and each overwrites the message before it, so the last one that
    // fails is reported.
    if (o.headless && o.script.empty()) o.error = "--headless needs --script FILE";
    if (!o.headless && !o.script.empty()) o.error = "--script needs --headless";
    if (!o.headless && !o.screenshotDir.empty()) o.error = "--screenshot-dir needs --headless";
    if (!o.headless && !o.pointerLog.empty()) o.error = "--pointer-log needs --headless";
    if (o.uploadGrids && !o.tester) o.error = "--upload-grids needs --tester";
    return o;
}

// The adjacent literals join into one before the command list is appended, which lets the
// conditional line sit among them.
std::string HelpText(const std::string& commands) {
    return "Usage:\n"
           "  thimbral [--data-dir DIR] [--assets-dir DIR] [--seed N] [--tester [--upload-grids]]\n"
           "      Opens the game window.\n"
           "  thimbral --headless --script FILE [--data-dir DIR] [--screenshot-dir DIR] [--assets-dir DIR]\n"
           "           [--seed N] [--pointer-log FILE]\n"
           "      Plays a script of player actions on a manual clock (one frame per tick)\n"
           "      and prints what happens. Exits non-zero on any failure; when the game\n"
           "      quits (its exit button) the run ends there.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR        storage folder for saved games, settings and logs\n"
           "                        (default: the user's data folder)\n"
           "  --screenshot-dir DIR  where 'screenshot' writes its PNG files (default: .)\n"
           "  --pointer-log FILE    write each tap (stage point), key, screenshot and\n"
           "                        advertisement break to FILE as it happens, one line\n"
           "                        'FRAME MS WHAT' (frames run so far, game time in ms),\n"
           "                        to replay the play in the window\n"
           "                        (scripts/window-playthrough)\n"
           "  --assets-dir DIR      the game's assets folder (default: found beside the\n"
           "                        program, or in ../share/thimbral/assets once installed)\n"
           "  --seed N              every random draw of the run (the lock codes, ...) from\n"
           "                        one generator seeded with N, so that a run can be\n"
           "                        played again exactly (default: a new seed each run)\n"
           "  --tester              the tester's build: frame-rate and log buttons, the log\n"
           "                        panel and log.txt, the bug-report window\n"
           "  --upload-grids        (with --tester) measure the walk grids and send them and\n"
           "                        the items' base cells to the development host\n"
#ifdef THIMBRAL_SETUP_COMMANDS
           "  --fixture NAME        (test build) play the fixture game tests/fixtures/NAME\n"
#endif
           "  --help                this text\n"
           "\n"
           "Window keys:\n"
           "  mouse or touch        the pointer\n"
           "  Escape                pause\n"
           "  F11                   full screen on/off\n"
           "\n"
           "Script: one command per line; blank lines and lines starting with '#' are\n"
           "skipped; a bad line is reported as FILE:LINE: and nothing runs.\n"
           "Commands:\n" +
           commands;
}

}  // namespace frontend
