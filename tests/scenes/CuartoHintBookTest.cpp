#include "RoomPlay.h"

namespace {

struct HintBookPlay : RoomPlay, ::testing::WithParamInterface<uint64_t> {
    void SetUp() override {
        seed = GetParam();
        RoomPlay::SetUp();
    }
};

// The book over the coat rack and back; each spread's clue at this game's
// draw; the tear mended by the coat's paper, which is used up.
TEST_P(HintBookPlay, SpreadsCluesAndTheMendedPage) {
    ASSERT_EQ(PlayScene("hint_book.txt"), 0) << Why();
    for (const char* shot : {"book_padlock", "book_torn", "book_repaired"})
        EXPECT_TRUE(ShotWritten(shot)) << shot;
    EXPECT_FALSE(FindItemByName("PIECE_PAPER")->InInventory);
    EXPECT_TRUE(FindItemByName("LIBRO_INV")->InInventory);
}

INSTANTIATE_TEST_SUITE_P(TwoDraws, HintBookPlay, ::testing::Values(1, 2));

}  // namespace
