#pragma once
// The storage folders and the three small files the shell owns:
// "settings.txt" (one line of six ";"-joined fields) and "game_version.txt"
// in the game folder, "hints_cache.txt" in the slot folder. Every write
// replaces its file atomically through the device storage; a file that
// cannot be read, is damaged or was written elsewhere is never deleted: the
// log says so and the defaults hold.

#include <string>

namespace rt {
class Storage;
class StorageAccess;
}  // namespace rt

// The device storage and the desktop permission of tester builds; none
// (the default) makes storage unavailable.
void SetSettingsStorage(rt::Storage* storage, rt::StorageAccess* access = nullptr);

// Makes the folder tree; sets StorageReady.
void InitStorage();
// Makes storage available (after the permission in desktop tester builds)
// and reads the player's state.
void InitSaveSystem();
void LoadStorageState();
void ProbeSaveSlots();
void LoadSettings();
void LoadGameVersion();
void SaveGameVersion();
// One time slice of the hints-cache write; true when the file is written.
// `restart` begins a new write from the first name.
bool SaveHintsCache(bool restart = false);
// Writes the settings line; WhenChanged leaves it unwritten while
// settings.txt holds it as this run last read or wrote it (a failed write
// makes that unknown: the next call writes).
enum class SettingsWrite { Always, WhenChanged };
void SaveSettings(SettingsWrite when = SettingsWrite::Always);
std::string SettingsLine();

// Whole-file text in the game folder (relative names); "" while storage is
// unavailable or the file cannot be read. Writes report success.
std::string ReadGameFile(const std::string& name);
bool WriteGameFile(const std::string& name, const std::string& text);

// After the game has ended the background mutes the sound; while that mute
// lasts the stored volume stays what it was.
void SetMutedAfterGameOver(bool muted);

// The settings line as read: what each field gives.
struct SettingsFields {
    bool Valid = false;  // a line of text was there
    std::string Language;
    double Volume = 1;
    bool Music = true;
    bool Effects = true;
    bool AutoSave = true;
    int TextTime = 1;
    std::string Problem;  // why a line was not taken
};
SettingsFields ParseSettingsLine(const std::string& raw);

inline constexpr const char* kSettingsFile = "settings.txt";
// A settings file that cannot be taken is kept beside it under its name and this.
inline constexpr const char* kDamagedSettingsSuffix = ".damaged";

// The game folder relative to the storage root.
std::string GameFolderPath();
