#pragma once
// What the bonus room's scene scripts share beyond the room's pattern.

#include <string>

class Friend;

// The scene pattern's start, and the scene counts as one of several
// characters' (the bonus room's scenes all do).
bool BeginPremiumScene(const std::string& sceneName);

// The close-up's arrow "FLECHA_ABAJO_IZQUIERDA_<scene>", back to `to`.
void BackArrow(const std::string& scene, const std::string& to = "CUARTO_PREMIUM_GIRL");

// Deletes the variable `var` after `after`.
void DeleteVar(Friend* f, const std::string& var, const std::string& after);
