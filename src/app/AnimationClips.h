#pragma once
// Item graphics that signal the engine from their timelines. Authored frame
// actions raise the signals; these bindings answer them:
//   "StopGraph" (frame 1): the graphic stays still until a task moves it;
//   "FinishClipTask" (each key frame): the task in the clip's Task member
//     finishes and the clip halts on that frame (nothing for the DummyTask);
//   "TouchArea" (mcGraphTouch, frame 1): hidden outside touch mode, else
//     visible, fully transparent and still tappable;
//   "HideGuide" (mcGuia, frame 1): the guide marker hides itself.
// Every one but "TouchArea" does nothing while a saved game is loading.

namespace rt {
class Clip;
class Library;
}  // namespace rt

void BindAnimationClips(rt::Library& library);

// The key-frame answer, for clips whose frame scripts call it directly.
void FinishClipTask(rt::Clip& clip);
