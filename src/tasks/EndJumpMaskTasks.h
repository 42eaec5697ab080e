#pragma once
// Handlers of FINISH_GAME (the end frame of the root timeline), JUMP_FRIEND
// (another object's event list in place of this one) and MASK (one clip of
// the current scene masks another).

namespace rt {
class Clip;
}
class Task;

void ExecFinishGame(Task& t);
void ExecJumpFriend(Task& t);
void ExecMask(Task& t);

// The 1-based registry entry whose masked (mask) clip has the same path as
// the clip, or -1.
int FindMaskedClip(const rt::Clip* clip);
int FindMaskClip(const rt::Clip* clip);
