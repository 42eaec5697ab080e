#pragma once
// Walking characters: routes planned over the current scene's walk grid, one
// route point per frame with the walk animation that fits the step, the
// standing pose at the end; the perspective scale between a scene's
// proximity lines and the drawing order around the walker.

#include <optional>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "world/WalkGrid.h"

class MovieCharacter;
class Item;
namespace rt {
class Clip;
}

// ---- Path planning -----------------------------------------------------
// A* over the grid's walkable cells (eight neighbours, straight steps 10,
// diagonal 14, Manhattan estimate x 10); among open cells of equal cost the
// one reached first is taken. The route runs from the target back to the
// start; none when the target is blocked or outside the grid, when the start
// lies outside the grid, or when no route exists. A start on a blocked cell
// can still be left.
std::optional<std::vector<GridCell>> FindGridPath(const WalkCells& grid, int startRow, int startCol,
                                                  int endRow, int endCol);
// Plans from the engine's StartRow/StartCol to EndRow/EndCol on the current
// scene; on success fills the character's PathPoints (scene clip points,
// thinned or thickened by its walk task's pace) and starts its walk. Needs
// the character's WalkTask set (its pace); without a route PathPoints stay
// none.
void PlanWalkPath(MovieCharacter& character);

// ---- Walking -----------------------------------------------------------
// Starts a walk to a point of the current scene (scene clip coordinates);
// the character defaults to the scene's active one. The caller sets the
// character's WalkTask first; the walk finishes it. False when the walk did
// not start (already walking, target outside the walk area, no route): the
// task has then been finished (with the flag "NOT_WALKABLE") or its flow
// aborted, as the task asks.
bool WalkCharacterTo(double x, double y, MovieCharacter* character = nullptr);
// A walk of the character's WalkTask that cannot start: the task finishes
// with the flag "NOT_WALKABLE", or, when it aborts if unreachable, its flow
// is aborted. WalkTask is cleared.
void RefuseWalk(MovieCharacter& character);
// One frame of every walking character, from the frame loop.
void ProcessWalkingCharacters();
void ProcessWalkingCharacter(MovieCharacter& character);
void StepAlongPath(MovieCharacter& character);
void PlaceAtWalkTarget(MovieCharacter& character);
// Ends the walk: standing pose of the last walk mode, the walk task's
// mirroring, the task finished.
void StopWalkingCharacter(MovieCharacter& character);
// Stops (true) or resumes the walk animation of every walking character.
void PauseWalkingCharacters(bool stop);
// The route of every walking character into its two saved lists, and back.
void StoreWalkPaths();
void RebuildWalkPaths();

// ---- Perspective -------------------------------------------------------
// Scales a character clip (the current scene's active one by default) by
// its height between the scene's front and far proximity lines. Without
// force, a character beyond the lines keeps its scale.
void ProcessProximity(rt::Clip* clip = nullptr, bool force = false);

// ---- Depth order around the walker -------------------------------------
// Restores the drawing order of the current scene around each walking
// character (or its active one), or runs the scene's own sort in a scene of
// several characters. Nothing while VisibilityDisabled.
void UpdateDepthOrder();
void SortAroundWalker();
void DecideDepthSide(Item& item, rt::Clip* block, const SceneRect& blockRect, bool force);
