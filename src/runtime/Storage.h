#pragma once
// The folders the game keeps its files in, and whole-file reads and writes in
// them. The game names files by paths relative to a folder root; a path that
// is absolute or climbs out with ".." is refused. A write replaces the file
// atomically: the previous file stays intact until the new one is complete
// on disk, and success is reported only then.

#include <cstddef>
#include <functional>
#include <memory>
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

// Replaces the file at an absolute path (its folder must exist) through a
// temporary file beside it: the old file stays whole until the new one is
// complete on disk, and a failure leaves no trace.
StorageResult WriteFileAtomically(const std::string& path, std::string_view data);

// Reads a whole regular file by absolute path; anything else in its place (a
// folder, a named pipe, a device) is refused without waiting on it.
ReadResult ReadRegularFile(const std::string& path, size_t maxBytes);

// A log written line by line and bounded on disk. Opening it keeps the log
// of the previous run as NAME.1, its last maxBytes from a line's start when
// it is longer; once the file would pass maxBytes it becomes NAME.1 in turn
// and a new one begins, so at most two files of maxBytes exist.
class LogFile {
  public:
    // Fails (null, *error set) when the path holds anything but a regular
    // file or cannot be written.
    static std::unique_ptr<LogFile> open(const std::string& path, size_t maxBytes, std::string* error);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appends the line and a line feed. After a failed write (a full disk)
    // the log stays silent: false from then on.
    bool write(std::string_view line);
    const std::string& path() const { return path_; }

  private:
    LogFile(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}
    bool rotate();
    std::string path_;
    size_t maxBytes_;
    size_t size_ = 0;
    int fd_ = -1;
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
    // Whether anything has that name: a file, a folder, a link (even one that leads nowhere).
    virtual bool exists(StorageRoot root, std::string_view path) = 0;
    virtual bool isFolder(StorageRoot root, std::string_view path) = 0;
    // Creates the folder and any missing parents (the root included).
    virtual StorageResult createFolder(StorageRoot root, std::string_view path) = 0;
    virtual StorageResult deleteFile(StorageRoot root, std::string_view path) = 0;
    // Gives a file (or link) another name in the same root, replacing a file of that name.
    virtual StorageResult renameFile(StorageRoot root, std::string_view from, std::string_view to) = 0;
    // Entries of a folder sorted by name, without "." and "..".
    virtual std::vector<StorageEntry> list(StorageRoot root, std::string_view path,
                                           std::string* error = nullptr) = 0;

    // A log file at path under the root (its folder must exist).
    virtual std::unique_ptr<LogFile> openLog(StorageRoot root, std::string_view path, size_t maxBytes,
                                             std::string* error) = 0;

    // Deletes the temporary files that writes cut short (by a crash or a
    // kill) left in a folder; returns how many there were. Only for a root
    // that claimSoleUse gave this process: another game's writes in flight
    // look the same.
    size_t removeUnfinishedWrites(StorageRoot root, std::string_view folder);

    // Marks the root as used by this process for as long as the storage
    // lives (a lock that the system drops when the process ends, however it
    // ends). True when no other process uses it.
    virtual bool claimSoleUse(StorageRoot root) {
        (void)root;
        return true;
    }
};

// Whether a file name is that of a write's temporary file (".NAME.tmp-XXXXXX").
bool IsUnfinishedWriteName(std::string_view name);

// The real folders on disk.
class FileStorage : public Storage {
  public:
    // Writes past the process's file-size limit fail as errors from then on
    // (SIGXFSZ is ignored), as on a full disk.
    explicit FileStorage(StorageFolders folders);
    std::string folderPath(StorageRoot root) const override;
    ReadResult readBytes(StorageRoot root, std::string_view path, size_t maxBytes = kMaxFileBytes) override;
    StorageResult writeText(StorageRoot root, std::string_view path, std::string_view text) override;
    bool exists(StorageRoot root, std::string_view path) override;
    bool isFolder(StorageRoot root, std::string_view path) override;
    StorageResult createFolder(StorageRoot root, std::string_view path) override;
    StorageResult deleteFile(StorageRoot root, std::string_view path) override;
    StorageResult renameFile(StorageRoot root, std::string_view from, std::string_view to) override;
    std::vector<StorageEntry> list(StorageRoot root, std::string_view path,
                                   std::string* error = nullptr) override;
    std::unique_ptr<LogFile> openLog(StorageRoot root, std::string_view path, size_t maxBytes,
                                     std::string* error) override;
    // A lock on ".thimbral-in-use" in the root folder: held shared while the
    // storage lives, and taken alone for a moment first to learn whether any
    // other process holds it.
    bool claimSoleUse(StorageRoot root) override;
    ~FileStorage() override;
    FileStorage(const FileStorage&) = delete;
    FileStorage& operator=(const FileStorage&) = delete;

    static constexpr const char* kInUseFileName = ".thimbral-in-use";

  private:
    std::string join(StorageRoot root, std::string_view path) const;
    StorageFolders folders_;
    int inUse_[2] = {-1, -1};  // per root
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
