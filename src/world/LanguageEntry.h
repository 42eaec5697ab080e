#pragma once
// One row of the engine's language table.

#include <string>

class LanguageEntry {
  public:
    LanguageEntry(const std::string& name, const std::string& letter, int number, const std::string& isoCode)
        : Name(name), Letter(letter), Number(number), IsoCode(isoCode) {}

    std::string Name;
    std::string Letter;
    int Number = 0;
    std::string IsoCode;
};
