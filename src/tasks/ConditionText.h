#pragma once
// Small text helpers of the condition language.

#include <string>
#include <string_view>
#include <vector>

// Splits at every separator; empty pieces are kept ("A;" gives "A" and "").
std::vector<std::string> SplitText(std::string_view text, char separator);

// ASCII letters to upper case; other bytes unchanged.
std::string UpperText(std::string_view text);

// The comparison operator of a condition value: the first of "!=", ">=",
// "<=", ">", "<", "==", "=" that occurs at an allowed position, split at its
// first such occurrence; the right part ends at any further occurrence.
struct OperatorSplit {
    bool found = false;
    std::string op;
    size_t leftEnd = 0;     // left part is [0, leftEnd)
    size_t rightBegin = 0;  // right part is [rightBegin, rightEnd)
    size_t rightEnd = 0;
};
// blocked[i] true means byte i cannot be part of an operator (player text);
// an empty vector blocks nothing.
OperatorSplit FindConditionOperator(std::string_view text, const std::vector<bool>& blocked = {});
