#pragma once
// Plays of the television wall and its close-ups. Some items used there are
// found in scenes whose scripts do not make them yet (the keys, the plug,
// the cassette); they are stood in for (StandInItems.h).

#include "RoomPlay.h"
#include "StandInItems.h"

struct TvWallPlay : RoomPlay {
    void RegisterScripts() override {
        RoomPlay::RegisterScripts();
        AddStandIns(library, "stand_in_items.json",
                    {{"CUARTO_WINDOW", "HEX_KEY", "mcStandInHexKey_Item"},
                     {"CUARTO_WINDOW", "PLUG", "mcStandInPlug_Item"},
                     {"CUARTO_ZOOM_CHAIR_OUTLET", "SQUARE_KEY", "mcStandInSquareKey_Item"},
                     {"CUARTO_VAMPIRE", "OVAL_KEY", "mcStandInOvalKey_Item"},
                     {"CUARTO_DRESSER_ZOOM", "VIDEO_CASSETTE", "mcStandInCassette_Item"}});
    }
};
