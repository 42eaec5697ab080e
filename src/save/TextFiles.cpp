/*
 * Writes and reads whole text files through one storage that must be set beforehand; without it,
 * or while CanAutoSave is off, writes return false and reads return "". A write puts plain text on
 * disk and makes sure a small marker file stands beside it. A read uses that marker to choose
 * whether the bytes are first tried as plain text or as zlib data. Write failures are logged, and
 * the latest error is kept until it is taken.
 */
#include "save/TextFiles.h"

#include <optional>
#include <set>
#include <utility>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/TraceLog.h"
#include "runtime/Compression.h"
#include "runtime/Utf8.h"

namespace {

rt::Storage* gStorage = nullptr;
std::set<std::string> gFailuresShown;  // files whose failed write the player was told of
// A later successful write does not clear this; it stays until taken, replaced or reset with the
// storage.
std::string gWriteError;

// Logs a failed write (of the file or of its marker); the first failure of
// each file in a run is also told to the player.
void ReportFailedWrite(const std::string& folder, const std::string& name, const std::string& written,
                       const std::string& error) {
    TraceLog("cannot write " + written + ": " + error);
    gWriteError = error;
    // The key names the text file even when its marker failed, so both kinds of failure share one
    // notice.
    if (!gFailuresShown.insert(folder + "/" + name).second) return;
    Host().ShowNotice(NoticeText("Screens.NOTICE_SAVE_FAILED", name) + error);
}

// Trailing slashes are dropped first: "saves//" and "a.txt" give "saves/a.txt", while an empty
// folder gives "a.txt" with no leading slash.
std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (!path.empty()) path += '/';
    path += name;
    return path;
}

// Where an unmarked file may have been written compressed: everywhere but
// the logs of desktop test builds.
bool UnmarkedIsCompressed(std::string_view name) {
    const bool desktop = Host().IsWindows() || Host().IsMac();
    if (!desktop) return true;
    return !Host().TestVersion() && name != "log.txt" && name != "log_2.txt" && name != "no_compress.txt";
}

// Moves from bytes only on success, so after a failure the caller can still hand the same bytes to
// AsInflated.
std::optional<std::string> AsPlain(std::string& bytes) {
    if (!rt::utf8::IsValid(bytes)) return std::nullopt;
    return std::move(bytes);
}

std::optional<std::string> AsInflated(const std::string& bytes, size_t maxBytes) {
    rt::InflateResult r = rt::Inflate(bytes, maxBytes);
    if (!r.ok || !rt::utf8::IsValid(r.data)) return std::nullopt;
    return std::move(r.data);
}

}  // namespace

// The pointer is kept but never deleted here, so the storage must outlive its use. Clearing the
// set lets each file's failure be shown again.
void SetTextFileStorage(rt::Storage* storage) {
    gStorage = storage;
    gFailuresShown.clear();
    gWriteError.clear();
}

std::string TakeWriteError() {
    return std::exchange(gWriteError, std::string());
}

void NoteWriteError(std::string error) {
    gWriteError = std::move(error);
}

rt::Storage* TextFileStorage() {
    return gStorage;
}

rt::StorageRoot TextFileRoot() {
    const bool desktop = Host().IsWindows() || Host().IsMac();
    return Host().TestBuild() && desktop ? rt::StorageRoot::Desktop : rt::StorageRoot::Application;
}

bool IsPlainFileName(std::string_view name) {
    // Two dots in a row are refused anywhere, so "a..b" fails too.
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == '$' || c == '|') return false;
    return true;
}

// "log.txt" gives "log_nocomp.txt", "a.b.c" gives "a_nocomp.b" and "log" gives "log_nocomp.";
// anything from a second dot on is dropped.
std::string NoCompressMarkerName(std::string_view name) {
    const size_t first = name.find('.');
    const std::string_view base = name.substr(0, first);
    std::string_view ext;
    if (first != std::string_view::npos) {
        const size_t second = name.find('.', first + 1);
        ext = name.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    }
    return std::string(base) + "_nocomp." + std::string(ext);
}

bool WriteTextFile(const std::string& folder, const std::string& name, std::string_view text) {
    if (!gStorage || !Engine.CanAutoSave) return false;
    if (!IsPlainFileName(name)) {
        TraceLog("not written: \"" + name + "\" is not a plain file name");
        return false;
    }
    const rt::StorageRoot root = TextFileRoot();
    if (!folder.empty() && !gStorage->isFolder(root, folder)) {
        rt::StorageResult made = gStorage->createFolder(root, folder);
        if (!made.ok) {
            ReportFailedWrite(folder, name, Join(folder, name), "cannot make the folder " + made.error);
            return false;
        }
    }
    // The marker goes first, and its failure stops the write; plain text left without one could be
    // taken for compressed data on the next read.
    const std::string marker = Join(folder, NoCompressMarkerName(name));
    if (!gStorage->exists(root, marker)) {
        rt::StorageResult m = gStorage->writeText(root, marker, "YES");
        if (!m.ok) {
            ReportFailedWrite(folder, name, marker, m.error);
            return false;
        }
    }
    const std::string path = Join(folder, name);
    rt::StorageResult r = gStorage->writeText(root, path, text);
    if (!r.ok) {
        ReportFailedWrite(folder, name, path, r.error);
        return false;
    }
    return true;
}

std::string ReadTextFile(const std::string& folder, const std::string& name, size_t maxBytes) {
    if (!gStorage || !Engine.CanAutoSave) return "";
    if (!IsPlainFileName(name)) {
        TraceLog("not read: \"" + name + "\" is not a plain file name");
        return "";
    }
    const rt::StorageRoot root = TextFileRoot();
    const std::string path = Join(folder, name);
    // A missing file gives "" without a trace line, so the result alone does not tell it from an
    // empty one.
    if (!gStorage->exists(root, path)) return "";
    rt::ReadResult r = gStorage->readBytes(root, path, maxBytes);
    if (!r.ok) {
        TraceLog("cannot read " + path + ": " + r.error + "; kept as it is");
        return "";
    }
    // This sets only the order of the two attempts; the other form is still tried when the first
    // fails.
    const bool compressed =
        !gStorage->exists(root, Join(folder, NoCompressMarkerName(name))) && UnmarkedIsCompressed(name);
    std::optional<std::string> text;
    if (compressed) {
        text = AsInflated(r.data, maxBytes);
        if (!text) text = AsPlain(r.data);
    } else {
        text = AsPlain(r.data);
        if (!text) text = AsInflated(r.data, maxBytes);
    }
    if (!text) {
        TraceLog("cannot read " + path + ": neither UTF-8 text nor zlib data; kept as it is");
        return "";
    }
    return std::move(*text);
}
