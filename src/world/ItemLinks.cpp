/*
 * Ties an item to the source items its friend entries name, recording each link on both sides;
 * entries whose source is not found are skipped.
 */
#include "engine/Factories.h"
#include "tasks/Friend.h"
#include "world/Item.h"

void Item::LinkItemFriends() {
    for (Friend* list : Friends) {
        Item* source = ::FindItem(list->Name);
        if (!source) continue;
        if (source->Tipo == "M") MouseFriend = list;
        if (list->Name == "ANY") AnyFriend = list;
        if (source->Tipo == "I") InventoryFriend = list;
        source->AddFriendLink(this, source, list);
        list->DragItem = source;
        list->TargetItem = this;
    }
    // The ANY entry stands in only when no source of Tipo M was linked.
    if (!MouseFriend) MouseFriend = AnyFriend;
}
