#include "RoomPlay.h"
#include "RoomScenes.h"

namespace {

struct DoorPlay : RoomPlay {};

// The shut door's text, the wallpaper's three scratches with their two clue
// pictures side by side, the exit-door event (arrows gone, the door ajar, the
// wall writing in one line under the title) and the open door.
TEST_F(DoorPlay, ShutDoorWallpaperAndExitDoor) {
    ASSERT_EQ(PlayScene("door_wall.txt"), 0) << Why();
    EXPECT_TRUE(ShotWritten("door_scratches"));
    EXPECT_TRUE(ShotWritten("door_writing"));
    EXPECT_TRUE(Engine.Blocks.MenuSceneBlocked && Engine.Blocks.InventoryBlocked)
        << "the open door leaves only the doorway";
    EXPECT_EQ(Engine.Blocks.EnabledMenuItems, "AUX_PUERTA_FINAL");
}

using DoorTest = RoomScenes;

// Every thing drawn on the wall carries its name, as a player reads it.
TEST_F(DoorTest, EveryThingOnTheWallIsNamed) {
    std::function<bool(const rt::Clip&)> named = [&](const rt::Clip& c) {
        if (const rt::TextField* f = c.textField(); f && !f->text().empty()) return true;
        for (const rt::ClipPtr& k : c.children())
            if (k && k->visible() && named(*k)) return true;
        return false;
    };
    for (const char* id :
         {"DOOR", "WOOD_PLANK", "LIGHT_SWITCH", "CABINET2", "JACKET", "COAT", "UMBRELLA", "AUX_TAPIZ"}) {
        Item* item = FindItemByName(id);
        ASSERT_TRUE(item && item->mc) << id;
        EXPECT_TRUE(named(*item->mc)) << id << " has no caption";
    }
}

}  // namespace
