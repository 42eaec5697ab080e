/*
 * Fills the engine's list of languages from the configured rows and works out, from the current
 * language, the index and letter kept in Engine. SetLanguageIndex looks the letter up in that
 * list, so InitLanguages has to run first.
 */
#include "screens/LanguageTable.h"

#include <memory>

#include "config/Language.h"
#include "config/MainConfig.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "runtime/Clip.h"
#include "world/LanguageEntry.h"

void AddLanguage(const std::string& name, const std::string& letter, int number, const std::string& code) {
    Engine.LanguageTable.push_back(std::make_shared<LanguageEntry>(name, letter, number, code));
    ++Engine.nLanguages;
}

void InitLanguages() {
    if (Engine.nLanguages > 0) return;
    for (const LanguageRow& row : LanguageTable())
        AddLanguage(std::string(row.Name), std::string(row.Letter), row.Number, std::string(row.Code));
}

LanguageEntry* FindLanguageEntry(const std::string& name) {
    // Entries are looked for from index 1 up to and including nLanguages, and empty slots are
    // passed over.
    for (int k = 1; k <= Engine.nLanguages; ++k)
        if (Engine.LanguageTable[k] && Engine.LanguageTable[k]->Name == name)
            return Engine.LanguageTable[k].get();
    return nullptr;
}

void SetLanguageIndex() {
    rt::Clip* root = Host().Root();
    const std::string language = root ? root->get("Language").asString() : Host().Language();
    const std::string extra = root && root->has("ExtraLanguages") ? root->get("ExtraLanguages").asString()
                                                                  : FrameConfig().ExtraLanguages;
    const int index = TranslationIndex(language, extra);
    // The letter does not depend on this index: a language that is in the table but not enabled
    // gets -1 and still its own letter.
    Engine.LanguageIndex = index > 0 ? index : -1;
    LanguageEntry* entry = FindLanguageEntry(language);
    Engine.LanguageLetter = entry ? entry->Letter : "";
}
