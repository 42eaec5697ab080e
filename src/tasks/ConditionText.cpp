/*
 * Splits, upper-cases and searches condition text. FindConditionOperator tries the operators in a
 * fixed order and skips positions that the caller has blocked.
 */
#include "tasks/ConditionText.h"

std::vector<std::string> SplitText(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            // The rest after the last separator is always added, so even an empty text gives one
            // empty piece.
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::string UpperText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

namespace {

bool Usable(const std::vector<bool>& blocked, size_t pos, size_t len) {
    if (blocked.empty()) return true;
    for (size_t i = pos; i < pos + len && i < blocked.size(); ++i) {
        if (blocked[i]) return false;
    }
    return true;
}

size_t FindUsable(std::string_view text, std::string_view op, size_t from, const std::vector<bool>& blocked) {
    // The search moves on by one byte after a blocked hit, so an overlapping occurrence is not
    // missed.
    for (size_t pos = text.find(op, from); pos != std::string_view::npos; pos = text.find(op, pos + 1)) {
        if (Usable(blocked, pos, op.size())) return pos;
    }
    return std::string_view::npos;
}

}  // namespace

OperatorSplit FindConditionOperator(std::string_view text, const std::vector<bool>& blocked) {
    // The order decides, not the position: ">=" comes before ">" and "=", or "a>=5" would split
    // into "a" and "=5".
    static constexpr std::string_view kOperators[] = {"!=", ">=", "<=", ">", "<", "==", "="};
    OperatorSplit split;
    for (std::string_view op : kOperators) {
        size_t pos = FindUsable(text, op, 0, blocked);
        if (pos == std::string_view::npos) continue;
        split.found = true;
        split.op = std::string(op);
        split.leftEnd = pos;
        split.rightBegin = pos + op.size();
        size_t next = FindUsable(text, op, split.rightBegin, blocked);
        // In "a=b=c" the left part is "a" and the right part is bytes 2 to 3, "b"; the rest is
        // dropped.
        split.rightEnd = next == std::string_view::npos ? text.size() : next;
        return split;
    }
    return split;
}
