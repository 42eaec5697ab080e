#pragma once
// Plays of the vampire wall and its close-ups. The items it takes from
// scenes whose scripts do not make them yet (the television wall's scenes,
// while those are stood in for) are stood in for (StandInItems.h).

#include <string>

#include "RoomPlay.h"
#include "StandInItems.h"

struct VampireWallPlay : RoomPlay {
    void RegisterScripts() override {
        RoomPlay::RegisterScripts();
        AddStandIns(library, "vampire_stand_ins.json",
                    {{"CUARTO_TV", "RAT", "mcVampStandInRat_Item"},
                     {"CUARTO_ZOOM_LOWER_CUPBOARDS", "BOWL_ITEM", "mcVampStandInBowl_Item"},
                     {"CUARTO_ZOOM_LOWER_CUPBOARDS", "SCREWDRIVER_ITEM", "mcVampStandInScrewdriver_Item"},
                     {"CUARTO_ZOOM_LOWER_CUPBOARDS", "WINE_BOTTLE_ITEM", "mcVampStandInWineBottle_Item"},
                     {"CUARTO_ZOOM_LOWER_CUPBOARDS", "GOBLET_ITEM", "mcVampStandInGoblet_Item"}});
    }

    // From the door wall, as the neighbouring walls' arrows bring the player.
    int PlayAtTheWall(const std::string& file) {
        if (const int started = PlayScene("vampire_arrive.txt")) return started;
        return Play(file);
    }
};
