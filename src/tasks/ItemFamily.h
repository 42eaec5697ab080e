#pragma once
// A named group of collectible items with member and collected counts.

#include <string>

class ItemFamily {
  public:
    explicit ItemFamily(std::string name) : Name(std::move(name)) {}

    std::string Name;
    int nItems = 0;
    int Collected = 0;
    int Number = 0;  // 1-based slot in the engine's ItemFamilies

    bool IsComplete() const { return Collected == nItems; }
};

// Creates and registers a family; FindItemFamily finds one by exact name.
ItemFamily* AddItemFamily(const std::string& name);
ItemFamily* FindItemFamily(const std::string& name);
