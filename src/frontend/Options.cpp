#include "frontend/Options.h"

namespace frontend {

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    auto value = [&](size_t& i, std::string& into) {
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            o.error = args[i] + " needs a value";
            return;
        }
        into = args[++i];
    };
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
#ifdef THIMBRAL_SETUP_COMMANDS
        } else if (a == "--fixture") {
            value(i, o.fixture);
#endif
        } else {
            o.error = "unknown option '" + a + "'";
        }
    }
    if (!o.error.empty() || o.help) return o;
    if (o.headless && o.script.empty()) o.error = "--headless needs --script FILE";
    if (!o.headless && !o.script.empty()) o.error = "--script needs --headless";
    if (!o.headless && !o.screenshotDir.empty()) o.error = "--screenshot-dir needs --headless";
    return o;
}

std::string HelpText(const std::string& commands) {
    return "Usage:\n"
           "  thimbral [--data-dir DIR]\n"
           "      Opens the game window.\n"
           "  thimbral --headless --script FILE [--data-dir DIR] [--screenshot-dir DIR]\n"
           "      Plays a script of player actions on a manual clock (one frame per tick)\n"
           "      and prints what happens. Exits non-zero on any failure.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR        storage folder for saved games, settings and logs\n"
           "                        (default: the user's data folder)\n"
           "  --screenshot-dir DIR  where 'screenshot' writes its PNG files (default: .)\n"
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
