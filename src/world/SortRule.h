#pragma once
// A named group of a scene's items whose relative depth is fixed, listed
// front to back. Made by Scene::AddSortRule.

#include <string>
#include <vector>

#include "engine/Engine.h"

class SortRule {
  public:
    SortRule(const std::string& name, ::Scene* scene);

    int Index = 0;
    std::string Name;
    ::Scene* Scene = nullptr;
    std::vector<Item*> Items = OneBased<Item*>();
    int nItems = 0;
    bool Enabled = true;
    bool Strict = true;
    bool HasFrontCompuesto = false;
    bool ProcessAllItems = false;
    bool Activated = false;

    // Adds the scene's item of that ID; unknown IDs and clipless items are
    // ignored. An enabled rule claims the item.
    void AddItem(const std::string& itemName);
    void ClaimItems();
    // Orders the visible items' clips front to back within the child
    // indexes they already hold.
    void Process();
};
