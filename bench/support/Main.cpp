// The benchmark programs' main: Google Benchmark's own, and then the game a
// program kept between its benchmarks ends while the class-wide state that
// ending it touches still lives (static objects go in the reverse order of
// their making at exit, and the holder is made before the game's state).
#include <benchmark/benchmark.h>

#include "../RealGame.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    KeptGame().reset();
    benchmark::Shutdown();
    return 0;
}
