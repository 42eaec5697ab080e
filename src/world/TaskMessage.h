#pragma once
// One option of a task's menu: a text per language and what choosing it
// yields (a task name, or "DRAG_ACTION").

#include <string>
#include <vector>

class TaskMessage {
  public:
    TaskMessage(const std::string& text, const std::string& value);

    std::string MessageText;
    std::string Value;
    int nMessages = 1;
    std::vector<std::string> Messages;  // 1-based, [1] the first text

    // The shown text changes only when the new number is the current language.
    void AddTranslation(const std::string& text);
};
