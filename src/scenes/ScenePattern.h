#pragma once
// What every scene script does the same way before its own content.

#include <array>
#include <string>
#include <vector>

// The scene becomes the one under construction (curScene) and its two walk
// options ReleaseNearBases and FreeTargetPointIfBlocked are set to false.
// Returns false when the scene is not registered (its clip was missing):
// the script then builds nothing.
bool BeginSceneScript(const std::string& sceneName);

// The five fixed objects, in the order S, D, I, M, T: the start object with
// its start event "STARTGAME", the delay object with its intro event
// "DELAY_<SCENE>_INTRO", the inventory and mouse objects, and the terrain
// object on "mcWalkRange" whose event "Mouse<Scene>" walks to a tapped point.
// `delayLists` are further lists of the delay object, made empty before its
// intro list, in that order, for the script to fill.
void AddFixedObjects(const std::string& sceneName, const std::vector<std::string>& delayLists = {});

// A text in the seven languages, in translation order: the Spanish base text,
// then English, Portuguese, French, German, Italian and Russian.
using SceneText = std::array<std::string, 7>;

// The text `key` of the scene under construction, from
// assets/texts/<Scene>.json ("CUARTO_DOOR" reads CuartoDoor.json); a key
// "Table.KEY" names a text of another table. A key that is not there halts
// the engine, naming the file and the key, and gives empty texts.
SceneText Text(const std::string& key);
