#pragma once
// One line a character can say: a text per language, the speaker's head
// expression and facing.

#include <optional>
#include <string>
#include <vector>

class CharacterMessage {
  public:
    // No expression gives "Normal", no position "Front"; an empty text counts
    // as given ("" position: do not turn the speaker).
    explicit CharacterMessage(const std::string& text, const std::optional<std::string>& expression = {},
                              const std::optional<std::string>& position = {});

    std::string Text;
    int nMessages = 1;
    std::string Expresion;
    std::string Position;
    std::vector<std::string> Messages;  // 1-based

    void AddTranslation(const std::string& text);
};
