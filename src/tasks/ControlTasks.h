#pragma once
// Handlers of the small categories that change engine state and (mostly)
// finish in the frame they start: DUMMY, ACTION, FUNCTION, FREEZE,
// ITEM_RESTRICTION, MODIFY_SELF_FRIEND, and the event-list control tasks
// LUNCHER, DELAY, FREE_FLOW, FINISH_MAIN_FLOW, WAIT_FOR_ACTION,
// DISABLE_EVENTS/DESTROY_EVENTS, ENABLE_EVENTS and CHECKTASK_ENABLE.

class Task;

void ExecDummy(Task& t);
void ExecAction(Task& t);
void ExecFunction(Task& t);
void ExecFreeze(Task& t);
void ExecItemRestriction(Task& t);
void ExecModifySelfFriend(Task& t);
void ExecLuncher(Task& t);
void ExecDelay(Task& t);
void ExecFreeFlow(Task& t);
void ExecFinishMainFlow(Task& t);
void ExecWaitForAction(Task& t);
void ProcessWaitForAction(Task& t);
void ExecDisableEvents(Task& t);
void ExecEnableEvents(Task& t);
