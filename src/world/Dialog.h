#pragma once
// One line of a voice's dialogue, registered in Engine.Dialogs; saved games
// find it by its registry position and check it by ID.

#include <string>

class Dialog {
  public:
    int Index = 0;
    std::string ID;
};
