#pragma once
// What the game asks about the device: its language, the operating system's
// name and the screen's resolution.

#include <functional>
#include <string>

namespace rt {

// Looks up an environment variable; nullptr when unset.
using EnvLookup = std::function<const char*(const char*)>;
EnvLookup ProcessEnvironment();

// The two-letter (ISO 639-1) code of the first of LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES and LANG that names one, lower-cased: "es_ES.UTF-8"
// gives "es". "en" when none does ("C" and "POSIX" name none).
std::string LanguageFromEnvironment(const EnvLookup& env);

struct DeviceInfo {
    std::string language = "en";
    std::string osName = "Linux";
    double screenDpi = 96;
};

// A language setting, when not empty, wins over the environment.
DeviceInfo MakeDeviceInfo(const std::string& languageSetting, const EnvLookup& env, double screenDpi);
// The first display's DPI as SDL reports it; `fallback` without video.
double DesktopScreenDpi(double fallback);

}  // namespace rt
