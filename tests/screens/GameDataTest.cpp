/*
 * Checks the text block that carries a running game's state out for support and back in as
 * readable text. The fixture builds a small engine state by hand, and kBody is the exact body that
 * BuildGameData must make of it, between the start marker and the check value. The import tests
 * feed that block, whole or damaged, to ReadableGameData, which looks up the block's indexes in
 * the same engine state. The order in which SetUp adds flows and tasks therefore fixes the numbers
 * in the expected texts.
 */
#include "screens/GameData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/Item.h"
#include "world/Scene.h"

namespace {

// A fixed version keeps the CURRENT_RELEASE line, and with it the check value, the same from build
// to build.
struct ReleaseHost : EngineHost {
    std::string VersionText() override { return "1.1.45"; }
};

// A small running game: a scene with a door, its tap list running as the
// main flow, a free flow beside it, two flags, a variable and a walk block.
class GameDataTest : public ::testing::Test {
  protected:
    // The engine is global, so it is reset before anything is added; the indexes then start from 1
    // in each test.
    void SetUp() override {
        ResetEngine();
        SetEngineHost(&host);
        auto scene = std::make_shared<Scene>("CUARTO_DOOR", nullptr, "");
        scene->Index = 1;
        Engine.Scenes.push_back(scene);
        Engine.nScenes = 1;
        auto door = std::make_shared<Item>(nullptr, "DOOR", "W");
        door->Index = 1;
        Engine.Items.push_back(door);
        Engine.nItems = 1;
        tap = AddFriend("MOUSE");
        tap->TargetItem = door.get();
        free = AddFriend("DELAY_DOOR");
        free->FreeFlow = true;
        // Tasks are numbered across both flows, 1 to 5 in the order of these calls. The export
        // writes index, state and start frame, so this one becomes TK;1;1;5.
        AddTask(*tap, "MUESTRA_PUERTA", "ITEM", 5, Task::StateStarted);
        AddTask(*tap, "OCULTA_LLAVE", "ITEM", 0, Task::StateIdle);  // not started
        AddTask(*tap, "GANA_LLAVE", "INVENTORY", 3, Task::StateDone);
        // Task 4 is exported as TK;4;10;7: the number in the middle is its state, here
        // StatePerFrame.
        AddTask(*free, "ESPERA", "DELAY", 7, Task::StatePerFrame);
        // Task 5 is started as well, yet kBody has no line for it: the export leaves it out.
        AddTask(*free, "VIGILA", "CHECK_EVENT", 7, Task::StateStarted);
        Engine.curFlowFriend = tap;
        Engine.FreeFlows.push_back(free);
        Engine.nFreeFlows = 1;
        AddAction("DOOR_OPEN");
        // LOCAL_MODE is set but must not appear among the exported actions; kBody lists DOOR_OPEN
        // alone.
        AddAction("LOCAL_MODE");
        SetDynamicVar("CODE", "1234");
        Engine.Blocks.WalkBlocked = true;
    }
    void TearDown() override {
        ResetEngine();
        // The host is a member of the fixture and dies with it, so the engine must not keep its
        // address.
        SetEngineHost(nullptr);
    }

    // Engine.Friends owns the flow; the returned pointer stays good until the engine is reset. The
    // index is the count after adding, so the first flow has index 1.
    Friend* AddFriend(const std::string& name) {
        auto f = std::make_shared<Friend>(name);
        Engine.Friends.push_back(f);
        f->Index = ++Engine.nFriends;
        return f.get();
    }
    // The task gets its index from the engine-wide count, while the flow's list holds a plain
    // pointer and its own count. Both counts must keep step with their lists.
    void AddTask(Friend& list, const std::string& id, const std::string& category, int startFrame,
                 int state) {
        auto t = std::make_shared<Task>(id, category, "VISIBLE", std::string(), &list, "");
        Engine.Tasks.push_back(t);
        t->Index = ++Engine.nTasks;
        t->StartFrame = startFrame;
        t->State = state;
        list.Tasks.push_back(t.get());
        ++list.nTasks;
    }
    // The two logs already end in a line break and the export adds another, hence the blank line
    // after each in kBody.
    static GameDataLogs Logs() { return {"thimbral.app", "title\r\n", "SF;1;1\r\nST;1\r\n"}; }

    ReleaseHost host;
    Friend* tap = nullptr;
    Friend* free = nullptr;
};

// Lines 2 to 13 of the fixture's block.
const char* const kBody =
    "CURRENT_RELEASE;1.1.45\r\n"
    "START_LOG_BUFFER\r\n"
    "thimbral.app\r\n"
    "title\r\n\r\n"
    "SF;1;1\r\nST;1\r\n\r\n"
    "END_LOG_BUFFER\r\n"
    "---ACTIONS\r\nDOOR_OPEN\r\n---ACTIONS\r\n"
    "---VARS\r\nCODE;1234\r\n---VARS\r\n"
    "---MOUSE\r\nSTANDARD\r\nWalkBlocked=true\r\n---MOUSE\r\n"
    "---FLOWS\r\n"
    "NUM;2\r\n-\r\n"
    "FL;1;1\r\n-\r\nTK;1;1;5\r\n-\r\n"
    "FL;2\r\nFREE\r\n-\r\nTK;4;10;7\r\n-\r\n"
    "---FLOWS\r\n"
    "-----\r\n"
    "TIMER_RUNNING=false\r\n";

// The check value stands on its own line after the body. Any change to SetUp, Logs or kBody that
// alters the body needs a new value here.
TEST_F(GameDataTest, TheExportIsFramedAndCheckedByteForByte) {
    EXPECT_EQ(BuildGameData(Logs()), std::string("GAME_DATA_START\r\n") + kBody +
                                         "f60feb300318b6343e568c5bc635e519\r\nGAME_DATA_END\r\n");
}

// Without blanks and line breaks the first three cases are the same text, A;1B;2. A no-break space
// is the bytes C2 A0 in UTF-8, while C3 A0 is a letter and has to count.
TEST(GameDataCheckTest, OnlyBlanksAndLineBreaksDoNotCount) {
    const std::string plain = GameDataCheckValue("A;1\r\nB;2\r\n");
    ASSERT_EQ(plain.size(), 32u);
    struct Case {
        const char* text;
        bool same;
        const char* why;
    } cases[] = {
        {"A;1\nB;2\n", true, "lone line feeds"},
        {"A;1\rB;2\r", true, "lone carriage returns"},
        {" A; 1\t\r\nB;2\xC2\xA0\r\n", true, "spaces, tabs and no-break spaces"},
        {"A;1\r\nB;3\r\n", false, "a changed digit"},
        {"A;1\r\nB;2\r\n\xC3\xA0", false, "a letter whose last byte is A0"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameDataCheckValue(c.text) == plain, c.same) << c.why;
}

TEST_F(GameDataTest, ImportReadsTheBlockWhateverItsLineBreaks) {
    const std::string block = BuildGameData(Logs());
    // Rewrites each CR LF as the given break. The block ends in CR LF, so the search always finds
    // one; on a text without it, the position would wrap round and the loop would not end.
    auto withBreak = [&](const std::string& br) {
        std::string out;
        for (size_t at = 0; at < block.size();) {
            const size_t end = block.find("\r\n", at);
            out += block.substr(at, end - at) + br;
            at = end + 2;
        }
        return out;
    };
    // What the import makes of the block: indexes become names, so SF;1;1 turns into MOUSE-->DOOR
    // and ST;1 into task 1 with its category. The blank lines in the log are gone, and the flows
    // section has no closing marker.
    const std::string readable =
        std::string("GAME_DATA_START\r\nCURRENT_RELEASE;1.1.45\r\nSTART_LOG_BUFFER\r\n") +
        "thimbral.app\r\ntitle\r\n" + std::string(26, '%') +
        " Empezamos el flujo (friend): MOUSE-->DOOR\r\n" +
        "---Empezamos la tarea:  MUESTRA_PUERTA Type: ITEM ... Subtype: VISIBLE\r\n" +
        "END_LOG_BUFFER\r\n---ACTIONS\r\nDOOR_OPEN\r\n---ACTIONS\r\n" +
        "---VARS\r\nCODE;1234\r\n---VARS\r\n" +
        "---MOUSE\r\nSTANDARD\r\nWalkBlocked=true\r\n---MOUSE\r\n\r\n" +
        "---FLOWS\r\nNUM;2\r\n-\r\nFLOW=MOUSE-->DOOR\r\n-\r\n" +
        "TASK=MUESTRA_PUERTA State: 1 Startframe: 5\r\n-\r\nFLOW=DELAY_DOOR\r\nFREE\r\n-\r\n" +
        "TASK=ESPERA State: 10 Startframe: 7\r\n-\r\n" +
        "-----\r\nTIMER_RUNNING=false\r\nf60feb300318b6343e568c5bc635e519\r\nGAME_DATA_END\r\n";
    for (const char* br : {"\r\n", "\n", "\r"}) {
        // The words before the start marker stand for text copied along with the block; they must
        // not disturb the reading.
        std::optional<std::string> got = ReadableGameData("pasted:\n" + withBreak(br));
        ASSERT_TRUE(got) << "line breaks " << (br[0] == '\n' ? "LF" : br[1] ? "CR LF" : "CR");
        EXPECT_EQ(*got, readable);
    }
}

TEST_F(GameDataTest, ImportRefusesDamagedBlocksAndChangesNothing) {
    const std::string block = BuildGameData(Logs());
    // Changes the first match only. The text searched for must be in the block, as replace throws
    // when given the position of a failed find.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = block;
        out.replace(out.find(from), from.size(), to);
        return out;
    };
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {replaced("CODE;1234", "CODE;1235"), "a variable's digit changed"},
        {replaced("f60f", "f60e"), "the check value changed"},
        {replaced("GAME_DATA_END", "GAME_DATA"), "no end marker"},
        {replaced("GAME_DATA_START\r\n", ""), "no start marker"},
        {block.substr(0, block.size() / 2), "cut in half"},
        {"", "nothing pasted"},
        {block + std::string(kMaxGameDataBytes, ' '), "larger than any block"},
    };
    // The padding of the last case is blank and lies after the end marker, so only the size can be
    // the reason to refuse it.
    for (const Case& c : cases) EXPECT_FALSE(ReadableGameData(c.text)) << c.why;

    // A block that passes its check but lacks a section marker cannot be rebuilt.
    std::string body = kBody;
    // Takes out the opening marker, 9 bytes with its line break, and leaves the closing one. The
    // check value is then computed from the shortened body, so the refusal must come from the
    // missing section.
    body.replace(body.find("---VARS\r\n"), 9, "");
    EXPECT_FALSE(
        ReadableGameData("GAME_DATA_START\r\n" + body + GameDataCheckValue(body) + "\r\nGAME_DATA_END"));

    // Another game's data is only read: the running game keeps its own state.
    const std::string other = BuildGameData(Logs());
    // The state is changed after the export, so that an import writing anything back would show.
    RemoveAction("DOOR_OPEN");
    SetDynamicVar("CODE", "9");
    ASSERT_TRUE(ReadableGameData(other));
    EXPECT_FALSE(HasAction("DOOR_OPEN"));
    EXPECT_EQ(GetDynamicVar("CODE"), "9");
}

// Indexes count from 1 and are looked up in the fixture's registries of two flows, five tasks, one
// item and one scene. FX;2;1 thus names flow 2 and item 1, while SF;3, TK;9;1;2 and SD;2 point
// past the end.
TEST_F(GameDataTest, LogCodesNameWhatTheirIndexesNameAndNothingElse) {
    struct Case {
        const char* line;
        std::string expected;
    } cases[] = {
        {"FF;1", std::string(26, '%') + " TERMINO EL FLUJO: MOUSE"},
        {"SX;2", std::string(26, '=') + " Empezamos el FREE Flow (Friend): DELAY_DOOR"},
        {"FX;2;1", std::string(26, '=') + " TERMINO EL FREE FLOW: DELAY_DOOR-->DOOR"},
        {"FT;3", "---Terminó la tarea: GANA_LLAVE"},
        {"SY;4", "(FF) ###### Empezamos la tarea:  ESPERA Type: DELAY ... Subtype: VISIBLE"},
        {"FY;4", "(FF)###### Terminó la tarea: ESPERA"},
        {"TK;2;1;340", "TASK=OCULTA_LLAVE State: 1 Startframe: 340"},
        {"SD;1", "SCENE-DOWN: CUARTO_DOOR"},
        {"a plain line", "a plain line"},
        // The test build's log writes a time stamp, the caller's place and the
        // frame rate after the code: they follow the words unchanged.
        {"FF;1..<9:5:7:42> ---- FR=25",
         std::string(26, '%') + " TERMINO EL FLUJO: MOUSE..<9:5:7:42> ---- FR=25"},
        {"FX;2;1..<10:0:0:0> .... ---- FR=1",
         std::string(26, '=') + " TERMINO EL FREE FLOW: DELAY_DOOR-->DOOR..<10:0:0:0> .... ---- FR=1"},
        {"TK;2;1;340 ---- FR=5", "TASK=OCULTA_LLAVE State: 1 Startframe: 340 ---- FR=5"},
        {"SF;3..<9:5:7:42> ---- FR=25", "SF;3..<9:5:7:42> ---- FR=25"},
        {"words..<9:5:7:42> ---- FR=25", "words..<9:5:7:42> ---- FR=25"},
        // Indexes from pasted text are checked before they reach a registry.
        {"SF;0", "SF;0"},
        {"SF;3", "SF;3"},
        {"SF;-1", "SF;-1"},
        {"SF;1x", "SF;1x"},
        {"SF;99999999999999999999", "SF;99999999999999999999"},
        {"SF;1;7", "SF;1;7"},
        {"TK;9;1;2", "TK;9;1;2"},
        {"TK;1;1", "TK;1;1"},
        {"SD;2", "SD;2"},
        {"FT;", "FT;"},
    };
    // A line with any bad part comes back whole: SF;1;7 names a real flow but no item 7, and
    // TK;1;1 lacks its start frame.
    for (const Case& c : cases) EXPECT_EQ(DecodeLogLine(c.line), c.expected) << c.line;
}

TEST_F(GameDataTest, WithoutFlagsOrFlowsTheSectionsStayFramed) {
    // Drops what SetUp built, so the export has nothing to list. The opening and closing markers
    // must still be there, as the import refuses a block that lacks a section marker.
    ResetEngine();
    const std::string block = BuildGameData({});
    EXPECT_NE(block.find("---ACTIONS\r\n---ACTIONS\r\n"), std::string::npos);
    EXPECT_NE(block.find("---FLOWS\r\nNUM;0\r\n-\r\n---FLOWS\r\n"), std::string::npos);
    EXPECT_TRUE(ReadableGameData(block));
}

TEST(ToCrLfTest, LoneLineFeedsOnlyWhenAsked) {
    // A lone carriage return becomes CR LF in both modes, and an existing CR LF is not doubled;
    // the flag matters for lone line feeds alone.
    EXPECT_EQ(ToCrLf("a\r\nb\rc\nd", false), "a\r\nb\r\nc\nd");
    EXPECT_EQ(ToCrLf("a\r\nb\rc\nd", true), "a\r\nb\r\nc\r\nd");
}

}  // namespace
