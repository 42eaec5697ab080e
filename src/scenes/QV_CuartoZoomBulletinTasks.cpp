// The bulletin board close-up: three memos that flip up one at a time; the
// symbols picture shows the vampire safe's combination drawn for this game.

#include <string>

#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "scenes/ScriptSteps.h"
#include "world/VisibilityConditions.h"

using namespace steps;

namespace {

struct Memo {
    const char* clip;
    const char* id;
    const char* flag;  // held while the memo is up
};
constexpr Memo kMemos[] = {{"mcBottomRightMemo", "BOTTOM_RIGHT_MEMO", "MEMO_3_FLIPPED"},
                           {"mcTopRightMemo", "TOP_RIGHT_MEMO", "MEMO_2_FLIPPED"},
                           {"mcLeftMemo", "LEFT_MEMO", "LEFT_MEMO_FLIPPED"}};

// A memo flips down when up, and up otherwise, putting the others down.
void Flip(Friend* f, const Memo& memo) {
    MovieFrame(f, "SYMBOLS_GSTOP", "Main.Root.mcCuartoZoomBulletin.mcBulletinSymbols.mcGraph",
               "<SOLUTION_INDEX_VAMPIRE_SAFE>", "DUMMY");
    Task* decide = f->AddTask(std::string("DECIDE_") + memo.flag, "CONDITIONAL", "", std::string(), "DUMMY");
    decide->AddCondition(std::string("HAVE@") + memo.flag, "DUMMY_BAJA");
    decide->AddCondition("ELSE", "DUMMY_SUBE");
    Dummy(f, "DUMMY_BAJA", "");
    StopAt(f, memo.id, "Normal", "DUMMY_BAJA");
    Flag(f, false, memo.flag, "DUMMY_BAJA");
    Sound(f, "hoja_pagina_pasa", false, "DUMMY_BAJA");
    Dummy(f, "DUMMY_SUBE", "");
    Flag(f, true, "HINT_VAMP_SYMBOL_SEEN", "DUMMY_SUBE");
    StopAt(f, memo.id, "FlippedUp", "DUMMY_SUBE");
    Flag(f, true, memo.flag, "DUMMY_SUBE");
    Sound(f, "hoja_pagina_pasa", false, "DUMMY_SUBE");
    for (const Memo& other : kMemos) {
        if (&other == &memo) continue;
        StopAt(f, other.id, "Normal", "DUMMY_SUBE");
        Flag(f, false, other.flag, "DUMMY_SUBE");
    }
}

}  // namespace

void QV_CuartoZoomBulletinTasks::Run() {
    if (!BeginSceneScript("CUARTO_ZOOM_BULLETIN")) return;
    AddFixedObjects("CUARTO_ZOOM_BULLETIN");

    for (const Memo& memo : kMemos)
        if (Friend* f = TapList(Thing(memo.clip, memo.id))) Flip(f, memo);
    Display("mcBulletinSymbols", "BULLETIN_SYMBOLS");
    Display("mcZoomBulletin", "ZOOM_BULLETIN");
    if (Item* dark = Display("mcDarknessBulletinBoard", "DARKNESS_BULLETIN_BOARD"))
        AddVisibleCondition(*dark, "mcGraph", "HAVE@GENERAL_SWITCH_OFF");
    // Leaving puts every memo down.
    if (Friend* f = TapList(Thing("mcArrowZoomBulletin", "ARROW_ZOOM_BULLETIN"))) {
        GoTo(f, "CUARTO_WINDOW", "DUMMY");
        for (const Memo& memo : kMemos) StopAt(f, memo.id, "Normal", "DUMMY");
        for (const Memo& memo : kMemos) Flag(f, false, memo.flag, "DUMMY");
    }
}
