#pragma once
// Whether a player can read what the stage shows now: the test build's check
// of every text on the stage (or below one clip). A shown text must
//   - fit its field whole, at a readable size;
//   - when seen, be seen plainly, not as a shade under a darkness;
//   - lie on a plain ground: clear of the edges of its box, of other
//     drawings and of anything drawn over it;
//   - keep off the other seen texts and off the controls that take taps (the
//     arrows and the story's buttons, the bar, ?, the gear, the music
//     button, the dialog's answers, the buttons of the hint windows and of
//     the options panel) unless it is that control's own caption.
// A pop-up caption counts with its whole bubble. Named exceptions are listed
// in Legibility.cpp.

#include <optional>
#include <string>
#include <vector>

#include "runtime/Clip.h"
#include "runtime/Geometry.h"

namespace legibility {

// A shown text field and the stage box its lines are drawn in, cut by the field.
struct PlacedText {
    const rt::Clip* clip;
    rt::Rect ink;
    double size;  // the drawn size of its letters on the stage, in pixels
    bool cut;     // some line leaves the field
};

// Drawn with some opacity: it and every ancestor visible and not faded out.
bool Shown(const rt::Clip& clip);

// The shown, non-empty text fields below clip (masks left out), in drawing order.
std::vector<PlacedText> ShownTexts(const rt::Clip& clip);

// The smallest drawn size of letters a player can read on the stage.
inline constexpr double kSmallestReadable = 8;

// Every problem of the texts below `within` (the whole stage when null), one
// line each; none when all can be read.
std::vector<std::string> Problems(const rt::Clip& root, const rt::Clip* within = nullptr);

// What Problems looks at, as text: while it stays the same, so does the answer.
std::string Fingerprint(const rt::Clip& root);

}  // namespace legibility
