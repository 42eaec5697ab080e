/*
 * Checks the scene table against what registration and the scene scripts leave in Engine. The
 * first test reads only the registered scenes and scripts; the second runs every script and
 * compares the first five items of each scene, by position, with the expected ids, types, clips
 * and list names. The last test takes the scenes listed as built and puts each through the content
 * rules of RoomScenes. A scene's membership in that list also decides whether it must hold more
 * than the five fixed objects or exactly those, so a scene that gains content has to be added
 * there.
 */
#include "scenes/SceneScripts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/Main.h"
#include "app/SceneTable.h"
#include "engine/Engine.h"
#include "engine/SceneScriptTable.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

#include "RoomScenes.h"
#include "SceneRoot.h"

namespace {
// The scenes built so far; the others hold only their fixed objects.
const std::set<std::string> kBuiltScenes = {"CUARTO_INTRO",
                                            "CUARTO_DOOR",
                                            "CUARTO_CABINET",
                                            "CUARTO_CLOTHES_ZOOM",
                                            "CUARTO_PLANK_ZOOM1",
                                            "CUARTO_PLANK_ZOOM2",
                                            "CUARTO_ZOOM_SWITCH",
                                            "CUARTO_TV",
                                            "CUARTO_ZOOM_TV",
                                            "CUARTO_ZOOM_VCR",
                                            "CUARTO_ZOOM_CABLES",
                                            "CUARTO_ZOOM_PIPE",
                                            "CUARTO_ZOOM_UPPER_CUPBOARDS",
                                            "CUARTO_ZOOM_LOWER_CUPBOARDS",
                                            "CUARTO_VAMPIRE",
                                            "CUARTO_ZOOM_RAT",
                                            "CUARTO_ZOOM_RAT_HOLE",
                                            "CUARTO_ZOOM_VAMPIRE",
                                            "CUARTO_ZOOM_VAMPIRE_HINGES",
                                            "CUARTO_ANI_VAMPIRO",
                                            "CUARTO_ZOOM_VAMPIRE_SAFE",
                                            "CUARTO_ZOOM_VAMPIRE_SAFE_OPEN",
                                            "CUARTO_WINDOW",
                                            "CUARTO_DRESSER_ZOOM",
                                            "CUARTO_ANI_CANDADO",
                                            "CUARTO_CABLES",
                                            "CUARTO_ZOOM_TABLE1",
                                            "CUARTO_ZOOM_TABLE2",
                                            "CUARTO_ZOOM_CHAIR",
                                            "CUARTO_ZOOM_CHAIR_OUTLET",
                                            "CUARTO_WINDOW_ZOOM",
                                            "CUARTO_CANDADO",
                                            "CUARTO_HINT_BOOK",
                                            "CUARTO_ZOOM_BULLETIN",
                                            "CUARTO_TOUCH",
                                            "CUARTO_ZOOM_BOOKS",
                                            "CUARTO_ZOOM_VAMPIRE_PLANT_POT",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_TRUNK_OPEN",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_NIGHTSTAND_LAMP",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_LAMP",
                                            "CUARTO_PREMIUM_GREEN_NOTEBOOK",
                                            "CUARTO_PREMIUM_PURPLE_NOTEBOOK",
                                            "CUARTO_PREMIUM_RED_NOTEBOOK",
                                            "CUARTO_PREMIUM_YELLOW_NOTEBOOK",
                                            "CUARTO_ZOOM_VAMPIRE_CABINET",
                                            "CUARTO_VAMPIRE_CHEST",
                                            "CUARTO_ANI_COFRE",
                                            "CUARTO_ZOOM_LEFT_DOOR",
                                            "CUARTO_ZOOM_RIGHT_DOOR",
                                            "CUARTO_FINAL",
                                            "CUARTO_PREMIUM_INTRO",
                                            "CUARTO_PREMIUM_GIRL",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_VANITY",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE",
                                            "CUARTO_PREMIUM_GIRL_BLACK_BOX",
                                            "CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE",
                                            "CUARTO_PREMIUM_GIRL_ZOOM_SHELF",
                                            "CUARTO_PREMIUM_GIRL_FINAL_ANIMATION"};

// The authored root on its game frame, the sixty scenes registered from the
// scene table and every scene script run once, in table order.
struct SceneScriptsTest : SceneRoot {
    // Keeps the order of Engine.Items, which the position checks below rely on, and leaves out
    // items of type "A". Slots count from 1 and may be empty. The pointers are borrowed from
    // Engine and last only as long as its items do. A null scene would match items that belong to
    // no scene, so callers check the scene first.
    static std::vector<Item*> ItemsOf(const Scene* scene) {
        std::vector<Item*> out;
        for (int i = 1; i <= Engine.nItems; ++i)
            if (Engine.Items[i] && Engine.Items[i]->Scene == scene && Engine.Items[i]->Tipo != "A")
                out.push_back(Engine.Items[i].get());
        return out;
    }
};

// Needs no RunAll: the scenes, their clips and the script registry are all in place after SetUp.
TEST_F(SceneScriptsTest, EveryRowHasAScriptAndAScene) {
    ASSERT_EQ(Engine.nScenes, kSceneCount);
    for (int i = 0; i < kSceneCount; ++i) {
        const SceneRow& row = SceneTable()[i];
        EXPECT_TRUE(SceneScripts::Find(SceneScriptClassName(std::string(row.Name)))) << row.Name;
        Scene* scene = Main::FindScene(std::string(row.Name));
        ASSERT_TRUE(scene) << row.Name;
        // Scene indexes count from 1 and table rows from 0, so row 0 must have Index 1. Reordering
        // the table therefore changes the expected indexes as well.
        EXPECT_EQ(scene->Index, i + 1) << row.Name;
        // Compares pointers, so the scene must hold the very clip that is the root's child and not
        // another instance of the same symbol.
        EXPECT_EQ(scene->Movie, root->childByName(SceneClipName(row.Name)).get()) << row.Name;
    }
}

TEST_F(SceneScriptsTest, EachScriptBuildsTheFiveFixedObjectsFirstInOrder) {
    // SetUp only registers the scripts; the loop below reads the items, lists and tasks that
    // running them creates.
    RunAll();
    // Delay objects with lists of their own besides the scene's intro list.
    const std::map<std::string, std::vector<std::string>> delayLists = {
        {"CUARTO_INTRO", {"DELAY_TRANSLATE", "DELAY_CUARTO_INTRO_INTRO"}},
        {"CUARTO_DOOR", {"DELAY_CUARTO_DOOR_FINAL", "DELAY_CUARTO_DOOR_INTRO"}},
        {"CUARTO_ZOOM_TABLE2", {"DELAY_CUARTO_ZOOM_TABLE2_GANA_VIDRIO", "DELAY_CUARTO_ZOOM_TABLE2_INTRO"}},
        {"CUARTO_WINDOW_ZOOM", {"DELAY_CUARTO_WINDOW_ZOOM_INTRO", "DELAY_CUARTO_WINDOW_ZOOM_ABRE_CORTINA"}},
        {"CUARTO_CANDADO", {"DELAY_CUARTO_CANDADO_INTRO", "DELAY_CUARTO_CANDADO_CAMBIA_SIMBOLO"}},
        {"CUARTO_CABLES",
         {"DELAY_CUARTO_CABLES_HANDLE_PIECE_CLICK", "DELAY_CUARTO_CABLES_INTRO",
          "DELAY_CUARTO_CABLES_CHECK_SOLUTION"}},
        {"CUARTO_ZOOM_TV",
         {"DELAY_CUARTO_ZOOM_TV_DIALS_SOLVED", "DELAY_CUARTO_ZOOM_TV_DIAL_TURNING",
          "DELAY_CUARTO_ZOOM_TV_INTRO"}},
        {"CUARTO_ZOOM_RAT", {"DELAY_CUARTO_ZOOM_RAT_RUN", "DELAY_CUARTO_ZOOM_RAT_INTRO"}},
        {"CUARTO_ZOOM_VAMPIRE_HINGES",
         {"DELAY_CUARTO_ZOOM_VAMPIRE_HINGES_CHECK_SCREWS", "DELAY_CUARTO_ZOOM_VAMPIRE_HINGES_INTRO"}},
        {"CUARTO_ZOOM_VAMPIRE_SAFE",
         {"VAMPIRE_SAFE_SET", "DELAY_CUARTO_ZOOM_VAMPIRE_SAFE_CHECK_COMBINATION",
          "DELAY_CUARTO_ZOOM_VAMPIRE_SAFE_INTRO"}},
        {"CUARTO_TOUCH",
         {"DELAY_CUARTO_TOUCH_INTRO", "DELAY_CUARTO_TOUCH_OPEN", "DELAY_CUARTO_TOUCH_CHECK_WIN"}},
        {"CUARTO_ZOOM_BOOKS", {}},
        {"CUARTO_VAMPIRE_CHEST",
         {"DELAY_CUARTO_VAMPIRE_OPEN_CHEST", "DELAY_CUARTO_VAMPIRE_CHEST_CHECK_SOLUTION",
          "DELAY_CUARTO_VAMPIRE_CHEST_COMBINATION", "DELAY_CUARTO_VAMPIRE_CHEST_INTRO"}},
        {"CUARTO_ZOOM_LEFT_DOOR",
         {"DELAY_LEFT_COMBINATION", "DELAY_LEFT_DOOR_CHECK_COMBINATION",
          "DELAY_CUARTO_ZOOM_LEFT_DOOR_INTRO"}},
        {"CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE",
         {"DELAY_CUARTO_PREMIUM_GIRL_ZOOM_VANITY_CODE_INTRO",
          "DELAY_PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_VALIDATE"}},
        {"CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE",
         {"DELAY_CUARTO_PREMIUM_GIRL_BLACK_BOX_CODE_INTRO",
          "DELAY_PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_VALIDATE"}},
    };
    // A failed ASSERT in this loop ends the test at that scene, while failed EXPECTs add up across
    // scenes. The trace puts the scene's name on both.
    for (const SceneRow& row : SceneTable()) {
        const std::string name(row.Name);
        SCOPED_TRACE(name);
        // Two spellings of a scene's name are in use: the inventory, mouse and terrain ids take
        // this one, while the STARTGAME and DELAY ids take the table's name unchanged.
        std::string upperWords = CamelCaseScene(row.Name);
        // The cast to unsigned char is required because toupper is undefined for negative char
        // values.
        for (auto& c : upperWords) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Scene* scene = Main::FindScene(name);
        ASSERT_TRUE(scene);
        EXPECT_FALSE(scene->ReleaseNearBases);
        EXPECT_FALSE(scene->FreeTargetPointIfBlocked);
        EXPECT_EQ(scene->MultiCharacter, name.starts_with("CUARTO_PREMIUM"))
            << "the bonus room's scenes only";

        // Both branches are fatal and both ensure at least five items, which makes the fixed
        // indexes 0 to 4 below valid.
        std::vector<Item*> items = ItemsOf(scene);
        if (kBuiltScenes.count(name))
            ASSERT_GT(items.size(), 5u) << "the fixed objects and the scene's things";
        else
            ASSERT_EQ(items.size(), 5u) << "the five fixed objects and nothing else";
        // An entry replaces the default list instead of adding to it, so it must name the intro
        // list itself, in order. CUARTO_TV has no entry and expects just DELAY_CUARTO_TV_INTRO;
        // CUARTO_ZOOM_BOOKS has an empty entry and expects no list at all.
        const auto delay = delayLists.find(name);
        // The rows stand in the order in which a script must create the objects. The terrain alone
        // has a clip, and its one list bears the id of the mouse object, which is how a tap list
        // is looked up.
        struct Want {
            std::string id, tipo;
            bool clip;
            std::vector<std::string> events;
        } want[] = {
            {"STARTGAME_" + name, "S", false, {"STARTGAME"}},
            {"DELAY_" + name, "D", false,
             delay != delayLists.end() ? delay->second
                                       : std::vector<std::string>{"DELAY_" + name + "_INTRO"}},
            {"INVENTORY" + upperWords, "I", false, {}},
            {"MOUSE" + upperWords, "M", false, {}},
            {"TERRENO" + upperWords, "T", true, {"MOUSE" + upperWords}},
        };
        // Items after the fifth are not compared here; for built scenes CheckWellFormed goes
        // through them.
        for (size_t k = 0; k < 5; ++k) {
            Item* item = items[k];
            EXPECT_EQ(item->ID, want[k].id);
            EXPECT_EQ(item->Tipo, want[k].tipo);
            // Works both ways: a missing terrain clip fails, and so does a clip on one of the
            // other four.
            EXPECT_EQ(item->mc != nullptr, want[k].clip) << item->ID;
            if (want[k].clip && item->mc) {
                EXPECT_EQ(item->mc->name(), "mcWalkRange") << item->ID;
                EXPECT_EQ(item->mc->parent(), scene->Movie) << item->ID;
            }
            // Whole vectors are compared, so an extra, missing or reordered list fails.
            std::vector<std::string> events;
            for (Friend* f : item->Friends) events.push_back(f->Name);
            EXPECT_EQ(events, want[k].events) << item->ID;
        }
        // The scene's shortcuts must point at these same items, since other code reaches tap and
        // inventory lists through their ids.
        EXPECT_EQ(scene->MouseItem, items[3]);
        EXPECT_EQ(scene->InventoryItem, items[2]);
        // Calling front on an empty vector is undefined, so an item without lists becomes null and
        // the assert reports it.
        Friend* ground = items[4]->Friends.empty() ? nullptr : items[4]->Friends.front();
        ASSERT_TRUE(ground);
        Task* walk = ground->FindTask("CAMINAR");
        ASSERT_TRUE(walk);
        EXPECT_EQ(walk->Category, "WALK");
        EXPECT_EQ(walk->Action, "MOUSE");
        // The walk must be the list's only task, so a floor tap sets off nothing besides it.
        EXPECT_EQ(ground->Tasks.size(), 1u);
    }
    // The flag belongs to Engine as a whole, so one check after the loop covers the scripts of all
    // scenes.
    EXPECT_FALSE(Engine.ContentErrorFound);
}

// The bonus room's close-ups set pictures of its main view.
struct BuiltScenesTest : RoomScenes {};

// RoomScenes has run every script before this starts, which matters because a task may name an
// item of another scene, and the lookup finds it only once that scene is built.
TEST_F(BuiltScenesTest, EveryBuiltSceneIsWellFormed) {
    // The set yields names alphabetically, not in table order, which makes no difference once all
    // scripts have run. A fatal failure inside a check leaves only the function it occurs in, so
    // the remaining scenes are still checked.
    for (const std::string& scene : kBuiltScenes) CheckWellFormed(scene);
}
}  // namespace
