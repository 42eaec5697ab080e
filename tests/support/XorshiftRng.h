#pragma once
// A seeded xorshift generator: the same mutations on every run of a fuzz test.

#include <cstddef>
#include <cstdint>

struct XorshiftRng {
    uint64_t s = 0x9e3779b97f4a7c15ull;
    uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    size_t below(size_t n) { return n ? static_cast<size_t>(next() % n) : 0; }
};
