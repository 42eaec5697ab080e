#pragma once
// The program itself on scripts of tests/fixtures, run one process after
// another on one data folder: what one run saves, the next one continues.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace saved_game_play {

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A fixture script with SNAPSHOT_DIR standing for the folder.
inline std::string Fixture(const std::string& name, const std::string& folder) {
    std::string text = ReadAll(std::string(THIMBRAL_FIXTURE_DIR) + "/" + name);
    const std::string mark = "SNAPSHOT_DIR";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), folder);
    return text;
}

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

// One process of the test build on the script, the data in <folder>/data.
// shell: what the shell runs before the program on the same line ("ulimit -f 64;").
inline ProgramRun Play(const std::string& folder, const std::string& name, const std::string& script,
                       const std::string& args = "", const std::string& shell = "") {
    const std::string file = folder + "/" + name + ".txt";
    WriteAll(file, script);
    const std::string log = folder + "/" + name + ".out";
    const std::string cmd = shell +
                            " LANGUAGE=es LSAN_OPTIONS=print_suppressions=0 timeout 120 '" THIMBRAL_BINARY
                            "' --headless --script '" +
                            file + "' --data-dir '" + folder + "/data' --screenshot-dir '" + folder + "' " +
                            args + " >'" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ProgramRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(log);
    return r;
}

inline std::string NewFolder(const std::string& prefix) {
    const std::string dir =
        ::testing::TempDir() + "/" + prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Two long texts (saved games, snapshots) are the same; else the first line
// where they part, without a diff of the whole texts.
inline ::testing::AssertionResult SameText(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, l)),
                   moreToo = static_cast<bool>(std::getline(y, r));
        if (!more && !moreToo) break;
        if (l != r || more != moreToo)
            return ::testing::AssertionFailure() << "line " << line << " differs:\n  " << (more ? l : "(end)")
                                                 << "\n  " << (moreToo ? r : "(end)");
    }
    return ::testing::AssertionFailure() << "the texts differ in their line ends";
}

inline std::string SlotFolder(const std::string& folder) {
    return folder + "/data/Thimbral/Player1";
}

// ---- Entries of a slot file's text --------------------------------------
inline std::string EntryHead(const std::string& name) {
    return "_$#|_" + name + "_$|#_";
}
// An entry's text, "" when the slot has none.
inline std::string EntryText(const std::string& slot, const std::string& name) {
    const size_t at = slot.find(EntryHead(name));
    if (at == std::string::npos) return {};
    const size_t from = at + EntryHead(name).size();
    return slot.substr(from, slot.find("_$#|_", from) - from);
}
// The slot with that entry's text replaced.
inline std::string WithEntry(std::string slot, const std::string& name, const std::string& text) {
    const size_t from = slot.find(EntryHead(name)) + EntryHead(name).size();
    slot.replace(from, slot.find("_$#|_", from) - from, text);
    return slot;
}
inline std::string WithoutEntry(std::string slot, const std::string& name) {
    const size_t at = slot.find(EntryHead(name));
    slot.erase(at, slot.find("_$#|_", at + EntryHead(name).size()) - at);
    return slot;
}

// The line of a field in the records of a section, by the saved field order.
inline int FieldLine(const std::string& slot, const std::string& section, const std::string& field) {
    const std::string order = EntryText(slot, "class_properties_order.txt");
    const size_t at = order.find(section + "@");
    if (at == std::string::npos) return -1;
    const size_t from = at + section.size() + 1;
    const std::string names = "|" + order.substr(from, order.find('#', from) - from) + "|";
    const size_t hit = names.find("|" + field + "|");
    if (hit == std::string::npos) return -1;
    int line = 0;
    for (size_t k = 0; k < hit; ++k) line += names[k] == '|';
    return line;
}
// Line `line` of a record (CR LF ends every line).
inline std::string RecordLine(const std::string& record, int line) {
    size_t from = 0;
    for (int k = 0; k < line; ++k) from = record.find("\r\n", from) + 2;
    return record.substr(from, record.find("\r\n", from) - from);
}
// A record with line `line` replaced.
inline std::string WithLine(const std::string& record, int line, const std::string& value) {
    size_t from = 0;
    for (int k = 0; k < line; ++k) from = record.find("\r\n", from) + 2;
    std::string out = record;
    out.replace(from, out.find("\r\n", from) - from, value);
    return out;
}

}  // namespace saved_game_play
