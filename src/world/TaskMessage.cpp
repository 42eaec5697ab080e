/*
 * Keeps a menu option's texts in a 1-based list and picks the shown one by the engine's language
 * index.
 */
#include "world/TaskMessage.h"

#include "engine/Engine.h"

TaskMessage::TaskMessage(const std::string& text, const std::string& value)
    : MessageText(text), Value(value), Messages{"", text} {}

void TaskMessage::AddTranslation(const std::string& text) {
    ++nMessages;
    Messages.resize(nMessages + 1);
    Messages[nMessages] = text;
    if (nMessages == Engine.LanguageIndex) MessageText = text;
}
