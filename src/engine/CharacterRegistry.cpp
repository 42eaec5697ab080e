/*
 * Registers walking characters under the instance name of their clips and offers lookups over that
 * registry, next to a few text helpers. Items in different scenes whose clips share a name end up
 * pointing to one character, which the engine record owns.
 */
#include "engine/CharacterRegistry.h"

#include "runtime/Clip.h"
#include "runtime/TextUtil.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"

void LinkMovieCharacter(Item* item) {
    if (!item || !item->mc) return;
    const std::string& name = item->mc->name();
    if (MovieCharacter* known = FindMovieCharacter(name)) {
        item->MovieCharacter = known;
        return;
    }
    auto character = std::make_shared<MovieCharacter>(name, Engine.curScene);
    ++Engine.nMovieCharacters;
    Engine.MovieCharacterNamesText += name + "|";
    // Counter, Index and vector slot must stay equal: the first character gets Index 1 and lands
    // in slot 1, behind the empty slot 0.
    character->Index = Engine.nMovieCharacters;
    Engine.MovieCharacters.push_back(character);
    item->MovieCharacter = character.get();
}

MovieCharacter* FindMovieCharacter(const std::string& clipName) {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        if (Engine.MovieCharacters[k]->MovieName == clipName) return Engine.MovieCharacters[k].get();
    }
    return nullptr;
}

// If several characters are walking, the one in the lowest slot is given; null when none is.
MovieCharacter* FindWalkingCharacter() {
    for (int k = 1; k <= Engine.nMovieCharacters; ++k) {
        if (Engine.MovieCharacters[k]->swWalking) return Engine.MovieCharacters[k].get();
    }
    return nullptr;
}

void BindDialogWindow(rt::Clip* clip) {
    Engine.DialogWindowClip = clip;
}

// Compares whole elements: "AB;C" does not contain "A". An empty list counts as one empty element,
// so it contains the empty id.
bool ListContains(const std::string& list, const std::string& id) {
    size_t start = 0;
    while (true) {
        const size_t end = list.find(';', start);
        if (list.compare(start, end == std::string::npos ? std::string::npos : end - start, id) == 0) {
            return true;
        }
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

std::string CamelCaseName(const std::string& name) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = name.find('_', start);
        out += rt::text::Capitalized(
            name.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

std::string DotsToSlashes(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '.') c = '/';
    }
    return out;
}
