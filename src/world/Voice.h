#pragma once
// A talking character's voice: plays its lines and moves the face clips.
// Registered in Engine.Voices; saved games find it by its registry position
// and check the line it was playing by ID.

#include <string>

class Voice {
  public:
    int Index = 0;
    std::string ID;
};
