#pragma once
// A visibility rule: a sub-clip of an item's or character's clip is shown
// exactly while its condition holds. Terms: HAVE, DONTHAVE, ORIENTATION and
// DYNVAR, joined by ";"; a term without "@" is HAVE of that flag. No value
// resolution happens, neither when parsing nor when testing.

#include <string>
#include <vector>

namespace rt {
class Clip;
}

class ClipCondition {
  public:
    struct Term {
        std::string Kind;   // as written
        std::string Name;   // upper-cased
        std::string Op;     // "=" for a DYNVAR comparison, else ""
        std::string Value;  // upper-cased expected value
    };

    // path uses "/" between instance names.
    ClipCondition(std::string subClipPath, std::string conditionText);

    std::string SubClipPath;
    // SubClipPath's instance names, split once: the path is looked up every
    // frame while the clip plays.
    std::vector<std::string> SubClipNames;
    std::string ConditionText;
    int nConditions = 0;
    std::vector<Term> Conditions;  // 1-based; slot 0 empty

    // Characters pass their current clip (for ORIENTATION), items pass none.
    bool CheckHaveCondition(const rt::Clip* clip) const;

  private:
    void ParseConditions();
};
