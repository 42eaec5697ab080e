#pragma once
// Opening web addresses in the system browser. Only http:// and https://
// addresses are opened; anything else is refused and the refusal reported.

#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct LinkResult {
    bool ok = false;
    std::string error;
};

// "" when the address may be opened; otherwise why not.
std::string CheckWebAddress(std::string_view url);

class WebLinks {
  public:
    virtual ~WebLinks() = default;
    // `target` is the window name the game asks for ("_blank"); a desktop
    // browser has only one kind of window, so it is recorded, not used.
    virtual LinkResult open(std::string_view url, std::string_view target = "_blank") = 0;
};

// Headless: records what would have been opened.
class RecordingWebLinks : public WebLinks {
  public:
    struct Opened {
        std::string url, target;
        bool operator==(const Opened&) const = default;
    };
    LinkResult open(std::string_view url, std::string_view target = "_blank") override;
    std::vector<Opened> opened;
    std::vector<std::string> refused;
};

// Starts the browser as `command URL` (no shell is involved), without waiting.
class BrowserWebLinks : public WebLinks {
  public:
    explicit BrowserWebLinks(std::string command = "xdg-open") : command_(std::move(command)) {}
    LinkResult open(std::string_view url, std::string_view target = "_blank") override;

  private:
    std::string command_;
};

}  // namespace rt
