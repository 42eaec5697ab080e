// The hint book, opened from the inventory bar over any scene: a closed
// cover and three spreads, each showing the clue of one code lock for the
// solution this game drew. The third spread is torn until the piece of
// paper repairs it.

#include <string>

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

// Sets up the book's items and the task lists that taps run later. Its position is held in page
// flags, one at a time: none for the cover, then HINTBOOK_PAGE_TWO, HINTBOOK_PAGE_FOUR and
// HINTBOOK_PAGE_SIX for frames PageOne, PageTwo and PageThree. NextPage and PreviousPage read
// those flags to choose a branch, and the branch moves flag, frame, clue pictures and hotspots
// together, so they must stay in step. PAGE_REPAIRED is separate and chooses between the torn and
// the mended third spread.
const std::string kPages = "Main.Root.mcCuartoHintBook.mcHintBook.mcGraph.";

// The book stops at a spread, then its clue pictures at this game's draw.
// The spread's task is named after the branch, so that each branch's clues
// follow their own.
void Spread(Friend* f, const std::string& head, const std::string& frame,
            std::initializer_list<std::pair<const char*, const char*>> clues) {
    // With head DUMMY_SEIS and frame PageThree the task is DUMMY_SEIS_HINT_BOOK_GSTOP_PageThree.
    // NextPage stops at PageThree in two branches, so without the head both stops would share one
    // name.
    const std::string spread = head + "_HINT_BOOK_GSTOP_" + frame;
    OnItem(f, spread, "GOTOANDSTOP", std::string(), "HINT_BOOK", head)->FrameLabel = frame;
    for (const auto& [clip, variable] : clues)
        MovieFrame(f, std::string(clip) + "_GSTOP", kPages + clip, std::string("<") + variable + ">", spread);
}

const std::pair<const char*, const char*> kPadlock{"mcPadlockHint", "SOLUTION_INDEX_PADLOCK"};
const std::pair<const char*, const char*> kChest{"mcPlantsHint", "SOLUTION_INDEX_VAMPIRE_CHEST"};
const std::pair<const char*, const char*> kLeftDoor{"mcLeftDoorHintTop", "SOLUTION_INDEX_VAMPIRE_LEFT"};
// This clip lies inside mcTornPageFixed, which shows only once the page is repaired. It reads the
// same variable as the top clip, so both parts show one draw.
const std::pair<const char*, const char*> kLeftDoorBottom{"mcTornPageFixed.mcVampireHintBottom",
                                                          "SOLUTION_INDEX_VAMPIRE_LEFT"};

void NextPage(Friend* f) {
    // The first condition that holds picks the branch. On the cover no page flag is held, so ELSE
    // opens the first spread. The last spread hides the next button, so ELSE is not reached from
    // there.
    Task* decide = f->AddTask("DECIDE_PAGINA", "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition("HAVE@HINTBOOK_PAGE_TWO", "DUMMY_CUATRO");
    decide->AddCondition("HAVE@HINTBOOK_PAGE_FOUR;DONTHAVE@PAGE_REPAIRED", "DUMMY_SEIS_ROTA");
    decide->AddCondition("HAVE@HINTBOOK_PAGE_FOUR;HAVE@PAGE_REPAIRED", "DUMMY_SEIS");
    decide->AddCondition("ELSE", "DUMMY_DOS");

    Dummy(f, "DUMMY_CUATRO", "");
    Flag(f, true, "HINTBOOK_PAGE_FOUR", "DUMMY_CUATRO");
    // The old flag has to go: were HINTBOOK_PAGE_TWO still held, the next tap would match the
    // first condition again and stay on this spread.
    Flag(f, false, "HINTBOOK_PAGE_TWO", "DUMMY_CUATRO");
    Spread(f, "DUMMY_CUATRO", "PageTwo", {kChest});
    Visible(f, "AUX_BOOK_PHOTO", false, "DUMMY_CUATRO");
    Sound(f, "pagina_pasa", false, "DUMMY_CUATRO");

    Dummy(f, "DUMMY_SEIS_ROTA", "");
    Flag(f, true, "HINTBOOK_PAGE_SIX", "DUMMY_SEIS_ROTA");
    Flag(f, false, "HINTBOOK_PAGE_FOUR", "DUMMY_SEIS_ROTA");
    Visible(f, "HINT_BOOK_NEXT_PAGE", false, "DUMMY_SEIS_ROTA");
    Visible(f, "AUX_TORN_PAPER", true, "DUMMY_SEIS_ROTA");
    Spread(f, "DUMMY_SEIS_ROTA", "PageThree", {kLeftDoor});
    Sound(f, "pagina_pasa", false, "DUMMY_SEIS_ROTA");

    Dummy(f, "DUMMY_SEIS", "");
    Flag(f, true, "HINTBOOK_PAGE_SIX", "DUMMY_SEIS");
    Flag(f, false, "HINTBOOK_PAGE_FOUR", "DUMMY_SEIS");
    Visible(f, "HINT_BOOK_NEXT_PAGE", false, "DUMMY_SEIS");
    Spread(f, "DUMMY_SEIS", "PageThree", {kLeftDoorBottom, kLeftDoor});
    Sound(f, "pagina_pasa", false, "DUMMY_SEIS");

    Dummy(f, "DUMMY_DOS", "");
    Flag(f, true, "HINTBOOK_PAGE_TWO", "DUMMY_DOS");
    Visible(f, "HINT_BOOK_PREV_PAGE", true, "DUMMY_DOS");
    Spread(f, "DUMMY_DOS", "PageOne", {kPadlock});
    Visible(f, "AUX_BOOK_PHOTO", true, "DUMMY_DOS");
    Sound(f, "pagina_pasa", false, "DUMMY_DOS");
}

void PreviousPage(Friend* f) {
    Task* decide = f->AddTask("DECIDE_PAGINA", "CONDITIONAL", "", std::string(), "DUMMY");
    // The same flags read backwards: from PageThree to PageTwo, from PageTwo to PageOne. ELSE is
    // left for the first spread, where HINTBOOK_PAGE_TWO is held, and closes the book.
    decide->AddCondition("HAVE@HINTBOOK_PAGE_FOUR", "DUMMY_DOS");
    decide->AddCondition("HAVE@HINTBOOK_PAGE_SIX", "DUMMY_CUATRO");
    decide->AddCondition("ELSE", "DUMMY_CERRADO");

    Dummy(f, "DUMMY_DOS", "");
    Flag(f, true, "HINTBOOK_PAGE_TWO", "DUMMY_DOS");
    Flag(f, false, "HINTBOOK_PAGE_FOUR", "DUMMY_DOS");
    Visible(f, "AUX_BOOK_PHOTO", true, "DUMMY_DOS");
    Spread(f, "DUMMY_DOS", "PageOne", {kPadlock});
    Sound(f, "pagina_pasa", false, "DUMMY_DOS");

    Dummy(f, "DUMMY_CUATRO", "");
    Flag(f, false, "HINTBOOK_PAGE_SIX", "DUMMY_CUATRO");
    Flag(f, true, "HINTBOOK_PAGE_FOUR", "DUMMY_CUATRO");
    Visible(f, "HINT_BOOK_NEXT_PAGE", true, "DUMMY_CUATRO");
    Visible(f, "AUX_TORN_PAPER", false, "DUMMY_CUATRO");
    Spread(f, "DUMMY_CUATRO", "PageTwo", {kChest});
    Sound(f, "pagina_pasa", false, "DUMMY_CUATRO");

    Dummy(f, "DUMMY_CERRADO", "");
    Flag(f, false, "HINTBOOK_PAGE_TWO", "DUMMY_CERRADO");
    Visible(f, "HINT_BOOK_PREV_PAGE", false, "DUMMY_CERRADO");
    Visible(f, "AUX_BOOK_PHOTO", false, "DUMMY_CERRADO");
    StopAt(f, "HINT_BOOK", "Normal", "DUMMY_CERRADO");
    Sound(f, "pagina_pasa", false, "DUMMY_CERRADO");
}

// The enlarged photo hides the book's own buttons until it is closed.
void ShowPhoto(Friend* f, bool show) {
    Visible(f, "BOOK_PHOTO_ZOOM", show, "DUMMY");
    Visible(f, "CLOSE_BOOK_PHOTO", show, "DUMMY");
    // Closing the photo brings back both page buttons without looking at the page flags. That
    // holds because the photo's hotspot is shown on the first spread alone, where both buttons
    // belong; on the last spread it would bring back a next button that must stay hidden.
    for (const char* id : {"AUX_BOOK_PHOTO", "CLOSE_HINT_BOOK", "HINT_BOOK_NEXT_PAGE", "HINT_BOOK_PREV_PAGE"})
        Visible(f, id, !show, "DUMMY");
}

}  // namespace

void QV_CuartoHintBookTasks::Run() {
    if (!BeginSceneScript("CUARTO_HINT_BOOK")) return;
    AddFixedObjects("CUARTO_HINT_BOOK");
    Scene* scene = Main::curScene();
    if (Friend* f = StartList("CUARTO_HINT_BOOK")) Inventory(f, "ADD", "PIECE_PAPER", "DUMMY");
    // The book opens unless a scene holds the pointer.
    if (Friend* f = DelayList("CUARTO_HINT_BOOK", "DELAY_CUARTO_HINT_BOOK_INTRO")) {
        Task* decide = f->AddTask("DECIDE_MOUSE_IS_BLOCKED", "CONDITIONAL", "", std::string(), "DUMMY");
        // No task in this list is called NADA, so a blocked pointer ends the list here. The GoTo
        // below has no predecessor and waits for ELSE to start it.
        decide->AddCondition("MOUSE_IS_BLOCKED", "NADA");
        decide->AddCondition("ELSE", "A_CUARTO_HINT_BOOK");
        GoTo(f, "CUARTO_HINT_BOOK", "", false);
    }

    if (Item* book = Display("mcHintBook", "HINT_BOOK"))
        AddVisibleCondition(*book, "mcGraph.mcTornPageFixed", "HAVE@PAGE_REPAIRED");
    Display("mcBookPhotoZoom", "BOOK_PHOTO_ZOOM");
    if (Friend* f = TapList(Thing("mcCloseHintBook", "CLOSE_HINT_BOOK"))) {
        // The book can be opened from different scenes, so it returns to the previous one instead
        // of a named one. The page flags are left as they are.
        Task* back = f->AddTask("A_ESCENA_ANTERIOR", "SCENE", "CHANGE_PREVIOUS", std::string(), "DUMMY");
        back->SceneChange().Transition = false;
    }
    if (Friend* f = TapList(Thing("mcHintBookNextPage", "HINT_BOOK_NEXT_PAGE"))) NextPage(f);
    if (Friend* f = TapList(Thing("mcHintBookPrevPage", "HINT_BOOK_PREV_PAGE"))) PreviousPage(f);
    if (Friend* f = TapList(Thing("mcCloseBookPhoto", "CLOSE_BOOK_PHOTO"))) ShowPhoto(f, false);
    if (Friend* f = TapList(Thing("mcAuxBookPhoto", "AUX_BOOK_PHOTO"))) ShowPhoto(f, true);
    // The piece of paper mends the torn page.
    if (Friend* f = UseList(Display("mcAuxTornPaper", "AUX_TORN_PAPER"), "PIECE_PAPER")) {
        // This flag makes mcTornPageFixed visible and sends later page turns to DUMMY_SEIS instead
        // of DUMMY_SEIS_ROTA.
        Flag(f, true, "PAGE_REPAIRED", "DUMMY");
        Inventory(f, "DROP", "PIECE_PAPER", "DUMMY");
        Visible(f, "AUX_TORN_PAPER", false, "DUMMY");
        // The torn branch of NextPage set only the top clue, and the spread is already open, so
        // the bottom clue gets its frame here.
        MovieFrame(f, "mcVampireHintBottom_GSTOP", kPages + "mcTornPageFixed.mcVampireHintBottom",
                   "<SOLUTION_INDEX_VAMPIRE_LEFT>", "DUMMY");
    }
    // The book's own item, with its caption in seven languages.
    const SceneText caption = Text("LIBRO_INV");
    if (Item* book = Main::AddItem(std::string("mcLibroInv"), "LIBRO_INV", "W", caption[0])) {
        for (size_t i = 1; i < caption.size(); ++i) book->AddTranslation(caption[i]);
        book->RemoveMouseEvents();
        if (Friend* f = book->AddFriend("INVENTORY"))
            Fire(f, "DELAY_INTRO", "DELAY_CUARTO_HINT_BOOK", "DELAY_CUARTO_HINT_BOOK_INTRO", "START_INV");
    }
    if (Item* dark = Display("mcDarknessHintBook", "DARKNESS_HINT_BOOK"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");

    // These hidden clips match the closed cover, where no page flag is held; the next and close
    // buttons stay visible.
    for (const char* clip :
         {"mcAuxBookPhoto", "mcCloseBookPhoto", "mcBookPhotoZoom", "mcAuxTornPaper", "mcHintBookPrevPage"})
        HideAtBuild(scene, clip);
}
