#include "app/AnimationClips.h"

#include "engine/Engine.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "tasks/Task.h"

void FinishClipTask(rt::Clip& clip) {
    if (Engine.LoadingGame) return;
    Task* task = clip.ref<Task>("Task");
    if (!task || task == Engine.DummyTask) return;
    task->FinishTask();
    // The play ends on the frame that finished it, whether its task waited
    // for it or finished when the play began; a play that began on a key
    // frame and goes on without waiting runs on to the next one.
    if (task->Movie().PlayMode == "ASYNC" && Engine.NewVersion <= task->StartFrame) return;
    clip.stop();
    clip.set("IsPlaying", false);
}

void BindAnimationClips(rt::Library& library) {
    library.bindSignal("StopGraph", [](rt::Clip& clip, const std::string&) {
        if (!Engine.LoadingGame) clip.stop();
    });
    library.bindSignal("FinishClipTask", [](rt::Clip& clip, const std::string&) { FinishClipTask(clip); });
    library.bindSignal("TouchArea", [](rt::Clip& clip, const std::string&) {
        if (!Engine.TouchMode) {
            clip.setVisible(false);
        } else {
            clip.setVisible(true);
            clip.setAlpha(0);
        }
    });
    library.bindSignal("HideGuide", [](rt::Clip& clip, const std::string&) {
        if (!Engine.LoadingGame) clip.setVisible(false);
    });
}
