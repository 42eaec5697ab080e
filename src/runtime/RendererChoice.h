#pragma once
// Which of SDL's renderers a window draws with, chosen before the window is
// made: the game's window and the benchmarks' minimal window make the same
// choice, so that the minimal one stays the least a window of the game's
// libraries does.

#include <SDL.h>

#include <filesystem>
#include <string>

namespace rt {

// Whether the machine has a GPU to draw with: a render node (renderD128,
// ...) in the folder of the kernel's drawing devices.
inline bool HasRenderNode(const std::string& driFolder = "/dev/dri") {
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::directory_iterator(driFolder, unreadable))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// SDL's own renderer, which copies the stage's picture to the window without
// OpenGL. The environment's SDL_RENDER_DRIVER and
// SDL_FRAMEBUFFER_ACCELERATION still choose.
inline void UseSoftwareRenderer() {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Without a GPU, OpenGL would rasterise in software (Mesa's llvmpipe, some
// 90 MiB resident and a thread per core) only to show the stage's picture,
// which SDL's own renderer shows directly.
inline void ChooseRenderer() {
    if (!HasRenderNode()) UseSoftwareRenderer();
}

}  // namespace rt
