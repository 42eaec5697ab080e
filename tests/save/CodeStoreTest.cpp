/*
 * Checks how named code stores and minigame clips put their text into a save slot and get it back.
 * A store hands over its state through Save and receives it through Load. SaveCustomData and
 * LoadCustomData work through the stores from Engine.BatchIndex and may stop when the time slice
 * is over, so a case sets the index to 1 before a batch. Entries stand in Engine.SlotText as a
 * name and a text between fixed marks, and must be parsed before a load.
 */
#include "save/CodeStore.h"

#include <stdexcept>

#include "SaveWorld.h"
#include "engine/StartupLoad.h"

namespace {

struct CodeStores : SaveWorld {
    // A store that keeps its state in `state`.
    CodeStore* Store(const std::string& name, std::string& state) {
        CodeStore* s = AddCodeStore(name);
        // The string is captured by reference, so it must outlive every save and load of the
        // store.
        s->Save = [&state] { return state; };
        // The prefix shows both that Load ran and which text it was given.
        s->Load = [&state](const std::string& text) { state = "loaded:" + text; };
        return s;
    }
};

TEST_F(CodeStores, StoresAreFoundByNameAndABadOrTakenNameHalts) {
    CodeStore* a = AddCodeStore("CLAVE_CANDADO");
    CodeStore* b = AddCodeStore("CLAVE_TOUCHDOOR");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Engine.nCodeStores, 2);
    // Stores are numbered from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(FindCodeStore("CLAVE_CANDADO"), 1);
    EXPECT_EQ(FindCodeStore("CLAVE_TOUCHDOOR"), 2);
    EXPECT_EQ(FindCodeStore("CLAVE_VAMPIRE_SAFE"), 0);
    EXPECT_FALSE(Engine.GameOver);
    EXPECT_EQ(AddCodeStore("CLAVE_CANDADO"), nullptr);
    EXPECT_TRUE(Engine.GameOver) << "a second store of one name halts the engine";
    EXPECT_DOUBLE_EQ(host.root->alpha(), 0);
    // These names hold a slash or the mark that parts the slot's entries, so they cannot serve as
    // entry names.
    for (const char* bad : {"../CLAVE", "CLAVE/X", "A_$#|_B"}) EXPECT_EQ(AddCodeStore(bad), nullptr) << bad;
    EXPECT_EQ(Engine.nCodeStores, 2);
}

TEST_F(CodeStores, EachStoreKeepsItsTextInTheSlotUnderItsName) {
    std::string padlock = "2#@&4719", door = "1#@&UDLR#@&3#@&x", empty;
    Store("CLAVE_CANDADO", padlock);
    Store("CLAVE_TOUCHDOOR", door);
    Store("CLAVE_VAMPIRE_SAFE", empty);
    ResetSlotBuffer();
    Engine.BatchIndex = 1;
    ASSERT_EQ(SaveCustomData(), StepResult::Done);
    ASSERT_TRUE(FlushSlotFile());
    // An entry is the store's name with _cd.txt, the mark _$|#_ and then the text; _$#|_ stands
    // before each entry.
    EXPECT_NE(ReadBytes(SlotPath("slot1.txt")).find("_$#|_CLAVE_CANDADO_cd.txt_$|#_2#@&4719_$#|_"),
              std::string::npos);
    EXPECT_NE(ReadBytes(SlotPath("slot1.txt")).find("_$#|_CLAVE_VAMPIRE_SAFE_cd.txt_$|#__$#|_"),
              std::string::npos)
        << "a store with nothing to say is an empty entry";

    // The states are overwritten so that the old texts can only come back from the file.
    padlock = door = empty = "drawn anew";
    ReadSlotFile();
    Engine.BatchIndex = 1;
    ASSERT_EQ(LoadCustomData(), StepResult::Done);
    EXPECT_EQ(padlock, "loaded:2#@&4719");
    EXPECT_EQ(door, "loaded:1#@&UDLR#@&3#@&x");
    EXPECT_EQ(empty, "drawn anew") << "no saved text: its Load is not called";
}

TEST_F(CodeStores, AStoreWithoutSavedTextKeepsItsState) {
    std::string state = "drawn";
    Store("CLAVE_PREMIUM_GIRL_BLACK_BOX_CODE_BLACK", state);
    // The slot holds an entry, but none under a store's name, so the load finds no text for either
    // store below.
    Engine.SlotText = "_$#|_Engine.txt_$|#_x_$#|_";
    ParseSlotBuffer();
    Engine.BatchIndex = 1;
    EXPECT_EQ(LoadCustomData(), StepResult::Done);
    EXPECT_EQ(state, "drawn");

    std::string rebuilt = "drawn";
    CodeStore* other = Store("CLAVE_TOUCHDOOR", rebuilt);
    other->Rebuild = [&rebuilt] { rebuilt = "rebuilt"; };
    Engine.BatchIndex = 1;
    EXPECT_EQ(LoadCustomData(), StepResult::Done);
    EXPECT_EQ(rebuilt, "rebuilt") << "a store that can rebuild itself does so instead of keeping its draw";
    EXPECT_EQ(state, "drawn");
}

TEST_F(CodeStores, AStoreThatFailsFailsTheStepWithATraceLine) {
    struct Case {
        const char* what;
        std::function<std::string()> save;
    } cases[] = {
        {"never set", nullptr},
        {"throws", []() -> std::string { throw std::runtime_error("the clip is gone"); }},
    };
    for (const Case& c : cases) {
        // A fresh engine in each round lets the same store name be added again; a second store of
        // one name would halt it.
        ResetEngine();
        ClearTraceLog();
        AddCodeStore("CLAVE_CANDADO")->Save = c.save;
        Engine.BatchIndex = 1;
        EXPECT_EQ(SaveCustomData(), StepResult::Failed) << c.what;
        EXPECT_FALSE(TraceLogLines().empty()) << c.what;
        EXPECT_FALSE(Engine.GameOver) << c.what << ": the save ends, the engine goes on";
    }
    ResetEngine();
    AddCodeStore("CLAVE_CANDADO")->Load = [](const std::string&) { throw std::runtime_error("bad text"); };
    Engine.SlotText = "_$#|_CLAVE_CANDADO_cd.txt_$|#_x_$#|_";
    ParseSlotBuffer();
    Engine.BatchIndex = 1;
    EXPECT_EQ(LoadCustomData(), StepResult::Failed);
}

TEST_F(CodeStores, StoresAreSavedInSlicesAndNoStoreIsNoWork) {
    ResetSlotBuffer();
    Engine.BatchIndex = 1;
    EXPECT_EQ(SaveCustomData(), StepResult::Done);
    EXPECT_EQ(LoadCustomData(), StepResult::Done);
    EXPECT_TRUE(SaveMinigameClips());
    EXPECT_TRUE(LoadMinigameClips());
    EXPECT_TRUE(Engine.SlotText.empty());

    std::string s1 = "1", s2 = "2", s3 = "3";
    Store("A", s1);
    Store("B", s2);
    Store("C", s3);
    // A slice of 0 ms is over as soon as the clock moves. Each call must still save one store
    // before it gives way, or the batch would never end: two calls return Pending and the third
    // returns Done.
    Engine.TimeSliceMs = 0;
    StartTimeSlice();
    host.clock.advance(1);
    Engine.BatchIndex = 1;
    // Starts at 1 because the loop body does not run for the call that ends the batch.
    int calls = 1;
    while (SaveCustomData() == StepResult::Pending) ++calls;
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Engine.SlotText, "_$#|_A_cd.txt_$|#_1_$#|_B_cd.txt_$|#_2_$#|_C_cd.txt_$|#_3");
}

TEST_F(CodeStores, MinigameClipsThatOfferSaveAndLoadKeepTheirText) {
    rt::ClipPtr withBoth = rt::Clip::create(rt::ClipKind::MovieClip, "mcPuzzle");
    rt::ClipPtr saveOnly = rt::Clip::create(rt::ClipKind::MovieClip, "mcHalf");
    std::string loaded;
    withBoth->registerOp("Save", [](rt::Clip&, const std::vector<rt::Value>&) { return rt::Value("3,1,2"); });
    withBoth->registerOp("Load", [&loaded](rt::Clip&, const std::vector<rt::Value>& args) {
        loaded = args.empty() ? "" : args[0].asString();
        return rt::Value();
    });
    saveOnly->registerOp("Save", [](rt::Clip&, const std::vector<rt::Value>&) { return rt::Value(7); });
    AddMinigame("PUZZLE", withBoth.get());
    AddMinigame("HALF", saveOnly.get());
    AddMinigame("PLAIN", nullptr);
    ResetSlotBuffer();
    EXPECT_TRUE(SaveMinigameClips());
    // HALF offers Save but no Load, and its entry stays empty although its Save returns 7. PLAIN
    // has no clip and gets no entry.
    EXPECT_EQ(Engine.SlotText, "_$#|_PUZZLE_mg.txt_$|#_3,1,2_$#|_HALF_mg.txt_$|#_");
    ParseSlotBuffer();
    EXPECT_TRUE(LoadMinigameClips()) << "a clip without Load is left alone";
    EXPECT_EQ(loaded, "3,1,2");

    // Unlike a code store, a minigame can be added under such a name, so it is the save that has
    // to refuse it.
    AddMinigame("../PUZZLE", withBoth.get());
    ResetSlotBuffer();
    EXPECT_FALSE(SaveMinigameClips()) << "a name that cannot name an entry";
    EXPECT_EQ(Engine.SlotText.find("../"), std::string::npos);
}

}  // namespace
