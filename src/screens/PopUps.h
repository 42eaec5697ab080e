#pragma once
// The three pop-up text bubbles: mcPopUp (main flow, captions, drop
// previews), mcPopUp2 (free flows) and mcPopUp3 (inventory captions in the
// maker's look). ShowPopUp fills, sizes, styles and places one on an anchor
// and mirrors the result into the engine's saved fields; RestorePopUps shows
// the mirrored bubbles again after a load.

#include <optional>
#include <string>

namespace rt {
class Clip;
}
class Task;

// What a pop-up is to show, and where.
struct PopUpRequest {
    std::string text{};
    rt::Clip* anchor = nullptr;
    // "INV", "DIALOG", "PANEL", "DRAG" (and "MOUSE", taken as "DRAG").
    std::string source{};
    std::string kind{};                      // "A" for the current character and captions
    Task* task = nullptr;                    // the PANEL task of a PANEL text
    std::optional<bool> rounded{};           // unset: from the task or the source
    bool freeFlow = false;                   // pop-up 2, of the free flow
    std::optional<std::string> placement{};  // "TOP|MID|BOTTOM;LEFT|CENTER|RIGHT"
};

// Shows a text in a pop-up. Returns 1 when shown, 0 when refused or nothing
// was shown (empty text, no anchor, a PANEL text kept, a bad placement).
int ShowPopUp(const PopUpRequest& request);

// Keeps a pop-up 10 px inside the stage.
void ClampToScreen(rt::Clip& popUp);

// Lays a pop-up out from stored values, without measuring or placing.
void LayoutPopUp(rt::Clip& popUp, const std::string& text, const std::string& kind, bool shadow, bool rounded,
                 bool freeFlow, double width, double height, double x, double y, double fontSize);

void RestorePopUps();

// The size of the bubble as placed: its text field plus the 10 px frame.
double PopUpWidth(const rt::Clip& popUp);
double PopUpHeight(const rt::Clip& popUp);
