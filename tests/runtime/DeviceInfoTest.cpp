/*
 * Checks how a two-letter language code is drawn from locale variables and how an explicit setting
 * overrides them, with lambdas standing in for the process environment so that the machine's own
 * locale cannot change the results.
 */
#include "runtime/DeviceInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace rt {
namespace {

TEST(DeviceInfoTest, LanguageFromEnvironmentTable) {
    struct Case {
        // The rows rank LANGUAGE first, then LC_ALL, LC_MESSAGES and LANG. An empty or "C" value
        // does not end the search: LC_ALL "C" with LANG "es_MX" still gives "es".
        std::map<std::string, std::string> env;
        const char* code;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "pt_BR"}}, "pt"},
        {{{"LANG", "DE_de"}}, "de"},
        {{{"LANG", "it"}}, "it"},
        {{{"LANG", "fr_FR@euro"}}, "fr"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "es_ES"}, {"LC_MESSAGES", "ru_RU"}}, "ru"},
        {{{"LANG", "es_ES"}, {"LC_MESSAGES", "ru_RU"}, {"LC_ALL", "de_DE"}}, "de"},
        {{{"LC_ALL", "de_DE"}, {"LANGUAGE", "it:en"}}, "it"},
        {{{"LC_ALL", "de_DE"}, {"LANGUAGE", ""}}, "de"},
        {{{"LC_ALL", ""}, {"LANG", "es_MX"}}, "es"},
        {{{"LC_ALL", "C"}, {"LANG", "es_MX"}}, "es"},
        {{{"LANG", "fil_PH"}}, "en"},  // not a two-letter code
    };
    for (const auto& c : cases) {
        // Returning nullptr for a missing name keeps an unset variable distinct from one set to
        // "", which the table also covers.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(LanguageFromEnvironment(env), c.code) << testing::PrintToString(c.env);
    }
}

TEST(DeviceInfoTest, LanguageSettingWinsOverEnvironment) {
    auto env = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "ru_RU.UTF-8" : nullptr;
    };
    EXPECT_EQ(MakeDeviceInfo("ES", env, 96).language, "es");
    EXPECT_EQ(MakeDeviceInfo("", env, 96).language, "ru");
    EXPECT_EQ(MakeDeviceInfo("", env, 96).osName, "Linux");
}

}  // namespace
}  // namespace rt
