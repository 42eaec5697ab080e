#pragma once
// The real game (the sixty scenes of the authored assets) on headless
// services in a data folder under /tmp, made as the program makes it and
// played by scripts of the headless player with the game's commands, one
// frame at a time as the headless front-end runs it. A frame hook sees every
// frame, so that a benchmark can time the frames of a whole play.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingStorage.h"
#include "app/GameApp.h"
#include "frontend/App.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Painter.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"
#include "screens/ScreenServices.h"

// A fresh folder of its own under /tmp, removed when the program ends unless
// it is to be kept (for a person to look at what went wrong).
inline std::string FreshDataDir(const char* prefix = "thimbral_bench", bool keep = false) {
    struct Made {
        std::vector<std::string> folders;
        ~Made() {
            std::error_code ignored;
            for (const std::string& f : folders) std::filesystem::remove_all(f, ignored);
        }
    };
    static Made made;
    std::string folder = std::string("/tmp/") + prefix + "_XXXXXX";
    if (!mkdtemp(folder.data())) return "/tmp";
    if (!keep) made.folders.push_back(folder);
    return folder;
}

struct RealGame {
    std::string dir;
    std::unique_ptr<rt::Services> services;
    RecordingStorage* files = nullptr;  // the game's storage, which records while asked to
    rt::Stage stage;
    std::unique_ptr<frontend::App> app;
    std::string error;  // why the game did not start or a script failed; empty while all is well
    bool quit = false;  // the game quit (its save-and-exit)
    std::string screenshotDir = "/tmp";  // where a script's screenshot lines write
    // Runs each frame: by default one frame as the headless front-end runs it.
    std::function<void(RealGame&)> frameHook;

    // A new start of the program on the data folder `dataDir` ("": a fresh
    // one), in English, every random draw from `seed`.
    explicit RealGame(std::string dataDir = "", uint64_t seed = 57) {
        // A start of the program begins without the class-wide state of a
        // game before it in this process, and with the game's screens and
        // painter installed, as the program's own start installs them.
        EndGame();
        InstallGameScreens();
        rt::InstallClipPainter();
        dir = dataDir.empty() ? FreshDataDir() : dataDir;
        rt::ServicesOptions options;
        options.dataDir = dir;
        options.language = "en";
        options.randomSeed = seed;
        options.soundsPath = THIMBRAL_ASSET_DIR "/sounds.json";
        services = rt::MakeHeadlessServices(options);
        auto recording = std::make_unique<RecordingStorage>(std::move(services->storage));
        files = recording.get();
        services->storage = std::move(recording);
        stage.attachManualClock(services->manualClock);
        app = frontend::CreateGame(stage, *services, THIMBRAL_ASSET_DIR, &error);
    }

    // The game ends (EndGame) while its stage and services live; the
    // benchmarks that follow run the core with the game's screens again.
    ~RealGame() {
        app.reset();
        InstallGameScreens();
    }
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    // The game played on from where it stands by the script; false (and
    // `error`) when a line failed. A script that ends with the game quitting
    // passes.
    bool play(const std::string& script, const std::string& name = "bench") {
        if (!app) return false;
        std::ostringstream out, err;
        frontend::ScriptPlayer player(
            stage,
            [this] {
                if (frameHook)
                    frameHook(*this);
                else
                    frame();
            },
            out, err);
        player.setScreenshotDir(screenshotDir);
        frontend::AddGameCommands(player.commands());
        frontend::AddGameChecks(player, *services);
        const bool ok = player.run(script, name) == 0;
        quit = quit || player.ended();
        if (!ok) error = name + ": " + err.str() + Tail(out.str());
        return ok;
    }

    void frame() { frontend::RunFrame(stage, *services); }

  private:
    static std::string Tail(const std::string& text) {
        return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
    }
};

// The game a program keeps between its benchmarks, one at a time. The
// programs' main ends it once the benchmarks have run (support/Main.cpp).
inline std::unique_ptr<RealGame>& KeptGame() {
    static std::unique_ptr<RealGame> game;
    return game;
}

// The first scene as a new game reaches it from the title.
inline constexpr const char* kIntoTheGame =
    "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\nwait 200\n";
