/*
 * Reads and writes the small text files of the game folder, chiefly the one-line settings, and
 * carries their fields between the file and the engine's state. SetSettingsStorage comes first,
 * then InitStorage sets the paths and folders, then InitSaveSystem loads the settings, after a
 * permission request where one is needed. SettingsLine and ParseSettingsLine are the two ends of
 * the same six-field line. LoadSettings remembers the text it accepted, and SaveSettings compares
 * against it to leave out needless writes. The hint cache is built over several calls, with its
 * progress kept in file-level variables between them.
 */
#include "save/SettingsFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "config/Language.h"
#include "config/MainConfig.h"
#include "engine/AmbientMusic.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/HintTable.h"
#include "engine/NumberText.h"
#include "engine/StartupLoad.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Storage.h"
#include "runtime/TextUtil.h"
#include "save/HintsCache.h"
#include "save/SlotFile.h"
#include "save/TextFiles.h"
#include "save/VersionFile.h"
#include "tasks/ConditionText.h"

namespace {

// Both pointers are handed in by SetSettingsStorage and not owned here. They may be null: the
// folder work and the settings probe are then skipped, and no permission is asked.
rt::Storage* gStorage = nullptr;
rt::StorageAccess* gAccess = nullptr;
// While this is set and the game is over, SettingsLine writes Engine.SavedVolume instead of the
// master volume, so the silence of the end screen is not stored as the player's choice.
bool gMutedAfterGameOver = false;
// The next hint to append, counted from 1. It belongs with gHintsCacheText, which holds the names
// before it, each already followed by its semicolon; the two must be reset together.
int gHintsCachePosition = 1;
std::string gHintsCacheText;
// What settings.txt holds as this run last read or wrote it; none when not
// known (no read yet, a failed write, the file kept aside). Lets a write of
// the same line be left out.
std::optional<std::string> gStoredSettings;

constexpr size_t kSmallFileBytes = 64 * 1024;

rt::StorageRoot Root() {
    return TextFileRoot();
}

std::string Join(const std::string& folder, const std::string& name) {
    // An empty folder adds no slash, so a name in the storage root stays relative: "" and "a.txt"
    // give "a.txt".
    return folder.empty() ? name : folder + "/" + name;
}

// A missing file gives "" quietly, any other failure is logged.
std::string ReadIn(const std::string& folder, const std::string& name) {
    return ReadTextFile(folder, name, kSmallFileBytes);
}

bool WriteIn(const std::string& folder, const std::string& name, const std::string& text) {
    return WriteTextFile(folder, name, text);
}

std::string RootText(const char* field) {
    rt::Clip* root = Host().Root();
    return root ? root->get(field).asString() : std::string();
}

void SetRoot(const char* field, rt::Value v) {
    if (rt::Clip* root = Host().Root()) root->set(field, std::move(v));
}

std::string ExtraLanguages() {
    rt::Clip* root = Host().Root();
    // A value set on the root clip wins even when it is empty; the configured list serves only
    // when the root has no such field.
    if (root && root->has("ExtraLanguages")) return root->get("ExtraLanguages").asString();
    return FrameConfig().ExtraLanguages;
}

bool ContainsIgnoringCase(const std::string& list, const std::string& name) {
    for (const std::string& n : SplitText(list, ';'))
        if (!n.empty() && rt::text::EqualsNoCase(n, name)) return true;
    return false;
}

std::string TrimLineEnd(const std::string& text) {
    return std::string(rt::text::TrimEnd(text, "\r\n"));
}

// The enabled language of that name, in the game's own spelling, compared
// without regard to case; "" when the language is not enabled.
std::string EnabledLanguage(const std::string& name) {
    // The two base languages need no entry in the extra list. Returning the list's spelling rather
    // than the file's matters because later comparisons with "Spanish" and "English" are exact.
    for (const char* base : {"Spanish", "English"})
        if (rt::text::EqualsNoCase(name, base)) return base;
    for (const std::string& n : SplitText(ExtraLanguages(), ';'))
        if (!n.empty() && rt::text::EqualsNoCase(n, name)) return n;
    return "";
}

// A settings file the game cannot take is renamed aside before the defaults
// are first written over it, and the player is told where it went once the
// game's language is chosen.
bool KeepDamagedSettings(const std::string& why) {
    const std::string path = Join(GameFolderPath(), kSettingsFile);
    const std::string aside = path + kDamagedSettingsSuffix;
    // Checked before the rename, which would otherwise move a whole folder aside. The caller has
    // already made sure that gStorage is set. A false result means nothing was moved, so the
    // player gets no notice.
    if (gStorage->isFolder(Root(), path)) {
        TraceLog(path + " is a folder; the defaults hold and it is left alone");
        return false;
    }
    rt::StorageResult r = gStorage->renameFile(Root(), path, aside);
    if (!r.ok) {
        TraceLog(path + " cannot be taken (" + why + ") nor kept aside: " + r.error);
        return false;
    }
    TraceLog(path + " cannot be taken (" + why + "); kept as " + aside + ", the defaults hold");
    return true;
}

}  // namespace

void SetSettingsStorage(rt::Storage* storage, rt::StorageAccess* access) {
    SetTextFileStorage(storage);
    gStorage = storage;
    gAccess = access;
    gMutedAfterGameOver = false;
    gHintsCachePosition = 1;
    gHintsCacheText.clear();
    // What was known of the former storage says nothing about the new one; kept, it could make
    // SaveSettings skip a write that the new storage needs.
    gStoredSettings.reset();
}

std::string GameFolderPath() {
    std::string base = Root() == rt::StorageRoot::Desktop ? RootText("GameServer") : std::string();
    return Join(base, FrameConfig().SaveFolderName);
}

void InitStorage() {
    Engine.PathSeparator = std::string(1, rt::Storage::separator());
    Engine.DesktopFolder = RootText("GameServer");
    Engine.GameFolder = GameFolderPath();
    if (gStorage) {
        Engine.StorageFolder = gStorage->folderPath(Root());
        // The empty name stands for the storage root and goes first, since the game folder lies
        // inside it. A failure is logged and the start goes on.
        for (const std::string& folder : {std::string(), Engine.GameFolder}) {
            rt::StorageResult r = gStorage->createFolder(Root(), folder);
            if (!r.ok)
                TraceLog("cannot make the folder " + (folder.empty() ? "storage" : folder) + ": " + r.error);
        }
    }
    PrepareSlotFolder();
    // Writes cut short by a crash or a kill leave their temporary files
    // behind; while another game runs on the folder they may be its writes
    // in flight, and are left alone.
    if (gStorage && !gStorage->claimSoleUse(Root())) {
        TraceLog(
            "the data folder " + gStorage->folderPath(Root()) +
            " is in use by another game (or its lock cannot be taken); the temporary files there are left "
            "alone");
    } else if (gStorage) {
        for (const std::string& folder : {std::string(), Engine.GameFolder, Engine.SlotFolder}) {
            if (size_t n = gStorage->removeUnfinishedWrites(Root(), folder))
                TraceLog("removed " + std::to_string(n) + " unfinished write(s) in " +
                         (folder.empty() ? "the storage folder" : folder));
        }
    }
    Engine.StorageReady = true;
}

void InitSaveSystem() {
    const bool desktopTester = Switches().TestVersion && (Host().IsWindows() || Host().IsMac());
    if (desktopTester && gAccess) {
        // The load happens inside the callback, so code after InitSaveSystem can't count on the
        // settings being loaded on this path. On a refusal CanAutoSave is left as it was and no
        // settings are read.
        gAccess->request([](bool granted) {
            if (!granted) return;
            Engine.CanAutoSave = true;
            LoadStorageState();
        });
        return;
    }
    Engine.CanAutoSave = true;
    LoadStorageState();
}

void LoadStorageState() {
    ProbeSaveSlots();
    LoadSettings();
}

void ProbeSaveSlots() {
    Engine.SlotCount = ProbeSavedGame() ? 1 : 0;
}

void LoadGameVersion() {
    std::string text = ReadIn(GameFolderPath(), kVersionFileName);
    // The saved game carries its own copy: without the game folder's, the
    // release it was begun in still comes from there.
    if (text.empty() && Engine.SingleSlotMode) text = SlotEntryIn(Engine.SlotText, kVersionFileName);
    ReadVersionFileText(text);
}

SettingsFields ParseSettingsLine(const std::string& raw) {
    SettingsFields s;
    // Trailing line ends are dropped first, so a file that an editor closed with a newline still
    // counts as one line; a line end left after that lies between two lines.
    const std::string text = TrimLineEnd(raw);
    if (text.empty()) return s;
    // Only a line that is no line of text at all is damaged; each field that
    // can be read is taken, whatever the others hold.
    if (text.find_first_of("\r\n") != std::string::npos) {
        s.Problem = "more than one line";
        return s;
    }
    // Where char is signed, the bytes of accented UTF-8 letters are negative; the test for c >= 0
    // keeps them from being taken for control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) { return c != '\t' && c >= 0 && c < ' '; })) {
        s.Problem = "not a line of text";
        return s;
    }
    // Fields after the sixth belong to no option: they are left out.
    const std::vector<std::string> f = SplitText(text, ';');
    // A missing field reads as "", which gives the default below: a switch is on unless it says
    // exactly "false". For example "english;2;true;false;;7" gives English, volume 1 (2 is out of
    // range), music on, effects off, autosave on and text time 7 clamped to 2.
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    s.Valid = true;
    // A language that is not enabled gives English; the other fields stand.
    s.Language = EnabledLanguage(f[0]);
    if (s.Language.empty()) s.Language = "English";
    const std::optional<double> volume = f.size() > 1 ? ParseNumber(f[1]) : std::nullopt;
    s.Volume = volume && *volume >= 0 && *volume <= 1 ? *volume : 1;
    s.Music = field(2) != "false";
    s.Effects = field(3) != "false";
    s.AutoSave = field(4) != "false";
    const std::optional<double> time = field(5).empty() ? std::nullopt : ParseNumber(field(5));
    // The finite test comes before the cast, as converting a NaN to int is undefined; the clamp
    // then keeps huge numbers within int. 1.9 is cut to 1.
    if (time && std::isfinite(*time)) {
        s.TextTime = static_cast<int>(std::clamp(std::trunc(*time), 0.0, 2.0));
    } else {
        s.TextTime = 1;
    }
    return s;
}

void LoadSettings() {
    LoadGameVersion();
    // ReadIn gives "" both for a missing file and for an empty one. This tells them apart: a first
    // run takes the defaults quietly, while an empty file is kept aside as damaged.
    const bool present =
        gStorage && Engine.CanAutoSave && gStorage->exists(Root(), Join(GameFolderPath(), kSettingsFile));
    const std::string stored = ReadIn(GameFolderPath(), kSettingsFile);
    SettingsFields s = ParseSettingsLine(stored);
    const bool keptAside =
        present && !s.Valid && KeepDamagedSettings(s.Problem.empty() ? "empty or unreadable" : s.Problem);
    if (present && s.Valid)
        gStoredSettings = stored;
    else
        gStoredSettings.reset();
    std::string language;
    if (s.Valid) {
        language = s.Language;
        Engine.AmbientSoundOn = s.Music;
        Engine.SoundEffectsOn = s.Effects;
        // The stored choice can turn autosave off, but can't turn it on where it is not available.
        Engine.AutoSaveOn = s.AutoSave ? Engine.AutoSaveAvailable : false;
        Engine.TextTime = s.TextTime;
        Engine.SavedVolume = s.Volume;
        RestoreMasterVolume(s.Volume);
    } else {
        rt::Clip* root = Host().Root();
        Engine.AmbientSoundOn = root && root->get("MusicOnDefault").asBool(false);
        language = Host().SystemLanguage();
        if (language != "English" && language != "Spanish" &&
            !ContainsIgnoringCase(ExtraLanguages(), language))
            language = "English";
        Engine.SoundEffectsOn = true;
        Engine.AutoSaveOn = Engine.AutoSaveAvailable;
        Engine.TextTime = 1;
    }
    if (language != "Spanish" && language != "English" && !ContainsIgnoringCase(ExtraLanguages(), language))
        language = "English";
    SetRoot("DefaultLanguage", language);
    SetRoot("RequestedLanguage", language);
    if (rt::Clip* root = Host().Root()) SetGameLanguage(*root, language);
    SetRoot("PageSuppliedLanguage", false);
    Engine.PageSuppliedLanguage = false;
    if (keptAside)
        Host().ShowNotice(NoticeText("Screens.NOTICE_SETTINGS_DAMAGED",
                                     std::string(kSettingsFile) + kDamagedSettingsSuffix));
}

std::string SettingsLine() {
    double volume = MasterVolume();
    // A pause changes the master volume, so the one from before it is stored. The game-over case
    // is tested last and wins when both hold.
    if (Engine.GameState == Engine.GameStatePaused) volume = Engine.VolumeBeforePause;
    if (Engine.GameOver && gMutedAfterGameOver) volume = Engine.SavedVolume;
    auto word = [](bool b) { return std::string(b ? "true" : "false"); };
    return RootText("Language") + ";" + NumberToText(volume) + ";" + word(Engine.AmbientSoundOn) + ";" +
           word(Engine.SoundEffectsOn) + ";" + word(Engine.AutoSaveOn) + ";" +
           NumberToText(std::clamp(std::trunc(Engine.TextTime), 0.0, 2.0));
}

void SaveSettings(SettingsWrite when) {
    const std::string line = SettingsLine();
    // The comparison is with the raw text as read, so a file that ended in a newline is rewritten
    // once even when its fields are unchanged.
    if (when == SettingsWrite::WhenChanged && gStoredSettings && *gStoredSettings == line) return;
    if (WriteIn(GameFolderPath(), kSettingsFile, line)) {
        gStoredSettings = line;
        const std::vector<std::string> f = SplitText(line, ';');
        // The volume is read back from the written text, so SavedVolume equals what the next load
        // would get, including any rounding in the number's text.
        if (std::optional<double> v = ParseNumber(f[1])) Engine.SavedVolume = *v;
    } else {
        // After a failed write the file's content is unknown; forgetting it makes the next
        // WhenChanged call try again.
        gStoredSettings.reset();
    }
}

void SaveGameVersion() {
    WriteIn(GameFolderPath(), kVersionFileName, VersionFileText(RootText("VersionText")));
}

// Returns false when the time slice ran out; the caller then calls again with restart false until
// it gets true. The file is written only on that last call, so a half-built list never reaches it.
bool SaveHintsCache(bool restart) {
    if (restart) {
        gHintsCachePosition = 1;
        gHintsCacheText.clear();
    }
    for (int k = gHintsCachePosition; k <= Engine.nHints; ++k) {
        gHintsCacheText += Engine.HintNames[k];
        if (k < Engine.nHints) {
            // The semicolon goes in before the slice is checked, because a resumed call starts
            // directly with the next name. With the names a, b and c and a stop after the first,
            // the text is "a;" and the position 2; the next call completes "a;b;c". With no hints
            // the loop is skipped and an empty text is written.
            gHintsCacheText += ';';
            if (TimeSliceExpired()) {
                gHintsCachePosition = k + 1;
                return false;
            }
        }
    }
    WriteIn(Engine.SlotFolder, kHintsCacheFile, gHintsCacheText);
    gHintsCacheText.clear();
    gHintsCachePosition = 1;
    return true;
}

std::string ReadGameFile(const std::string& name) {
    return ReadIn(GameFolderPath(), name);
}

bool WriteGameFile(const std::string& name, const std::string& text) {
    return WriteIn(GameFolderPath(), name, text);
}

void SetMutedAfterGameOver(bool muted) {
    gMutedAfterGameOver = muted;
}
