/*
 * Parses a visibility condition once and then tests it cheaply many times. The constructor splits
 * the path and the condition text into terms; CheckHaveCondition then answers from a kept result
 * when the terms depend on flags alone, and otherwise runs Evaluate on every call. All terms must
 * hold.
 */
#include "tasks/ClipCondition.h"

#include "engine/DynamicVariables.h"
#include "engine/Flags.h"
#include "engine/NumberText.h"
#include "runtime/Clip.h"
#include "tasks/ConditionText.h"

namespace {

ClipCondition::KindCode CodeOf(const std::string& kind) {
    using Code = ClipCondition::KindCode;
    if (kind == "HAVE") return Code::Have;
    if (kind == "DONTHAVE") return Code::DontHave;
    if (kind == "ORIENTATION") return Code::Orientation;
    if (kind == "DYNVAR") return Code::DynVar;
    return Code::Other;
}

}  // namespace

ClipCondition::ClipCondition(std::string subClipPath, std::string conditionText)
    : SubClipPath(std::move(subClipPath)),
      SubClipNames(SplitText(SubClipPath, '/')),
      ConditionText(std::move(conditionText)) {
    ParseConditions();
}

void ClipCondition::ParseConditions() {
    // Slot 0 is a filler, so the terms run from 1 to nConditions. "ORIENTATION@POSITIVE;DOOR"
    // fills slot 1 with the facing and slot 2 with HAVE of DOOR.
    Conditions.assign(1, Term{});
    nConditions = 0;
    for (const std::string& text : SplitText(ConditionText, ';')) {
        std::vector<std::string> pieces = SplitText(text, '@');
        Term term;
        if (pieces.size() == 1) {
            term.Kind = "HAVE";
            term.Name = pieces[0];
        } else {
            term.Kind = pieces[0];
            term.Name = pieces[1];
        }
        const size_t eq = term.Name.find('=');
        // A leading "=" is not taken as an operator, so such a name stays whole. Of "DOOR=OPEN=X"
        // only DOOR and OPEN are kept.
        if (eq != std::string::npos && eq > 0) {
            std::vector<std::string> sides = SplitText(term.Name, '=');
            term.Name = sides[0];
            term.Op = "=";
            term.Value = UpperText(sides[1]);
        }
        term.Name = UpperText(term.Name);
        term.Code = CodeOf(term.Kind);
        Conditions.push_back(std::move(term));
        ++nConditions;
    }
    flagsOnly_ = true;
    for (int k = 1; k <= nConditions; ++k) {
        const KindCode code = Conditions[k].Code;
        // These two kinds read a clip's scale or a variable, which can change while the flags'
        // version stays the same, so their result must not be kept.
        if (code == KindCode::Orientation || code == KindCode::DynVar) flagsOnly_ = false;
    }
    heldAtVersion_ = 0;
}

bool ClipCondition::CheckHaveCondition(const rt::Clip* clip) const {
    if (!flagsOnly_) return Evaluate(clip);
    const unsigned long version = FlagsVersion();
    if (heldAtVersion_ != version) {
        // The clip has no influence on a flags-only condition, so one kept result serves whichever
        // clip is passed.
        held_ = Evaluate(clip);
        heldAtVersion_ = version;
    }
    return held_;
}

bool ClipCondition::Evaluate(const rt::Clip* clip) const {
    for (int k = 1; k <= nConditions; ++k) {
        const Term& term = Conditions[k];
        switch (term.Code) {
            case KindCode::Have:
                if (!HasAction(term.Name)) return false;
                break;
            case KindCode::DontHave:
                if (HasAction(term.Name)) return false;
                break;
            case KindCode::Orientation:
                // Items pass no clip, so an ORIENTATION term fails for them. A scale of exactly 0
                // passes both POSITIVE and NEGATIVE.
                if (!clip) return false;
                if (term.Name == "POSITIVE" && clip->scaleX() < 0) return false;
                if (term.Name == "NEGATIVE" && clip->scaleX() > 0) return false;
                break;
            case KindCode::DynVar: {
                std::optional<std::string> value = GetDynamicVar(term.Name);
                // Without "=" there is no expected value to match.
                if (!value || term.Op.empty()) return false;
                if (!CompareValues(*value, "=", term.Value)) return false;
                break;
            }
            // A term of an unknown kind is passed over and does not hide the sub-clip.
            case KindCode::Other:
                break;
        }
    }
    return true;
}
