#pragma once
// The visual state of the scene clip trees, kept outside every record: which
// frame each named clip stands on, whether it shows, its alpha and, for the
// clips right under a scene clip, where they stand and in which order
// ("scene_movies.txt"); the clips the pause stopped ("playing.txt") and the
// masks tasks set ("mask.txt"); and the variables kept on clips
// ("scene_dynvar.txt") and the two walk grids ("terrain.txt",
// "terrainw.txt").
//
// Two clip paths serve these files: the dotted path (instance names from a
// child of the root clip down, joined by ".") and the pipe path (each level
// from below the root down to the clip, its name when it begins with "mc"
// and NO_NAME otherwise, each followed by "|").

#include <string>
#include <string_view>

#include "save/StepResult.h"

namespace rt {
class Clip;
}
class Scene;

inline constexpr const char* kSceneMoviesEntry = "scene_movies.txt";
inline constexpr const char* kPlayingEntry = "playing.txt";
inline constexpr const char* kMaskEntry = "mask.txt";
inline constexpr const char* kSceneDynVarEntry = "scene_dynvar.txt";
inline constexpr const char* kTerrainEntry = "terrain.txt";
inline constexpr const char* kTerrainWEntry = "terrainw.txt";

// ---- Paths ------------------------------------------------------------
// The dotted path, or "U" for the root, a clip off the root's tree or one
// that no path finds again.
std::string DottedClipPathText(const rt::Clip* clip);
std::string ClipPath(const rt::Clip* clip);
// Each piece before the last "|" from start (none: the root clip): an
// instance name, UNIQUE_CHILD (the first child), or frames "°" x "°" y.
rt::Clip* ResolvePipePath(rt::Clip* start, std::string_view path);
rt::Clip* FindChildByFramesAndPosition(rt::Clip* parent, std::string_view text);
// height "$" width, each rounded up, within 1 pixel.
rt::Clip* FindChildBySize(rt::Clip* parent, std::string_view text);

// ---- scene_movies.txt -------------------------------------------------
// The scene's entry, appended to SceneMoviesText. Failed when a clip right
// under the scene clip is a timeline or button whose name does not begin
// with "mc", "btn" or "mov": a later load could not find it again.
StepResult SaveSceneMovies(const Scene& scene);
// One entry (without its "|||_X_|||"); an entry of a scene the build does
// not have is ignored.
void LoadSceneMovies(std::string_view entry);

// ---- playing.txt and mask.txt -----------------------------------------
std::string PlayingClipsText();
void RestorePlayingClips(std::string_view text);
std::string MasksText();
void RestoreMasks(std::string_view text);

// ---- scene_dynvar.txt -------------------------------------------------
// The scene's clip variables, appended to SceneMoviesText.
void SaveSceneDynVars(const Scene& scene);
// Puts one entry's variables back. They go into each clip's variable table
// only: never a name that begins with "mc", that the clip holds as a
// back-reference, or that names a display property. An owner ID is looked
// up as it stands among the items, never resolved as a value or a path.
void LoadSceneDynVars(std::string_view entry);

// ---- terrain.txt and terrainw.txt -------------------------------------
// base false: every scene's WalkMap; true: its BaseWalkMap.
std::string TerrainText(bool base);
// Replaces the run lists of the scenes the text names.
void ReadTerrain(std::string_view text, bool base);
// Both grids of every scene anew from its run lists.
void RebuildWalkGrids();

// Splits the entry's text at "|||_X_|||" into SaveLines (the empty piece
// after the last separator left out) with BatchIndex 0.
void SplitSceneEntries(const char* entry);
// Applies pieces BatchIndex on, testing the time slice after each.
StepResult LoadSceneMoviesStep();
StepResult LoadSceneDynVarsStep();
