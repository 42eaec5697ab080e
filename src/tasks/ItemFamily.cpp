/*
 * Registers named item families in a list whose slot 0 stays unused, so a family's Number is also
 * its index.
 */
#include "tasks/ItemFamily.h"

#include <memory>

#include "engine/Engine.h"

ItemFamily* AddItemFamily(const std::string& name) {
    auto family = std::make_shared<ItemFamily>(name);
    // With two families the size is set to 3, so the new one lands in slot 3.
    Engine.ItemFamilies.resize(Engine.nItemFamilies + 1);
    Engine.ItemFamilies.push_back(family);
    family->Number = ++Engine.nItemFamilies;
    return family.get();
}

ItemFamily* FindItemFamily(const std::string& name) {
    for (int k = 1; k <= Engine.nItemFamilies; ++k) {
        if (Engine.ItemFamilies[k] && Engine.ItemFamilies[k]->Name == name)
            return Engine.ItemFamilies[k].get();
    }
    return nullptr;
}
