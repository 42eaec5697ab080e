// A whole save and a whole load of the real game late in the story: the
// route's first two parts played (each left with "Guardar y salir") and the
// game continued in the bonus room, as the third part begins. Both run
// through the step machines as the frame loop drives them, without the
// frames between their steps; their wall time is the figure.
// Baselines, interleaved with them: the files the save wrote, each written
// again (atomically, with fsync) by the runtime's storage; the files the load
// read, read again. The settings file, which the save also rewrites, is left
// out of the baseline: it is no part of the saved game.

#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "RealGame.h"
#include "Route.h"
#include "engine/Engine.h"
#include "runtime/Storage.h"
#include "save/SaveMachine.h"

namespace {

struct LateGame {
    std::string dir = FreshDataDir("thimbral_late");
    std::unique_ptr<RealGame> game;
    std::string error;

    LateGame() {
        for (size_t k = 0; k + 1 < route::PartCount() && error.empty(); ++k) {
            RealGame part(dir);
            if (!part.play(route::Part(k), playthrough::PartNames()[k])) error = part.error;
        }
        game = std::make_unique<RealGame>(dir);
        if (error.empty() && !game->play(route::Part(2, "expect HAVE@THE_END"), "part3.txt"))
            error = game->error;
    }
};

LateGame& TheGame() {
    static LateGame late;
    return late;
}

// One whole save; false when it failed.
bool Save() {
    ++Engine.NewVersion;  // a frame of play since the last save
    Engine.SavingGame = false;
    SaveGame(Engine.PlayerName);
    while (Engine.SavingState >= 1 && Engine.SavingState <= 30) SaveGame("");
    const bool ok = !LastSaveFailed();
    Engine.SavingGame = false;
    Engine.SavingState = -1;
    Engine.SavingStateEnd = -2;
    return ok;
}

// One whole load; the problem when it failed.
std::string Load() {
    Engine.LoadingGame = false;
    std::string problem;
    if (LoadGame(Engine.PlayerName) != LoadResult::Running) problem = LoadProblem();
    while (problem.empty() && Engine.LoadingGame && Engine.LoadingState != Engine.LoadingStateEnd)
        if (LoadGame("") != LoadResult::Running) problem = LoadProblem();
    Engine.LoadingGame = false;
    Engine.LoadingState = -1;
    Engine.LoadingStateEnd = -2;
    return problem.empty() && LoadProblem().empty() ? "" : problem + LoadProblem();
}

size_t Bytes(const std::vector<RecordingStorage::Access>& files) {
    size_t n = 0;
    for (const auto& f : files) n += f.text.size();
    return n;
}

bool IsSettings(const std::string& path) {
    return path.ends_with("settings.txt") || path.ends_with("settings_nocomp.txt");
}

void BM_LateGameSave(benchmark::State& state) {
    LateGame& late = TheGame();
    if (!late.error.empty()) return state.SkipWithError(late.error.c_str());
    RecordingStorage& files = *late.game->files;
    if (!files.recordWhile(Save)) return state.SkipWithError("the save failed");
    std::vector<RecordingStorage::Access> same;
    for (const auto& w : files.writes)
        if (!IsSettings(w.path)) same.push_back(w);
    // The player's save, from the options panel: what it writes besides.
    if (!files.recordWhile([&] { return late.game->play("save\n", "save.txt"); }))
        return state.SkipWithError(late.game->error.c_str());
    int settingsWrites = 0;
    for (const auto& w : files.writes) settingsWrites += IsSettings(w.path);
    const std::string slot = "Thimbral/Player1/slot1.txt";
    size_t slotBytes = 0;
    for (const auto& w : same)
        if (w.path == slot) slotBytes = w.text.size();
    rt::FileStorage raw(rt::StorageFolders{late.dir + "/raw", late.dir + "/raw"});
    raw.createFolder(rt::StorageRoot::Application, "Thimbral/Player1");
    bool failed = false;
    double saveMs = 0, writeMs = 0;
    long n = 0;
    for (auto _ : state) {
        const double a = figures::WallMs();
        failed = !Save() || failed;
        const double b = figures::WallMs();
        for (const auto& w : same) failed = !raw.writeText(w.root, w.path, w.text).ok || failed;
        const double c = figures::WallMs();
        saveMs += b - a, writeMs += c - b, ++n;
        state.SetIterationTime((b - a) / 1e3);
    }
    if (failed) return state.SkipWithError("a save or a write failed");
    state.counters["files"] = double(same.size());
    state.counters["bytes"] = double(Bytes(same));
    state.counters["slot_bytes"] = double(slotBytes);
    state.counters["settings_writes"] = settingsWrites;
    figures::Ratio(state, "late-game save, wall", saveMs / double(n), "ms",
                   "atomic write + fsync of the same bytes", writeMs / double(n), 2,
                   figures::Short(double(slotBytes) / 1000) + " KB slot, " + std::to_string(same.size()) +
                       " file(s) written; the panel's save writes settings.txt " +
                       std::to_string(settingsWrites) + " times besides");
}
BENCHMARK(BM_LateGameSave)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

void BM_LateGameLoad(benchmark::State& state) {
    LateGame& late = TheGame();
    if (!late.error.empty()) return state.SkipWithError(late.error.c_str());
    RecordingStorage& files = *late.game->files;
    const std::string problem = files.recordWhile(Load);
    if (!problem.empty()) return state.SkipWithError(problem.c_str());
    const std::vector<RecordingStorage::Access> same = files.reads;
    rt::FileStorage raw(rt::StorageFolders{late.dir, late.dir});
    double loadMs = 0, readMs = 0;
    long n = 0;
    std::string failure;
    for (auto _ : state) {
        const double a = figures::WallMs();
        const std::string p = Load();
        const double b = figures::WallMs();
        for (const auto& r : same) benchmark::DoNotOptimize(raw.readBytes(r.root, r.path).data.data());
        const double c = figures::WallMs();
        if (!p.empty()) failure = p;
        loadMs += b - a, readMs += c - b, ++n;
        state.SetIterationTime((b - a) / 1e3);
    }
    if (!failure.empty()) return state.SkipWithError(failure.c_str());
    state.counters["files"] = double(same.size());
    state.counters["bytes"] = double(Bytes(same));
    figures::Ratio(
        state, "late-game load, wall", loadMs / double(n), "ms", "read of the same files", readMs / double(n),
        4,
        std::to_string(same.size()) + " file(s) read, " + figures::Short(double(Bytes(same)) / 1000) + " KB");
}
BENCHMARK(BM_LateGameLoad)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

}  // namespace
