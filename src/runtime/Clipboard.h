#pragma once
// The system clipboard, for the log copy and the game-data export and import.

#include <string>
#include <vector>

namespace rt {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() = 0;
};

// In-process clipboard; keeps every text set, for tests and headless runs.
class MemoryClipboard : public Clipboard {
  public:
    void setText(const std::string& text) override {
        current_ = text;
        history_.push_back(text);
    }
    std::string text() override { return current_; }
    const std::vector<std::string>& history() const { return history_; }

  private:
    std::string current_;
    std::vector<std::string> history_;
};

// The desktop's clipboard through SDL while SDL video is up (the window is
// open); the in-process one otherwise.
class SdlClipboard : public Clipboard {
  public:
    void setText(const std::string& text) override;
    std::string text() override;

  private:
    MemoryClipboard fallback_;
};

}  // namespace rt
