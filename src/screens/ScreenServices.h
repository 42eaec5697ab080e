#pragma once
// Puts the screens' pop-up, menu and hover-caption services behind the
// inventory's service calls, and the pointer dispatcher on the stage. The game's set-up calls it
// once the stage has its root.

namespace rt {
class Stage;
}

void InstallScreenServices(rt::Stage& stage);
