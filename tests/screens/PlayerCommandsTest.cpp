/*
 * Tests the tap and use script commands by running short scripts against a world with an inventory
 * bar. The player turns a command into pointer events on the stage and steps frames through the
 * callback it is given; the list that gets started writes USED. A run returns 0 when each command
 * worked and 1 when one failed, with the reason in err and the points tapped in out.
 */
#include "screens/PlayerCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/DynamicVariables.h"
#include "frontend/EngineScriptCommands.h"
#include "frontend/ScreenScriptCommands.h"
#include "frontend/ScriptPlayer.h"
#include "screens/ScreenServices.h"
#include "screens/ScreenWorld.h"
#include "world/InventoryCalls.h"

namespace {

// KEY and CUP are carried (KEY in box 0, CUP in box 1); DOOR and LAMP stand
// in the scene. Each list records what started it in USED.
struct PlayerCommands : ::testing::Test, ScreenWorld {
    Item* key = nullptr;
    Item* cup = nullptr;
    Item* door = nullptr;
    Item* lamp = nullptr;
    std::ostringstream out, err;
    // Declared after the streams it is given, so it is destroyed before them.
    std::unique_ptr<frontend::ScriptPlayer> player;

    void SetUp() override {
        AddInventoryBar();

        cup = Thing("CUP", "InvTestThing", 500, 100);
        key = Thing("KEY", "InvTestThing", 500, 150);
        // The newest item takes box 0, which is why CUP goes in first and ends in box 1.
        Inventario.AddItem(cup);
        Inventario.AddItem(key);
        door = Thing("DOOR", "InvTestSpot", 100, 100);
        lamp = Thing("LAMP", "InvTestSpot", 300, 100);
        Use(door, "KEY", "START");
        Use(cup, "KEY", "START_INV");
        Use(lamp, "MOUSE", "START");
        // Only LAMP is passed here; DOOR is left out, and the failure rows count on it not being
        // tappable.
        Ready({lamp});

        player = std::make_unique<frontend::ScriptPlayer>(
            host->stage, [this] { Frame(); }, out, err);
        AddScreenPlayerCommands(player->commands());
    }

    // Gives the owner a list for one source with a single task that names both: Use(door, "KEY",
    // "START") writes "DOOR by KEY". A carried owner needs the entry START_INV instead of START.
    void Use(Item* owner, const std::string& source, const std::string& entry) {
        Friend* list = owner->AddFriend(source);
        list->AddTask(owner->ID + "_" + entry, "VAR", "SET", std::string("USED"), entry)->VarValue =
            owner->ID + " by " + source;
    }
    int Play(const std::string& script) { return player->run(script, "test.script"); }
    std::string Used() { return GetDynamicVar("USED").value_or(""); }
};

TEST_F(PlayerCommands, UseSelectsInTheBarThenTapsTheTarget) {
    struct Row {
        const char* line;
        const char* used;
    };
    const Row rows[] = {
        {"use KEY on DOOR", "DOOR by KEY"},
        {"use KEY on CUP", "CUP by KEY"},
    };
    for (const Row& row : rows) {
        // Without this reset a value left by the previous row could pass for a result, and KEY
        // would still be selected when the next use begins.
        SetDynamicVar("USED", "");
        Inventario.ClearSelection();
        Settle();
        EXPECT_EQ(Play(std::string(row.line) + "\n"), 0) << row.line << ": " << err.str();
        Settle();
        EXPECT_EQ(Used(), row.used) << row.line;
    }
}

TEST_F(PlayerCommands, SelectingInTheBarShowsTheItemsCaptionAboveItsBox) {
    rt::Point box;
    // A result that tests false means success, with the point filled in.
    ASSERT_FALSE(InventoryBoxPoint("KEY", box));
    Tap(box.x, box.y);
    ASSERT_EQ(SelectedInventoryItem(), key);
    rt::Clip* caption = host->Child("mcPopUp3");
    EXPECT_TRUE(caption->visible());
    EXPECT_EQ(caption->childByName("txtPopUp")->textField()->text(), "KEY");
    EXPECT_LT(caption->y(), 340) << "above the upper row";
}

TEST_F(PlayerCommands, TapGoesThroughThePointerToTheItemsTapList) {
    EXPECT_EQ(Play("tap LAMP\n"), 0) << err.str();
    Settle();
    EXPECT_EQ(Used(), "LAMP by MOUSE");
    // LAMP stands at 300, 100, so the tap landed 20 px inside it on both axes.
    EXPECT_NE(out.str().find("tap LAMP at (320, 120)"), std::string::npos) << out.str();
}

// A thing in front takes the taps on its part: the tap aims at a part of the
// item that nothing covers, and says what covers it when no part is left.
// A carried item is tapped in its box.
TEST_F(PlayerCommands, TapAimsAtAPartOfTheItemThatNothingCovers) {
    // Both things use the same symbol, so SHADE at 310 leaves the leftmost 10 px of LAMP at 300
    // open. Moved to 300 as well, it covers all of it.
    Item* shade = Thing("SHADE", "InvTestSpot", 310, 100);
    Use(shade, "MOUSE", "START");
    // SHADE is made after SetUp called Ready, so its list and mouse events are hooked up by hand;
    // otherwise it would not take taps.
    shade->LinkItemFriends();
    shade->AddMouseEvents();
    EXPECT_EQ(Play("tap LAMP\n"), 0) << err.str();
    Settle();
    EXPECT_EQ(Used(), "LAMP by MOUSE");
    shade->mc->setX(300);
    // The stream keeps what earlier runs wrote, so it is emptied before its text is searched.
    err.str("");
    EXPECT_EQ(Play("tap LAMP\n"), 1);
    EXPECT_NE(err.str().find("item LAMP is covered by SHADE"), std::string::npos) << err.str();
    EXPECT_EQ(Play("tap KEY\n"), 0) << err.str();
    EXPECT_EQ(SelectedInventoryItem(), key);
}

// The player's whole set of commands has one tap: an item's goes through the
// pointer, and the built-in forms stay.
TEST_F(PlayerCommands, WithTheEngineCommandsTheTapStillGoesThroughThePointer) {
    frontend::ScriptPlayer both(
        host->stage, [this] { Frame(); }, out, err);
    AddEnginePlayerCommands(both.commands());
    // Added second, onto a set that already has a tap: the two must merge into one command that
    // lists the item form once and keeps the others, such as the tap by coordinates used below.
    AddScreenPlayerCommands(both.commands());
    const frontend::ScriptCommand* tap = both.commands().find("tap");
    ASSERT_TRUE(tap);
    EXPECT_EQ(std::count(tap->usage.begin(), tap->usage.end(), "tap ITEM_ID"), 1);
    EXPECT_GT(tap->usage.size(), 1u) << "the built-in forms";
    lamp->MouseClickBlocked = true;  // a blocked item takes the tap and ignores it
    // Succeeds although LAMP is blocked, and USED stays empty: the command delivers the tap and
    // leaves the answer to the item. Starting the list directly would have set USED.
    EXPECT_EQ(both.run("tap LAMP\ntap 700 40\n", "both.script"), 0) << err.str();
    Settle();
    EXPECT_EQ(Used(), "");
    EXPECT_NE(out.str().find("tap LAMP at ("), std::string::npos) << out.str();
    lamp->MouseClickBlocked = false;
    EXPECT_EQ(both.run("tap LAMP\n", "both.script"), 0) << err.str();
    Settle();
    EXPECT_EQ(Used(), "LAMP by MOUSE");
}

TEST_F(PlayerCommands, CommandsFailWithTheReason) {
    struct Row {
        const char* line;
        const char* reason;
    };
    const Row rows[] = {
        {"tap GHOST", "there is no item GHOST"},
        {"tap DOOR", "item DOOR is not tappable"},
        {"use DOOR on LAMP", "item DOOR is not in the inventory bar"},
        {"use KEY on GHOST", "there is no item GHOST"},
        {"use KEY DOOR", "expects ITEM on TARGET"},
    };
    // Each line has to fail with its own reason, so err is emptied first and a message from the
    // row before cannot match.
    for (const Row& row : rows) {
        err.str("");
        EXPECT_EQ(Play(std::string(row.line) + "\n"), 1) << row.line;
        EXPECT_NE(err.str().find(row.reason), std::string::npos) << row.line << ": " << err.str();
    }
    // LAMP has been tappable up to here, so visibility is the one thing that can refuse this tap.
    lamp->mc->setVisible(false);
    err.str("");
    EXPECT_EQ(Play("tap LAMP\n"), 1);
    EXPECT_NE(err.str().find("item LAMP is hidden"), std::string::npos) << err.str();
}

}  // namespace
