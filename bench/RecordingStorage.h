/*
 * Wraps another storage and forwards every call to it, copying whole-file reads and writes into
 * two lists on the way. A benchmark runs one save or load through recordWhile, then replays the
 * lists against a plain FileStorage to time the same traffic.
 */
#pragma once
// The game's storage with a record of the files it reads and writes while
// `recording` is on, so that a baseline reads or writes the same files.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Storage.h"

class RecordingStorage : public rt::Storage {
  public:
    // Root and path are kept as the caller passed them, so a replay on a storage with other
    // folders lands there instead, as the save baseline does under raw.
    struct Access {
        rt::StorageRoot root;
        std::string path;
        std::string text;  // a write's text; a read's bytes
    };
    bool recording = false;
    std::vector<Access> reads, writes;

    explicit RecordingStorage(std::unique_ptr<rt::Storage> inner) : inner_(std::move(inner)) {}

    std::string folderPath(rt::StorageRoot root) const override { return inner_->folderPath(root); }
    rt::ReadResult readBytes(rt::StorageRoot root, std::string_view path, size_t maxBytes) override {
        rt::ReadResult r = inner_->readBytes(root, path, maxBytes);
        // Failed reads are left out; the data is copied because r still goes back to the caller.
        if (recording && r.ok) reads.push_back({root, std::string(path), r.data});
        return r;
    }
    rt::StorageResult writeText(rt::StorageRoot root, std::string_view path, std::string_view text) override {
        // Noted before the write runs, so a failed write is listed too, unlike a failed read.
        if (recording) writes.push_back({root, std::string(path), std::string(text)});
        return inner_->writeText(root, path, text);
    }
    bool exists(rt::StorageRoot root, std::string_view path) override { return inner_->exists(root, path); }
    bool isFolder(rt::StorageRoot root, std::string_view path) override {
        return inner_->isFolder(root, path);
    }
    rt::StorageResult createFolder(rt::StorageRoot root, std::string_view path) override {
        return inner_->createFolder(root, path);
    }
    rt::StorageResult deleteFile(rt::StorageRoot root, std::string_view path) override {
        return inner_->deleteFile(root, path);
    }
    rt::StorageResult renameFile(rt::StorageRoot root, std::string_view from, std::string_view to) override {
        return inner_->renameFile(root, from, to);
    }
    std::vector<rt::StorageEntry> list(rt::StorageRoot root, std::string_view path,
                                       std::string* error) override {
        return inner_->list(root, path, error);
    }
    // What is later written through the returned log does not enter the record.
    std::unique_ptr<rt::LogFile> openLog(rt::StorageRoot root, std::string_view path, size_t maxBytes,
                                         std::string* error) override {
        return inner_->openLog(root, path, maxBytes, error);
    }
    bool claimSoleUse(rt::StorageRoot root) override { return inner_->claimSoleUse(root); }

    // Runs `what` with a fresh record on; what it returned.
    template <class What>
    auto recordWhile(What&& what) {
        // Cleared at the start, not the end, so the lists outlast the call; copy them before
        // recording again.
        reads.clear();
        writes.clear();
        recording = true;
        // Held in a variable so that recording goes off before returning; what must therefore
        // return a value.
        auto result = what();
        recording = false;
        return result;
    }

  private:
    std::unique_ptr<rt::Storage> inner_;
};
