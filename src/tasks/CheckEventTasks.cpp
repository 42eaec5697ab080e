/*
 * Runs the watcher tasks and their countdowns. ArmCheck sets Waiting and, for a TIMER, starts or
 * resumes the count; after that each ExecCheckEvent call handles a pending disable or pause, ticks
 * the countdown and asks Holds whether the test is met. Fire then clears Waiting, launches the
 * outcome and adds the fired flags, while DisarmCheck takes the watcher down without firing.
 * TimerState links these steps: "S" is stopped, "E" is running and "P" is a pause that ArmCheck
 * resumes from.
 */
#include "tasks/CheckEventTasks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ControlTasks.h"
#include "tasks/Friend.h"
#include "tasks/ItemFamily.h"
#include "tasks/PathEval.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

bool TestBuild() {
    return Host().TestBuild();
}

// A clip named by a path: from the root clip, else from the current scene's.
rt::Clip* FindClip(const std::string& path, bool rootOnly = false) {
    if (path.empty()) return nullptr;
    const std::string resolved = ResolveText(path);
    // The root clip is searched first, so a path that exists both there and in the current scene
    // gives the root's clip.
    PathTarget t = PathEval::eval(Host().Root(), resolved);
    if (t.IsClip()) return t.clip;
    if (rootOnly || !Engine.curScene || !Engine.curScene->Movie) return nullptr;
    t = PathEval::eval(Engine.curScene->Movie, resolved);
    return t.IsClip() ? t.clip : nullptr;
}

rt::Point StageOrigin(const rt::Clip& clip) {
    return clip.localToGlobal({0, 0});
}

// Only the origin of the first clip counts, converted to stage coordinates so that the two clips
// may have different parents. Its drawing can overlap the shape while this is still false.
bool OriginOnShape(const rt::Clip* point, const rt::Clip* shape) {
    if (!point || !shape) return false;
    const rt::Point p = StageOrigin(*point);
    return shape->hitTestPoint(p.x, p.y, true);
}

void SetTimerText(rt::Clip* clip, const std::string& text) {
    if (!clip) return;
    if (auto field = clip->childByName("txtTimer"); field && field->textField())
        field->textField()->setText(text);
}

// Both ends belong to the range: with 10 to 20, frames 10 and 20 are inside and 21 is not.
// InvertFrameRange swaps the answer, but a clip that is not found fails either way.
bool InFrameRange(const Task& t) {
    rt::Clip* clip = FindClip(t.Watch().FrameClipPath, true);
    if (!clip) return false;
    const int frame = clip->currentFrame();
    const bool inside = frame >= t.Watch().FrameFrom && frame <= t.Watch().FrameTo;
    return t.Watch().InvertFrameRange ? !inside : inside;
}

// No FacingClipPath means no demand on facing. A horizontal scale of 0 counts as positive, and any
// RequiredFacing other than "POSITIVE" asks for a negative scale.
bool FacingHolds(const Task& t) {
    if (t.Watch().FacingClipPath.empty()) return true;
    rt::Clip* clip = FindClip(t.Watch().FacingClipPath);
    if (!clip) return false;
    return t.Watch().RequiredFacing == "POSITIVE" ? clip->scaleX() >= 0 : clip->scaleX() < 0;
}

bool Holds(Task& t) {
    const std::string& a = t.Action;
    // HIT_MOVIE_FRAME is left out of both the flag tests and the facing test below; its frame
    // range and its hit test alone decide.
    if (a != "HIT_MOVIE_FRAME") {
        if (!t.Watch().RequiredFlag.empty() && !HasAction(t.Watch().RequiredFlag)) return false;
        if (!t.Watch().ForbiddenFlag.empty() && HasAction(t.Watch().ForbiddenFlag)) return false;
    }
    if ((a == "HIT_CHAR" || a == "HIT_MOVIE" || a == "HIT_MOVIE_RECT" || a == "MATCH_FRAME") &&
        !FacingHolds(t))
        return false;
    if (a == "HIT_CHAR") {
        Scene* scene = Engine.curScene;
        Item* character = scene ? scene->CurCharacterItem : nullptr;
        if (!character || !character->mc) return false;
        rt::Clip* base = character->mc->childByName("mcBase").get();
        if (!base) {
            HaltEngine("CHECK_EVENT " + t.ID + ": character " + character->ID + " has no mcBase");
            return false;
        }
        // HitMovieName is looked up in the current scene only, unlike the paths of the other hit
        // tests, which begin at the root clip.
        rt::Clip* spot = scene->Movie ? scene->FindMovie(t.Watch().HitMovieName) : nullptr;
        return OriginOnShape(base, spot);
    }
    if (a == "HIT_MOVIE")
        return OriginOnShape(FindClip(t.Watch().HitClipPath1), FindClip(t.Watch().HitClipPath2));
    if (a == "HIT_MOVIE_RECT") {
        rt::Clip* first = FindClip(t.Watch().HitClipPath1);
        rt::Clip* second = FindClip(t.Watch().HitClipPath2);
        return first && second && first->hitTestObject(*second);
    }
    if (a == "MATCH_FRAME") return InFrameRange(t);
    if (a == "HIT_MOVIE_FRAME") {
        if (!InFrameRange(t)) return false;
        rt::Clip* first = FindClip(t.Watch().HitClipPath1, true);
        rt::Clip* second = FindClip(t.Watch().HitClipPath2, true);
        if (!first || !second) return false;
        return t.Watch().HitByPoint ? OriginOnShape(first, second) : first->hitTestObject(*second);
    }
    if (a == "FAMILY_COMPLETE") {
        ItemFamily* family = FindItemFamily(t.SceneChange().FamilyName);
        return family && family->IsComplete();
    }
    if (a == "X_VALUE") {
        rt::Clip* clip = FindClip(t.Watch().XValueClipPath, true);
        // The distance must stay under 50: with a target of 300, an x of 251 holds and an x of 250
        // does not.
        return clip && std::fabs(clip->x() - t.Watch().XValueTarget) < 50;
    }
    // The required and forbidden flags tested at the top are the whole condition here.
    if (a == "HAVE_ACTION") return true;
    // The state is part of the test because a stopped or paused countdown may also stand at 0 and
    // must not fire.
    if (a == "TIMER") return t.TimerState == "E" && t.TimerCounter <= 0;
    return false;
}

// One frame of a running countdown: 26 polled frames make one second.
void CountdownTick(Task& t) {
    if (t.TimerState != "E" || t.TimerCounter <= 0) return;
    if (t.Watch().mcTimer || TestBuild()) {
        // The texts are written before the counters move, so they show the state before this poll.
        // The second clip runs from 25 down to 0 within each second.
        SetTimerText(t.Watch().mcTimerB, std::to_string(25 - t.TimerFrameCounter));
        SetTimerText(t.Watch().mcTimer, t.TimerText());
    }
    // The frame counter goes from 0 to 25, and the poll that finds 25 takes off a second. A count
    // of 2 therefore reaches 0 on the 52nd tick, and Holds can see that in the same poll.
    if (t.TimerFrameCounter < 25) {
        ++t.TimerFrameCounter;
    } else {
        t.TimerFrameCounter = 0;
        --t.TimerCounter;
    }
}

// Waiting is cleared before anything is launched, so the watcher is already unarmed while its
// outcome runs.
void Fire(Task& t) {
    t.Waiting = false;
    if (t.Action == "TIMER") {
        rt::Clip* clip = t.Watch().mcTimer ? t.Watch().mcTimer.get()
                         : TestBuild()     ? RootChild("mcTimer")
                                           : nullptr;
        if (clip) clip->setVisible(false);
        if (TestBuild()) {
            if (rt::Clip* b = t.Watch().mcTimerB ? t.Watch().mcTimerB.get() : RootChild("mcTimerB"))
                b->setVisible(false);
        }
        if (Host().IsLocal()) {
            for (const char* n : {"btnTimerAlcanzar", "btnTimerPausar", "btnTimerContinuar"})
                if (rt::Clip* b = RootChild(n)) b->setVisible(false);
        }
        Engine.TimerTask = nullptr;
    }
    if (t.Action == "TIMER" && t.Watch().OnFire) {
        // A TIMER with OnFire calls that function instead of launching the event list, and it
        // leaves the running flows alone. The fired flags are still added below.
        PathEval::eval(Host().Root(), *t.Watch().OnFire).Call();
    } else {
        ExecDelay(t);
        // If the game is over once the launch returns, no flow is aborted and no fired flag is
        // added.
        if (Engine.GameOver) return;
        if (!t.Watch().LaunchAsFreeFlow) {
            if (t.Watch().AbortCurrentFlowOnly) {
                if (Engine.curFlowFriend) AbortFlows(Engine.curFlowFriend);
            } else {
                AbortFlows();
            }
        }
    }
    t.CheckCode = 5;
    if (!t.Watch().FiredFlag.empty()) AddAction(t.Watch().FiredFlag);
    AddActions(t.Watch().FiredFlags);
}

}  // namespace

void ExecCheckEvent(Task& t) {
    // A disable request comes before the pause and the test, so a watcher cannot fire in the poll
    // that disarms it.
    if (t.Waiting && t.HasDisableAction) {
        t.DisarmCheck();
        return;
    }
    if (t.Waiting && !t.Watch().PauseFlag.empty() && HasAction(t.Watch().PauseFlag)) {
        // Removing the flag makes the pause a single request; left in place, it would end every
        // later poll here. A watcher that is not a running TIMER just loses this one poll.
        RemoveAction(t.Watch().PauseFlag);
        if (t.TimerState == "E") t.PauseTimer();
        return;
    }
    // The tick comes before the returns below, so a countdown keeps running during skips, scene
    // changes and TickOnly, when firing is held back.
    if (t.Action == "TIMER") CountdownTick(t);
    if (t.Watch().TickOnly) return;
    if (t.InSkipDelay() || t.InSkipItem() || Engine.SceneChangeTask) return;
    if (Holds(t)) {
        if (!Engine.GameOver) Fire(t);
        return;
    }
    if (!Engine.GameOver) t.FinishTask();
}

// ---- Countdown and arming ---------------------------------------------------

void Task::ResetTimer() {
    TimerCounter = static_cast<int>(Watch().TimerSeconds);
    TimerFrameCounter = 0;
    TimerState = "S";
}

void Task::StartTimer() {
    TimerCounter = static_cast<int>(Watch().TimerSeconds);
    TimerFrameCounter = 0;
    if (TestBuild()) {
        // Clips the watcher already has are kept; only empty handles are filled from the root
        // clip.
        if (!Watch().mcTimer) Watch().mcTimer = RootChild("mcTimer");
        if (!Watch().mcTimerB) Watch().mcTimerB = RootChild("mcTimerB");
        for (rt::Clip* c : {Watch().mcTimer, Watch().mcTimerB})
            if (c) c->setAlpha(0.35);
    }
    if (Watch().mcTimer) {
        Watch().mcTimer->setVisible(true);
        SetTimerText(Watch().mcTimer, TimerText());
        if (TestBuild() && Watch().mcTimerB) {
            Watch().mcTimerB->setVisible(true);
            SetTimerText(Watch().mcTimerB, TimerText());
        }
    }
    TimerState = "E";
}

// The root clips are looked up again without being stored, since StartTimer may never have bound
// them. The counters keep their values; StartTimer and ResetTimer reload them.
void Task::StopTimer() {
    TimerState = "S";
    rt::Clip* clip = Watch().mcTimer ? Watch().mcTimer.get() : TestBuild() ? RootChild("mcTimer") : nullptr;
    rt::Clip* second =
        TestBuild() ? (Watch().mcTimerB ? Watch().mcTimerB.get() : RootChild("mcTimerB")) : nullptr;
    for (rt::Clip* c : {clip, second}) {
        if (!c) continue;
        c->setVisible(false);
        // Undoes the dimming to 0.35 that StartTimer applies in a test build.
        if (c->alpha() < 1) c->setAlpha(1);
    }
}

// A count of 125 gives "02:05", and a negative count reads as "00:00". From 100 minutes on the
// minutes take a third digit.
std::string Task::TimerText() const {
    const int left = std::max(TimerCounter, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    return text;
}

void Task::ArmCheck() {
    HasEnableAction = false;
    auto removeFlags = [&] {
        RemoveAction(Watch().FiredFlag);
        RemoveActions(Watch().FiredFlags);
        RemoveAction(Watch().DisableFlag);
        RemoveAction(Watch().EnableFlag);
    };
    // A pending disable cancels the arming: both requests and their flags are cleared and no
    // countdown starts.
    if (HasDisableAction) {
        HasDisableAction = false;
        removeFlags();
        return;
    }
    // Flags left from an earlier firing must go before the watcher is armed again, or they would
    // look like a new firing.
    removeFlags();
    const bool timer = Action == "TIMER";
    if (timer && TimerState != "P") ResetTimer();
    FinishTask();
    // Set after FinishTask, so that the watcher leaves here armed whatever FinishTask does to the
    // mark.
    Waiting = true;
    if (!timer) return;
    if (TimerState == "P")
        ResumeTimer();
    else
        StartTimer();
}

// Both requests are used up even when the stopped countdown below returns early. In that case
// Waiting stays as it was and FinishTask is not called.
void Task::DisarmCheck() {
    HasEnableAction = false;
    HasDisableAction = false;
    RemoveAction(Watch().EnableFlag);
    if (Action == "TIMER") {
        // A countdown never started (or stopped already) leaves the watcher be.
        if (TimerState == "S") return;
        StopTimer();
    }
    Waiting = false;
    FinishTask();
    // Withdraws a list still queued in Engine.FriendToLunch if it is the one this watcher names.
    // The two are matched by name, so a list queued by something else stays.
    if (!Engine.FriendToLunch || !FriendToLunch || !ItemName) return;
    if (::Item* owner = FindItem(*ItemName, this)) {
        const Friend* list = owner->FindFriend(ResolveText(*FriendToLunch, this));
        if (list && list->Name == Engine.FriendToLunch->Name) Engine.FriendToLunch = nullptr;
    }
}
