#pragma once
// The MOVE task: moves an object's clip ("ITEM"), any clip by its path
// ("MOVIE") or a character's clip ("CHARACTER") without walking, at once
// ("DIRECT") or in equal steps over frames ("TWEEN", stepped by ProcessMove).
// The destination is another clip's target point, a distance, or the pointer.

class Task;

void ExecMove(Task& t);
// The moved object's front line and hit rectangle follow its new place.
void FinishMove(Task& t);
