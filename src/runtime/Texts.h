#pragma once
// The texts that clips and game code show, in every language they are
// written in (assets/texts/<Table>.json, format in assets/README.md), and
// the language they are shown in.
//
// A text is named "Table.KEY" (the file's name without ".json", then the
// key). A text field authored with a key shows that text in the catalogue's
// language and follows it when the language changes (RefillTexts); code that
// writes such a field takes it over, and it no longer follows.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/CompactText.h"

namespace rt {

class Clip;

// One text by language code ("es", "en", ...), kept in code order. A text
// has a few languages: a short sorted list holds them in far less memory
// than a map of one node each, and the codes, a small set, are held once.
class TextEntry {
  public:
    using value_type = std::pair<SharedText, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    TextEntry() = default;
    TextEntry(std::initializer_list<std::pair<std::string, std::string>> texts);

    void reserve(size_t n) { texts_.reserve(n); }
    // Adds the text of a language that has none yet; false (and the text
    // kept) when it has one.
    bool emplace(std::string_view code, std::string text);
    const_iterator find(std::string_view code) const;
    size_t count(std::string_view code) const { return find(code) == end() ? 0 : 1; }
    // The text of that language; std::out_of_range when it has none.
    const std::string& at(std::string_view code) const;
    const_iterator begin() const { return texts_.begin(); }
    const_iterator end() const { return texts_.end(); }
    size_t size() const { return texts_.size(); }
    bool empty() const { return texts_.empty(); }

  private:
    std::vector<value_type> texts_;  // by code
};

struct TextTable {
    std::string name;        // "CuartoDoor"
    std::string sourceFile;  // for error messages
    std::map<std::string, TextEntry, std::less<>> entries;

    const TextEntry* find(std::string_view key) const;
};

class TextCatalog {
  public:
    // Languages without a text of their own show this one's.
    static constexpr std::string_view kFallbackLanguage = "en";

    void clear();
    // Adds the tables; a name already present is an AssetError.
    void add(const std::map<std::string, TextTable, std::less<>>& tables);
    void add(std::map<std::string, TextTable, std::less<>>&& tables);
    const TextTable* table(std::string_view name) const;
    // The entry of "Table.KEY"; nullptr when there is none.
    const TextEntry* find(std::string_view ref) const;
    // Demands a text in each language of every entry: throws AssetError
    // "<file>: <KEY>: no \"ru\" text" for the first one missing.
    void requireLanguages(const std::vector<std::string>& codes) const;

    const std::string& language() const { return language_; }
    void setLanguage(std::string code) { language_ = std::move(code); }

    // The entry's text in the current language, else in the fallback
    // language, else "".
    std::string text(const TextEntry& entry) const;
    // What a field keyed with ref shows: its text cut to the leading share
    // `reveal` (0..1) of its letters; an unknown ref shows itself.
    std::string shown(std::string_view ref, double reveal = 1) const;

  private:
    std::map<std::string, TextTable, std::less<>> tables_;
    std::string language_ = "es";
};

// The process's one catalogue, filled when the assets are installed.
TextCatalog& Texts();

// The leading share (0..1) of a text's letters, rounded to whole letters.
std::string RevealedText(std::string_view text, double reveal);

// Every keyed text field in the tree shows its text in the catalogue's
// current language.
void RefillTexts(Clip& root);

}  // namespace rt
