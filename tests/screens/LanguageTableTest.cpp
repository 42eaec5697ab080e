/*
 * Checks how the host root's ExtraLanguages and Language variables become the engine's language
 * index and letter, with a local host installed for the length of the test.
 */
#include "screens/LanguageTable.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "world/LanguageEntry.h"

namespace {

struct RootHost : EngineHost {
    rt::ClipPtr root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
    rt::Clip* Root() override { return root.get(); }
};

TEST(LanguageTable, TheIndexCountsOnlyEnabledLanguages) {
    ResetEngine();
    RootHost host;
    SetEngineHost(&host);
    InitLanguages();
    // A repeated call must not add the languages twice: the count stays 9.
    InitLanguages();
    EXPECT_EQ(Engine.nLanguages, 9);
    host.root->set("ExtraLanguages", "Portugues;Frances;Aleman;Italiano;Ruso");
    struct Case {
        const char* language;
        int index;
        const char* letter;
    } cases[] = {{"Spanish", 1, "S"}, {"Frances", 4, "F"}, {"Ruso", 7, "R"}, {"Chino", -1, "C"}};
    // Frances, second in ExtraLanguages, gets 2 + 2 = 4 and Ruso, fifth, gets 7. Chino is not
    // enabled, so its index is -1, yet its letter is still set.
    for (const Case& c : cases) {
        host.root->set("Language", c.language);
        SetLanguageIndex();
        EXPECT_EQ(Engine.LanguageIndex, c.index) << c.language;
        EXPECT_EQ(Engine.LanguageLetter, c.letter) << c.language;
    }
    // The host is a local, so the engine must let go of it before it is destroyed.
    SetEngineHost(nullptr);
    ResetEngine();
}

}  // namespace
