/*
 * Vets a web address, then either records it or hands it to a launcher process. Both openers
 * return the reason for a refusal in the result.
 */
#include "runtime/WebLinks.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "runtime/TextUtil.h"

namespace rt {

std::string CheckWebAddress(std::string_view url) {
    const std::string lower = text::Lower(url.substr(0, 8));
    size_t skip = 0;
    if (lower.rfind("http://", 0) == 0)
        skip = 7;
    else if (lower.rfind("https://", 0) == 0)
        skip = 8;
    else
        return "only http and https addresses are opened";
    if (url.size() == skip || url[skip] == '/') return "the address names no host";
    if (url.find('\0') != std::string_view::npos) return "the address contains a NUL character";
    return "";
}

LinkResult RecordingWebLinks::open(std::string_view url, std::string_view target) {
    if (std::string why = CheckWebAddress(url); !why.empty()) {
        refused.emplace_back(url);
        return {false, std::string(url) + ": " + why};
    }
    opened.push_back({std::string(url), std::string(target)});
    return {true, ""};
}

LinkResult BrowserWebLinks::open(std::string_view url, std::string_view) {
    if (std::string why = CheckWebAddress(url); !why.empty()) return {false, std::string(url) + ": " + why};
    // The spawn call needs writable, NUL-terminated arguments, which a string_view does not
    // promise.
    std::string u(url);
    char* argv[] = {command_.data(), u.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, command_.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number instead of setting errno. Success means only that the
    // launcher started.
    if (rc != 0) return {false, command_ + ": " + std::strerror(rc)};
    // Reap the launcher whenever it ends; it may wait for the browser.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {true, ""};
}

}  // namespace rt
