#pragma once
// Plays of the vampire wall and its close-ups.

#include <string>

#include "RoomPlay.h"

struct VampireWallPlay : RoomPlay {
    // From the door wall, as the neighbouring walls' arrows bring the player.
    int PlayAtTheWall(const std::string& file) {
        if (const int started = PlayScene("vampire_arrive.txt")) return started;
        return Play(file);
    }
};
