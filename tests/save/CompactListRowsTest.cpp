#include <functional>

#include "SaveWorld.h"
#include "save/RecordCodec.h"
#include "save/RecordTables.h"

namespace {

// Saved lists that most records leave as they are made are held only once
// written: a record saved with such a list as made loads without making it,
// one saved with entries of its own loads them, and both save again as they
// were.
struct CompactListRows : EveryKindWorld {};

TEST_F(CompactListRows, ASavedListIsMadeOnlyWhenItsEntriesDifferFromTheUnsetOnes) {
    Item* glove = NewItem("GLOVE", scene);
    IdentityMaps();
    const struct {
        const char* name;
        std::function<void(Item&)> set;
        bool messagesHeld;
        bool basesHeld;
    } cases[] = {
        {"as made", nullptr, false, false},
        {"texts",
         [](Item& i) {
             i.Messages = {"", "vela", "candle"};
         },
         true, false},
        {"an empty text written", [](Item& i) { i.Messages[1] = ""; }, false, false},
        {"a lifted item", [glove](Item& i) { i.WalkItemBases.push_back(glove); }, false, true},
    };
    for (const auto& c : cases) {
        Item source(nullptr, "CANDLE", "W");
        if (c.set) c.set(source);
        Item target(nullptr, "CANDLE", "W");
        const std::string text = EncodeRecord(ItemRecord(), source);
        DecodeRecord(ItemRecord(), SaveSection::Item, text, target, "target");
        EXPECT_EQ(target.Messages.held(), c.messagesHeld) << c.name;
        EXPECT_EQ(target.WalkItemBases.held(), c.basesHeld) << c.name;
        EXPECT_EQ(target.Messages, source.Messages.view()) << c.name;
        EXPECT_EQ(EncodeRecord(ItemRecord(), target), text) << c.name;
    }

    Friend source("MOUSE", std::string("Usar"), std::string("con"));
    Friend target("MOUSE");
    const std::string text = EncodeRecord(FriendRecord(), source);
    DecodeRecord(FriendRecord(), SaveSection::Friend, text, target, "target");
    EXPECT_EQ(target.Messages, (std::vector<std::string>{"", "Usar"}));
    EXPECT_EQ(target.Messages2, (std::vector<std::string>{"", "con"}));
    EXPECT_EQ(EncodeRecord(FriendRecord(), target), text);
}

}  // namespace
