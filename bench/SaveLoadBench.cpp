// A whole save and a whole load of the real game (the sixty scenes of the
// authored assets) after a stretch of play, through the step machines as the
// frame loop drives them, against a raw write (atomic, with fsync) and a raw
// read of the same files, measured in the same run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RealGame.h"
#include "engine/Engine.h"
#include "runtime/Storage.h"
#include "save/SaveMachine.h"

namespace {

// A new game, the cabinet's candle taken and the middle drawer opened,
// then saved once as the player saves.
std::string PlayScript() {
    std::string script =
        "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
        "until IN_SCENE@CUARTO_INTRO 100\nwait 4\n";
    for (int page = 0; page < 5; ++page) script += "idle 300\ntap BOTON_SIGUIENTE_INTRO\nwait 5\n";
    return script +
           "until IN_SCENE@CUARTO_DOOR 100\nidle 800\ntap AUX_CABINET\nidle 30\ntap CANDLE\nidle 30\n"
           "tap AUX_MIDDLE_DRAWER\nidle 30\nsave\n";
}

struct Game : RealGame {
    Game() : RealGame(PlayScript()) {}
    std::string SlotPath(const std::string& name) const { return "Thimbral/Player1/" + name; }
};

Game& TheGame() {
    static Game game;
    return game;
}

// The files a save writes once the files beside the slot are written for the
// run: the slot alone.
std::vector<std::pair<std::string, std::string>> SavedFiles(Game& game) {
    rt::FileStorage storage(rt::StorageFolders{game.dir, game.dir});
    std::vector<std::pair<std::string, std::string>> files;
    const std::string path = game.SlotPath("slot1.txt");
    files.emplace_back(path, storage.readText(rt::StorageRoot::Application, path).data);
    return files;
}

size_t Bytes(const std::vector<std::pair<std::string, std::string>>& files) {
    size_t n = 0;
    for (const auto& f : files) n += f.second.size();
    return n;
}

void Report(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WholeSave(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        ++Engine.NewVersion;  // a frame of play since the last save
        Engine.SavingGame = false;
        SaveGame(Engine.PlayerName);
        while (Engine.SavingState >= 1 && Engine.SavingState <= 30) SaveGame("");
        if (LastSaveFailed()) state.SkipWithError("the save failed");
        Engine.SavingGame = false;
        Engine.SavingState = -1;
        Engine.SavingStateEnd = -2;
    }
    Report(state, Bytes(SavedFiles(game)));
}
BENCHMARK(BM_WholeSave)->Unit(benchmark::kMillisecond);

void BM_RawWriteOfTheSameFiles(benchmark::State& state) {
    Game& game = TheGame();
    const auto files = SavedFiles(game);
    rt::FileStorage storage(rt::StorageFolders{game.dir + "/raw", game.dir + "/raw"});
    storage.createFolder(rt::StorageRoot::Application, "Thimbral/Player1");
    for (auto _ : state) {
        // The markers beside them are there already, as for the game's save.
        for (const auto& [path, text] : files) {
            rt::StorageResult r = storage.writeText(rt::StorageRoot::Application, path, text);
            if (!r.ok) state.SkipWithError(r.error.c_str());
        }
    }
    Report(state, Bytes(files));
}
BENCHMARK(BM_RawWriteOfTheSameFiles)->Unit(benchmark::kMillisecond);

void BM_WholeLoad(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        Engine.LoadingGame = false;
        if (LoadGame(Engine.PlayerName) != LoadResult::Running) state.SkipWithError(LoadProblem().c_str());
        while (Engine.LoadingGame && Engine.LoadingState != Engine.LoadingStateEnd) {
            if (LoadGame("") != LoadResult::Running) {
                state.SkipWithError(LoadProblem().c_str());
                break;
            }
        }
        Engine.LoadingGame = false;
        Engine.LoadingState = -1;
        Engine.LoadingStateEnd = -2;
    }
    Report(state, Bytes(SavedFiles(game)));
}
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond);

void BM_RawReadOfTheSameFiles(benchmark::State& state) {
    Game& game = TheGame();
    rt::FileStorage storage(rt::StorageFolders{game.dir, game.dir});
    const auto files = SavedFiles(game);
    for (auto _ : state) {
        for (const auto& [path, text] : files) {
            rt::ReadResult r = storage.readText(rt::StorageRoot::Application, path);
            benchmark::DoNotOptimize(r.data.data());
        }
    }
    Report(state, Bytes(files));
}
BENCHMARK(BM_RawReadOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace
