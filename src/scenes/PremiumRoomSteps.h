#pragma once
// What the bonus room's scene scripts share beyond the room's pattern.

#include <string>

class Friend;
class Item;

// The scene pattern's start, and the scene counts as one of several
// characters' (the bonus room's scenes all do).
bool BeginPremiumScene(const std::string& sceneName);

// A book of the bonus room pressed in the inventory bar opens its notebook;
// pressed outside the notebooks it first keeps the scene to come back to in
// "NOTEBOOK_OUT".
void OpenNotebookOnPress(Item* book, const std::string& notebookScene);

// The close-up's arrow "FLECHA_ABAJO_IZQUIERDA_<scene>", back to `to`.
void BackArrow(const std::string& scene, const std::string& to = "CUARTO_PREMIUM_GIRL");

// Deletes the variable `var` after `after`.
void DeleteVar(Friend* f, const std::string& var, const std::string& after);
