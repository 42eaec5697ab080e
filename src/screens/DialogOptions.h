#pragma once
// The dialog window's three answer options, the tap that cuts a dialog line
// short, and the heads of the characters, which show their expression frames
// each frame while no dialog runs.

namespace rt {
class Clip;
}

// A tap on an option clip (mcOption1..3) or on its tap area (mcOption1Button
// ..3): the option the clip shows is chosen, unless it is a used one.
void OnDialogOption(rt::Clip& clip);
// The current block's option of that index is chosen: the conversation ends,
// moves to the block the option leads to, or the option says its answer.
void ChooseDialogOption(int index);

// A used option's clip stops taking taps (its tap area in touch mode, the
// clip itself otherwise); HookOptionClick undoes it for a clip that shows
// another option.
void UnhookOptionClick(rt::Clip& option, rt::Clip* button);
void HookOptionClick(rt::Clip& option, rt::Clip* button);

// The press that cuts the dialog's line short: true when it did.
bool CutDialogLineShort();

// Per frame: each character of the current scene shows its locked face, or
// the face its clip keeps; during a scene change also those of the scene left.
void UpdateHeads();
