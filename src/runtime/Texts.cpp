/*
 * Resolves "Table.KEY" references to text in the current language. A lookup splits the reference,
 * finds the table, then the entry, then picks a language from the entry's sorted list. A reference
 * that resolves to nothing is shown as it stands. Changing the language only stores the code, so
 * fields already on screen need RefillTexts afterwards.
 */
#include "runtime/Texts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "runtime/Assets.h"
#include "runtime/Clip.h"
#include "runtime/Utf8.h"

namespace rt {

namespace {

// Orders a language's text before a code (lower_bound over the list).
bool CodeBefore(const TextEntry::value_type& t, std::string_view code) {
    return t.first < code;
}

}  // namespace

TextEntry::TextEntry(std::initializer_list<std::pair<std::string, std::string>> texts) {
    texts_.reserve(texts.size());
    for (const auto& [code, text] : texts) emplace(code, text);
}

bool TextEntry::emplace(std::string_view code, std::string text) {
    // The insertion point doubles as the duplicate test and keeps the list sorted, which find
    // relies on: adding "es" to "en", "ru" lands between them.
    auto at = std::lower_bound(texts_.begin(), texts_.end(), code, CodeBefore);
    if (at != texts_.end() && at->first == code) return false;
    texts_.emplace(at, SharedText(code), std::move(text));
    return true;
}

const std::string& TextEntry::at(std::string_view code) const {
    const auto at = find(code);
    if (at == end()) throw std::out_of_range("no text in \"" + std::string(code) + "\"");
    return at->second;
}

TextEntry::const_iterator TextEntry::find(std::string_view code) const {
    auto at = std::lower_bound(texts_.begin(), texts_.end(), code, CodeBefore);
    return at != texts_.end() && at->first == code ? at : texts_.end();
}

const TextEntry* TextTable::find(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

void TextCatalog::clear() {
    tables_.clear();
}

void TextCatalog::add(const std::map<std::string, TextTable, std::less<>>& tables) {
    // The copy is a temporary, so this picks the moving overload and leaves the caller's tables
    // intact.
    add(std::map<std::string, TextTable, std::less<>>(tables));
}

void TextCatalog::add(std::map<std::string, TextTable, std::less<>>&& tables) {
    for (auto& [name, t] : tables) {
        auto it = tables_.find(name);
        // Checked before the move, while t still holds the file name for the message. Tables
        // handled before a clash stay in the catalogue.
        if (it != tables_.end())
            throw AssetError(t.sourceFile + ": texts \"" + name + "\" already defined in " +
                             it->second.sourceFile);
        tables_.emplace(name, std::move(t));
    }
}

const TextTable* TextCatalog::table(std::string_view name) const {
    auto it = tables_.find(name);
    return it == tables_.end() ? nullptr : &it->second;
}

const TextEntry* TextCatalog::find(std::string_view ref) const {
    const size_t dot = ref.find('.');
    // Only the first dot separates: "Door.A.B" is key "A.B" in table "Door".
    if (dot == std::string_view::npos) return nullptr;
    const TextTable* t = table(ref.substr(0, dot));
    return t ? t->find(ref.substr(dot + 1)) : nullptr;
}

void TextCatalog::requireLanguages(const std::vector<std::string>& codes) const {
    for (const auto& [name, t] : tables_)
        for (const auto& [key, entry] : t.entries)
            for (const std::string& code : codes)
                if (!entry.count(code))
                    throw AssetError(t.sourceFile + ": " + key + ": no \"" + code + "\" text");
}

std::string TextCatalog::text(const TextEntry& entry) const {
    auto it = entry.find(language_);
    if (it == entry.end()) it = entry.find(kFallbackLanguage);
    return it == entry.end() ? std::string() : it->second;
}

std::string TextCatalog::shown(std::string_view ref, double reveal) const {
    const TextEntry* entry = find(ref);
    return RevealedText(entry ? text(*entry) : std::string(ref), reveal);
}

TextCatalog& Texts() {
    static TextCatalog catalog;
    return catalog;
}

std::string RevealedText(std::string_view text, double reveal) {
    // Negated so that NaN, which fails every comparison, gives the whole text here and never
    // reaches the cast below.
    if (!(reveal < 1)) return std::string(text);
    if (!(reveal > 0)) return {};
    // Counts letters, not bytes, so a multi-byte letter is never split. Halves round up: 5 letters
    // at 0.5 give 2.5, so 3 are shown.
    const double letters = std::round(reveal * static_cast<double>(utf8::Length(text)));
    return std::string(utf8::Prefix(text, static_cast<size_t>(letters)));
}

void RefillTexts(Clip& root) {
    if (TextField* field = root.textField()) field->refill();
    for (const ClipPtr& child : root.children())
        if (child) RefillTexts(*child);
}

}  // namespace rt
