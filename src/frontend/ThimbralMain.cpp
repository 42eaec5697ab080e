// The program's entry: the game window, or the headless script player.

#include <iostream>
#include <string>
#include <vector>

#include "frontend/App.h"
#include "frontend/Options.h"
#include "frontend/ScriptPlayer.h"
#include "frontend/Window.h"
#include "runtime/Painter.h"

namespace {

int RunHeadless(const frontend::Options& o) {
    rt::ServicesOptions so;
    so.dataDir = o.dataDir;
    auto services = rt::MakeHeadlessServices(so);
    rt::Stage stage;
    stage.attachManualClock(services->manualClock);
    std::string error;
    auto app = frontend::CreateGame(stage, *services, &error, o.fixture);
    if (!app) {
        std::cerr << "thimbral: " << error << "\n";
        return 1;
    }
    frontend::ScriptPlayer player(
        stage, [&] { frontend::RunFrame(stage, *services); }, std::cout, std::cerr);
    player.setScreenshotDir(o.screenshotDir);
    frontend::AddGameCommands(player.commands());
    frontend::AddGameChecks(player);
    return player.runFile(o.script);
}

int RunWindow(const frontend::Options& o) {
    rt::ServicesOptions so;
    so.dataDir = o.dataDir;
    auto services = rt::MakeDesktopServices(so);
    rt::Stage stage;
    std::string error;
    auto app = frontend::CreateGame(stage, *services, &error, o.fixture);
    if (!app) {
        std::cerr << "thimbral: " << error << "\n";
        return 1;
    }
    rt::AppLifecycle& life = *services->app;
    frontend::WindowHooks hooks;
    hooks.beforeFrame = [&] {
        services->pollAll();
        services->queue.drain();
    };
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
    return life.exitRequested() ? life.exitCode() : 0;
}

}  // namespace

int ThimbralMain(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    frontend::Options o = frontend::ParseOptions(args);
    if (!o.error.empty()) {
        std::cerr << "thimbral: " << o.error << "\nTry 'thimbral --help'.\n";
        return 2;
    }
    if (o.help) {
        frontend::CommandRegistry commands;
        frontend::AddBuiltinCommands(commands);
        frontend::AddGameCommands(commands);
        std::cout << frontend::HelpText(commands.helpText());
        return 0;
    }
    rt::InstallClipPainter();
    return o.headless ? RunHeadless(o) : RunWindow(o);
}
