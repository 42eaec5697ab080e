/*
 * Gathers the device's language and screen resolution, with a fallback wherever the system gives
 * no usable answer. Environment variables are read through a lookup passed in by the caller, so
 * the language choice can run on other values than the process's own.
 */
#include "runtime/DeviceInfo.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "runtime/TextUtil.h"

namespace rt {

namespace {

// "pt_BR.UTF-8@euro" -> "pt"; "" when the value names no two-letter language.
std::string CodeOf(std::string_view value) {
    size_t end = value.find_first_of("_.@-");
    std::string_view lang = value.substr(0, end);
    // "C.UTF-8" is cut to "C" and fails on length, as does "POSIX".
    if (lang.size() != 2 || !std::isalpha(static_cast<unsigned char>(lang[0])) ||
        !std::isalpha(static_cast<unsigned char>(lang[1])))
        return "";
    return text::Lower(lang);
}

}  // namespace

EnvLookup ProcessEnvironment() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::string LanguageFromEnvironment(const EnvLookup& env) {
    if (const char* list = env("LANGUAGE")) {
        std::string_view l(list);
        std::string_view first = l.substr(0, l.find(':'));
        // Later entries are not tried: "C:fr" goes on to LC_ALL, not to "fr".
        if (std::string code = CodeOf(first); !code.empty()) return code;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* v = env(name); v && *v) {
            // A value without a language does not end the search: LC_ALL=C with LANG=fr_FR gives
            // "fr".
            if (std::string code = CodeOf(v); !code.empty()) return code;
        }
    }
    return "en";
}

DeviceInfo MakeDeviceInfo(const std::string& languageSetting, const EnvLookup& env, double screenDpi) {
    DeviceInfo d;
    std::string setting = CodeOf(languageSetting);
    // A setting such as "english" yields no code and so counts as unset.
    d.language = !setting.empty() ? setting : LanguageFromEnvironment(env);
    d.screenDpi = screenDpi;
    return d;
}

double DesktopScreenDpi(double fallback) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return fallback;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0)) return fallback;
    return ddpi;
}

}  // namespace rt
