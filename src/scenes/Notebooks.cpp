#include "scenes/Notebooks.h"

#include <array>

#include "scenes/PremiumRoomSteps.h"
#include "scenes/ScenePattern.h"
#include "scenes/ScriptSteps.h"

using namespace steps;

namespace {

constexpr std::array<const char*, 4> kNotebookScenes = {
    "CUARTO_PREMIUM_GREEN_NOTEBOOK", "CUARTO_PREMIUM_PURPLE_NOTEBOOK", "CUARTO_PREMIUM_RED_NOTEBOOK",
    "CUARTO_PREMIUM_YELLOW_NOTEBOOK"};

constexpr std::array<const char*, 5> kPageWords = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};
constexpr std::array<const char*, 5> kJoints = {"DUMMY_UNO", "DUMMY_DOS", "DUMMY_TRES", "DUMMY_CUATRO",
                                                "DUMMY_CINCO"};

// One page turn, all at once: the open page's flag goes and the new one's
// comes (page 0 is the closed book), the book turns (or stops) at `label`,
// a button shows or hides and the sound plays.
struct Turn {
    int from, to;
    const char* label;
    bool animated;
    const char* button;  // "FORWARD" or "BACKWARD", or nullptr
    bool showButton;
    const char* sound;
};

constexpr const char* kPageSound = "libro_pagina_pasa_book_page_pass";

// The branches of each button, in the order they are tested, by the page
// the book is open at; the last one is taken otherwise: the forward button
// opens the closed book, the back button closes it from page one.
constexpr std::array<Turn, 5> kForward = {{
    {1, 2, "Page2Right", true, nullptr, false, kPageSound},
    {2, 3, "Page3Right", true, nullptr, false, kPageSound},
    {3, 4, "Page4Right", true, nullptr, false, kPageSound},
    {4, 5, "Page5Right", true, "FORWARD", false, kPageSound},
    {0, 1, "Page1", false, "BACKWARD", true, "BookOpen"},
}};
constexpr std::array<Turn, 5> kBackward = {{
    {5, 4, "Page4Left", true, "FORWARD", true, kPageSound},
    {4, 3, "Page3Left", true, nullptr, false, kPageSound},
    {3, 2, "Page2Left", true, nullptr, false, kPageSound},
    {2, 1, "Page1Left", true, nullptr, false, kPageSound},
    {1, 0, "Close", false, "BACKWARD", false, "BookClose"},
}};

std::string PageFlag(const Notebook& n, int page) {
    return std::string(n.colour) + "_PAGE_" + kPageWords[page - 1];
}

void PageButton(Friend* f, const Notebook& n, const std::array<Turn, 5>& turns) {
    Task* decide = f->AddTask("DECIDE_PAGINA", "CONDITIONAL", "", std::string(), "DUMMY");
    for (const Turn& turn : turns) {
        const std::string joint = turn.to == 0 ? "DUMMY_CERRADO" : kJoints[turn.to - 1];
        const bool otherwise = &turn == &turns.back();
        decide->AddCondition(otherwise ? std::string("ELSE") : "HAVE@" + PageFlag(n, turn.from), joint);
        Dummy(f, joint, "");
        if (turn.from != 0) Flag(f, false, PageFlag(n, turn.from), joint);
        if (turn.to != 0) Flag(f, true, PageFlag(n, turn.to), joint);
        if (turn.animated) {
            PlayFrom(f, n.book, turn.label, true, joint);
        } else {
            StopAt(f, n.book, turn.label, joint);
        }
        if (turn.button)
            Visible(f, std::string("PAGE_") + turn.button + "_" + n.scene, turn.showButton, joint);
        Sound(f, turn.sound, false, joint);
    }
}

}  // namespace

void BuildNotebook(const Notebook& n) {
    if (!BeginPremiumScene(n.scene)) return;
    AddFixedObjects(n.scene);
    if (Friend* f = StartList(n.scene)) HintButton(f, true, "DUMMY");

    Display(n.clip, n.book);
    if (Friend* f = TapList(Thing("mcPageForward", std::string("PAGE_FORWARD_") + n.scene)))
        PageButton(f, n, kForward);
    if (Friend* f = TapList(Thing("mcPageBackward", std::string("PAGE_BACKWARD_") + n.scene)))
        PageButton(f, n, kBackward);
    // Back where the first notebook was opened; the book stays at its page.
    if (Friend* f = TapList(Thing("mcCloseButton", std::string("CLOSE_BUTTON_") + n.scene)))
        GoTo(f, "<NOTEBOOK_OUT>", "DUMMY");

    HideAtBuild(Main::curScene(), "mcPageBackward");
}

void AddNotebookOpening(Item* book, const std::string& scene) {
    Friend* f = book ? book->AddFriend("INVENTORY") : nullptr;
    if (!f) return;
    Dummy(f, "DUMMY", "START_INV");
    // The branch runs its target before the scene change starts, so the
    // key kept is the scene the book was pressed in.
    Task* decide = f->AddTask("DECIDE_NOTEBOOK_OUT", "CONDITIONAL", "", std::string(), "DUMMY");
    for (const char* notebook : kNotebookScenes)
        decide->AddCondition(std::string("IN_SCENE@") + notebook, "NADA");
    decide->AddCondition("ELSE", "SAVE_NOTEBOOK_OUT");
    f->AddTask("SAVE_NOTEBOOK_OUT", "VAR", "SAVE_CURRENT_SCENE", std::string("NOTEBOOK_OUT"), "");
    GoTo(f, scene, "DUMMY");
}
