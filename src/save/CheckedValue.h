#pragma once
// A checked line's value as a load's check keeps it for the record's reader,
// 16 bytes a line: a value that owns nothing (no value, a number, a flag, an
// object) as it is; a text as where its characters lie in the record
// (KeptText); a list as its place in the record's lists (KeptList). A clip
// (clips are restored between the check and the readers) is decoded again
// from its line (ReadAgain).

#include <cstdint>
#include <variant>

#include "save/StateObjects.h"

namespace record_codec {

struct KeptText {
    uint32_t At = 0, Size = 0;
};
struct KeptList {
    uint32_t Index = 0;
};
struct ReadAgain {
    uint32_t At = 0, Size = 0;
};
using CheckedValue =
    std::variant<std::monostate, double, bool, KeptText, KeptList, ReadAgain, Item*, Scene*, Task*, Friend*,
                 SortRule*, MovieCharacter*, SceneGroup*, Block*, Voice*, Dialog*, Gesture*>;

}  // namespace record_codec
