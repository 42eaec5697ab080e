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
    // A term's kind, resolved once from its text: the terms are tested every
    // frame while the owner's clip plays.
    enum class KindCode { Have, DontHave, Orientation, DynVar, Other };

    struct Term {
        std::string Kind;  // as written
        KindCode Code = KindCode::Other;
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
    bool Evaluate(const rt::Clip* clip) const;

    // A condition without ORIENTATION and DYNVAR terms reads nothing but the
    // flags: its last result is kept with the flags' version it was computed
    // at, and used again while that version is current.
    bool flagsOnly_ = false;
    mutable unsigned long heldAtVersion_ = 0;
    mutable bool held_ = false;
};
