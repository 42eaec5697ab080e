// The least a window of the game's libraries does: an SDL window of the
// stage's size with the game's renderer (chosen as the game chooses it) and
// stage texture, a picture drawn with Cairo (a fill of one colour) shown in
// it, then the same picture shown again 25 times a second until the window
// is closed or SECONDS have passed.
// The baseline of the window's launch and of its resident memory.
//
//     minimal_sdl_cairo_window [SECONDS]

#include <SDL.h>
#include <cairo.h>

#include <cstdlib>

#include "runtime/RendererChoice.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
    rt::ChooseRenderer();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                          500, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) return 1;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 800, 500);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 500);
    cairo_t* cr = cairo_create(surface);
    // The colour the benchmark waits for on the screen.
    cairo_set_source_rgb(cr, 0x6b / 255.0, 0x5a / 255.0, 0x4a / 255.0);
    cairo_paint(cr);
    cairo_surface_flush(surface);
    SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface));
    const Uint32 start = SDL_GetTicks();
    bool open = true;
    while (open && SDL_GetTicks() - start < Uint32(seconds * 1000)) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) open = false;
        SDL_Delay(40);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
