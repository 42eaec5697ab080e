#pragma once
// A gesture clip of a talking character, registered in Engine.Gestures.

class Gesture {
  public:
    int Index = 0;
};
