/*
 * Builds a line from its first text and appends translations in call order: the n-th text belongs
 * to language n, and Text switches when n is the engine's current language.
 */
#include "world/CharacterMessage.h"

#include "engine/Engine.h"

CharacterMessage::CharacterMessage(const std::string& text, const std::optional<std::string>& expression,
                                   const std::optional<std::string>& position)
    : Text(text),
      Expresion(expression.value_or("Normal")),
      Position(position.value_or("Front")),
      Messages{"", text} {}

void CharacterMessage::AddTranslation(const std::string& text) {
    ++nMessages;
    Messages.resize(nMessages + 1);
    Messages[nMessages] = text;
    if (nMessages == Engine.LanguageIndex) Text = text;
}
