// Every record of the real game (the sixty scenes of the authored assets,
// built as a new game builds them): writing the fifteen list entries, and
// reading them back into the built objects through the name maps and field
// maps, against a raw copy of the same bytes in memory and a raw write of
// them to a file (atomic, with fsync, as the saved game's files are written).

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RealGame.h"
#include "app/EngineRegistries.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "engine/Engine.h"
#include "engine/SceneScriptTable.h"
#include "frontend/ScriptPlayer.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Services.h"
#include "runtime/Stage.h"
#include "runtime/Storage.h"
#include "save/ListFiles.h"
#include "save/NameLists.h"
#include "save/PropertyOrder.h"
#include "save/StateSerializer.h"
#include "scenes/SceneScripts.h"
#include "world/BlockAdmin.h"
#include "world/Inventario.h"

namespace {

using SS = StateSerializer;
using Entries = std::vector<std::pair<const char*, std::string>>;

// The game played from the title into the first scene.
struct Game : RealGame {
    Game() { play(kIntoTheGame); }
};

Game& TheGame() {
    static Game game;
    return game;
}

Entries WriteEntries() {
    return ListEntryTexts();
}

void ReadEntries(const Entries& entries) {
    ReadListEntries([&](const char* name) {
        for (const auto& [entry, text] : entries)
            if (std::string_view(entry) == name) return text;
        return std::string();
    });
}

size_t Bytes(const Entries& entries) {
    size_t n = 0;
    for (const auto& [name, text] : entries) n += text.size();
    return n;
}

std::string Joined(const Entries& entries) {
    std::string all;
    for (const auto& [name, text] : entries) all += text;
    return all;
}

void Report(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["items"] = Engine.nItems;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WriteAllRecords(benchmark::State& state) {
    TheGame();
    size_t bytes = 0;
    for (auto _ : state) {
        Entries entries = WriteEntries();
        bytes = Bytes(entries);
        benchmark::DoNotOptimize(entries);
    }
    Report(state, bytes);
}
BENCHMARK(BM_WriteAllRecords)->Unit(benchmark::kMillisecond);

void BM_ReadAllRecords(benchmark::State& state) {
    TheGame();
    SetSaveKeyLists();
    const Entries entries = WriteEntries();
    std::array<std::string, kNameListCount> names;
    for (int k = 0; k < kNameListCount; ++k) names[k] = NameListText(static_cast<NameList>(k));
    const std::string order = PropertyOrderText();
    for (auto _ : state) {
        for (int k = 0; k < kNameListCount; ++k) ReadNameList(static_cast<NameList>(k), names[k]);
        ParsePropertyOrder(order);
        MapAllPropertyPositions();
        SS::BindFieldMaps();
        ReadEntries(entries);
    }
    SS::Reset();
    Report(state, Bytes(entries));
}
BENCHMARK(BM_ReadAllRecords)->Unit(benchmark::kMillisecond);

void BM_RawCopyOfTheSameBytes(benchmark::State& state) {
    TheGame();
    const std::string all = Joined(WriteEntries());
    for (auto _ : state) {
        std::string copy(all.data(), all.size());
        benchmark::DoNotOptimize(copy.data());
    }
    Report(state, all.size());
}
BENCHMARK(BM_RawCopyOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_RawFileWriteOfTheSameBytes(benchmark::State& state) {
    Game& game = TheGame();
    const std::string all = Joined(WriteEntries());
    rt::FileStorage storage(rt::StorageFolders{game.dir, game.dir});
    for (auto _ : state) {
        rt::StorageResult r = storage.writeText(rt::StorageRoot::Application, "raw.txt", all);
        if (!r.ok) state.SkipWithError(r.error.c_str());
    }
    Report(state, all.size());
}
BENCHMARK(BM_RawFileWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
