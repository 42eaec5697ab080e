// SDL is loaded when it is first needed, not linked: the headless player
// never uses it, and linking it would load some thirty more libraries (sound
// servers, Wayland, D-Bus, ...) at every start.
//
// The functions the program calls are defined here under SDL's own names,
// each forwarding to the library's function of that name, found once. When
// the library cannot be loaded, each gives SDL's own failure value and
// SDL_GetError tells why.

// SDL's names stay its own under a static analyser too (its header maps
// SDL_free and the like onto the C library's there).
#define SDL_DISABLE_ANALYZE_MACROS 1
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

struct SdlLibrary {
    std::mutex mutex;
    void* handle = nullptr;
    bool tried = false;
    std::string error;  // why it could not be loaded
};

SdlLibrary& Library() {
    static SdlLibrary library;
    return library;
}

// The library, loaded at the first call; nullptr when it cannot be.
void* Handle() {
    SdlLibrary& l = Library();
    std::lock_guard lock(l.mutex);
    if (!l.tried) {
        l.tried = true;
        l.handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!l.handle) {
            const char* why = dlerror();
            l.error = std::string("cannot load SDL: ") + (why ? why : "libSDL2-2.0.so.0 not found");
        }
    }
    return l.handle;
}

bool Loaded() {
    SdlLibrary& l = Library();
    std::lock_guard lock(l.mutex);
    return l.handle != nullptr;
}

void* Function(const char* name) {
    void* handle = Handle();
    return handle ? dlsym(handle, name) : nullptr;
}

}  // namespace

// The library's function of that name, found at its first call; `fallback`
// is returned when there is none.
#define SDL_FORWARD(ret, name, params, args, fallback)                               \
    extern "C" ret name params {                                                     \
        static const auto fn = reinterpret_cast<decltype(&(name))>(Function(#name)); \
        return fn ? fn args : (fallback);                                            \
    }
#define SDL_FORWARD_VOID(name, params, args)                                         \
    extern "C" void name params {                                                    \
        static const auto fn = reinterpret_cast<decltype(&(name))>(Function(#name)); \
        if (fn) fn args;                                                             \
    }

// Nothing is running before the library is loaded: asking does not load it.
extern "C" Uint32 SDL_WasInit(Uint32 flags) {
    if (!Loaded()) return 0;
    static const auto fn = reinterpret_cast<decltype(&SDL_WasInit)>(Function("SDL_WasInit"));
    return fn ? fn(flags) : 0;
}

extern "C" const char* SDL_GetError(void) {
    static const auto fn = reinterpret_cast<decltype(&SDL_GetError)>(Function("SDL_GetError"));
    if (fn) return fn();
    SdlLibrary& l = Library();
    std::lock_guard lock(l.mutex);
    return l.error.c_str();
}

// Start and stop.
SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
SDL_FORWARD_VOID(SDL_QuitSubSystem, (Uint32 flags), (flags))
SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
SDL_FORWARD_VOID(SDL_free, (void* mem), (mem))

// The window, its renderer and its cursor.
SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags), nullptr)
SDL_FORWARD_VOID(SDL_DestroyWindow, (SDL_Window * window), (window))
SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)
SDL_FORWARD_VOID(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
SDL_FORWARD_VOID(SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
SDL_FORWARD_VOID(SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
SDL_FORWARD_VOID(SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)
SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)
SDL_FORWARD(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info), (window, info),
            SDL_FALSE)
SDL_FORWARD(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect), -1)
SDL_FORWARD(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
            (displayIndex, ddpi, hdpi, vdpi), -1)
SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
            (window, index, flags), nullptr)
SDL_FORWARD_VOID(SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h), -1)
SDL_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
            (renderer, r, g, b, a), -1)
SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)
SDL_FORWARD(int, SDL_RenderCopy,
            (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),
            (renderer, texture, srcrect, dstrect), -1)
SDL_FORWARD_VOID(SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
SDL_FORWARD(SDL_Texture*, SDL_CreateTexture,
            (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
            (renderer, format, access, w, h), nullptr)
SDL_FORWARD_VOID(SDL_DestroyTexture, (SDL_Texture * texture), (texture))
SDL_FORWARD(int, SDL_UpdateTexture,
            (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
            (texture, rect, pixels, pitch), -1)
SDL_FORWARD(SDL_Cursor*, SDL_CreateSystemCursor, (SDL_SystemCursor id), (id), nullptr)
SDL_FORWARD_VOID(SDL_SetCursor, (SDL_Cursor * cursor), (cursor))
SDL_FORWARD_VOID(SDL_FreeCursor, (SDL_Cursor * cursor), (cursor))
SDL_FORWARD(int, SDL_ShowCursor, (int toggle), (toggle), -1)

// Events, keys and the clipboard.
SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
SDL_FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event), -1)
SDL_FORWARD(const char*, SDL_GetKeyName, (SDL_Keycode key), (key), "")
SDL_FORWARD(char*, SDL_GetClipboardText, (void), (), nullptr)
SDL_FORWARD(int, SDL_SetClipboardText, (const char* text), (text), -1)

// Sound: the output device and WAV files.
SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
            (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
             int allowed_changes),
            (device, iscapture, desired, obtained, allowed_changes), 0)
SDL_FORWARD_VOID(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
SDL_FORWARD_VOID(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
SDL_FORWARD_VOID(SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
SDL_FORWARD_VOID(SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))
SDL_FORWARD(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size), nullptr)
// The wave's format is named for what it holds, not as SDL's header names it.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)
SDL_FORWARD(SDL_AudioSpec*, SDL_LoadWAV_RW,
            (SDL_RWops * src, int freesrc, SDL_AudioSpec* format, Uint8** audio_buf, Uint32* audio_len),
            (src, freesrc, format, audio_buf, audio_len), nullptr)
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
SDL_FORWARD_VOID(SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
SDL_FORWARD(int, SDL_BuildAudioCVT,
            (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
             SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate),
            (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate), -1)
SDL_FORWARD(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt), -1)
