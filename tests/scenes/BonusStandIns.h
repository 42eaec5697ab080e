#pragma once
// What the bonus room's notebooks, trunk, nightstand and lamp take from
// scenes whose scripts do not make it yet: the room's trunk and nightstand
// pictures that the close-ups set, the shiny key, and the green and red
// books, which get the opening list every notebook's book has.

#include <string>

#include "StandInItems.h"
#include "scenes/Notebooks.h"
#include "tasks/Friend.h"
#include "world/Item.h"

inline void AddBonusStandIns(rt::Library& library) {
    AddStandIns(library, "bonus_notebooks_stand_ins.json",
                {{"CUARTO_PREMIUM_GIRL", "PREMIUM_GIRL_TRUNK", "mcBonusStandInTrunk"},
                 {"CUARTO_PREMIUM_GIRL", "PREMIUM_GIRL_NIGHTSTAND_DOOR", "mcBonusStandInNightstandDoor"},
                 {"CUARTO_PREMIUM_GIRL", "PREMIUM_GIRL_NIGHTSTAND_DRAWER", "mcBonusStandInNightstandDrawer"},
                 {"CUARTO_PREMIUM_GIRL", "PREMIUM_GIRL_NIGHTSTAND_LAMP", "mcBonusStandInNightstandLamp"},
                 {"CUARTO_PREMIUM_GIRL_ZOOM_VANITY", "PREMIUM_KEY_INV", "mcBonusStandInKey_Item"},
                 {"CUARTO_PREMIUM_GIRL_ZOOM_VANITY", "GREEN_BOOK_INV", "mcBonusStandInGreenBook_Item"},
                 {"CUARTO_PREMIUM_GIRL_ZOOM_SHELF", "PREMIUM_RED_BOOK_INV", "mcBonusStandInRedBook_Item"}});
    const struct {
        const char *scene, *book, *notebook;
    } books[] = {{"CUARTO_PREMIUM_GIRL_ZOOM_VANITY", "GREEN_BOOK_INV", "CUARTO_PREMIUM_GREEN_NOTEBOOK"},
                 {"CUARTO_PREMIUM_GIRL_ZOOM_SHELF", "PREMIUM_RED_BOOK_INV", "CUARTO_PREMIUM_RED_NOTEBOOK"}};
    for (const auto& b : books) {
        const std::string className = SceneScriptClassName(b.scene);
        const SceneScripts::Build* script = SceneScripts::Find(className);
        if (!script) continue;
        SceneScripts::Register(className, [build = *script, b] {
            build();
            Item* book = FindItemByName(b.book);
            Scene* scene = Main::curScene();
            if (book && scene && scene->InventoryItem && !book->FindFriend(scene->InventoryItem->ID))
                AddNotebookOpening(book, b.notebook);
        });
    }
}
