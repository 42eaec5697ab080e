#pragma once
// Tasks that pose characters and act on them and on the scene's view:
// POSITION (turn), ALIGN (one clip onto another, or one facing onto
// another), EXPRESION (faces), CHARACTER (costume, perspective, depth rule,
// the active character, a move to another scene, stopping a walk),
// CHARACTER_POSITION, PROXIMITY, VISIBILITY, WATCH, SORT_RULE and ZOOM.
// All but a ZOOM tween finish in the frame they start.

class Task;

void ExecPosition(Task& t);
void ExecAlign(Task& t);
void ExecExpresion(Task& t);
void ExecCharacter(Task& t);
void ExecCharacterPosition(Task& t);
void ExecProximity(Task& t);
void ExecVisibility(Task& t);
void ExecWatch(Task& t);
void ExecSortRule(Task& t);
void ExecZoom(Task& t);
// One frame of a ZOOM tween (state 10).
void ProcessZoom(Task& t);
