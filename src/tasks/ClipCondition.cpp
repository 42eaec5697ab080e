#include "tasks/ClipCondition.h"

#include "engine/DynamicVariables.h"
#include "engine/Flags.h"
#include "engine/NumberText.h"
#include "runtime/Clip.h"
#include "tasks/ConditionText.h"

ClipCondition::ClipCondition(std::string subClipPath, std::string conditionText)
    : SubClipPath(std::move(subClipPath)),
      SubClipNames(SplitText(SubClipPath, '/')),
      ConditionText(std::move(conditionText)) {
    ParseConditions();
}

void ClipCondition::ParseConditions() {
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
        if (eq != std::string::npos && eq > 0) {
            std::vector<std::string> sides = SplitText(term.Name, '=');
            term.Name = sides[0];
            term.Op = "=";
            term.Value = UpperText(sides[1]);
        }
        term.Name = UpperText(term.Name);
        Conditions.push_back(std::move(term));
        ++nConditions;
    }
}

bool ClipCondition::CheckHaveCondition(const rt::Clip* clip) const {
    for (int k = 1; k <= nConditions; ++k) {
        const Term& term = Conditions[k];
        if (term.Kind == "HAVE") {
            if (!HasAction(term.Name)) return false;
        } else if (term.Kind == "DONTHAVE") {
            if (HasAction(term.Name)) return false;
        } else if (term.Kind == "ORIENTATION") {
            if (!clip) return false;
            if (term.Name == "POSITIVE" && clip->scaleX() < 0) return false;
            if (term.Name == "NEGATIVE" && clip->scaleX() > 0) return false;
        } else if (term.Kind == "DYNVAR") {
            std::optional<std::string> value = GetDynamicVar(term.Name);
            // Without "=" there is no expected value to match.
            if (!value || term.Op.empty()) return false;
            if (!CompareValues(*value, "=", term.Value)) return false;
        }
    }
    return true;
}
