// libFuzzer target for the asset loader: any input either loads or gives an
// AssetError; everything else (a crash, a sanitizer report, another
// exception escaping) is a fault.
//
//   make fuzz FUZZ_SECONDS=600    (scripts/fuzz: builds build/fuzz with clang, runs every target)

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        rt::AssetSet set = rt::ParseAssetText(text, "fuzz.json");
        rt::ResolveAssetReferences(set);
        for (const auto& [name, symbol] : set.symbols) (void)set.has(name, "a.b");
        (void)set.has("root", "mcPresentation.btnMainJugar");
    } catch (const rt::AssetError&) {
    }
    return 0;
}
