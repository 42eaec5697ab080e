// Every test of a program starts fresh and ends the game it played, so that
// the tests of one program run in one process as they do each in its own.
#include "support/FreshGame.h"

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "screens/ScreenServices.h"

void StartFresh() {
    EndGame();
    InstallGameScreens();
}

namespace {

class FreshGameForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { StartFresh(); }
    void OnTestEnd(const ::testing::TestInfo&) override { EndGame(); }
};

const bool kListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshGameForEachTest);
    return true;
}();

}  // namespace
