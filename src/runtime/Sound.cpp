#include "runtime/Sound.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/Assets.h"
#include "runtime/Storage.h"

namespace rt {

namespace {

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

}  // namespace

bool SoundLibrary::loadJson(std::string_view text, std::string_view source, std::string* error) {
    sounds_.clear();
    std::string where(source);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(error, where + ": " + JsonErrorText(text, e.byte, e.what()));
    } catch (const nlohmann::json::exception& e) {
        return Fail(error, where + ": invalid JSON (" + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array())
        return Fail(error, where + ": expected an object with a \"sounds\" array");
    std::unordered_map<std::string, SoundInfo> loaded;
    size_t index = 0;
    for (const auto& entry : doc["sounds"]) {
        std::string at = where + ": sound " + std::to_string(index++);
        if (!entry.is_object()) return Fail(error, at + ": not an object");
        if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())
            return Fail(error, at + ": \"name\" must be a non-empty text");
        SoundInfo info;
        info.name = entry["name"].get<std::string>();
        at += " (\"" + info.name + "\")";
        if (!entry.contains("lengthMs") || !entry["lengthMs"].is_number())
            return Fail(error, at + ": \"lengthMs\" must be a number");
        info.lengthMs = entry["lengthMs"].get<double>();
        // The upper bound keeps length x loops (up to 9,999,999) finite and exact enough.
        if (!std::isfinite(info.lengthMs) || info.lengthMs <= 0 || info.lengthMs > 3.6e6)
            return Fail(error, at + ": \"lengthMs\" must be above 0 and at most one hour");
        if (entry.contains("tone")) {
            if (!entry["tone"].is_number()) return Fail(error, at + ": \"tone\" must be a number");
            info.toneHz = entry["tone"].get<double>();
            if (!(info.toneHz >= 20 && info.toneHz <= 20000))
                return Fail(error, at + ": \"tone\" must be between 20 and 20000 Hz");
        }
        if (loaded.count(info.name)) return Fail(error, at + ": the name is used twice");
        loaded.emplace(info.name, info);
    }
    sounds_ = std::move(loaded);
    return true;
}

bool SoundLibrary::loadFile(const std::string& path, std::string* error) {
    sounds_.clear();
    ReadResult r = ReadRegularFile(path, kMaxFileBytes);
    if (!r.ok) return Fail(error, r.error);
    return loadJson(r.data, path, error);
}

void SoundLibrary::add(SoundInfo info) {
    std::string key = info.name;
    sounds_[key] = std::move(info);
}

const SoundInfo* SoundLibrary::find(std::string_view name) const {
    auto it = sounds_.find(std::string(name));
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : sounds_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rt
