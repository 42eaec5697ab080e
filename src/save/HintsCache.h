#pragma once
// The hint cache "hints_cache.txt" of the slot folder: the names of the
// hints that the build which saved the game knew, joined by ";". At a load,
// the running build's hints that stand before the last of them it still
// has, and that the saving build did not know, count as done.

#include <string_view>

inline constexpr const char* kHintsCacheFile = "hints_cache.txt";

// Raises the flags of those hints. An empty text changes nothing; any other
// sets HintsCacheFound.
void ApplyHintsCache(std::string_view cacheText);
// ApplyHintsCache of the slot folder's file.
void LoadHintsCache();
