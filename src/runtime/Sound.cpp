/*
 * Turns a JSON sound list into a map from name to length, tone and recording path. Loading a file
 * reads the text and hands it to the JSON loader, which checks each entry in turn and then
 * measures the recordings. Entries gather in a local map that replaces the library's map once the
 * list has passed. A bad entry fails the load, while an unreadable recording is only reported and
 * costs the sound its file.
 */
#include "runtime/Sound.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/Assets.h"
#include "runtime/SoundRecording.h"
#include "runtime/Storage.h"

namespace rt {

namespace {

// Returns false so that a caller can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// A recording's name in the list: a relative path that stays in the list's folder.
bool PlainRelativePath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos) return false;
    size_t from = 0;
    // Checks the path part by part: "fx/hit.ogg" passes, while "fx/../hit.ogg", "fx//hit.ogg" and
    // "fx/" fail on a ".." or empty part. Dots within a name, as in "a..b", are allowed.
    for (;;) {
        size_t to = p.find('/', from);
        std::string part = p.substr(from, to == std::string::npos ? std::string::npos : to - from);
        if (part.empty() || part == "." || part == "..") return false;
        if (to == std::string::npos) return true;
        from = to + 1;
    }
}

}  // namespace

namespace {

// One entry of the list; returns what is wrong with it, "" when nothing.
std::string ReadSoundEntry(const nlohmann::json& entry, std::string at, const std::string& folder,
                           SoundInfo& info) {
    if (!entry.is_object()) return at + ": not an object";
    // The contains() test has to come first, since operator[] on a const json object must not be
    // given a missing key.
    if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty())
        return at + ": \"name\" must be a non-empty text";
    info.name = entry["name"].get<std::string>();
    at += " (\"" + info.name + "\")";
    if (!entry.contains("lengthMs") || !entry["lengthMs"].is_number())
        return at + ": \"lengthMs\" must be a number";
    info.lengthMs = entry["lengthMs"].get<double>();
    // The upper bound keeps length x loops (up to 9,999,999) finite and exact enough.
    if (!std::isfinite(info.lengthMs) || info.lengthMs <= 0 || info.lengthMs > 3.6e6)
        return at + ": \"lengthMs\" must be above 0 and at most one hour";
    if (entry.contains("tone")) {
        if (!entry["tone"].is_number()) return at + ": \"tone\" must be a number";
        info.toneHz = entry["tone"].get<double>();
        // Written as a negated range so that a NaN would be refused too.
        if (!(info.toneHz >= 20 && info.toneHz <= 20000))
            return at + ": \"tone\" must be between 20 and 20000 Hz";
    }
    if (entry.contains("file")) {
        if (!entry["file"].is_string() || !PlainRelativePath(entry["file"].get<std::string>()))
            return at + ": \"file\" must be a path inside the list's folder";
        info.file = folder + entry["file"].get<std::string>();
    }
    return "";
}

// The recordings set the lengths; one that does not read leaves the tone.
// Returns the problems found, sorted.
std::vector<std::string> ReadRecordingLengths(std::unordered_map<std::string, SoundInfo>& loaded,
                                              const std::string& where) {
    std::vector<std::string> problems;
    for (auto& [name, info] : loaded) {
        if (info.file.empty()) continue;
        std::string why;
        if (std::optional<double> ms = RecordingLengthMs(info.file, &why); ms && *ms > 0 && *ms <= 3.6e6) {
            info.lengthMs = *ms;
        } else {
            problems.push_back(where + ": sound \"" + name + "\": " + info.file + ": " +
                               (why.empty() ? "too long" : why) + "; a tone stands in");
            // An empty path selects the tone; lengthMs keeps the listed value.
            info.file.clear();
        }
    }
    // The map's iteration order is unspecified, so sorting keeps the messages in a repeatable
    // order.
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace

bool SoundLibrary::loadJson(std::string_view text, std::string_view source, std::string* error) {
    // Cleared before anything can fail, so every early return leaves the library empty.
    sounds_.clear();
    problems_.clear();
    std::string where(source);
    size_t slash = where.rfind('/');
    // Keeps the slash: "assets/sounds.json" gives "assets/", and a bare "sounds.json" gives "".
    std::string folder = slash == std::string::npos ? std::string() : where.substr(0, slash + 1);
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(error, where + ": " + JsonErrorText(text, e.byte, e.what()));
    } catch (const nlohmann::json::exception& e) {
        // Reached by errors other than syntax, such as a number too large for a double (1e999).
        return Fail(error, where + ": invalid JSON (" + e.what() + ")");
    }
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array())
        return Fail(error, where + ": expected an object with a \"sounds\" array");
    std::unordered_map<std::string, SoundInfo> loaded;
    size_t index = 0;
    for (const auto& entry : doc["sounds"]) {
        const std::string at = where + ": sound " + std::to_string(index++);
        SoundInfo info;
        if (std::string wrong = ReadSoundEntry(entry, at, folder, info); !wrong.empty())
            return Fail(error, wrong);
        // Tested explicitly because emplace would silently keep the first entry.
        if (loaded.count(info.name))
            return Fail(error, at + " (\"" + info.name + "\"): the name is used twice");
        loaded.emplace(info.name, info);
    }
    problems_ = ReadRecordingLengths(loaded, where);
    sounds_ = std::move(loaded);
    return true;
}

bool SoundLibrary::loadFile(const std::string& path, std::string* error) {
    // Needed here as well, because a failed read returns before loadJson can clear.
    sounds_.clear();
    problems_.clear();
    ReadResult r = ReadRegularFile(path, kMaxFileBytes);
    if (!r.ok) return Fail(error, r.error);
    return loadJson(r.data, path, error);
}

// Overwrites a sound of the same name, and applies none of the list's range checks.
void SoundLibrary::add(SoundInfo info) {
    std::string key = info.name;
    sounds_[key] = std::move(info);
}

// The pointer leads into the map: it survives add(), as rehashing does not move elements, but the
// next load invalidates it.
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
