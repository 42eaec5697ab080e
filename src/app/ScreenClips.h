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
