// The program's entry: the game window, or the headless script player.

#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "frontend/App.h"
#include "frontend/Options.h"
#include "frontend/ScriptPlayer.h"
#include "frontend/Window.h"
#include "runtime/Assets.h"
#include "runtime/Painter.h"

namespace {

// The assets folder: the one named on the command line, else the one beside
// the program; "" (and a message) when there is none.
std::string AssetDir(const frontend::Options& o) {
    // A folder named on the command line is used or refused; there is no falling back to the
    // search beside the program, so a mistyped path does not quietly start the game with other
    // assets.
    if (!o.assetsDir.empty()) {
        if (!rt::IsAssetDir(o.assetsDir)) {
            std::cerr << "thimbral: " << o.assetsDir << ": not an assets folder (no root.json)\n";
            return "";
        }
        return o.assetsDir;
    }
    std::vector<std::string> looked;
    // looked collects the places tried, which the message lists when the search comes back empty.
    std::string dir = rt::FindAssetDir(rt::ExecutablePath(), &looked);
    if (dir.empty()) {
        std::cerr << "thimbral: cannot find the game's assets (looked in";
        for (const std::string& l : looked) std::cerr << " " << l;
        std::cerr << "); name the folder with --assets-dir DIR\n";
    }
    return dir;
}

// assetDir must not be empty, as the sound list's path is built from it; both callers return
// before this when AssetDir finds nothing.
rt::ServicesOptions ServicesFor(const frontend::Options& o, const std::string& assetDir) {
    rt::ServicesOptions so;
    so.dataDir = o.dataDir;
    so.soundsPath = assetDir + "/" + rt::kSoundListFile;
    so.randomSeed = o.seed;
    return so;
}

// The game without its sound list still runs; the player is told why it is silent.
void ReportSounds(const rt::Services& services) {
    if (!services.soundsError.empty())
        std::cerr << "thimbral: " << services.soundsError << "; the game runs without sounds\n";
}

// Returns 1 when the setup fails, otherwise the script's own exit code. The services, stage and
// game are locals declared in the order they depend on each other, so they are destroyed in
// reverse, after the player that uses them.
int RunHeadless(const frontend::Options& o) {
    const std::string assetDir = AssetDir(o);
    if (assetDir.empty()) return 1;
    rt::ServicesOptions so = ServicesFor(o, assetDir);
    if (!so.randomSeed) so.randomSeed = std::random_device{}();  // headless services would take 1
    auto services = rt::MakeHeadlessServices(so);
    ReportSounds(*services);
    rt::Stage stage;
    // Attached before the game is created, so the game is set up on the manual clock from the
    // start.
    stage.attachManualClock(services->manualClock);
    std::string error;
    auto app = frontend::CreateGame(stage, *services, assetDir, &error, o.fixture);
    if (!app) {
        std::cerr << "thimbral: " << error << "\n";
        return 1;
    }
    frontend::ScriptPlayer player(
        stage, [&] { frontend::RunFrame(stage, *services); }, std::cout, std::cerr);
    player.setScreenshotDir(o.screenshotDir);
    std::ofstream pointerLog;
    // Opened before the script runs, so a path that cannot be written ends the run before any
    // action. An existing log is emptied.
    if (!o.pointerLog.empty()) {
        pointerLog.open(o.pointerLog, std::ios::out | std::ios::trunc);
        if (!pointerLog) {
            std::cerr << "thimbral: " << o.pointerLog << ": cannot write the pointer log\n";
            return 1;
        }
        player.setPointerLog(&pointerLog);
    }
    // Commands and checks must be in place before runFile. The built-in commands are not added
    // here because the player brings them itself.
    frontend::AddGameCommands(player.commands());
    frontend::AddGameChecks(player, *services);
    return player.runFile(o.script);
}

int RunWindow(const frontend::Options& o) {
    const std::string assetDir = AssetDir(o);
    if (assetDir.empty()) return 1;
    auto services = rt::MakeDesktopServices(ServicesFor(o, assetDir));
    ReportSounds(*services);
    rt::Stage stage;
    std::string error;
    auto app = frontend::CreateGame(stage, *services, assetDir, &error, o.fixture);
    if (!app) {
        std::cerr << "thimbral: " << error << "\n";
        return 1;
    }
    rt::AppLifecycle& life = *services->app;
    frontend::WindowHooks hooks;
    // Polls outside sources first and then drains the queue, so that what polling queued is
    // delivered before the frame and not one frame later. The hooks capture locals by reference,
    // which works because window.run() returns before they go out of scope.
    hooks.beforeFrame = [&] {
        services->pollAll();
        services->queue.drain();
    };
    // Drains right after announcing the exit, so that anything this queues is still delivered
    // although no further frame may come.
    hooks.onClose = [&] {
        life.exiting();
        services->queue.drain();
    };
    hooks.onActivate = [&] { life.activate(); };
    hooks.onDeactivate = [&] { life.deactivate(); };
    hooks.exitRequested = [&] { return life.exitRequested(); };
    frontend::Window window(stage, hooks);
    if (!window.open("Thimbral", &error)) {
        std::cerr << "thimbral: " << error << "\n";
        return 1;
    }
    window.run();
    // The game's exit code counts only when the game itself asked to quit; a window closed by the
    // player gives 0.
    return life.exitRequested() ? life.exitCode() : 0;
}

}  // namespace

// Returns 2 for bad options, 0 after the help, and otherwise the code of the chosen run. The
// iterator arithmetic skips the program name and also copes with argc being 0, which gives an
// empty list.
int ThimbralMain(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    frontend::Options o = frontend::ParseOptions(args);
    if (!o.error.empty()) {
        std::cerr << "thimbral: " << o.error << "\nTry 'thimbral --help'.\n";
        return 2;
    }
    // Done ahead of both the help listing and the creation of the game, so what it switches is in
    // place for either.
    if (o.tester) MakeTesterBuild(o.uploadGrids);
    if (o.help) {
        // The help needs no stage or assets: it fills a registry of its own, and since no player
        // is involved the built-in commands have to be added by hand.
        frontend::CommandRegistry commands;
        frontend::AddBuiltinCommands(commands);
        frontend::AddGameCommands(commands);
        std::cout << frontend::HelpText(commands.helpText());
        return 0;
    }
    // Installed once here, before either run creates its stage.
    rt::InstallClipPainter();
    return o.headless ? RunHeadless(o) : RunWindow(o);
}
