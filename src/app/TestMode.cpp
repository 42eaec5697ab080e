/*
 * Keeps the tester's switches and hides two root clips while active.
 */
#include "app/TestMode.h"

#include "app/Main.h"

bool TestMode::TestModeActive() {
    return active_;
}

void TestMode::SetTestModeActive(bool on) {
    active_ = on;
    rt::Clip* root = Main::State().Root;
    if (!root) return;
    for (const char* name : {"mcFondoNegro", "mcCortina"})
        if (rt::ClipPtr c = root->childByName(name)) c->setVisible(!on);
}

// Clears the flags only; clip visibility stays as it was.
void TestMode::Reset() {
    active_ = false;
    NoTerrainMap = false;
}
