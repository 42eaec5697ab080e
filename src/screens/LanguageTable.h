#pragma once
// The engine's language table (nine rows) and the index by which texts with
// translations pick theirs.

class LanguageEntry;
#include <string>

// Fills the table once; a second call changes nothing.
void InitLanguages();
void AddLanguage(const std::string& name, const std::string& letter, int number, const std::string& code);
LanguageEntry* FindLanguageEntry(const std::string& name);
// LanguageIndex: the root's language in "Spanish;English;" + ExtraLanguages
// (1-based), -1 when it is not enabled; LanguageLetter its letter.
void SetLanguageIndex();
