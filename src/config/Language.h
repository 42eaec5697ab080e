#pragma once
// The game's languages: the engine's language table, the enabled subset and
// the rules that pick the starting language.

#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Clip;
}

struct LanguageRow {
    std::string_view Name;  // "Spanish", "English", ...
    std::string_view Letter;
    int Number;
    std::string_view Code;  // two-letter code
};

// The nine rows of the language table, in number order.
const std::vector<LanguageRow>& LanguageTable();
const LanguageRow* FindLanguage(std::string_view name);

// The two-letter code of a language name; any other name gives "en".
std::string LanguageCode(std::string_view name);

// The game language of a device language code ("es", "pt-BR", "ru_RU.UTF-8"
// are read by their first two letters); codes outside the seven enabled
// languages give "English".
std::string LanguageFromDeviceCode(std::string_view code);

// "Spanish", "English" and the ";"-separated extra languages, in translation
// order. A language's translation index is its 1-based place in this list.
std::vector<std::string> EnabledLanguages(std::string_view extraLanguages);
bool IsEnabledLanguage(std::string_view name, std::string_view extraLanguages);
// 1-based translation index, or 0 when the language is not enabled.
int TranslationIndex(std::string_view name, std::string_view extraLanguages);

// The first frame's choice of the starting language.
struct StartLanguage {
    std::string Language;
    bool PageSuppliedLanguage = true;
};
// requested: the language a hosting web page asked for ("" when none).
StartLanguage ChooseStartLanguage(bool fastTesting, bool standaloneApp, std::string_view defaultLanguage,
                                  std::string_view requested);

// The language that the settings file makes final: the saved language, or
// without one the device's language; a name that is not enabled becomes
// "English".
std::string SettingsLanguage(std::string_view savedLanguage, std::string_view systemLanguage,
                             std::string_view extraLanguages);

// The codes of the seven languages of the game's texts, in translation order
// ("es", "en", "pt", "fr", "de", "it", "ru").
std::vector<std::string> TranslationCodes();

// Makes `name` the language the game shows: the root's "Language", the text
// catalogue's language (an unknown name shows English), and every keyed text
// field of the root's tree refilled in it.
void SetGameLanguage(rt::Clip& root, const std::string& name);
