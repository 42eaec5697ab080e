// The texts the scenes and screens show, as data: every text a scene script
// asks for is there in seven languages, and every keyed field holds its text
// in each of them.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/SceneTable.h"
#include "config/Language.h"
#include "engine/Engine.h"
#include "engine/SceneScriptTable.h"
#include "runtime/Assets.h"
#include "runtime/Clip.h"
#include "runtime/Texts.h"
#include "scenes/SceneScripts.h"

#include "SceneRoot.h"
#include "engine/TraceLog.h"
#include "scenes/ScenePattern.h"
#include "tasks/Task.h"

#include <gmock/gmock.h>

namespace {

struct SceneTexts : SceneRoot {
    void TearDown() override { rt::Texts().setLanguage("es"); }
};

// Every authored text field with a key, with where it is.
void ForEachKeyedText(const rt::SymbolDef& s, const std::string& where,
                      const std::function<void(const rt::TextDef&, const std::string&)>& f) {
    for (const rt::ChildDef& ch : s.children) {
        const std::string at = where + "." + (ch.name.empty() ? "(unnamed)" : ch.name);
        if (ch.text && !ch.text->key.empty()) f(*ch.text, at);
        if (ch.inlineSymbol) ForEachKeyedText(*ch.inlineSymbol, at, f);
    }
}

// Every text task of the sixty scripts gets its text in all seven
// languages from the tables; none asks for a key they lack.
TEST_F(SceneTexts, EveryTextTheScriptsAskForIsThereInSevenLanguages) {
    ASSERT_NO_THROW(rt::Texts().requireLanguages(TranslationCodes()));
    RunAll();
    ASSERT_FALSE(Engine.GameOver) << TraceLogLines().back();
    int texts = 0;
    for (int i = 1; i <= Engine.nTasks; ++i) {
        const Task* t = Engine.Tasks[i].get();
        if (!t || (t->Category != "PANEL" && t->Movie().ItemAction != "INFO")) continue;
        ++texts;
        ASSERT_EQ(t->nMessages, 7) << t->ID;
        for (int k = 1; k <= 7; ++k) EXPECT_FALSE(t->Messages[k].empty()) << t->ID << " text " << k;
    }
    EXPECT_GE(texts, 77 + 14) << "the translation table and the scripts' texts";
}

TEST_F(SceneTexts, AKeyTheTablesLackHaltsTheBuildNamingFileAndKey) {
    ASSERT_TRUE(BeginSceneScript("CUARTO_DOOR"));
    EXPECT_EQ(Text("NO_HANDLE")[1], "The door has no handle. I don't see any way to open it.");
    EXPECT_EQ(Text("Screens.SAVING")[1], "Saving") << "a key of another table";
    EXPECT_FALSE(Engine.GameOver);
    const SceneText missing = Text("NO_HANDEL");
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_THAT(TraceLogLines().back(), ::testing::HasSubstr("texts/CuartoDoor.json: no text \"NO_HANDEL\""));
    EXPECT_EQ(missing[0], "");
}

TEST_F(SceneTexts, EveryKeyedFieldHoldsItsTextInEveryLanguage) {
    rt::AssetSet assets = rt::LoadAssetDir(THIMBRAL_ASSET_DIR);
    std::vector<std::string> cut;
    auto check = [&](const rt::TextDef& def, const std::string& where) {
        for (const std::string& code : TranslationCodes()) {
            rt::Texts().setLanguage(code);
            rt::ClipPtr clip = rt::Clip::createText(def);
            const rt::TextField& f = *clip->textField();
            if (!f.holdsText() || f.text() != rt::Texts().shown(def.key, def.reveal))
                cut.push_back(where + " [" + code + "] \"" + f.text() + "\" at " + std::to_string(f.size()));
        }
    };
    for (const auto& [name, s] : assets.symbols) ForEachKeyedText(*s, name, check);
    if (assets.root) ForEachKeyedText(*assets.root, "root", check);
    std::string list;
    for (const std::string& c : cut) list += "\n  " + c;
    EXPECT_TRUE(cut.empty()) << "texts cut by their fields:" << list;
}

}  // namespace
