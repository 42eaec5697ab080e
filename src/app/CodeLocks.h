#pragma once
// The seven code-lock scene clips. Each holds four built-in solutions and, at
// its first frame (the authored signal "CodeLockStart"), draws one of them,
// publishes it as engine variables that the scene scripts compare against and
// the clue clips show, and registers a code store so that a saved game keeps
// the draw. The padlock offers ValidaSolucionCandado and the touch door
// ManageDots and ResetDots, which the scene scripts call through
// FUNCTION/CUSTOM tasks ("Main.Root.mcCuartoTouch.ManageDots").

#include <array>
#include <string>
#include <vector>

namespace rt {
class Clip;
class Library;
}  // namespace rt

class CodeStore;

enum class CodeLockKind {
    Padlock,    // publishes only its index
    Reels,      // index, code, digit count and the four parts of the code
    TouchDoor,  // index and pattern; keeps the dot pattern being drawn
    Digits,     // index, the code's four characters and the code
};

struct CodeLockDef {
    const char* clip;   // the scene clip's name, which is also its symbol's
    const char* scene;  // the scene it belongs to
    const char* store;  // the code store's name
    const char* pick;   // the clip's draw operation
    CodeLockKind kind;
    std::array<const char*, 4> solutions;  // solutions 1 to 4
    // Reels: the variable prefix; Digits: the variable suffix.
    const char* variables = "";
    char separator = '_';             // Reels: between the parts of a code
    bool newGameOnly = false;         // draws only when a new game starts
    bool testBuildTakesFour = false;  // test builds always take solution 4
    bool digitCountIsLength = false;  // Reels: the count is the code's length in characters
    const char* openFlag = "";        // Reels: raised on success, when the digits are deleted
};

// The seven locks in scene-table order.
const std::vector<CodeLockDef>& CodeLockDefs();
const CodeLockDef* FindCodeLockDef(const std::string& clip);
// The variable that holds the lock's drawn index ("SOLUTION_INDEX_PADLOCK").
std::string SolutionIndexVariable(const CodeLockDef& def);

// One lock clip's state; it lives as long as the clip and its code store.
struct CodeLock {
    const CodeLockDef* Def = nullptr;
    std::vector<std::string> Solutions;  // 1-based; slot 0 holds nothing
    int SolutionCount = 4;
    std::string SolutionIndex;  // "" before a draw
    std::string Code;           // the chosen solution; "" before a draw
    CodeStore* CodeSaveSlot = nullptr;
    int FirstDot = 0;  // touch door: the end of the pattern so far, 0 for none
    std::string DotPattern;
    int ClickedDot = 0;

    // Draws an index, takes its solution and publishes it.
    void Pick();
    // "index#@&code", the touch door adding "#@&FirstDot#@&DotPattern".
    std::string SaveText() const;
    // Takes back what SaveText gave and publishes it again (the padlock's
    // index comes back with the saved variables).
    void LoadText(const std::string& text);
    // For a saved game without this lock's text: the solution named by the
    // restored index variable, so that the lock accepts what its clues show;
    // without a usable index, its own draw (drawn now if it has none).
    void Rebuild();
    // Padlock: raises "GANO_CANDADO" when the four wheels show the code.
    void ValidaSolucionCandado() const;
    // Touch door: applies the tapped dot ("CLICKED_DOT") to the pattern.
    void ManageDots(rt::Clip& clip);
    void ResetDots(rt::Clip& clip);

  private:
    void Publish() const;
    void Take(int index);
};

// The lock state of a lock clip once it has started, else null.
CodeLock* FindCodeLock(const rt::Clip& clip);

// Answers "CodeLockStart": fills the table, draws (the black box and the
// vanity only in a new game), registers the store and the clip's operations.
void BindCodeLockClips(rt::Library& library);
