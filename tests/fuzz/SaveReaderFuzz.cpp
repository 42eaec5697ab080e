// libFuzzer target for the saved-game readers (see SaveReaders.h).
//
//   make fuzz FUZZ_SECONDS=600    (scripts/fuzz: builds build/fuzz with clang, runs every target)

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/SaveReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SaveReaderWorld world;
    if (!RunSaveReaders(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    return 0;
}
