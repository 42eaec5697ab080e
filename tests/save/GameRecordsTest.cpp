// The records of the real game after a stretch of play, written and read
// back into a freshly built game: every record of every list entry comes back
// as it was written, and a save of a build with other fields maps by name.

#include <gmock/gmock.h>

#include <array>
#include <map>

#include "engine/SoundEffects.h"
#include "save/ListFiles.h"
#include "save/NameLists.h"
#include "save/PropertyOrder.h"
#include "save/SettingsFiles.h"
#include "save/StateSerializer.h"
#include "save/TextFiles.h"
#include "scenes/RoomPlay.h"
#include "screens/PointerDispatcher.h"
#include "tasks/Friend.h"
#include "world/Inventario.h"

namespace {

using SS = StateSerializer;
using Entries = std::map<std::string, std::string>;

// What a save hands over: the list entries, the name lists, the field order.
struct SavedRecords {
    Entries entries;
    std::array<std::string, kNameListCount> names;
    std::string order;
};

Entries CurrentEntries() {
    Entries entries;
    for (auto& [name, text] : ListEntryTexts()) entries[name] = std::move(text);
    return entries;
}

SavedRecords Save() {
    SetSaveKeyLists();
    SavedRecords saved{CurrentEntries(), {}, PropertyOrderText()};
    for (int k = 0; k < kNameListCount; ++k) saved.names[k] = NameListText(static_cast<NameList>(k));
    return saved;
}

// Maps the saved game onto the running build and reads every entry, in the
// order of the load.
void Load(const SavedRecords& saved) {
    for (int k = 0; k < kNameListCount; ++k) ReadNameList(static_cast<NameList>(k), saved.names[k]);
    SetSaveKeyLists();
    ParsePropertyOrder(saved.order);
    MapAllPropertyPositions();
    SS::BindFieldMaps();
    ReadListEntries([&](const char* name) { return saved.entries.at(name); });
}

std::vector<std::string> Split(const std::string& text, const std::string& at) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find(at, start)) != std::string::npos; start = end + at.size())
        out.push_back(text.substr(start, end - start));
    out.push_back(text.substr(start));
    return out;
}

// The first difference between two entries, by element and field name.
std::string Difference(const std::string& entry, const std::string& want, const std::string& got) {
    if (want == got) return {};
    const std::vector<std::string> a = Split(want, "#@&"), b = Split(got, "#@&");
    if (a.size() != b.size())
        return entry + ": " + std::to_string(a.size() - 1) + " elements written, " +
               std::to_string(b.size() - 1) + " read back";
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k] == b[k]) continue;
        const std::vector<std::string> la = Split(a[k], "\r\n"), lb = Split(b[k], "\r\n");
        for (size_t n = 0; n < la.size() && n < lb.size(); ++n)
            if (la[n] != lb[n])
                return entry + " element " + std::to_string(k) + " line " + std::to_string(n) + ": \"" +
                       la[n] + "\" written, \"" + lb[n] + "\" read back";
        return entry + " element " + std::to_string(k) + " differs in length";
    }
    return entry + " differs";
}

struct GameRecords : RoomPlay {
    // Each game registers the inventory boxes of its own root.
    void SetUp() override {
        ResetInventario();
        RoomPlay::SetUp();
    }
    // A stretch of play: the introduction, the cabinet, the coat rack, and a
    // save taken while the coat is still flying off the door.
    void PlayAStretch() {
        ASSERT_EQ(Play("new_game.txt"), 0) << Why();
        ASSERT_EQ(Play("cabinet.txt"), 0) << Why();
        ASSERT_EQ(PlayText("tap AUX_CLOTHES\nidle 20\ntap UMBRELLA_ZOOM\nidle 10\ntap AUX_SLEEVE\nidle "
                           "10\ntap AUX_PIECE_PAPER\nwait 10\n",
                           "coat"),
                  0)
            << Why();
    }
    // A new game of a fresh build, played up to the door wall's start: every
    // scene is built and play has begun.
    void BuildAFreshGame() {
        ResetInventario();  // a new process starts with none
        SS::Reset();
        StartGame("saved_game_fresh_");
        player = std::make_unique<frontend::ScriptPlayer>(
            stage, [this] { Step(); }, out, err);
        AddEnginePlayerCommands(player->commands());
        AddScreenPlayerCommands(player->commands());
        AddEngineHaltCheck(*player);
        ASSERT_EQ(
            PlayText(
                "wait 8\ntap mcPresentation.btnMainNuevoJuego\nwait 1\ntap mcPresentation.btnVolverIntro\n"
                "wait 120\n",
                "fresh"),
            0)
            << Why();
        ASSERT_GT(Engine.LoadStepIndex, Engine.LastLoadStep);
    }
};

TEST_F(GameRecords, EveryRecordOfTheGameReadsBackAsItWasWritten) {
    PlayAStretch();
    const SavedRecords saved = Save();
    ASSERT_FALSE(Engine.Actions.empty());
    ASSERT_NE(Engine.curFlowFriend, nullptr) << "the save is taken while an event list runs";
    const std::vector<std::string> flags = Engine.Actions;
    std::vector<std::string> carried;
    for (const Item* item : Inventario.Items) carried.push_back(item->ID);
    const std::string scene = Engine.curScene->Name, flow = Engine.curFlowFriend->Name;

    BuildAFreshGame();
    ASSERT_NE(SS::SaveEngineState(), saved.entries.at(kEngineEntry));
    ClearTraceLog();
    Load(saved);
    const Entries read = CurrentEntries();
    for (const auto& [name, text] : saved.entries) EXPECT_EQ(Difference(name, text, read.at(name)), "");
    EXPECT_TRUE(TraceLogLines().empty()) << TraceLogLines().front();

    EXPECT_EQ(Engine.Actions, flags);
    std::vector<std::string> carriedNow;
    for (const Item* item : Inventario.Items) carriedNow.push_back(item->ID);
    EXPECT_EQ(carriedNow, carried);
    EXPECT_EQ(Engine.curScene->Name, scene);
    ASSERT_TRUE(Engine.curFlowFriend);
    EXPECT_EQ(Engine.curFlowFriend->Name, flow);
    EXPECT_EQ(Engine.nActions, static_cast<int>(flags.size()));
}

// The saved game of a build whose item record had a field this one lacks, and
// lacked one this one has.
TEST_F(GameRecords, ASaveOfABuildWithOtherFieldsIsReadByFieldName) {
    PlayAStretch();
    SavedRecords saved = Save();
    const std::vector<std::string>& names = BuiltFieldNames(SaveSection::Item);
    const int frozen = static_cast<int>(std::find(names.begin(), names.end(), "Frozen") - names.begin());
    std::vector<std::string> older = names;
    older[frozen] = "OldFlag";  // Frozen was not there; OldFlag was
    std::string order = saved.order;
    const std::string current = JoinPropertyOrder("ITEM", names), old = JoinPropertyOrder("ITEM", older);
    order.replace(order.find(current), current.size(), old);
    std::string items;
    for (const std::string& piece : Split(saved.entries.at(kItemsEntry), "#@&")) {
        if (piece.empty()) continue;
        std::vector<std::string> lines = Split(piece, "\r\n");
        lines[frozen] = "S_%old";  // line 0 holds the index as well
        for (size_t n = 0; n + 1 < lines.size(); ++n) items += lines[n] + "\r\n";
        items += "#@&";
    }
    const SavedRecords written = saved;
    saved.order = order;
    saved.entries[kItemsEntry] = items;

    BuildAFreshGame();
    for (const auto& item : Engine.Items)
        if (item) item->Frozen = item->Index % 2 == 0;  // as this build made them
    Load(saved);
    const Entries read = CurrentEntries();
    for (const auto& [name, text] : written.entries)
        if (name != kItemsEntry) {
            EXPECT_EQ(Difference(name, text, read.at(name)), "");
        }
    const std::vector<std::string> a = Split(written.entries.at(kItemsEntry), "#@&"),
                                   b = Split(read.at(kItemsEntry), "#@&");
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k + 1 < a.size(); ++k) {
        std::vector<std::string> la = Split(a[k], "\r\n"), lb = Split(b[k], "\r\n");
        ASSERT_EQ(la.size(), lb.size());
        const Item& item = *Engine.Items[k + 1];
        EXPECT_EQ(item.Frozen, item.Index % 2 == 0) << item.ID << " keeps this build's value";
        la.erase(la.begin() + frozen);
        lb.erase(lb.begin() + frozen);
        EXPECT_EQ(la, lb) << item.ID;
    }
}

}  // namespace
