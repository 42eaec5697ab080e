/*
 * Looks up the game's languages in one fixed table and applies the rules that choose which of them
 * the game starts in and shows. Names are compared exactly, including case, and a choice that
 * can't be met ends in English. SetGameLanguage then puts a name into effect on the root and the
 * text catalogue.
 */
#include "config/Language.h"

#include <cctype>

#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "runtime/Texts.h"

namespace {
// Row order matters: the first kDeviceLanguages rows are the ones a device code can select and
// TranslationCodes returns.
const std::vector<LanguageRow> kTable = {
    {"Spanish", "S", 1, "es"}, {"English", "E", 2, "en"}, {"Portugues", "P", 3, "pt"},
    {"Frances", "F", 4, "fr"}, {"Aleman", "A", 5, "de"},  {"Italiano", "I", 6, "it"},
    {"Ruso", "R", 7, "ru"},    {"Chino", "C", 8, "zh"},   {"Japones", "J", 9, "ja"},
};
constexpr int kDeviceLanguages = 7;  // Chinese and Japanese are known but never chosen from the device
}  // namespace

const std::vector<LanguageRow>& LanguageTable() {
    return kTable;
}

const LanguageRow* FindLanguage(std::string_view name) {
    for (const auto& row : kTable)
        if (row.Name == name) return &row;
    return nullptr;
}

std::string LanguageCode(std::string_view name) {
    const LanguageRow* row = FindLanguage(name);
    return std::string(row ? row->Code : "en");
}

std::string LanguageFromDeviceCode(std::string_view code) {
    // A letter in third place means a longer code: "pt-BR" is cut to "pt", but "spa" gives
    // English.
    if (code.size() >= 2 && (code.size() == 2 || !std::isalpha(static_cast<unsigned char>(code[2])))) {
        const std::string two = rt::text::Lower(code.substr(0, 2));
        for (int i = 0; i < kDeviceLanguages; ++i)
            if (kTable[i].Code == two) return std::string(kTable[i].Name);
    }
    return "English";
}

std::vector<std::string> EnabledLanguages(std::string_view extraLanguages) {
    std::vector<std::string> out = {"Spanish", "English"};
    size_t start = 0;
    while (start <= extraLanguages.size()) {
        size_t end = extraLanguages.find(';', start);
        // The end of the text closes the last piece; start then lands one past the size and ends
        // the loop. Empty pieces are skipped, duplicates are kept.
        if (end == std::string_view::npos) end = extraLanguages.size();
        if (end > start) out.emplace_back(extraLanguages.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// With "Portugues;Frances" as extras, "Frances" gives 4, after Spanish, English and Portugues.
int TranslationIndex(std::string_view name, std::string_view extraLanguages) {
    auto enabled = EnabledLanguages(extraLanguages);
    for (size_t i = 0; i < enabled.size(); ++i)
        if (enabled[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

bool IsEnabledLanguage(std::string_view name, std::string_view extraLanguages) {
    return TranslationIndex(name, extraLanguages) > 0;
}

StartLanguage ChooseStartLanguage(bool fastTesting, bool standaloneApp, std::string_view defaultLanguage,
                                  std::string_view requested) {
    // The order is the priority: a standalone application never looks at the requested language.
    if (fastTesting) return {"Spanish", false};
    if (standaloneApp) return {std::string(defaultLanguage), true};
    if (!requested.empty()) return {std::string(requested), true};
    return {"English", false};
}

std::string SettingsLanguage(std::string_view savedLanguage, std::string_view systemLanguage,
                             std::string_view extraLanguages) {
    std::string_view chosen = savedLanguage.empty() ? systemLanguage : savedLanguage;
    // A saved name that is not enabled goes straight to English; the system language is not tried.
    if (!IsEnabledLanguage(chosen, extraLanguages)) return "English";
    return std::string(chosen);
}

std::vector<std::string> TranslationCodes() {
    std::vector<std::string> out;
    out.reserve(kDeviceLanguages);
    for (int i = 0; i < kDeviceLanguages; ++i) out.emplace_back(kTable[i].Code);
    return out;
}

void SetGameLanguage(rt::Clip& root, const std::string& name) {
    root.set("Language", name);
    // The catalogue must switch before the refill, or the fields would get the previous language's
    // texts.
    rt::Texts().setLanguage(LanguageCode(name));
    rt::RefillTexts(root);
}
