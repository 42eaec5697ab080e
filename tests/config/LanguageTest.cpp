/*
 * Pins down, table by table, how language names, device codes and list positions map to each
 * other, and how a language is chosen for the first frame and later from the settings and the
 * device. Names are compared exactly, so "spanish" is not a known one. An unknown name or code
 * falls back to English, while a position of 0 means not enabled.
 */
#include "config/Language.h"

#include <gtest/gtest.h>

namespace {
// Spanish and English are enabled without being listed, so these five names take positions 3 to 7.
constexpr const char* kExtra = "Portugues;Frances;Aleman;Italiano;Ruso";

TEST(LanguageTest, CodesOfTheTableAndFallback) {
    struct Row {
        const char* name;
        const char* code;
    } rows[] = {{"Spanish", "es"}, {"English", "en"},  {"Portugues", "pt"}, {"Frances", "fr"},
                {"Aleman", "de"},  {"Italiano", "it"}, {"Ruso", "ru"},      {"Chino", "zh"},
                {"Japones", "ja"}, {"", "en"},         {"Klingon", "en"},   {"spanish", "en"}};
    for (const auto& r : rows) EXPECT_EQ(LanguageCode(r.name), r.code) << "name '" << r.name << "'";
}

// The first two letters decide, in either case, but a third letter spoils the match: "pt_BR.UTF-8"
// gives Portugues and "rus" gives English. "ja" and "zh" give English although LanguageCode knows
// both languages.
TEST(LanguageTest, DeviceCodeToGameLanguage) {
    struct Row {
        const char* code;
        const char* language;
    } rows[] = {
        {"es", "Spanish"},   {"en", "English"},  {"pt", "Portugues"}, {"de", "Aleman"},
        {"fr", "Frances"},   {"it", "Italiano"}, {"ru", "Ruso"},      {"ja", "English"},
        {"zh", "English"},   {"", "English"},    {"e", "English"},    {"pt_BR.UTF-8", "Portugues"},
        {"DE-at", "Aleman"}, {"rus", "English"}, {"C", "English"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LanguageFromDeviceCode(r.code), r.language) << "code '" << r.code << "'";
}

TEST(LanguageTest, TranslationIndexFollowsTheEnabledOrder) {
    struct Row {
        const char* name;
        int index;
    } rows[] = {{"Spanish", 1},  {"English", 2}, {"Portugues", 3}, {"Frances", 4}, {"Aleman", 5},
                {"Italiano", 6}, {"Ruso", 7},    {"Chino", 0},     {"Japones", 0}, {"", 0}};
    for (const auto& r : rows) EXPECT_EQ(TranslationIndex(r.name, kExtra), r.index) << r.name;
    // Ruso moves from position 7 to 3 as the only extra, so a position has meaning only together
    // with its list.
    EXPECT_EQ(TranslationIndex("Ruso", "Ruso"), 3) << "the extra list decides the order";
    EXPECT_EQ(EnabledLanguages("").size(), 2u);
}

TEST(LanguageTest, StartingLanguageOfTheFirstFrame) {
    struct Row {
        bool fastTesting, standalone;
        const char* requested;
        const char* language;
        // Also true for an installed app, even when it ignores the request; false in fast testing
        // and in a browser without a request.
        bool pageSupplied;
        const char* why;
    } rows[] = {
        {true, true, "Frances", "Spanish", false, "fast testing always starts in Spanish"},
        {false, true, "", "Spanish", true, "installed app starts in the default language"},
        {false, true, "Ruso", "Spanish", true, "installed app ignores a page's request"},
        {false, false, "Ruso", "Ruso", true, "browser edition takes the page's language"},
        {false, false, "", "English", false, "browser edition without a request"},
    };
    for (const auto& r : rows) {
        StartLanguage got = ChooseStartLanguage(r.fastTesting, r.standalone, "Spanish", r.requested);
        EXPECT_EQ(got.Language, r.language) << r.why;
        EXPECT_EQ(got.PageSuppliedLanguage, r.pageSupplied) << r.why;
    }
}

TEST(LanguageTest, SettingsMakeTheFinalLanguage) {
    struct Row {
        const char* saved;
        const char* system;
        const char* language;
        const char* why;
    } rows[] = {
        {"Italiano", "Ruso", "Italiano", "a saved language wins over the device"},
        {"", "Ruso", "Ruso", "without settings the device language is taken"},
        {"", "Chino", "English", "a device language that is not enabled gives English"},
        {"Japones", "Spanish", "English", "a saved language that is not enabled gives English"},
        {"", "", "English", "no saved and no device language"},
    };
    for (const auto& r : rows) EXPECT_EQ(SettingsLanguage(r.saved, r.system, kExtra), r.language) << r.why;
}
}  // namespace
