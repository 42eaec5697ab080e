#pragma once
// The full-screen clips that a SCREEN task brings up: the lose screen
// mcPerdiste, the picture screen mcScreen and the code keypad
// mcIngresoCodigo; their buttons; and the reset of them and of the timer
// boxes at engine set-up. A screen's task runs until the screen is closed
// (or its code accepted).

#include <functional>
#include <memory>
#include <string>

namespace rt {
class Clip;
class SoundChannel;
}  // namespace rt
class Task;

// The sound services the lose screen uses; the document class installs
// them. Without them the screen is silent.
struct ScreenSoundCalls {
    std::function<void()> StopAllAudio;
    std::function<std::shared_ptr<rt::SoundChannel>(const std::string& name)> PlayEffect;
};
ScreenSoundCalls& ScreenSounds();
// The calls above removed and the lose screen's sound let go.
void ResetScreenSounds();

// Engine set-up: timer boxes hidden; screens hidden and stopped; keypad reset.
void HideTimers();
void HideScreens();

// Shows the root clip the task names (after finishing the task of any screen
// still shown) at the task's frame.
void ShowScreenTask(Task& task);
void ShowLoseScreen(const std::string& frame);
void ShowPictureScreen(const std::string& frame);
void ShowCodeKeypad(const std::string& frame);

// Buttons, called by the pointer dispatcher.
void OnLoseScreenClose();
void OnPictureScreenClose();
void AcceptCode();
void OnKeypadClear();
void OnKeypadClose();
// The digit is the character after "btnNum" in the button's name.
void OnKeypadDigit(const rt::Clip& button);

void AppendKeypadDigit(char digit);
void ResetKeypad();
void StopLoseScreenClip();
void StopPictureScreenClip();
