#pragma once
// Where the walking characters stand: placed in their start scenes at
// start-up, bound to their clips in every scene, and moved from scene to
// scene later (with any item clip that a task shows in another scene).

#include <string>

class MovieCharacter;
class Scene;
namespace rt {
class Clip;
}

// Load step 8: the characters in their start scenes (and the start scene of
// the start character when none is set).
void PlaceMovieCharacters();
// Load step 9: each character's clip of every scene probed, bound, scaled
// and placed; sets StartCharacterClipName.
void LinkCharacterClips();
// Makes the scene the current scene of the character whose clips bear the
// name; nothing when the scene has no clip of that name.
void MoveCharacterToScene(const std::string& name, Scene* scene, bool alsoGroup = true);
// Moves a character (or shows an item clip) in another scene, "" meaning the
// current one; refreshTerrain blocks and frees the bases, hideInOld hides the
// clip where it was. A character with a scene moved to no scene halts.
void MoveItemToScene(const std::string& name, const std::string& sceneName, bool refreshTerrain,
                     bool hideInOld);
// Which walk animations the clip offers; both leave the clip on its frame.
void ProbeSingleLateral(MovieCharacter& character, rt::Clip& clip);
void ProbeKeepMirror(MovieCharacter& character, rt::Clip& clip);
