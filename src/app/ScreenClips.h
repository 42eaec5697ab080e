#pragma once
// The code of the authored screen clips: the frame scripts of the title,
// options, lose, close and privacy screens, the pop-up bubble's styling, the
// language text clips and the preloader's signals. Bound to the library by
// export name, so every instance carries it from the moment it is made.

#include <string>

#include "runtime/Clip.h"

namespace rt {
class Library;
}

void BindScreenClips(rt::Library& library);

// The pop-up clip's styling operation (also offered as the clip operation
// "SetPopUpStyle" with the same four arguments).
void SetPopUpStyle(rt::Clip& popUp, const std::string& kind, bool balloon, bool singleLine, bool freeFlow);
void DrawPopUpBackground(rt::Clip& popUp, const std::string& kind, bool balloon, bool freeFlow, bool label);
// Clears both shape clips of the pop-up, then draws the box on `shape`.
void DrawRoundedBox(rt::Clip& popUp, rt::Clip& shape, double width, double height, double radius,
                    double lineWidth, uint32_t lineColor, double lineAlpha, uint32_t fillColor,
                    double fillAlpha);
