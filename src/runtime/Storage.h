#pragma once
// The folders the game keeps its files in, and whole-file reads and writes in
// them. The game names files by paths relative to a folder root; a path that
// is absolute or climbs out with ".." is refused. A write replaces the file
// atomically: the previous file stays intact until the new one is complete
// on disk, and success is reported only then.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/DeviceInfo.h"
#include "runtime/EventQueue.h"

namespace rt {

enum class StorageRoot { Application, Desktop };

struct StorageFolders {
    std::string application;  // absolute
    std::string desktop;      // absolute
};

// With a data folder both roots live under it (the desktop as <dir>/desktop).
// Otherwise the application folder is $XDG_DATA_HOME/thimbral or
// ~/.local/share/thimbral and the desktop is the XDG desktop folder or ~/Desktop.
StorageFolders ResolveStorageFolders(const std::string& dataDir, const EnvLookup& env);
// The desktop folder named by the text of a user-dirs.dirs file; "" if none.
std::string DesktopFromUserDirs(std::string_view userDirsText, const std::string& home);

// "" when the path may be used under a root; otherwise why not. An empty path
// names the root itself, which only folder operations accept.
std::string CheckStoragePath(std::string_view path, bool allowRoot);

struct StorageResult {
    bool ok = false;
    std::string error;
};

struct ReadResult {
    bool ok = false;
    std::string data;
    std::string error;
};

struct StorageEntry {
    std::string name;
    bool folder = false;
    bool operator==(const StorageEntry&) const = default;
};

class Storage {
  public:
    static constexpr size_t kMaxFileBytes = 64u << 20;

    virtual ~Storage() = default;
    virtual std::string folderPath(StorageRoot root) const = 0;
    static constexpr char separator() { return '/'; }

    // The whole file; fails for a missing file, a folder, or one above maxBytes.
    virtual ReadResult readBytes(StorageRoot root, std::string_view path,
                                 size_t maxBytes = kMaxFileBytes) = 0;
    // As readBytes, and fails for text that is not UTF-8.
    ReadResult readText(StorageRoot root, std::string_view path, size_t maxBytes = kMaxFileBytes);
    // Replaces the file (its folder must exist). On failure the old file is kept.
    virtual StorageResult writeText(StorageRoot root, std::string_view path, std::string_view text) = 0;
    virtual bool exists(StorageRoot root, std::string_view path) = 0;
    virtual bool isFolder(StorageRoot root, std::string_view path) = 0;
    // Creates the folder and any missing parents (the root included).
    virtual StorageResult createFolder(StorageRoot root, std::string_view path) = 0;
    virtual StorageResult deleteFile(StorageRoot root, std::string_view path) = 0;
    // Entries of a folder sorted by name, without "." and "..".
    virtual std::vector<StorageEntry> list(StorageRoot root, std::string_view path,
                                           std::string* error = nullptr) = 0;
};

// The real folders on disk.
class FileStorage : public Storage {
  public:
    explicit FileStorage(StorageFolders folders) : folders_(std::move(folders)) {}
    std::string folderPath(StorageRoot root) const override;
    ReadResult readBytes(StorageRoot root, std::string_view path, size_t maxBytes = kMaxFileBytes) override;
    StorageResult writeText(StorageRoot root, std::string_view path, std::string_view text) override;
    bool exists(StorageRoot root, std::string_view path) override;
    bool isFolder(StorageRoot root, std::string_view path) override;
    StorageResult createFolder(StorageRoot root, std::string_view path) override;
    StorageResult deleteFile(StorageRoot root, std::string_view path) override;
    std::vector<StorageEntry> list(StorageRoot root, std::string_view path,
                                   std::string* error = nullptr) override;

  private:
    std::string join(StorageRoot root, std::string_view path) const;
    StorageFolders folders_;
};

// The permission to use the desktop folder that desktop tester builds ask
// for. The answer comes back through the queue, between frames.
class StorageAccess {
  public:
    StorageAccess(EventQueue& queue, bool granted = true) : queue_(queue), granted_(granted) {}
    void request(std::function<void(bool granted)> answer);
    void setGranted(bool granted) { granted_ = granted; }

  private:
    EventQueue& queue_;
    bool granted_;
};

}  // namespace rt
