/*
 * Each text set is also kept in process, so reads still work once SDL video is down.
 */
#include "runtime/Clipboard.h"

#include <SDL.h>

namespace rt {

void SdlClipboard::setText(const std::string& text) {
    fallback_.setText(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

std::string SdlClipboard::text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return fallback_.text();
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    // The caller owns SDL's buffer; out already holds a copy.
    SDL_free(t);
    return out;
}

}  // namespace rt
