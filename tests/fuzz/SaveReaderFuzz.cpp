// libFuzzer target for the saved-game readers (see SaveReaders.h).
//
//   cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DTHIMBRAL_FUZZ=ON -DTHIMBRAL_TESTS=OFF
//   cmake --build build/fuzz --target SaveReaderFuzz
//   build/fuzz/tests/fuzz/SaveReaderFuzz -max_total_time=60 -rss_limit_mb=512

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/SaveReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SaveReaderWorld world;
    if (!RunSaveReaders(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    return 0;
}
