#pragma once
// Plays of the television wall and its close-ups; every item used there is
// made by its own scene's script.

#include "RoomPlay.h"

struct TvWallPlay : RoomPlay {};
