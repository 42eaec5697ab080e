#pragma once
// A puzzle clip's private state, handed to the saved game by name: the clip
// sets the two callbacks on the store that AddCodeStore returns.

#include <functional>
#include <string>

class CodeStore {
  public:
    explicit CodeStore(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::function<std::string()> Save;
    std::function<void(const std::string&)> Load;
};
