// The introduction: the opening story under the large mask, one page per tap
// of the next button; the tap after the fourth page enters the locked room.
// Its delay object also carries the game's store of translated texts.

#include "app/Main.h"
#include "scenes/ScenePattern.h"
#include "scenes/SceneScripts.h"
#include "tasks/Friend.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// The keys of the translation table in assets/texts/CuartoIntro.json, in
// list order. The screens and the story art carry their own copies; nothing
// runs these tasks.
const char* const kTranslations[] = {
    // Menus and options
    "PRIVACY_POLICY",
    "MAIN_MENU",
    "GAME_TITLE",
    "HOW_TO_PLAY",
    "FOLLOW_US",
    "RATE_US",
    "SELECT_LANGUAGE",
    // How to play
    "HINT_TAP_OBJECTS",
    "HINT_ARROWS",
    "HINT_USE_ITEM",
    "HINT_COMBINE",
    // Saving notice and options panel
    "SAVING",
    "FAST",
    "NORMAL",
    "SLOW",
    "SETTINGS",
    "READING_SPEED",
    "RESUME",
    // End screen
    "THANKS_FOR_PLAYING",
    "STORY_CONTINUES",
    "RATE_PROMPT",
    "FOLLOW_PROMPT",
    // Opening narration
    "NARRATION_1",
    "NARRATION_2",
    "NARRATION_3",
    "NARRATION_4",
    "NARRATION_5",
    "NARRATION_6",
    "NARRATION_7",
    "NARRATION_8",
    "NARRATION_9",
    "NARRATION_10",
    // Ending
    "ENDING_1",
    "ENDING_2",
    "ENDING_3",
    "ENDING_4",
    "ENDING_5",
    "ENDING_6",
    "ENDING_7",
    "ENDING_8",
    "ENDING_9",
    "ENDING_10",
    "ENDING_11",
    "ENDING_12",
    "ENDING_13",
    // Diary
    "DIARY_1",
    "DIARY_2",
    "DIARY_3",
    "DIARY_4",
    "DIARY_5",
    "DIARY_6",
    "DIARY_7",
    "DIARY_8",
    "DIARY_9",
    "DIARY_10",
    "DIARY_11",
    "DIARY_12",
    "DIARY_13",
    "DIARY_14",
    "DIARY_15",
    "DIARY_16",
    "DIARY_17",
    "DIARY_18",
    // Photo notes
    "PHOTO_NOTE_1",
    "PHOTO_NOTE_2",
    "PHOTO_NOTE_3",
    "PHOTO_NOTE_4",
    "PHOTO_NOTE_5",
    "PHOTO_NOTE_6",
    "PHOTO_NOTE_7",
    "PHOTO_NOTE_8",
    "PHOTO_NOTE_9",
    "PHOTO_NOTE_10",
    // Headlines and warning
    "HEADLINE_1",
    "HEADLINE_2",
    "HEADLINE_3",
    "WARNING",
};

Friend* Event(Item* item, const std::string& name) {
    return item ? item->AddFriend(name, "", "") : nullptr;
}

}  // namespace

void QV_CuartoIntroTasks::Run() {
    Main::curScene(Main::FindScene("CUARTO_INTRO"));
    Scene* scene = Main::curScene();
    if (!scene) return;
    scene->ReleaseNearBases = false;
    scene->FreeTargetPointIfBlocked = false;

    // Start of play: the bar hidden and the large mask shown together with
    // the preamble's launch.
    Item* start = Main::AddItem(std::monostate{}, "STARTGAME", "S");
    if (Friend* f = Event(start, "STARTGAME")) {
        f->AddTask("LUNCHER", "LUNCHER", "", std::string(), "START");
        f->AddTask("OCULTA_INVENTARIO", "INVENTORY", "VISIBLE", false, "LUNCHER");
        f->AddTask("MUESTRA_MASCARA_GRANDE", "VELMORA_SHOW_MASK", "LARGE", std::string(), "LUNCHER");
        Task* t = f->AddTask("DELAY_INTRO", "DELAY", "", std::string("0"), "LUNCHER");
        t->ItemName = "DELAY_CUARTO_INTRO";
        t->FriendToLunch = "DELAY_CUARTO_INTRO_INTRO";
    }

    Item* delay = Main::AddItem(std::monostate{}, "DELAY_CUARTO_INTRO", "D");
    if (Friend* f = Event(delay, "DELAY_TRANSLATE")) {
        f->AddTask("DUMMY", "DUMMY", "", std::string(), "START");
        for (const char* key : kTranslations) {
            const SceneText text = Text(key);
            Task* t = f->AddTask("PANEL", "PANEL", "0", text[0], "");
            for (size_t i = 1; i < text.size(); ++i) t->AddTranslation(text[i]);
        }
    }
    if (Friend* f = Event(delay, "DELAY_CUARTO_INTRO_INTRO")) {
        f->AddTask("DUMMY", "DUMMY", "", std::string(), "START");
        Task* t = f->AddTask("ANI_INTRO_GPLAY_PREAMBULO", "ITEM", "GOTOANDPLAY", std::string(), "DUMMY");
        t->ItemName = "ANI_INTRO";
        t->FrameLabel = "Preambulo";
        t->Movie().PlayMode = "SYNC";
    }

    Main::AddItem(std::monostate{}, "InventoryCuartoIntro", "I");
    Main::AddItem(std::monostate{}, "MouseCuartoIntro", "M");
    if (Friend* f =
            Event(Main::AddItem(std::string("mcWalkRange"), "TerrenoCuartoIntro", "T"), "MouseCuartoIntro"))
        f->AddTask("CAMINAR", "WALK", "MOUSE", std::string(), "START");

    // The next button: each tap plays the first page not yet shown; after
    // the fourth the door wall's entry list takes over.
    Item* next = Main::AddItem(std::string("mcBotonSiguienteIntro"), "BOTON_SIGUIENTE_INTRO", "W", "");
    if (Friend* f = next ? next->AddFriend("MOUSE") : nullptr) {
        f->AddTask("DUMMY", "DUMMY", "", std::string(), "START");
        Task* decide = f->AddTask("DECIDE_INTRO_STORY", "CONDITIONAL", "", std::string(), "DUMMY");
        for (int page = 1; page <= 4; ++page) {
            const std::string n = std::to_string(page);
            const std::string play = "ANI_INTRO_GPLAY_HISTORIA" + n;
            decide->AddCondition("DONTHAVE@INTRO_STORY" + n, play);
            Task* t = f->AddTask(play, "ITEM", "GOTOANDPLAY", std::string(), "");
            t->ItemName = "ANI_INTRO";
            t->FrameLabel = "Historia" + n;
            t->Movie().PlayMode = "SYNC";
            f->AddTask("ADD_INTRO_STORY" + n, "ACTION", "ADD", "INTRO_STORY" + n, play);
        }
        decide->AddCondition("ELSE", "DELAY_CUARTO_DOOR_INTRO");
        Task* t = f->AddTask("DELAY_CUARTO_DOOR_INTRO", "DELAY", "", std::string("0"), "");
        t->ItemName = "DELAY_CUARTO_DOOR";
        t->FriendToLunch = "DELAY_CUARTO_DOOR_INTRO";
    }

    if (Item* ani = Main::AddItem(std::string("mcAniIntro"), "ANI_INTRO", "W", "")) ani->RemoveMouseEvents();
}
