/*
 * Checks the code locks of the authored game: placing a lock's clip under a bare root draws one of
 * four solutions, publishes it as dynamic variables and registers a code store. Most tests force
 * the draw through the random source, so it has to be set before the clip is placed, and they
 * compare the result with one table of expected values. Further cases check pattern entry, saving
 * and loading, and the clue clips that follow a lock's published index. The engine is one shared
 * state, so tests that loop over locks or solutions call SetUp again to start each round empty.
 */
#include "app/CodeLocks.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/SolutionClues.h"
#include "engine/BoundClips.h"
#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/Flags.h"
#include "engine/RandomDraws.h"
#include "engine/RootTestHost.h"
#include "engine/TraceLog.h"
#include "runtime/Assets.h"
#include "runtime/Library.h"
#include "runtime/Random.h"
#include "save/CodeStore.h"
#include "save/SlotFile.h"
#include "tasks/PathEval.h"

namespace {

// The authored lock and clue clips with the game's clip code, placed under a
// root as the root timeline places them at its game frame.
struct LockWorld : ::testing::Test {
    // Handed to the engine by address in SetUp, so TearDown has to detach it before this member is
    // destroyed.
    RootTestHost host;
    rt::ClipPtr root;

    // Loads the assets on the first call and shares them between all tests of the process. The
    // library is never freed, and the tests only take instances from it.
    static rt::Library& Library() {
        static rt::Library* library = [] {
            auto* lib = new rt::Library;
            rt::InstallAssets(rt::LoadAssetDir(THIMBRAL_ASSET_DIR), *lib);
            BindGameClips(*lib);
            return lib;
        }();
        return *library;
    }

    // Tests also call this in mid-body for a fresh world. It replaces the root and clears the
    // engine, but leaves the random source and the host's testVersion as they were.
    void SetUp() override {
        ResetEngine();
        ClearTraceLog();
        ResetSolutionClues();
        root = rt::Clip::create(rt::ClipKind::MovieClip, "root");
        host.root = root.get();
        SetEngineHost(&host);
        // The two reel locks draw only in a new game, so this is the default; tests of a continued
        // game switch it off after SetUp.
        Engine.NewGameStarted = true;
    }
    void TearDown() override {
        // Takes out the source a test installed, so its forced draw cannot reach the next test.
        SetRandomSource({});
        SetEngineHost(nullptr);
        ResetEngine();
    }

    // The next draws give solution `index`.
    static void Draws(int index) {
        // Gives the middle of the index's quarter of the range 0 to 1: 0.125, 0.375, 0.625 and
        // 0.875 for 1 to 4. Staying off the quarter's borders keeps rounding from tipping the draw
        // into a neighbour.
        SetRandomSource([index] { return (index - 0.5) / 4; });
    }
    // The name is what Call's paths look up under the root, so it defaults to the symbol. It is
    // set before the clip joins the root.
    rt::ClipPtr Place(const std::string& symbol, const std::string& name = "") {
        rt::ClipPtr clip = Library().instantiate(symbol);
        clip->setName(name.empty() ? symbol : name);
        root->addChild(clip);
        return clip;
    }
    CodeLock& Lock(const rt::ClipPtr& clip) {
        CodeLock* lock = FindCodeLock(*clip);
        EXPECT_TRUE(lock) << clip->name();
        static CodeLock none;
        return lock ? *lock : none;
    }
    // Keeps a variable that does not exist apart from one that is empty: DOT_CODE is "(unset)"
    // before the first line is drawn and "" after a reset.
    static std::string Var(const std::string& name) { return GetDynamicVar(name).value_or("(unset)"); }
    // Runs a clip's operation through its script path, as the game's scripts address it. A failed
    // ASSERT leaves only this helper, not the calling test.
    static void Call(const std::string& path) {
        PathTarget target = PathEval::eval(Host().Root(), "Main.Root." + path);
        ASSERT_TRUE(target.IsOperation()) << path;
        target.Call();
    }
};

// What one lock must publish. The inner lists of solutions run parallel to variables, and solution
// n sits at position n - 1 of both solutions and codes.
struct LockRow {
    const char* clip;
    std::vector<const char*> variables;               // in publication order
    std::vector<std::vector<const char*>> solutions;  // the values of each solution
    std::vector<const char*> codes;                   // the chosen code of each solution
};

// Values are compared as text, so the leading zero of "0368" counts. The two reel locks fill
// NUM_DIGITS differently: the black box publishes the length of the code text with its separators,
// so 7_2_10_4 gives 8 and 9_8_3_6 gives 7, while the vanity publishes 4 for each solution.
const std::vector<LockRow> kRows = {
    {"mcCuartoCandado",
     {"SOLUTION_INDEX_PADLOCK"},
     {{"1"}, {"2"}, {"3"}, {"4"}},
     {"10_9_4_2", "9_2_10_4", "2_10_9_4", "4_9_2_10"}},
    {"mcCuartoPremiumGirlBlackBoxCode",
     {"PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_SOLUTION_INDEX", "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_CODE",
      "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_NUM_DIGITS", "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_DIGIT_1",
      "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_DIGIT_2", "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_DIGIT_3",
      "PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_DIGIT_4"},
     {{"1", "7_2_10_4", "8", "7", "2", "10", "4"},
      {"2", "9_8_3_6", "7", "9", "8", "3", "6"},
      {"3", "6_4_10_8", "8", "6", "4", "10", "8"},
      {"4", "8_2_3_9", "7", "8", "2", "3", "9"}},
     {"7_2_10_4", "9_8_3_6", "6_4_10_8", "8_2_3_9"}},
    {"mcCuartoPremiumGirlZoomVanityCode",
     {"PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_SOLUTION_INDEX", "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_CODE",
      "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_NUM_DIGITS", "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_DIGIT_1",
      "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_DIGIT_2", "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_DIGIT_3",
      "PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_DIGIT_4"},
     {{"1", "5;8;2;10", "4", "5", "8", "2", "10"},
      {"2", "9;3;1;4", "4", "9", "3", "1", "4"},
      {"3", "7;5;10;2", "4", "7", "5", "10", "2"},
      {"4", "6;9;8;5", "4", "6", "9", "8", "5"}},
     {"5;8;2;10", "9;3;1;4", "7;5;10;2", "6;9;8;5"}},
    {"mcCuartoTouch",
     {"SOLUTION_INDEX_TOUCHDOOR", "CODE_TOUCHDOOR"},
     {{"1", "1472963"}, {"2", "3216789"}, {"3", "7418369"}, {"4", "1234987"}},
     {"1472963", "3216789", "7418369", "1234987"}},
    {"mcCuartoVampireChest",
     {"SOLUTION_INDEX_VAMPIRE_CHEST", "FIRST_DIGIT_VAMPIRE_CHEST", "SECOND_DIGIT_VAMPIRE_CHEST",
      "THIRD_DIGIT_VAMPIRE_CHEST", "FOURTH_DIGIT_VAMPIRE_CHEST", "CODE_VAMPIRE_CHEST"},
     {{"1", "5", "3", "6", "4", "5364"},
      {"2", "3", "4", "6", "5", "3465"},
      {"3", "6", "5", "4", "3", "6543"},
      {"4", "4", "6", "5", "3", "4653"}},
     {"5364", "3465", "6543", "4653"}},
    {"mcCuartoZoomLeftDoor",
     {"SOLUTION_INDEX_VAMPIRE_LEFT", "FIRST_DIGIT_VAMPIRE_LEFT", "SECOND_DIGIT_VAMPIRE_LEFT",
      "THIRD_DIGIT_VAMPIRE_LEFT", "FOURTH_DIGIT_VAMPIRE_LEFT", "CODE_VAMPIRE_LEFT"},
     {{"1", "0", "3", "6", "8", "0368"},
      {"2", "3", "8", "6", "0", "3860"},
      {"3", "6", "0", "8", "3", "6083"},
      {"4", "8", "6", "3", "0", "8630"}},
     {"0368", "3860", "6083", "8630"}},
    {"mcCuartoZoomVampireSafe",
     {"SOLUTION_INDEX_VAMPIRE_SAFE", "FIRST_DIGIT_VAMPIRE_SAFE", "SECOND_DIGIT_VAMPIRE_SAFE",
      "THIRD_DIGIT_VAMPIRE_SAFE", "FOURTH_DIGIT_VAMPIRE_SAFE", "CODE_VAMPIRE_SAFE"},
     {{"1", "3", "0", "4", "1", "3041"},
      {"2", "0", "1", "3", "4", "0134"},
      {"3", "4", "3", "0", "1", "4301"},
      {"4", "1", "4", "3", "0", "1430"}},
     {"3041", "0134", "4301", "1430"}},
};

TEST_F(LockWorld, EveryLockPublishesEachOfItsSolutionsInOrder) {
    // A lock added to the game without a row in the table fails here instead of going untested.
    ASSERT_EQ(kRows.size(), CodeLockDefs().size());
    for (const LockRow& row : kRows) {
        for (int index = 1; index <= 4; ++index) {
            SetUp();
            Draws(index);
            rt::ClipPtr clip = Place(row.clip);
            const std::string what = std::string(row.clip) + " solution " + std::to_string(index);
            // Checking the exact count first catches an extra variable, which the loop below would
            // not look at.
            ASSERT_EQ(Engine.nDynamicVars, static_cast<int>(row.variables.size())) << what;
            for (size_t k = 0; k < row.variables.size(); ++k) {
                // The engine counts its variables from 1, the row from 0, hence k + 1.
                EXPECT_EQ(Engine.DynamicVars[k + 1], row.variables[k]) << what;
                EXPECT_EQ(Engine.DynamicVarsValue[k + 1], row.solutions[index - 1][k])
                    << what << " " << row.variables[k];
            }
            CodeLock& lock = Lock(clip);
            EXPECT_EQ(lock.SolutionIndex, std::to_string(index)) << what;
            EXPECT_EQ(lock.Code, row.codes[index - 1]) << what;
            const CodeLockDef* def = FindCodeLockDef(row.clip);
            ASSERT_TRUE(def);
            const int store = FindCodeStore(def->store);
            // Stores are numbered from 1, so 0 cannot be a registered one.
            ASSERT_GT(store, 0) << what;
            // The saved text joins its fields with "#@&". The touch door adds its start dot and
            // the pattern drawn so far; with nothing drawn these are 0 and empty, so solution 1
            // saves as 1#@&1472963#@&0#@& and ends in a separator.
            std::string saved = std::to_string(index) + "#@&" + row.codes[index - 1];
            if (def->kind == CodeLockKind::TouchDoor) saved += "#@&0#@&";
            EXPECT_EQ(Engine.CodeStores[store]->Save(), saved) << what;
            EXPECT_TRUE(clip->hasOp(def->pick)) << what;
        }
    }
    EXPECT_FALSE(Engine.GameOver);
}

TEST_F(LockWorld, TheReelLocksDrawOnlyInANewGameAndTheBlackBoxAlwaysTakesFourInATestBuild) {
    // Overrides the new game SetUp declared. Both reel locks are then placed in the same world,
    // which is why two stores are counted after the loop.
    Engine.NewGameStarted = false;
    Draws(2);
    for (const char* clip : {"mcCuartoPremiumGirlBlackBoxCode", "mcCuartoPremiumGirlZoomVanityCode"}) {
        CodeLock& lock = Lock(Place(clip));
        EXPECT_EQ(lock.SolutionIndex, "") << clip << ": a continued game takes its code from the save";
        EXPECT_EQ(lock.Code, "") << clip;
    }
    EXPECT_EQ(Engine.nDynamicVars, 0);
    EXPECT_EQ(Engine.nCodeStores, 2) << "the stores are registered all the same";
    // Still the continued game and the draw of 2: the padlock takes it where the reel locks did
    // not.
    EXPECT_EQ(Lock(Place("mcCuartoCandado")).SolutionIndex, "2") << "the other locks always draw";

    SetUp();
    host.testVersion = true;
    // Asks for solution 1, so the 4 expected of the black box can only come from the test build's
    // rule. The vanity, placed in the same build, still follows the draw.
    Draws(1);
    CodeLock& box = Lock(Place("mcCuartoPremiumGirlBlackBoxCode"));
    EXPECT_EQ(box.SolutionIndex, "4");
    EXPECT_EQ(box.Code, "8_2_3_9") << "a code its reels of 1 to 10 can show";
    EXPECT_EQ(Var("PREMIUM_GIRL_BLACK_BOX_CODE_BLACK_NUM_DIGITS"), "7");
    EXPECT_EQ(Lock(Place("mcCuartoPremiumGirlZoomVanityCode")).SolutionIndex, "1");
}

TEST_F(LockWorld, ASecondStartOfALockHalts) {
    Place("mcCuartoCandado");
    EXPECT_FALSE(Engine.GameOver);
    // The second clip has another name but the same symbol, so a lock is recognised by its symbol
    // and not by its instance name. The halt leaves the first store as the only one.
    Place("mcCuartoCandado", "mcCuartoCandadoAgain");
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_EQ(Engine.nCodeStores, 1);
}

TEST_F(LockWorld, ThePadlockAcceptsExactlyItsSymbols) {
    // The padlock's four codes split into wheels, in the order of its row in kRows.
    const char* wheels[4][4] = {
        {"10", "9", "4", "2"}, {"9", "2", "10", "4"}, {"2", "10", "9", "4"}, {"4", "9", "2", "10"}};
    // Publishes the four wheel positions as SIMBOLO_1_INDEX to SIMBOLO_4_INDEX, the variables the
    // check reads.
    auto set = [](const char* const* w) {
        for (int k = 0; k < 4; ++k) SetDynamicVar("SIMBOLO_" + std::to_string(k + 1) + "_INDEX", w[k]);
    };
    for (int index = 1; index <= 4; ++index) {
        SetUp();
        Draws(index);
        Place("mcCuartoCandado");
        for (int other = 1; other <= 4; ++other) {
            if (other == index) continue;
            set(wheels[other - 1]);
            // The refusals have to come before the accepted setting, because GANO_CANDADO stays
            // once it is set and would make each later refusal fail.
            Call("mcCuartoCandado.ValidaSolucionCandado");
            EXPECT_FALSE(HasAction("GANO_CANDADO")) << "solution " << index << " refuses " << other;
        }
        // No solution has a 1 on any wheel, so this setting matches the drawn one on three wheels
        // and is wrong on the last for every index.
        const char* oneOff[4] = {wheels[index - 1][0], wheels[index - 1][1], wheels[index - 1][2], "1"};
        set(oneOff);
        Call("mcCuartoCandado.ValidaSolucionCandado");
        EXPECT_FALSE(HasAction("GANO_CANDADO")) << "solution " << index << ": the last wheel is wrong";
        set(wheels[index - 1]);
        Call("mcCuartoCandado.ValidaSolucionCandado");
        EXPECT_TRUE(HasAction("GANO_CANDADO")) << "solution " << index;
        set(oneOff);
        // The same wrong wheels that were refused above now leave the flag in place.
        Call("mcCuartoCandado.ValidaSolucionCandado");
        EXPECT_TRUE(HasAction("GANO_CANDADO")) << "the check never drops the flag";
    }
}

// Draws patterns on the touch door through its own operations and reads the result back from the
// variables, the lines and the dots.
struct TouchDoor : LockWorld {
    rt::ClipPtr door;
    void Start(int index) {
        Draws(index);
        door = Place("mcCuartoTouch");
    }
    // The dot travels in the variable CLICKED_DOT and not as an argument, so it must be set before
    // ManageDots runs.
    void Tap(int dot) {
        SetDynamicVar("CLICKED_DOT", std::to_string(dot));
        Call("mcCuartoTouch.ManageDots");
    }
    // One character is one dot, so "125" taps 1, then 2, then 5.
    void Taps(const std::string& dots) {
        for (char c : dots) Tap(c - '0');
    }
    // Counts the direct children whose name starts with mcLine_ and that are visible; an undrawn
    // line is present but hidden.
    int ShownLines() const {
        int n = 0;
        for (const rt::ClipPtr& c : door->children())
            if (c->name().rfind("mcLine_", 0) == 0 && c->visible()) ++n;
        return n;
    }
    std::string DotFrame(int n) const {
        return door->descendant("mcBlackDot" + std::to_string(n) + ".mcGraph")->currentLabel();
    }
};

TEST_F(TouchDoor, EachPatternIsAcceptedAndAWrongOrPartialOneIsNot) {
    const char* codes[] = {"1472963", "3216789", "7418369", "1234987"};
    for (int index = 1; index <= 4; ++index) {
        SetUp();
        Start(index);
        const std::string code = codes[index - 1];
        // Six of the seven dots, so the pattern is right as far as it goes but must not match yet.
        Taps(code.substr(0, 6));
        EXPECT_NE(Var("DOT_CODE"), Var("CODE_TOUCHDOOR")) << "a partial pattern, solution " << index;
        Tap(code[6] - '0');
        EXPECT_EQ(Var("DOT_CODE"), code) << "solution " << index;
        // Seven dots in a row are joined by six lines.
        EXPECT_EQ(ShownLines(), 6);
        // The extra dot must need a line that is not drawn yet, or the tap would be ignored and
        // the code would still match. Solution 1 ends on 3 and goes on to 5; solution 2 ends on 9
        // and goes on to 1.
        Tap(code[0] == '1' ? 5 : 1);
        EXPECT_NE(Var("DOT_CODE"), code) << "a pattern drawn past the code no longer matches";
        Call("mcCuartoTouch.ResetDots");
        // Takes the next solution's pattern, and for solution 4 the first one's, so it always
        // differs from the drawn code.
        Taps(codes[index % 4]);
        EXPECT_NE(Var("DOT_CODE"), Var("CODE_TOUCHDOOR")) << "another solution's pattern, solution " << index;
    }
}

TEST_F(TouchDoor, TapsFollowTheLinesAndAResetClearsThem) {
    Start(4);
    Tap(1);
    EXPECT_EQ(Var("DOT_CODE"), "(unset)") << "the first dot publishes nothing";
    EXPECT_EQ(DotFrame(1), "Clicked");
    Tap(1);
    EXPECT_EQ(Lock(door).DotPattern, "1") << "the same dot again changes nothing";
    // Dot 2 lies between 1 and 3, so one tap adds two dots and shows two lines.
    Tap(3);
    EXPECT_EQ(Var("DOT_CODE"), "123") << "a jump passes over the middle dot";
    EXPECT_TRUE(door->childByName("mcLine_1_2")->visible());
    EXPECT_TRUE(door->childByName("mcLine_2_3")->visible());
    EXPECT_EQ(DotFrame(2), "Clicked");
    Tap(2);
    EXPECT_EQ(Var("DOT_CODE"), "123") << "back along a drawn line changes nothing";
    // The third field is the lock's FirstDot: the dot the next line starts from, here 3, although
    // the pattern began at 1. The ignored tap on 2 did not move it.
    EXPECT_EQ(Engine.CodeStores[FindCodeStore("CLAVE_TOUCHDOOR")]->Save(), "4#@&1234987#@&3#@&123");

    Call("mcCuartoTouch.ResetDots");
    EXPECT_EQ(ShownLines(), 0);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(DotFrame(n), "Normal") << n;
    // A reset empties the variable and does not delete it, so it now reads "" where it was
    // "(unset)" at the start.
    EXPECT_EQ(Var("DOT_CODE"), "");
    EXPECT_EQ(Var("CLICKED_DOT"), "");
    EXPECT_EQ(Lock(door).FirstDot, 0);
    EXPECT_EQ(Lock(door).DotPattern, "");

    Taps("125");
    EXPECT_EQ(Var("DOT_CODE"), "125");
    // The line from 5 to 1 is new, and that decides; dot 1 being in the pattern already does not
    // matter.
    Tap(1);
    EXPECT_EQ(Var("DOT_CODE"), "1251") << "a dot may be visited again over a new line";
    Call("mcCuartoTouch.ResetDots");
    Taps("21");
    Tap(3);
    EXPECT_EQ(Var("DOT_CODE"), "21") << "a jump whose half is drawn is ignored as a whole";
    SetDynamicVar("CLICKED_DOT", "");
    Call("mcCuartoTouch.ManageDots");
    EXPECT_EQ(Var("DOT_CODE"), "21") << "no dot named: nothing changes";
}

TEST_F(LockWorld, AStoreSavedAndLoadedGivesTheSameDraw) {
    for (const LockRow& row : kRows) {
        for (int index = 1; index <= 4; ++index) {
            SetUp();
            Draws(index);
            Place(row.clip);
            ResetSlotBuffer();
            // Saving and loading custom data work through a batch index that starts at 1; both are
            // expected to finish in a single step here.
            Engine.BatchIndex = 1;
            ASSERT_EQ(SaveCustomData(), StepResult::Done);
            // Copies of the saved text and the variables, because the next SetUp clears the
            // engine's own.
            const std::string slot = Engine.SlotText;
            const std::vector<std::string> names = Engine.DynamicVars, values = Engine.DynamicVarsValue;

            // A continued game: the clip draws another solution, then the
            // loader brings the variables and the store's text back.
            SetUp();
            Engine.NewGameStarted = false;
            // Draws the next solution, 2 for 1 and 1 for 4, so a correct result can only come from
            // the saved data.
            Draws(index % 4 + 1);
            rt::ClipPtr clip = Place(row.clip);
            Engine.DynamicVars = names;
            Engine.DynamicVarsValue = values;
            // Slot 0 of the list is not a variable, so the count is one less than the size.
            Engine.nDynamicVars = static_cast<int>(names.size()) - 1;
            Engine.SlotText = slot;
            // The slot text has to be parsed before LoadCustomData can find the store's text in
            // it.
            ParseSlotBuffer();
            Engine.BatchIndex = 1;
            ASSERT_EQ(LoadCustomData(), StepResult::Done);
            const std::string what = std::string(row.clip) + " solution " + std::to_string(index);
            EXPECT_EQ(Lock(clip).SolutionIndex, std::to_string(index)) << what;
            EXPECT_EQ(Lock(clip).Code, row.codes[index - 1]) << what;
            for (size_t k = 0; k < row.variables.size(); ++k)
                EXPECT_EQ(Var(row.variables[k]), row.solutions[index - 1][k])
                    << what << " " << row.variables[k];
        }
    }
}

TEST_F(LockWorld, ALockWithoutSavedTextTakesTheRestoredIndex) {
    for (const LockRow& row : kRows) {
        SetUp();
        Engine.NewGameStarted = false;
        // A draw of 1 keeps the expected solution 3 from coming out of the random source.
        Draws(1);
        rt::ClipPtr clip = Place(row.clip);
        const CodeLockDef* def = FindCodeLockDef(row.clip);
        SetDynamicVar(SolutionIndexVariable(*def), "3");  // as the saved game had it
        // An empty slot is parsed, so the load finds no text for this lock and has to rebuild from
        // the index variable.
        ResetSlotBuffer();
        ParseSlotBuffer();
        Engine.BatchIndex = 1;
        ASSERT_EQ(LoadCustomData(), StepResult::Done);
        EXPECT_EQ(Lock(clip).SolutionIndex, "3") << row.clip;
        EXPECT_EQ(Lock(clip).Code, row.codes[2]) << row.clip << ": the code its clues show";
        for (size_t k = 0; k < row.variables.size(); ++k)
            EXPECT_EQ(Var(row.variables[k]), row.solutions[2][k]) << row.clip << " " << row.variables[k];
    }

    // Without a usable index, a reel lock of a continued game draws at last.
    SetUp();
    Engine.NewGameStarted = false;
    Draws(2);
    rt::ClipPtr vanity = Place("mcCuartoPremiumGirlZoomVanityCode");
    // Solutions run from 1 to 4, so 9 is unusable and the rebuild falls back to the draw of 2,
    // which it also publishes over the 9.
    SetDynamicVar("PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_SOLUTION_INDEX", "9");
    Engine.CodeStores[1]->Rebuild();
    EXPECT_EQ(Lock(vanity).Code, "9;3;1;4");
    EXPECT_EQ(Var("PREMIUM_GIRL_ZOOM_VANITY_CODE_VAIN_SOLUTION_INDEX"), "2");
}

TEST_F(LockWorld, AnOpenReelLockKeepsItsDigitsDeleted) {
    for (const char* clip : {"mcCuartoPremiumGirlBlackBoxCode", "mcCuartoPremiumGirlZoomVanityCode"}) {
        SetUp();
        Draws(3);
        rt::ClipPtr lock = Place(clip);
        const CodeLockDef* def = FindCodeLockDef(clip);
        const std::string prefix = def->variables;
        // Taken while the lock is still closed, so the text itself does not say that it was
        // opened; only the action flag added below does.
        const std::string saved = Lock(lock).SaveText();
        // The scene's success list.
        AddAction(def->openFlag);
        for (const char* v : {"_DIGIT_1", "_DIGIT_2", "_DIGIT_3", "_DIGIT_4", "_NUM_DIGITS"})
            DeleteDynamicVar(prefix + v);
        Lock(lock).LoadText(saved);
        EXPECT_EQ(Var(prefix + "_SOLUTION_INDEX"), "3") << clip;
        for (const char* v : {"_DIGIT_1", "_DIGIT_4", "_NUM_DIGITS"})
            EXPECT_EQ(Var(prefix + v), "(unset)") << clip << v << ": a continued game does not bring it back";
        // A rebuild is a second way to publish the digits and must respect the open flag as well.
        Lock(lock).Rebuild();
        EXPECT_EQ(Var(prefix + "_DIGIT_1"), "(unset)") << clip;
    }
}

// Frame n of a clue shows solution n: the clips follow the index published by
// their lock, whether they were placed before or after it.
TEST_F(LockWorld, ClueClipsShowTheDrawnSolution) {
    // With bound set, the clip goes on following the index variable after it is placed; without
    // it, the clip keeps the frame it took when the clips were refreshed.
    struct Clue {
        const char* symbol;
        const char* lock;
        bool bound;
    } clues[] = {
        {"Corvel_86200609_1", "mcCuartoCandado", true},
        {"Corvel_87563586_1", "mcCuartoCandado", false},
        {"mc_Corvel_136298439_1", "mcCuartoPremiumGirlBlackBoxCode", true},
        {"Corvel_136294553_1", "mcCuartoPremiumGirlZoomVanityCode", true},
        {"Corvel_135606264_1", "mcCuartoTouch", true},
        {"Corvel_87213075_1", "mcCuartoVampireChest", true},
        {"Corvel_87494606_1", "mcCuartoZoomLeftDoor", false},
        {"Corvel_87211835_1", "mcCuartoZoomVampireSafe", true},
        {"mcBulletinSymbols_Graph", "mcCuartoZoomVampireSafe", false},
    };
    for (const Clue& c : clues) {
        for (bool before : {true, false}) {
            SetUp();
            Draws(3);
            rt::ClipPtr clue;
            if (before) {
                clue = Place(c.symbol, "mcClue");
                EXPECT_EQ(clue->currentFrame(), 1) << c.symbol << ": nothing drawn yet";
            }
            Place(c.lock);
            if (!before) clue = Place(c.symbol, "mcClue");
            RefreshBoundClips();  // as the start-up load does once every scene script has run
            EXPECT_EQ(clue->currentFrame(), 3)
                << c.symbol << (before ? " placed before its lock" : " placed after");
            EXPECT_FALSE(clue->isPlaying()) << c.symbol;
            // Changes the index from the drawn 3 to 2 with no further refresh, which tells the two
            // kinds of clue apart.
            SetDynamicVar(SolutionIndexVariable(*FindCodeLockDef(c.lock)), "2");  // a saved game restored
            EXPECT_EQ(clue->currentFrame(), c.bound ? 2 : 3) << c.symbol;
        }
    }
    // The black box's fourth clue shows the code its reels can enter.
    SetUp();
    Draws(4);
    rt::ClipPtr clue = Place("mc_Corvel_136298439_1", "mcClue");
    Place("mcCuartoPremiumGirlBlackBoxCode");
    // Collected in child order, so the comparison checks the order of the glyphs too: 8, 2, 3, 9
    // for the code 8_2_3_9.
    std::vector<std::string> glyphs;
    for (const rt::ClipPtr& child : clue->children())
        if (child->exportName().rfind("LockGlyph", 0) == 0) glyphs.push_back(child->exportName());
    EXPECT_EQ(glyphs, (std::vector<std::string>{"LockGlyph8", "LockGlyph2", "LockGlyph3", "LockGlyph9"}));
}

TEST_F(LockWorld, AnUnnamedBoundClueHaltsATestBuild) {
    host.testVersion = true;
    // Instantiated by hand, because Place would give it a name.
    rt::ClipPtr clue = Library().instantiate("Corvel_86200609_1");
    root->addChild(clue);
    EXPECT_TRUE(Engine.GameOver);
    EXPECT_EQ(Engine.nVarClipBindings, 0);
}

// The draws of a run come from one generator: one seed draws alike, and a
// handful of seeds reach every solution of every lock.
TEST_F(LockWorld, SeedsDecideTheDraws) {
    // Places all locks in one world in the order of their definitions, so they share the seed's
    // sequence and the order decides which lock gets which number. The generator lives only for
    // this call, and the source refers to it.
    auto run = [&](uint64_t seed) {
        SetUp();
        rt::Random random(seed);
        SetRandomSource([&random] { return random.next(); });
        std::vector<std::string> drawn;
        for (const CodeLockDef& def : CodeLockDefs()) drawn.push_back(Lock(Place(def.clip)).SolutionIndex);
        return drawn;
    };
    EXPECT_EQ(run(42), run(42));
    // One map per lock, from a solution's index to how often it was drawn; the size of the map is
    // the number of different solutions seen.
    std::vector<std::map<std::string, int>> seen(CodeLockDefs().size());
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        std::vector<std::string> drawn = run(seed);
        for (size_t k = 0; k < drawn.size(); ++k) ++seen[k][drawn[k]];
    }
    for (size_t k = 0; k < seen.size(); ++k)
        EXPECT_EQ(seen[k].size(), 4u) << CodeLockDefs()[k].clip << " reaches every solution within 12 seeds";
}

}  // namespace
