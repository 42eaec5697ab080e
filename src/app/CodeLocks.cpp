/*
 * Gives each lock clip of the game one of four solutions and keeps clip, save store and dynamic
 * variables in step. A start signal looks the clip up in the table, builds a CodeLock, and hooks
 * it to a save store and to operations the scene can call. Picking, loading or rebuilding settles
 * the index and code, and Publish writes them to the variables that scenes read. The padlock check
 * and the dot-pattern drawing also work through dynamic variables. The store must be registered
 * before the operations, because a refused store ends the start early.
 */
#include "app/CodeLocks.h"

#include <memory>

#include "app/SolutionClues.h"
#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "engine/NumberText.h"
#include "engine/RandomDraws.h"
#include "engine/TraceLog.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "runtime/Utf8.h"
#include "save/CodeStore.h"
#include "tasks/ConditionText.h"

namespace {

using K = CodeLockKind;

// The black box's fourth code was "86_2_3_9" in the design, which its reels
// (1 to 10) cannot show; its clue shows "8_2_3_9".
const std::vector<CodeLockDef> kLocks = {
    {"mcCuartoCandado",
     "CUARTO_CANDADO",
     "CLAVE_CANDADO",
     "PickPadlockSolution",
     K::Padlock,
     {"10_9_4_2", "9_2_10_4", "2_10_9_4", "4_9_2_10"}},
    {"mcCuartoZoomLeftDoor",
     "CUARTO_ZOOM_LEFT_DOOR",
     "CLAVE_VAMPIRE_LEFT",
     "PickLeftDoorSolution",
     K::Digits,
     {"0368", "3860", "6083", "8630"},
     "VAMPIRE_LEFT"},
    {"mcCuartoVampireChest",
     "CUARTO_VAMPIRE_CHEST",
     "CLAVE_VAMPIRE_CHEST",
     "PickChestSolution",
     K::Digits,
     {"5364", "3465", "6543", "4653"},
     "VAMPIRE_CHEST"},
    {"mcCuartoZoomVampireSafe",
     "CUARTO_ZOOM_VAMPIRE_SAFE",
     "CLAVE_VAMPIRE_SAFE",
     "PickSafeSolution",
     K::Digits,
     {"3041", "0134", "4301", "1430"},
     "VAMPIRE_SAFE"},
    {"mcCuartoTouch",
     "CUARTO_TOUCH",
     "CLAVE_TOUCHDOOR",
     "PickTouchDoorSolution",
     K::TouchDoor,
     {"1472963", "3216789", "7418369", "1234987"}},
    {"mcCuartoPremiumGirlBlackBoxCode",
     "CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE",
     "CLAVE_PREMIUM_GIRL_BLACK_BOX_CODE_BLACK",
     "PickBlackBoxCode",
     K::Reels,
     {"7_2_10_4", "9_8_3_6", "6_4_10_8", "8_2_3_9"},
     "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK",
     '_',
     true,
     true,
     true,
     "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_OPEN"},
    {"mcCuartoPremiumGirlZoomVanityCode",
     "CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE",
     "CLAVE_PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN",
     "PickVanityCode",
     K::Reels,
     {"5;8;2;10", "9;3;1;4", "7;5;10;2", "6;9;8;5"},
     "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN",
     ';',
     true,
     false,
     false,
     "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_OPEN"},
};

constexpr const char* kOrdinals[] = {"FIRST", "SECOND", "THIRD", "FOURTH"};

// Yields at least one part, and a trailing mark adds an empty last one. The mark must not be
// empty, or the search would never move forward.
std::vector<std::string> SplitAtMark(const std::string& text, std::string_view mark) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(mark, start)) != std::string::npos; start = at + mark.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A missing part reads as empty, so a saved text with fewer fields still loads.
std::string Nth(const std::vector<std::string>& parts, size_t k) {
    return k < parts.size() ? parts[k] : std::string();
}

// 1 to `count` when the text spells such a whole number.
int IndexIn(const std::optional<std::string>& text, int count) {
    std::optional<double> n = text ? ParseNumber(*text) : std::nullopt;
    // Zero stands for "no valid index". With a count of 4, "4" gives 4, while "2.5", "0" and "5"
    // give 0.
    if (!n || *n != static_cast<int>(*n) || *n < 1 || *n > count) return 0;
    return static_cast<int>(*n);
}

// The dot's number when the variable names a dot of the grid, else 0.
int DotNumber(const std::optional<std::string>& text) {
    return IndexIn(text, 9);
}

rt::ClipPtr Dot(rt::Clip& lock, int n) {
    return lock.childByName("mcBlackDot" + std::to_string(n));
}

// Segment clips are named with the lower dot first, as in mcLine_1_2, so callers must pass a
// smaller than b.
rt::ClipPtr Segment(rt::Clip& lock, int a, int b) {
    return lock.childByName("mcLine_" + std::to_string(a) + "_" + std::to_string(b));
}

void MarkDot(rt::Clip& lock, int n, const char* frame) {
    if (rt::ClipPtr dot = Dot(lock, n))
        if (rt::ClipPtr graph = dot->childByName("mcGraph")) graph->gotoAndStop(frame);
}

rt::Value NoValue(rt::Clip&, const std::vector<rt::Value>&) {
    return rt::Value();
}

void Start(rt::Clip& clip) {
    // A clip without an export name is looked up by its instance name instead.
    const std::string& symbol = clip.exportName().empty() ? clip.name() : clip.exportName();
    const CodeLockDef* def = FindCodeLockDef(symbol);
    if (!def) {
        TraceLog("CodeLockStart: " + symbol + " is no code lock");
        return;
    }
    auto lock = std::make_shared<CodeLock>();
    lock->Def = def;
    lock->Solutions.assign(def->solutions.begin(), def->solutions.end());
    // The empty entry in front makes the solutions count from 1: index 1 of the padlock is
    // "10_9_4_2", and index 0 is no code.
    lock->Solutions.insert(lock->Solutions.begin(), std::string());
    lock->SolutionCount = 4;
    // A lock restricted to new games otherwise starts with no index and no code; LoadText or
    // Rebuild fills them in later.
    if (!def->newGameOnly || Engine.NewGameStarted) lock->Pick();

    CodeStore* store = AddCodeStore(def->store);
    if (!store) return;  // a second start of one lock has halted the engine
    lock->CodeSaveSlot = store;
    // The lambdas here and in the operations below share ownership of the lock and keep it alive.
    // The clip's "CodeLock" reference gets only a bare pointer.
    store->Save = [lock] { return lock->SaveText(); };
    store->Load = [lock](const std::string& text) { lock->LoadText(text); };
    store->Rebuild = [lock] { lock->Rebuild(); };

    clip.setRef<CodeLock>("CodeLock", lock.get());
    clip.registerOp(def->pick, [lock](rt::Clip& c, const std::vector<rt::Value>& a) {
        lock->Pick();
        return NoValue(c, a);
    });
    if (def->kind == K::Padlock) {
        clip.registerOp("ValidaSolucionCandado", [lock](rt::Clip& c, const std::vector<rt::Value>& a) {
            lock->ValidaSolucionCandado();
            return NoValue(c, a);
        });
    }
    if (def->kind == K::TouchDoor) {
        // The lock stores no clip, so the dot operations draw on whichever clip they are called
        // for.
        clip.registerOp("ManageDots", [lock](rt::Clip& c, const std::vector<rt::Value>& a) {
            lock->ManageDots(c);
            return NoValue(c, a);
        });
        clip.registerOp("ResetDots", [lock](rt::Clip& c, const std::vector<rt::Value>& a) {
            lock->ResetDots(c);
            return NoValue(c, a);
        });
    }
}

}  // namespace

const std::vector<CodeLockDef>& CodeLockDefs() {
    return kLocks;
}

// The result points into the constant table, so it stays valid while the program runs; null means
// the name is not a lock.
const CodeLockDef* FindCodeLockDef(const std::string& clip) {
    for (const CodeLockDef& s : kLocks)
        if (clip == s.clip) return &s;
    return nullptr;
}

// Save, load and rebuild depend on these exact names. The safe gives SOLUTION_INDEX_VAMPIRE_SAFE,
// while reel locks put their own name first and end in _SOLUTION_INDEX.
std::string SolutionIndexVariable(const CodeLockDef& def) {
    switch (def.kind) {
        case K::Padlock:
            return "SOLUTION_INDEX_PADLOCK";
        case K::TouchDoor:
            return "SOLUTION_INDEX_TOUCHDOOR";
        case K::Reels:
            return std::string(def.variables) + "_SOLUTION_INDEX";
        case K::Digits:
            return std::string("SOLUTION_INDEX_") + def.variables;
    }
    return {};
}

// Sets index and code together but publishes nothing. For the safe, index 2 gives "0134"; an index
// outside the table keeps its number but leaves the code empty.
void CodeLock::Take(int index) {
    SolutionIndex = NumberToText(index);
    Code = index >= 1 && index < static_cast<int>(Solutions.size()) ? Solutions[index] : std::string();
}

void CodeLock::Pick() {
    int index = RandomIndex(SolutionCount);
    // The random draw is made even when a test build then replaces it with the fourth solution.
    if (Def->testBuildTakesFour && Host().TestVersion()) index = 4;
    Take(index);
    Publish();
}

// The padlock exposes only its index, since its check compares with Code directly. The other kinds
// also write the code for scenes to read.
void CodeLock::Publish() const {
    SetDynamicVar(SolutionIndexVariable(*Def), SolutionIndex);
    const std::string v = Def->variables;
    switch (Def->kind) {
        case K::Padlock:
            break;
        case K::TouchDoor:
            SetDynamicVar("CODE_TOUCHDOOR", Code);
            break;
        case K::Reels: {
            SetDynamicVar(v + "_CODE", Code);
            // The scene deletes the digits when the lock opens; a restored
            // game must not bring them back.
            if (HasAction(Def->openFlag)) break;
            const std::vector<std::string> parts = SplitText(Code, Def->separator);
            // The two counts differ: "7_2_10_4" has 8 characters but 4 parts.
            const size_t count = Def->digitCountIsLength ? rt::utf8::Length(Code) : parts.size();
            SetDynamicVarNumber(v + "_NUM_DIGITS", static_cast<double>(count));
            // All four digits are written each time, with missing ones empty, so none is left over
            // from an earlier code.
            for (size_t k = 0; k < 4; ++k)
                SetDynamicVar(v + "_DIGIT_" + std::to_string(k + 1), Nth(parts, k));
            break;
        }
        case K::Digits:
            // Digits stay text, which keeps leading zeros: "0368" sets FIRST_DIGIT_VAMPIRE_LEFT to
            // "0" and FOURTH_DIGIT_VAMPIRE_LEFT to "8".
            for (size_t k = 0; k < 4; ++k)
                SetDynamicVar(std::string(kOrdinals[k]) + "_DIGIT_" + v,
                              k < Code.size() ? Code.substr(k, 1) : "");
            SetDynamicVar("CODE_" + v, Code);
            break;
    }
    // Comes last so that the variables are already set. It also runs for an opened reel lock,
    // because the break above leaves only the switch.
    ShowPendingSolutionClues();
}

// The field order is index, code, then for the touch door the current dot and the pattern.
// LoadText reads by position, so both must change together.
std::string CodeLock::SaveText() const {
    const std::string mark(Engine.RecordEndMark);
    std::string text = SolutionIndex + mark + Code;
    if (Def->kind == K::TouchDoor) text += mark + NumberToText(FirstDot) + mark + DotPattern;
    return text;
}

void CodeLock::LoadText(const std::string& text) {
    const std::vector<std::string> parts = SplitAtMark(text, Engine.RecordEndMark);
    SolutionIndex = Nth(parts, 0);
    Code = Nth(parts, 1);
    if (Def->kind == K::TouchDoor) {
        // Anything other than 1 to 9 becomes 0, which means that no path has been started.
        FirstDot = DotNumber(Nth(parts, 2));
        DotPattern = Nth(parts, 3);
    }
    if (Def->kind != K::Padlock) Publish();
}

void CodeLock::Rebuild() {
    // A valid index in the dynamic variable wins over the lock's own. Failing that, an index
    // already held is published again, and only a lock with neither draws a new solution.
    if (int index = IndexIn(GetDynamicVar(SolutionIndexVariable(*Def)), SolutionCount)) {
        Take(index);
        if (Def->kind != K::Padlock) Publish();
        return;
    }
    if (SolutionIndex.empty()) {
        Pick();
    } else {
        Publish();
    }
}

// Joins the four symbol variables in the form of the stored code: 10, 9, 4 and 2 become
// "10_9_4_2". An unset symbol leaves a gap, which matches no solution. A wrong entry changes
// nothing.
void CodeLock::ValidaSolucionCandado() const {
    std::string entered;
    for (int k = 1; k <= 4; ++k) {
        if (k > 1) entered += "_";
        entered += GetDynamicVar("SIMBOLO_" + std::to_string(k) + "_INDEX").value_or("");
    }
    if (!Code.empty() && entered == Code) AddAction("GANO_CANDADO");
}

void CodeLock::ManageDots(rt::Clip& clip) {
    const int n = DotNumber(GetDynamicVar("CLICKED_DOT"));
    if (n == 0) {
        TraceLog("ManageDots: CLICKED_DOT names no dot: " + GetDynamicVar("CLICKED_DOT").value_or("(unset)"));
        return;
    }
    // FirstDot is the dot where the path currently ends, not where it began. The first click only
    // lights its dot; DOT_CODE is written once a segment is drawn.
    if (FirstDot == 0) {
        FirstDot = n;
        DotPattern += std::to_string(n);
        MarkDot(clip, n, "Clicked");
        return;
    }
    if (n == FirstDot) return;
    ClickedDot = n;
    const int a = std::min(FirstDot, n), b = std::max(FirstDot, n);
    if (rt::ClipPtr line = Segment(clip, a, b)) {
        // A visible line is the record that a segment is used, so each can be drawn once. The dots
        // themselves may be visited again along other lines.
        if (line->visible()) return;
        line->setVisible(true);
        FirstDot = n;
        MarkDot(clip, n, "Clicked");
        DotPattern += std::to_string(n);
    } else {
        // No straight line: the segment passes over the middle dot.
        const int m = a + (b - a) / 2;
        rt::ClipPtr first = Segment(clip, a, m), second = Segment(clip, m, b);
        // Both halves must exist and be undrawn, or the click is dropped before anything changes.
        // Going from 1 to 7 without mcLine_1_7 gives m = 4 and adds "47"; going from 7 to 1 adds
        // "41".
        if (!first || !second || first->visible() || second->visible()) return;
        first->setVisible(true);
        second->setVisible(true);
        FirstDot = n;
        MarkDot(clip, m, "Clicked");
        MarkDot(clip, n, "Clicked");
        DotPattern += std::to_string(m) + std::to_string(n);
    }
    SetDynamicVar("DOT_CODE", DotPattern);
}

// Tries every pair of dots and skips those without a line clip. Lines must be hidden again here,
// since ManageDots refuses visible ones, and the zero in FirstDot lets the next click begin a new
// path.
void CodeLock::ResetDots(rt::Clip& clip) {
    DotPattern.clear();
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            if (rt::ClipPtr line = Segment(clip, a, b)) line->setVisible(false);
    for (int n = 1; n <= 9; ++n) MarkDot(clip, n, "Normal");
    FirstDot = 0;
    ClickedDot = 0;
    SetDynamicVar("DOT_CODE", "");
    SetDynamicVar("CLICKED_DOT", "");
}

// The caller does not own the result.
CodeLock* FindCodeLock(const rt::Clip& clip) {
    return clip.ref<CodeLock>("CodeLock");
}

// One signal serves every kind of lock. Its text is ignored, as the clip's symbol alone selects
// the definition.
void BindCodeLockClips(rt::Library& library) {
    library.bindSignal("CodeLockStart", [](rt::Clip& clip, const std::string&) { Start(clip); });
}
