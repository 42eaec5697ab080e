#pragma once
// The library of sounds the game plays by name, read from the asset sound
// list. A sound is known by its length (the timing of every channel follows
// from it) and a tone that stands in for the recording in the window.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

struct SoundInfo {
    std::string name;
    double lengthMs = 0;
    double toneHz = 440;
};

class SoundLibrary {
  public:
    // Largest sound list file accepted.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Replaces the library with the sounds of a JSON text. On failure the
    // library is left empty and the message names the source, the entry and
    // what is wrong.
    bool loadJson(std::string_view text, std::string_view source, std::string* error);
    bool loadFile(const std::string& path, std::string* error);

    void add(SoundInfo info);
    // nullptr for a name the library lacks; that is not an error.
    const SoundInfo* find(std::string_view name) const;
    size_t size() const { return sounds_.size(); }
    std::vector<std::string> names() const;

  private:
    std::unordered_map<std::string, SoundInfo> sounds_;
};

}  // namespace rt
