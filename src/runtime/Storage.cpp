/*
 * Keeps the program's files in two root folders, one for application data and one for the desktop,
 * and reports failures as results with an error text instead of throwing its own errors. Callers
 * give paths relative to a root; FileStorage checks them with CheckStoragePath, joins them to the
 * root's folder and then makes the system calls. Text is written to a temporary file that is
 * renamed over the target, so a reader finds either the old content or the new. Leftover temporary
 * files are recognised by name and can be removed once claimSoleUse has shown that no other
 * process uses the folder. Logs are appended directly and rotated to a single older file by size.
 */
#include "runtime/Storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "runtime/Utf8.h"

namespace rt {

namespace {

std::string ErrnoText(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

std::string HomeFolder(const EnvLookup& env) {
    const char* home = env("HOME");
    // An empty HOME counts as unset; the user database is asked next, and /tmp is the last resort.
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// Writes all of data, retrying on interruption and short writes.
bool WriteAll(int fd, std::string_view data, int* err) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            *err = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A write past the process's file-size limit (ulimit -f) raises SIGXFSZ,
// which would end the game; ignored, the write fails with EFBIG instead and
// is reported as any failed write is.
void KeepFileSizeLimitAWriteError() {
    // The static's initializer runs once per process, however many storages and logs call this.
    static const bool ignored = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

std::string ParentOf(const std::string& path) {
    // "a/b/c" gives "a/b", "/a" gives "/" and a bare "a" gives ".", so the result can be opened as
    // a folder.
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The last maxBytes of the file at path, from the start of a line (or, in a
// line longer than that, of a character); false when it cannot be read.
bool ReadLogTail(const std::string& path, size_t maxBytes, std::string* tail) {
    // O_NONBLOCK keeps the open from waiting on a named pipe; the fstat below then turns away
    // whatever is not a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // One byte before the cut tells whether the cut lies at a line's start.
    const size_t size = ok ? size_t(st.st_size) : 0, want = std::min(size, maxBytes + 1);
    std::string buf(want, '\0');
    for (size_t got = 0; ok && got < want;) {
        ssize_t n = ::pread(fd, buf.data() + got, want - got, off_t(size - want + got));
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes before want is reached means the file shrank meanwhile, which counts as a
        // failure.
        if (n <= 0)
            ok = false;
        else
            got += size_t(n);
    }
    ::close(fd);
    if (!ok) return false;
    // Zero when the whole file fits, otherwise 1, the extra byte in front. For "ab\ncd\n" and
    // maxBytes 3, buf holds the last four bytes, "\ncd\n"; the search from index 0 finds the
    // newline there, from stays 1 and the tail is "cd\n".
    size_t from = want - std::min(want, maxBytes);
    if (from > 0) {
        size_t lf = buf.find('\n', from - 1);
        // A newline that is the very last byte does not count, since cutting after it would leave
        // nothing. The cut then stays inside the line and only moves past UTF-8 continuation bytes
        // (10xxxxxx), so the tail does not begin in the middle of a character.
        if (lf != std::string::npos && lf + 1 < want)
            from = lf + 1;
        else
            while (from < want && (uint8_t(buf[from]) & 0xC0) == 0x80) ++from;
    }
    tail->assign(buf, from);
    return true;
}

}  // namespace

ReadResult ReadRegularFile(const std::string& full, size_t maxBytes) {
    ReadResult r;
    // A named pipe or a device in place of a file would block the open or
    // the read: only a regular file is opened, and the open never waits.
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is read as that file.
    if (::stat(full.c_str(), &st) != 0) {
        r.error = ErrnoText(full, errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = full + (S_ISDIR(st.st_mode) ? ": is a folder" : ": not a regular file");
        return r;
    }
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        r.error = ErrnoText(full, errno);
        return r;
    }
    // The name may have been replaced between the check and the open.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.error = full + ": not a regular file";
        ::close(fd);
        return r;
    }
    // A file of exactly maxBytes passes. Testing here spares reading and reserving memory for one
    // that is already too large.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.error = full + ": larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return r;
    }
    // Room for the whole file at once: grown chunk by chunk, the text would
    // hold up to twice its size for as long as it is kept.
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = ErrnoText(full, errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // The file may have grown since fstat.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            r.error = full + ": larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return r;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    r.ok = true;
    r.data = std::move(data);
    return r;
}

// Returns the absolute desktop folder, or "" when there is none to use, and the caller then falls
// back. With home "/home/u", the line XDG_DESKTOP_DIR="$HOME/Desk" gives "/home/u/Desk".
std::string DesktopFromUserDirs(std::string_view text, const std::string& home) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string_view l(line);
        l.remove_prefix(start);
        constexpr std::string_view key = "XDG_DESKTOP_DIR=";
        if (l.substr(0, key.size()) != key) continue;
        l.remove_prefix(key.size());
        // The first line with the key decides: if its value is not quoted, the search ends without
        // trying later lines.
        if (l.size() < 2 || l.front() != '"') return "";
        size_t close = l.find('"', 1);
        if (close == std::string_view::npos) return "";
        std::string value(l.substr(1, close - 1));
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (value.empty() || value.front() != '/') return "";
        // The file names the home folder itself when there is no desktop.
        if (value == home || value == home + "/") return "";
        return value;
    }
    return "";
}

StorageFolders ResolveStorageFolders(const std::string& dataDir, const EnvLookup& env) {
    if (!dataDir.empty()) {
        std::string dir = dataDir;
        // A relative folder is fixed to the current directory now, so a later chdir does not move
        // the storage. Started in /home/u, "saves/" becomes /home/u/saves, with
        // /home/u/saves/desktop as the desktop.
        if (dir.front() != '/') {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd)) dir = std::string(cwd) + "/" + dir;
        }
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        return {dir, dir + "/desktop"};
    }
    std::string home = HomeFolder(env);
    StorageFolders f;
    // Relative XDG values are to be ignored.
    const char* dataHome = env("XDG_DATA_HOME");
    f.application =
        (dataHome && dataHome[0] == '/' ? std::string(dataHome) : home + "/.local/share") + "/thimbral";
    const char* configHome = env("XDG_CONFIG_HOME");
    std::string userDirs =
        (configHome && configHome[0] == '/' ? std::string(configHome) : home + "/.config") +
        "/user-dirs.dirs";
    // A missing, unreadable or oversized file (above 65536 bytes) is no error; the desktop stays
    // empty and gets the default below.
    if (ReadResult r = ReadRegularFile(userDirs, 1 << 16); r.ok)
        f.desktop = DesktopFromUserDirs(r.data, home);
    if (f.desktop.empty()) f.desktop = home + "/Desktop";
    return f;
}

std::string CheckStoragePath(std::string_view path, bool allowRoot) {
    if (path.empty()) return allowRoot ? "" : "empty path";
    // The system calls take C strings, which end at the first NUL, so they would act on a shorter
    // path than the one checked here.
    if (path.find('\0') != std::string_view::npos) return "path contains a NUL character";
    if (path.front() == '/') return "absolute path";
    size_t start = 0;
    // Compares whole components: "a/../b" is refused, while "a..b" and "..." pass. The <= lets a
    // last, possibly empty, component be looked at; start then becomes size + 1 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return "path leaves its folder";
        start = end + 1;
    }
    return "";
}

ReadResult Storage::readText(StorageRoot root, std::string_view path, size_t maxBytes) {
    ReadResult r = readBytes(root, path, maxBytes);
    if (r.ok && !utf8::IsValid(r.data)) {
        r.ok = false;
        r.data.clear();
        r.error = std::string(path) + ": not UTF-8 text";
    }
    return r;
}

bool IsUnfinishedWriteName(std::string_view name) {
    constexpr std::string_view tag = ".tmp-";
    constexpr size_t suffix = 6;  // mkostemp's XXXXXX
    // Must match the names WriteFileAtomically builds: a dot, the file's name, the tag and six
    // characters. The shortest is 13 long, such as ".a.tmp-Ab12Cd", where at is 13 - 6 - 5 = 2,
    // the start of the tag.
    if (name.size() < 1 + 1 + tag.size() + suffix || name.front() != '.') return false;
    const size_t at = name.size() - suffix - tag.size();
    if (name.substr(at, tag.size()) != tag) return false;
    for (char c : name.substr(name.size() - suffix))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

size_t Storage::removeUnfinishedWrites(StorageRoot root, std::string_view folder) {
    size_t removed = 0;
    // Looks at this folder only, not at those below it. A write still under way has the same kind
    // of name, so call this only when nobody else is writing here. An unreadable folder lists as
    // empty and gives 0.
    for (const StorageEntry& e : list(root, folder)) {
        if (e.folder || !IsUnfinishedWriteName(e.name)) continue;
        const std::string path = folder.empty() ? e.name : std::string(folder) + "/" + e.name;
        if (deleteFile(root, path).ok) ++removed;
    }
    return removed;
}

FileStorage::FileStorage(StorageFolders folders) : folders_(std::move(folders)) {
    KeepFileSizeLimitAWriteError();
}

FileStorage::~FileStorage() {
    // Closing the lock files also gives up the locks held on them.
    for (int fd : inUse_)
        if (fd >= 0) ::close(fd);
}

bool FileStorage::claimSoleUse(StorageRoot root) {
    int& fd = inUse_[root == StorageRoot::Application ? 0 : 1];
    if (fd < 0) {
        fd = ::open(join(root, kInUseFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // Without the lock file (a read-only folder) nothing can be told,
        // and nothing is removed either.
        if (fd < 0) return false;
    }
    // The exclusive lock succeeds only if no other open of the file holds a lock. The first game
    // gets it, changes to a shared lock and returns true; a second one is refused because of that
    // shared lock, takes a shared one too and returns false.
    bool alone = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Held shared from now on, so that a later game sees this one. Another
    // game may hold the file alone for a moment while it looks.
    for (int tries = 0; tries < 100 && ::flock(fd, LOCK_SH | LOCK_NB) != 0; ++tries) {
        // Having to wait proves that another game is there. The wait is bounded to 100 tries of
        // about a millisecond each.
        alone = false;
        ::usleep(1000);
    }
    return alone;
}

std::string FileStorage::folderPath(StorageRoot root) const {
    return root == StorageRoot::Application ? folders_.application : folders_.desktop;
}

std::string FileStorage::join(StorageRoot root, std::string_view path) const {
    std::string full = folderPath(root);
    // An empty path means the root folder itself. This only joins text, so callers check the path
    // first.
    if (!path.empty()) {
        if (full.empty() || full.back() != '/') full += '/';
        full += path;
    }
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    return full;
}

ReadResult FileStorage::readBytes(StorageRoot root, std::string_view path, size_t maxBytes) {
    if (std::string bad = CheckStoragePath(path, false); !bad.empty()) {
        ReadResult r;
        r.error = std::string(path) + ": " + bad;
        return r;
    }
    return ReadRegularFile(join(root, path), maxBytes);
}

StorageResult FileStorage::writeText(StorageRoot root, std::string_view path, std::string_view text) {
    if (std::string bad = CheckStoragePath(path, false); !bad.empty()) {
        StorageResult r;
        r.error = std::string(path) + ": " + bad;
        return r;
    }
    return WriteFileAtomically(join(root, path), text);
}

StorageResult WriteFileAtomically(const std::string& full, std::string_view data) {
    StorageResult r;
    std::string dir = ParentOf(full);
    std::string base = full.substr(full.find_last_of('/') + 1);
    // The temporary file sits beside its target because rename cannot cross file systems. mkostemp
    // replaces the six X's in this string, so tmp afterwards holds the real name.
    std::string tmp = dir + "/." + base + ".tmp-XXXXXX";
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        r.error = ErrnoText("cannot create a temporary file in " + dir, errno);
        return r;
    }
    // The error number comes in as a value because close and unlink may overwrite errno.
    auto fail = [&](const std::string& what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        r.error = ErrnoText(what, err);
        return r;
    };
    int err = 0;
    // mkostemp creates the file readable by its owner only.
    if (fchmod(fd, 0644) != 0) return fail(tmp, errno);
    if (!WriteAll(fd, data, &err)) return fail("writing " + tmp, err);
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file with missing content.
    if (fsync(fd) != 0) return fail("syncing " + tmp, errno);
    int closed = ::close(fd);
    // Tells fail that the descriptor is gone, so a later error does not close it twice.
    fd = -1;
    if (closed != 0) return fail("closing " + tmp, errno);
    // Replaces an existing target in one step; if the target is a symbolic link, the link itself
    // is replaced, not the file it points to.
    if (std::rename(tmp.c_str(), full.c_str()) != 0) return fail("replacing " + full, errno);
    // Make the rename itself durable; the new file is in place either way.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        fsync(dfd);
        ::close(dfd);
    }
    r.ok = true;
    return r;
}

bool FileStorage::exists(StorageRoot root, std::string_view path) {
    if (!CheckStoragePath(path, true).empty()) return false;
    struct stat st {};
    // lstat does not follow links, so a broken symbolic link still counts as existing.
    return ::lstat(join(root, path).c_str(), &st) == 0;
}

bool FileStorage::isFolder(StorageRoot root, std::string_view path) {
    if (!CheckStoragePath(path, true).empty()) return false;
    struct stat st {};
    return ::stat(join(root, path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

StorageResult FileStorage::createFolder(StorageRoot root, std::string_view path) {
    StorageResult r;
    if (std::string bad = CheckStoragePath(path, true); !bad.empty()) {
        r.error = std::string(path) + ": " + bad;
        return r;
    }
    std::string full = join(root, path);
    if (full.empty()) {
        r.error = "no storage folder";
        return r;
    }
    // Makes each parent in turn: for "/a/b" it stops at pos 2 and makes "/a", then at pos 4 and
    // makes "/a/b". Starting at 1 skips the leading slash.
    for (size_t pos = 1; pos <= full.size(); ++pos) {
        if (pos != full.size() && full[pos] != '/') continue;
        std::string part = full.substr(0, pos);
        // EEXIST is also what mkdir reports when a plain file has the name, hence the check for a
        // folder after the loop. Folders made before a failure are left in place.
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            r.error = ErrnoText(part, errno);
            return r;
        }
    }
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        r.error = full + ": not a folder";
        return r;
    }
    r.ok = true;
    return r;
}

StorageResult FileStorage::deleteFile(StorageRoot root, std::string_view path) {
    StorageResult r;
    if (std::string bad = CheckStoragePath(path, false); !bad.empty()) {
        r.error = std::string(path) + ": " + bad;
        return r;
    }
    std::string full = join(root, path);
    // unlink does not remove folders, and a missing file is reported as an error.
    if (::unlink(full.c_str()) != 0) {
        r.error = ErrnoText(full, errno);
        return r;
    }
    r.ok = true;
    return r;
}

StorageResult FileStorage::renameFile(StorageRoot root, std::string_view from, std::string_view to) {
    StorageResult r;
    for (std::string_view p : {from, to}) {
        if (std::string bad = CheckStoragePath(p, false); !bad.empty()) {
            r.error = std::string(p) + ": " + bad;
            return r;
        }
    }
    const std::string a = join(root, from), b = join(root, to);
    struct stat st {};
    // Only a source known to be a folder is refused here; a missing one falls through to rename,
    // which reports it. An existing file at the new name is replaced.
    if (::lstat(a.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        r.error = a + ": is a folder";
        return r;
    }
    if (std::rename(a.c_str(), b.c_str()) != 0) {
        r.error = ErrnoText("renaming " + a + " to " + b, errno);
        return r;
    }
    r.ok = true;
    return r;
}

std::vector<StorageEntry> FileStorage::list(StorageRoot root, std::string_view path, std::string* error) {
    std::vector<StorageEntry> out;
    if (std::string bad = CheckStoragePath(path, true); !bad.empty()) {
        if (error) *error = std::string(path) + ": " + bad;
        return out;
    }
    std::string full = join(root, path);
    DIR* d = ::opendir(full.c_str());
    if (!d) {
        if (error) *error = ErrnoText(full, errno);
        return out;
    }
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // Follows links, so a link to a folder is listed as a folder and a broken link as a file.
        bool folder = ::stat((full + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        out.push_back({name, folder});
    }
    ::closedir(d);
    std::sort(out.begin(), out.end(),
              [](const StorageEntry& a, const StorageEntry& b) { return a.name < b.name; });
    // Lets the caller tell an empty folder from a failed listing, as both return no entries.
    if (error) error->clear();
    return out;
}

std::unique_ptr<LogFile> FileStorage::openLog(StorageRoot root, std::string_view path, size_t maxBytes,
                                              std::string* error) {
    if (std::string bad = CheckStoragePath(path, false); !bad.empty()) {
        if (error) *error = std::string(path) + ": " + bad;
        return nullptr;
    }
    return LogFile::open(join(root, path), maxBytes, error);
}

std::unique_ptr<LogFile> LogFile::open(const std::string& path, size_t maxBytes, std::string* error) {
    KeepFileSizeLimitAWriteError();
    std::unique_ptr<LogFile> log(new LogFile(path, maxBytes));
    struct stat st {};
    // lstat also turns away symbolic links, whatever they point to; a missing file is fine and
    // gets created.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = path + ": not a regular file";
        return nullptr;
    }
    // Opening is a rotation too: what an earlier run logged moves to NAME.1 and this run starts
    // empty.
    if (!log->rotate()) {
        if (error) *error = ErrnoText(path, errno);
        return nullptr;
    }
    return log;
}

LogFile::~LogFile() {
    if (fd_ >= 0) ::close(fd_);
}

// Keeps what the file holds as NAME.1, at most its last maxBytes (a log left
// by an older build may be far larger), and starts an empty one.
bool LogFile::rotate() {
    // The descriptor is given up first, so if reopening fails the log counts as closed and write
    // returns false.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    const std::string previous = path_ + ".1";
    struct stat st {};
    // An empty log is not moved, so it does not push out the content kept in NAME.1.
    if (::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        std::string tail;
        if (size_t(st.st_size) <= maxBytes_)
            std::rename(path_.c_str(), previous.c_str());
        else if (!ReadLogTail(path_, maxBytes_, &tail) || !WriteFileAtomically(previous, tail).ok)
            ::unlink(previous.c_str());  // no older run's log stands for this one's
    }
    // O_TRUNC matters when only the tail was copied, since the long file is then still in place
    // under this name.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                 0644);
    size_ = 0;
    return fd_ >= 0;
}

bool LogFile::write(std::string_view line) {
    if (fd_ < 0) return false;
    std::string text(line);
    text += '\n';
    // The newline counts: with maxBytes 100 and 95 bytes written, a line of 4 fits exactly and a
    // line of 5 makes 101 and rotates. An empty log is not rotated, so a line longer than the
    // limit is written whole.
    if (size_ > 0 && size_ + text.size() > maxBytes_ && !rotate()) return false;
    int err = 0;
    if (!WriteAll(fd_, text, &err)) {
        ::close(fd_);
        // After a failed write the log stays closed, and later calls return false at the top.
        fd_ = -1;
        return false;
    }
    size_ += text.size();
    return true;
}

void StorageAccess::request(std::function<void(bool)> answer) {
    // Takes the answer as it stands at the time of the request. It is given from the queue, so the
    // callback does not run inside request, and the closure does not use this object.
    bool granted = granted_;
    queue_.post([answer = std::move(answer), granted] {
        if (answer) answer(granted);
    });
}

}  // namespace rt
