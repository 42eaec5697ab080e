#pragma once
// The library of sounds the game plays by name, read from the asset sound
// list. A sound is known by its length (the timing of every channel follows
// from it), its recording, and a tone that stands in for a recording that is
// missing or cannot be read.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

struct SoundInfo {
    std::string name;
    double lengthMs = 0;  // the recording's length where it has one that reads
    double toneHz = 440;
    std::string file = {};  // the recording's path; empty: the tone
};

class SoundLibrary {
  public:
    // Largest sound list file accepted.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Replaces the library with the sounds of a JSON text. On failure the
    // library is left empty and the message names the source, the entry and
    // what is wrong. Recordings are named relative to the source's folder;
    // one that cannot be read leaves its sound with the tone and the listed
    // length, and is told in problems().
    bool loadJson(std::string_view text, std::string_view source, std::string* error);
    bool loadFile(const std::string& path, std::string* error);

    void add(SoundInfo info);
    // nullptr for a name the library lacks; that is not an error.
    const SoundInfo* find(std::string_view name) const;
    size_t size() const { return sounds_.size(); }
    std::vector<std::string> names() const;
    // The recordings the last load could not read, one message each.
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::unordered_map<std::string, SoundInfo> sounds_;
    std::vector<std::string> problems_;
};

}  // namespace rt
