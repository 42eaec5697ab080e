#pragma once
// The character registry and small text utilities shared by the engine.

#include <string>

#include "engine/Engine.h"

// Binds a character item to its character, creating it on first sight of the
// clip's instance name (counted in the scene being built).
void LinkMovieCharacter(Item* item);
MovieCharacter* FindMovieCharacter(const std::string& clipName);
MovieCharacter* FindWalkingCharacter();
void BindDialogWindow(rt::Clip* clip);

// True when the ";"-separated list has an element exactly equal to id.
bool ListContains(const std::string& list, const std::string& id);
// "CUARTO_DRESSER_ZOOM" gives "CuartoDresserZoom".
std::string CamelCaseName(const std::string& name);
std::string DotsToSlashes(const std::string& text);
