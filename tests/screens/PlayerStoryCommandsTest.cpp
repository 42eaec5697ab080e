// The headless player's commands that a whole playthrough needs: a tap on a
// carried item, a use that waits for the item's own list to select it, and
// the end of the story, which is no halt.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/DynamicVariables.h"
#include "frontend/EngineScriptCommands.h"
#include "frontend/ScreenScriptCommands.h"
#include "frontend/ScriptPlayer.h"
#include "screens/PlayerCommands.h"
#include "screens/ScreenServices.h"
#include "screens/ScreenWorld.h"

namespace {

// KEY and BOOK are carried; the box of BOOK runs BOOK's own list, which
// selects it after a few frames; NOTE's list never selects it. DOOR takes a
// used BOOK; a tap on LAMP ends the story.
struct PlayerStory : ::testing::Test, ScreenWorld {
    Item* book = nullptr;
    std::ostringstream out, err;
    std::unique_ptr<frontend::ScriptPlayer> player;

    void SetUp() override {
        AddInventoryBar();
        Item* key = Thing("KEY", "InvTestThing", 500, 150);
        book = Thing("BOOK", "InvTestThing", 500, 100);
        Item* note = Thing("NOTE", "InvTestThing", 500, 50);
        for (Item* carried : {key, book, note}) Inventario.AddItem(carried);
        Item* door = Thing("DOOR", "InvTestSpot", 100, 100);
        Item* lamp = Thing("LAMP", "InvTestSpot", 300, 100);

        Friend* opens = book->AddFriend("INVENTORY");
        // NEVER stands for an action that does not come, so the wait ends by its limit of 6
        // frames. Both tasks after it follow BOOK_WAIT, which is why BOOK is not yet selected
        // right after its box is tapped.
        Task* wait = opens->AddTask("BOOK_WAIT", "WAIT_FOR_ACTION", "", std::string("NEVER"), "START_INV");
        wait->MaxWaitForActionFrames = 6;
        opens->AddTask("BOOK_SELECT", "INVENTORY", "SELECT", std::string(), "BOOK_WAIT")->ItemName = "BOOK";
        opens->AddTask("BOOK_OPENED", "VAR", "SET", std::string("OPENED"), "BOOK_WAIT")->VarValue = "yes";
        // Only records that the list ran. With no SELECT task, a use of NOTE can do nothing but
        // wait until it gives up.
        note->AddFriend("INVENTORY")
            ->AddTask("NOTE_READ", "VAR", "SET", std::string("READ"), "START_INV")
            ->VarValue = "yes";
        door->AddFriend("BOOK")->AddTask("DOOR_BOOK", "VAR", "SET", std::string("USED"), "START")->VarValue =
            "DOOR by BOOK";
        lamp->AddFriend("MOUSE")->AddTask("END", "FINISH_GAME", "", std::string("Ganaste"), "START");
        Ready({lamp});

        player = std::make_unique<frontend::ScriptPlayer>(
            host->stage, [this] { Frame(); }, out, err);
        // The engine's commands go in before the screen's, whose item tap then joins the existing
        // one.
        AddEnginePlayerCommands(player->commands());
        AddScreenPlayerCommands(player->commands());
        // Makes a halted engine fail the running script, so the tests can tell a halt from a story
        // that has ended.
        AddEngineHaltCheck(*player);
    }

    int Play(const std::string& script) { return player->run(script, "story.script"); }
    static std::string Var(const char* name) { return GetDynamicVar(name).value_or(""); }
};

TEST_F(PlayerStory, ATapOnACarriedItemTapsItsBox) {
    rt::Point box;
    ASSERT_FALSE(InventoryBoxPoint("NOTE", box));
    // The tap only starts NOTE's list; the idle frames let it run as far as writing READ.
    EXPECT_EQ(Play("tap NOTE\nidle 20\n"), 0) << err.str();
    EXPECT_EQ(Var("READ"), "yes") << "the box tap ran the item's own list";
    // The expected text is built from the point the bar itself reports, so the test holds wherever
    // the box is drawn.
    std::ostringstream where;
    where << "tap NOTE at (" << box.x << ", " << box.y << ")";
    EXPECT_NE(out.str().find(where.str()), std::string::npos) << out.str();
}

TEST_F(PlayerStory, UseWaitsUntilTheItemsOwnListSelectsIt) {
    // The command taps the box, steps frames until BOOK's list has selected it, and only then taps
    // DOOR. OPENED shows that the item's own list ran rather than being bypassed, and the idle
    // frames give DOOR's list time to finish.
    EXPECT_EQ(Play("use BOOK on DOOR\nidle 20\n"), 0) << err.str();
    EXPECT_EQ(Var("OPENED"), "yes");
    EXPECT_EQ(Var("USED"), "DOOR by BOOK");

    // Tapping NOTE's box works, but nothing selects it, so the command gives up after its 100
    // frames and names that limit.
    EXPECT_EQ(Play("use NOTE on DOOR\n"), 1);
    EXPECT_NE(err.str().find("cannot use NOTE: tapping its box did not select it within 100 frames"),
              std::string::npos)
        << err.str();
}

TEST_F(PlayerStory, TheEndOfTheStoryIsNoHalt) {
    // The end screen must hold within 20 frames of the tap, and wait 5 must still succeed after
    // it, which it would not if the end counted as a halt.
    EXPECT_EQ(Play("tap LAMP\nuntil END_SCREEN 20\nexpect END_SCREEN\nwait 5\n"), 0) << err.str();
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_EQ(Play("idle 5\n"), 0) << "the end screen waits for the player: " << err.str();
    // A condition that cannot come true still fails after the end, but as an ordinary timeout with
    // a note that the story has ended, not as a halt.
    EXPECT_EQ(Play("until HAVE@NEVER 50\n"), 1) << "nothing will happen any more";
    EXPECT_NE(err.str().find("HAVE@NEVER did not hold within 50 frames (the story has ended)"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find("the engine halted"), std::string::npos) << err.str();
}

TEST_F(PlayerStory, BeforeTheEndTheEndScreenDoesNotHold) {
    // The same condition with no tap on LAMP: the story is still running, so it times out after 3
    // frames.
    EXPECT_EQ(Play("until END_SCREEN 3\n"), 1);
    EXPECT_NE(err.str().find("END_SCREEN did not hold within 3 frames"), std::string::npos) << err.str();
    err.str("");
    // The counterpart to the test above: here the engine really is halted, so even a wait of one
    // frame fails and the message carries the text given to HaltEngine.
    HaltEngine("a content error");
    EXPECT_EQ(Play("wait 1\n"), 1) << "a halt still fails the script";
    EXPECT_NE(err.str().find("the engine halted: HaltEngine: a content error"), std::string::npos)
        << err.str();
}

}  // namespace
