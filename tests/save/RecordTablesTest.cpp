#include "save/RecordTables.h"

#include <cmath>
#include <functional>
#include <list>
#include <utility>

#include "SaveWorld.h"
#include "engine/NumberText.h"
#include "save/RecordCodec.h"
#include "world/Inventario.h"

namespace {

using SS = StateSerializer;

// Objects of every kind a field can refer to, registered so that references
// read back; each test reads records into a second object of the kind.
struct RecordTables : EveryKindWorld {
    Scene* window = nullptr;
    Item* other = nullptr;
    rt::ClipPtr clip;

    void SetUp() override {
        EveryKindWorld::SetUp();
        ResetInventario();
        window = NewScene("CUARTO_WINDOW");
        other = NewItem("GLOVE", scene);
        item->Friends.push_back(list);
        clip = NewClip(*host.root, "mcThing");
        IdentityMaps();
    }
    void TearDown() override {
        ResetInventario();
        SaveWorld::TearDown();
    }

    std::vector<StateValue> Candidates(FieldKind kind, const char* name) const {
        auto list1 = [](std::initializer_list<StateValue> values) {
            StateList l{StateValue()};
            l.insert(l.end(), values);
            return StateValue(l);
        };
        switch (kind) {
            case FieldKind::Flag:
                return {true, false};
            case FieldKind::Number:
                return {7, 8};
            case FieldKind::Text:
                return {std::string("x_") + name, "y"};
            case FieldKind::TextOrNumber:
                return {"x", 3};
            case FieldKind::Item:
                return {other, item};
            case FieldKind::Scene:
                return {window, scene};
            case FieldKind::Task:
                return {task};
            case FieldKind::Friend:
                return {list};
            case FieldKind::SortRule:
                return {rule};
            case FieldKind::MovieCharacter:
                return {character};
            case FieldKind::Block:
                return {block};
            case FieldKind::Voice:
                return {voice};
            case FieldKind::Dialog:
                return {line};
            case FieldKind::Gesture:
                return {gesture};
            case FieldKind::Clip:
                return {clip.get()};
            case FieldKind::List:
                return {list1({"a", "b"}), StateValue(StateList{1, 2}), list1({other, item}),
                        list1({list}),     list1({character}),          list1({true})};
            case FieldKind::NoValue:
                return {};
        }
        return {};
    }

    // Gives every field of `source` a value it did not have, writes the
    // record, reads it into `target` (built like `source`) and finds every
    // field there as it was written.
    template <class T>
    void ExpectEveryFieldReadsBack(RecordTable<T> table, SaveSection section, T& source, T& target) {
        std::vector<std::string> given;
        for (const RecordField<T>& f : table) {
            const std::string built = SS::EncodeValue(f.Get(source));
            if (f.Kind == FieldKind::NoValue) {
                EXPECT_EQ(built, "U_%") << f.Name;
                given.push_back(built);
                continue;
            }
            bool changed = false;
            for (const StateValue& v : Candidates(f.Kind, f.Name)) {
                if (f.Put(source, v) && SS::EncodeValue(f.Get(source)) != built) {
                    changed = true;
                    break;
                }
            }
            EXPECT_TRUE(changed) << SectionInfo(section).Name << " " << f.Name << " takes no new value";
            given.push_back(SS::EncodeValue(f.Get(source)));
        }
        // Each field is a value of its own: giving a later one a value left it
        // alone. (A task's list to launch is looked up on the object that
        // ItemName names, so it follows that field.)
        for (size_t k = 0; k < table.size(); ++k) {
            if (section != SaveSection::Task || std::string_view(table[k].Name) != "FriendToLunch") {
                EXPECT_EQ(SS::EncodeValue(table[k].Get(source)), given[k])
                    << SectionInfo(section).Name << " " << table[k].Name
                    << " shares its value with another field";
            }
        }
        const std::string text = EncodeRecord(table, source);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(table.size()));
        DecodeRecord(table, section, text, target, "target");
        for (const RecordField<T>& f : table)
            EXPECT_EQ(SS::EncodeValue(f.Get(target)), SS::EncodeValue(f.Get(source)))
                << SectionInfo(section).Name << " " << f.Name;
        EXPECT_TRUE(TraceLogLines().empty()) << SectionInfo(section).Name << ": " << TraceLogLines().front();
    }
    // The record as the fields' values give it, each encoded on its own.
    template <class T>
    static std::string RecordOfValues(RecordTable<T> table, const T& obj) {
        std::string out;
        for (const RecordField<T>& f : table) out += SS::EncodeValue(f.Get(obj), f.Name) + "\r\n";
        return out;
    }

    // Gives each field in turn values of its kind, texts that must be
    // guarded among them, and finds the record written straight from the
    // object (by `write`, else EncodeRecord) the same as the record of its
    // values.
    template <class T>
    void ExpectWrittenAsItsValues(RecordTable<T> table, SaveSection section, T& obj,
                                  std::function<std::string(const T&)> write = nullptr,
                                  std::initializer_list<StateValue> moreNumbers = {}) {
        if (!write) write = [table](const T& o) { return EncodeRecord(table, o); };
        const double nan = std::nan("");
        auto list1 = [](std::initializer_list<StateValue> values) {
            StateList l{StateValue()};
            l.insert(l.end(), values);
            return StateValue(l);
        };
        for (const RecordField<T>& f : table) {
            std::vector<StateValue> values = Candidates(f.Kind, f.Name);
            values.push_back(StateValue());  // no reference, no option, no list
            if (f.Kind == FieldKind::Number) values.insert(values.end(), {2.5, -0.0, 1e21, -3e-7, nan});
            if (f.Kind == FieldKind::Number) values.insert(values.end(), moreNumbers);
            if (f.Kind == FieldKind::Text || f.Kind == FieldKind::TextOrNumber)
                values.insert(values.end(), {"a_$b\r\nc", "d_#e", 0.1});
            if (f.Kind == FieldKind::List)
                values.insert(values.end(), {list1({"h_#i", "j\r\nk_$"}), list1({0.5, nan}), StateList{}});
            for (const StateValue& v : values) {
                if (!f.Put(obj, v)) continue;
                EXPECT_EQ(write(obj), RecordOfValues(table, obj))
                    << SectionInfo(section).Name << " " << f.Name << " holding " << SS::EncodeValue(v);
            }
        }
    }
};

TEST_F(RecordTables, EachKindHasItsFieldsInItsRecordOrder) {
    const struct {
        SaveSection section;
        size_t count;
    } cases[] = {
        {SaveSection::Engine, 160},        {SaveSection::Inventario, 27}, {SaveSection::Item, 73},
        {SaveSection::SortRule, 5},        {SaveSection::Friend, 14},     {SaveSection::Scene, 18},
        {SaveSection::MovieCharacter, 29}, {SaveSection::Voice, 37},      {SaveSection::Task, 71},
        {SaveSection::Minigame, 1},        {SaveSection::SceneGroup, 3},  {SaveSection::BlockAdmin, 13},
        {SaveSection::Block, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordFieldNames(c.section).size(), c.count) << SectionInfo(c.section).Name;
        EXPECT_EQ(RecordFieldNames(c.section), BuiltFieldNames(c.section)) << SectionInfo(c.section).Name;
    }
    EXPECT_TRUE(RecordFieldNames(SaveSection::Dialog).empty()) << "no record";
    EXPECT_EQ(BuiltFieldNames(SaveSection::Dialog).size(), 7u) << "but its names are kept";
    EXPECT_EQ(BuiltFieldNames(SaveSection::Gesture).size(), 7u);
}

TEST_F(RecordTables, EveryFieldOfEveryKindIsReadBackAsItWasWritten) {
    auto engine = std::make_unique<EngineState>();
    ExpectEveryFieldReadsBack(EngineRecord(), SaveSection::Engine, Engine, *engine);
    auto inventory = std::make_unique<InventarioState>();
    ExpectEveryFieldReadsBack(InventarioRecord(), SaveSection::Inventario, Inventario, *inventory);

    Item itemTarget(nullptr, "CANDLE", "W");
    ExpectEveryFieldReadsBack(ItemRecord(), SaveSection::Item, *item, itemTarget);
    SortRule ruleTarget("TABLE", scene);
    ExpectEveryFieldReadsBack(SortRuleRecord(), SaveSection::SortRule, *rule, ruleTarget);
    Friend listTarget("MOUSE");
    ExpectEveryFieldReadsBack(FriendRecord(), SaveSection::Friend, *list, listTarget);
    Scene sceneTarget("CUARTO_DOOR", nullptr, "");
    ExpectEveryFieldReadsBack(SceneRecord(), SaveSection::Scene, *scene, sceneTarget);
    MovieCharacter characterTarget("mcHero", nullptr);
    ExpectEveryFieldReadsBack(MovieCharacterRecord(), SaveSection::MovieCharacter, *character,
                              characterTarget);
    Voice voiceTarget;
    ExpectEveryFieldReadsBack(VoiceRecord(), SaveSection::Voice, *voice, voiceTarget);
    Task taskTarget("START", "DUMMY_TASK", "", TaskValue{std::string()}, nullptr, "");
    taskTarget.ItemName = task->ItemName = item->ID;  // the list it launches is found on its object
    ExpectEveryFieldReadsBack(TaskRecord(), SaveSection::Task, *task, taskTarget);
    Minigame game("PUZZLE", nullptr), gameTarget("PUZZLE", nullptr);
    ExpectEveryFieldReadsBack(MinigameRecord(), SaveSection::Minigame, game, gameTarget);
    SceneGroup groupTarget("ROOM");
    groupTarget.AddScene("CUARTO_DOOR", "");
    ExpectEveryFieldReadsBack(SceneGroupRecord(), SaveSection::SceneGroup, *group, groupTarget);
    BlockAdmin adminTarget;
    ExpectEveryFieldReadsBack(BlockAdminRecord(), SaveSection::BlockAdmin, *Engine.DialogAdmin, adminTarget);
    Block blockTarget;
    ExpectEveryFieldReadsBack(BlockRecord(), SaveSection::Block, *block, blockTarget);
}

// A record is written straight from the object's fields, without making
// their values: the same text, byte for byte, whatever the fields hold.
TEST_F(RecordTables, EveryRecordIsWrittenAsTheValuesOfItsFields) {
    ExpectWrittenAsItsValues(EngineRecord(), SaveSection::Engine, Engine);
    ExpectWrittenAsItsValues(InventarioRecord(), SaveSection::Inventario, Inventario);
    ExpectWrittenAsItsValues(ItemRecord(), SaveSection::Item, *item);
    ExpectWrittenAsItsValues(SortRuleRecord(), SaveSection::SortRule, *rule);
    ExpectWrittenAsItsValues(FriendRecord(), SaveSection::Friend, *list);
    ExpectWrittenAsItsValues(SceneRecord(), SaveSection::Scene, *scene);
    ExpectWrittenAsItsValues(MovieCharacterRecord(), SaveSection::MovieCharacter, *character);
    ExpectWrittenAsItsValues(VoiceRecord(), SaveSection::Voice, *voice);
    ExpectWrittenAsItsValues(TaskRecord(), SaveSection::Task, *task);
    Minigame game("PUZZLE", nullptr);
    ExpectWrittenAsItsValues(MinigameRecord(), SaveSection::Minigame, game);
    ExpectWrittenAsItsValues(SceneGroupRecord(), SaveSection::SceneGroup, *group);
    ExpectWrittenAsItsValues(BlockAdminRecord(), SaveSection::BlockAdmin, *Engine.DialogAdmin);
    ExpectWrittenAsItsValues(BlockRecord(), SaveSection::Block, *block);
}

// The save writes its item records through a writer of its own, the runs of
// flags and numbers each in one piece: the same text as the record of the
// values, for digits, whole numbers beyond them and numbers without digits.
TEST_F(RecordTables, TheSavesItemWriterWritesTheRecordOfTheItemsValues) {
    const auto write = [](const Item& i) {
        std::string out;
        AppendItemRecord(out, i);
        return out;
    };
    ExpectWrittenAsItsValues<Item>(ItemRecord(), SaveSection::Item, *item, write,
                                   {0, 1, 9, 9.5, 10, -1, 123456, 0.1 + 0.2, -HUGE_VAL});
}

// A number is written as its text, a digit as any other.
TEST(SavedText, ANumberIsWrittenAsItsText) {
    for (const double d : {0.0, -0.0, 1.0, 9.0, 9.5, 10.0, -1.0, 123456.0, 0.1 + 0.2, 1e21}) {
        char text[kMaxShortValue];
        const char* end = saved_text::WriteNumber(text, d, EngineState::TagSeparator);
        EXPECT_EQ(std::string(text, end - text), "N_%" + NumberToText(d)) << d;
    }
}

// A load's check asks each field whether it takes a saved value before any
// object changes: the answer is what putting the value would say, for values
// of every kind, whole or not, and lists with gaps, mixed kinds or nothing.
TEST_F(RecordTables, AFieldAcceptsWithoutAnObjectWhatItsPutTakes) {
    std::vector<StateValue> probes = {StateValue(), 2.5, 1e12, std::nan(""), -3, StateValue(StateList{})};
    for (FieldKind kind : {FieldKind::Flag, FieldKind::Number, FieldKind::Text, FieldKind::Item,
                           FieldKind::Scene, FieldKind::Task, FieldKind::Friend, FieldKind::SortRule,
                           FieldKind::MovieCharacter, FieldKind::Block, FieldKind::Voice, FieldKind::Dialog,
                           FieldKind::Gesture, FieldKind::Clip, FieldKind::List})
        for (const StateValue& v : Candidates(kind, "probe")) probes.push_back(v);
    for (StateList l : {StateList{StateValue(), "a", StateValue(), "b"}, StateList{StateValue(), "a", 3},
                        StateList{StateValue(), other, StateValue(), item}, StateList{true},
                        StateList{StateValue(), 1.5}, StateList{StateValue(), 1, StateValue()},
                        StateList{StateValue(), clip.get(), StateValue()}, StateList{StateValue(), false}})
        probes.emplace_back(std::move(l));
    auto expectAgree = [&]<class T>(RecordTable<T> table, T& target, const char* kind) {
        for (const RecordField<T>& f : table) {
            if (!f.Accepts) continue;
            for (size_t k = 0; k < probes.size(); ++k)
                EXPECT_EQ(f.Accepts(probes[k]), f.Put(target, probes[k]))
                    << kind << " " << f.Name << " probe " << k << " " << SS::EncodeValue(probes[k]);
        }
    };
    auto engine = std::make_unique<EngineState>();
    expectAgree(EngineRecord(), *engine, "engine");
    auto inventory = std::make_unique<InventarioState>();
    expectAgree(InventarioRecord(), *inventory, "inventory");
    Item itemTarget(nullptr, "CANDLE", "W");
    expectAgree(ItemRecord(), itemTarget, "item");
    SortRule ruleTarget("TABLE", scene);
    expectAgree(SortRuleRecord(), ruleTarget, "sort rule");
    Friend listTarget("MOUSE");
    expectAgree(FriendRecord(), listTarget, "friend");
    Scene sceneTarget("CUARTO_DOOR", nullptr, "");
    expectAgree(SceneRecord(), sceneTarget, "scene");
    MovieCharacter characterTarget("mcHero", nullptr);
    expectAgree(MovieCharacterRecord(), characterTarget, "character");
    Voice voiceTarget;
    expectAgree(VoiceRecord(), voiceTarget, "voice");
    Task taskTarget("START", "DUMMY_TASK", "", TaskValue{std::string()}, nullptr, "");
    taskTarget.ItemName = item->ID;
    expectAgree(TaskRecord(), taskTarget, "task");
    SceneGroup groupTarget("ROOM");
    groupTarget.AddScene("CUARTO_DOOR", "");
    expectAgree(SceneGroupRecord(), groupTarget, "scene group");
    BlockAdmin adminTarget;
    expectAgree(BlockAdminRecord(), adminTarget, "block admin");
    Block blockTarget;
    expectAgree(BlockRecord(), blockTarget, "block");
}

// A field that reads its own kind decodes a line straight into what the
// load's check keeps, and its reader puts that without decoding again: both
// agree with the general way (a decode, Accepts, Put) on every line, taking
// what it takes and leaving to it what they do not read.
TEST_F(RecordTables, AFieldsOwnReadOfALineAgreesWithTheGeneralRead) {
    const std::vector<std::string> lines = {
        "B_%t",       "B_%f",          "B_%",    "B_%tt", "N_%3",    "N_%-2.5",
        "N_%",        "N_%1e3",        "N_%0.5", "N_%x",  "N_%NaN",  "N_%Infinity",
        "N_%3_%4",    "N_%4294967296", "S_%a b", "S_%",   "S_%N_%3", "U_%",
        "U_%x",       "I_%1",          "I_%2",   "E_%1",  "A_%N_&1", "A_%",
        "M_%mcThing", "X_%1",          "DESIGN", "",      "N%3"};
    // make: a new target of the kind, as built.
    auto expectAgree = [&]<class T>(RecordTable<T> table, auto make, const char* kind) {
        for (const RecordField<T>& f : table) {
            if (!f.CheckLine) continue;
            for (const std::string& line : lines) {
                const std::string what = std::string(kind) + " " + f.Name + " on \"" + line + "\"";
                record_codec::CheckedValue own;
                if (!f.CheckLine(line, line.data(), own)) continue;
                SS::DecodeCheck check;
                const StateValue general = SS::DecodeCheckedValue(line, check);
                EXPECT_FALSE(check.Unreadable || check.FarTag != 0) << what << ": the line does not read";
                EXPECT_TRUE(!f.Accepts || f.Accepts(general)) << what << ": the field takes no such value";
                record_codec::CheckedRecord record;
                record.Text = line;
                EXPECT_EQ(record.value(own), general) << what;
                const std::unique_ptr<T> byPut = make(), byKept = make();
                EXPECT_TRUE(f.Put(*byPut, general)) << what;
                EXPECT_TRUE(f.PutKept && f.PutKept(*byKept, own, line.data())) << what;
                EXPECT_EQ(SS::EncodeValue(f.Get(*byKept)), SS::EncodeValue(f.Get(*byPut))) << what;
            }
        }
    };
    expectAgree(
        EngineRecord(), [] { return std::make_unique<EngineState>(); }, "engine");
    expectAgree(
        InventarioRecord(), [] { return std::make_unique<InventarioState>(); }, "inventory");
    expectAgree(
        ItemRecord(), [] { return std::make_unique<Item>(nullptr, "CANDLE", "W"); }, "item");
    expectAgree(
        SceneRecord(), [] { return std::make_unique<Scene>("CUARTO_DOOR", nullptr, ""); }, "scene");
    expectAgree(
        TaskRecord(),
        [&] {
            auto t = std::make_unique<Task>("START", "DUMMY_TASK", "", TaskValue{std::string()}, nullptr, "");
            t->ItemName = item->ID;
            return t;
        },
        "task");
    expectAgree(
        BlockRecord(), [] { return std::make_unique<Block>(); }, "block");
}

// A task's tween fields live in a record of their own: a load makes it only
// for a value other than the default, and sets every field of a record made.
TEST_F(RecordTables, ATasksTweenRecordIsMadeOnlyForAValueOtherThanItsDefault) {
    const struct {
        const char* name;
        int saved;   // the CurZoomFrame written
        int before;  // the target's own, when it holds the record
        bool targetHeld;
        bool held;
    } cases[] = {
        {"the default into a task without the record", 0, 0, false, false},
        {"a value into a task without the record", 7, 0, false, true},
        {"the default into a task with the record", 0, 5, true, true},
        {"a value into a task with the record", 7, 5, true, true},
    };
    for (const auto& c : cases) {
        Task source("S", "DUMMY_TASK", "", TaskValue{}, nullptr, "");
        if (c.saved) source.Tween().CurZoomFrame = c.saved;
        Task target("S", "DUMMY_TASK", "", TaskValue{}, nullptr, "");
        if (c.targetHeld) target.Tween().CurZoomFrame = c.before;
        const std::string text = EncodeRecord(TaskRecord(), source);
        DecodeRecord(TaskRecord(), SaveSection::Task, text, target, "target");
        EXPECT_EQ(target.tween.held(), c.held) << c.name;
        EXPECT_EQ(std::as_const(target).Tween().CurZoomFrame, c.saved) << c.name;
        EXPECT_EQ(EncodeRecord(TaskRecord(), target), text) << c.name;
    }
}

// The fields few tasks set live in a record of their own as well: a task
// saved without them loads without the record, one saved with any of them
// loads with it, and both save again as they were.
TEST_F(RecordTables, ATasksSeldomRecordIsMadeOnlyForTheFieldsItHolds) {
    const struct {
        const char* name;
        std::function<void(SeldomFields&)> set;
    } cases[] = {
        {"none", nullptr},
        {"a text", [](SeldomFields& f) { f.TargetCharacterMovieName = "mcGuide"; }},
        {"a text or none", [](SeldomFields& f) { f.PositionType = "LATERAL_OPPOSITE"; }},
        {"a value as given", [](SeldomFields& f) { f.AsyncItem = 3.0; }},
        {"a clip", [this](SeldomFields& f) { f.TargetCharMovie = clip.get(); }},
    };
    for (const auto& c : cases) {
        Task source("S", "DUMMY_TASK", "", TaskValue{}, nullptr, "");
        if (c.set) c.set(source.Seldom());
        Task target("S", "DUMMY_TASK", "", TaskValue{}, nullptr, "");
        const std::string text = EncodeRecord(TaskRecord(), source);
        DecodeRecord(TaskRecord(), SaveSection::Task, text, target, "target");
        EXPECT_EQ(target.seldom.held(), c.set != nullptr) << c.name;
        EXPECT_EQ(EncodeRecord(TaskRecord(), target), text) << c.name;
    }
}

// A task's scene name is saved as it reads, and a load keeps one of its own
// only where it differs from the task's value.
TEST_F(RecordTables, ATasksSceneNameLoadsAsItWasSaved) {
    const struct {
        const char* name;
        const char* written;  // the source's scene name, if written
        bool held;
    } cases[] = {
        {"the value", nullptr, false},
        {"another scene", "CUARTO_ROOM", true},
    };
    for (const auto& c : cases) {
        Task source("S", "SCENE", "CHANGE", std::string("CUARTO_DOOR"), nullptr, "");
        if (c.written) source.SceneName = std::string(c.written);
        Task target("S", "SCENE", "CHANGE", std::string("CUARTO_DOOR"), nullptr, "");
        const std::string text = EncodeRecord(TaskRecord(), source);
        DecodeRecord(TaskRecord(), SaveSection::Task, text, target, "target");
        EXPECT_EQ(target.SceneName.held(), c.held) << c.name;
        EXPECT_TRUE(IsText(target.SceneName, c.written ? c.written : "CUARTO_DOOR")) << c.name;
        EXPECT_EQ(EncodeRecord(TaskRecord(), target), text) << c.name;
    }
}

// The values the load's check decodes are what its readers take instead of
// decoding again: each record of a text as often as the check met it, every
// one whole, and nothing once they are dropped or when the check keeps none.
TEST_F(RecordTables, TheCheckedValuesServeEachReaderOfTheirRecordOnce) {
    const std::string text = EncodeRecord(ItemRecord(), *item);
    auto fresh = [&] { return SS::DecodeValue(StateSerializer::SplitRecordLines(text)[0]); };
    // What the check keeps of a record it passed: every line decoded.
    auto check = [&] {
        std::vector<StateValue> values;
        for (std::string_view line : StateSerializer::SplitRecordLines(text))
            if (!line.empty()) values.push_back(SS::DecodeValue(line));
        record_codec::KeepChecked(SaveSection::Item, text, std::move(values));
        return std::string();
    };
    check();
    EXPECT_TRUE(record_codec::TakeChecked(SaveSection::Item, text).empty()) << "kept only when asked";

    record_codec::KeepCheckedRecords(true);
    ASSERT_TRUE(check().empty());
    ASSERT_TRUE(check().empty());
    record_codec::KeepCheckedRecords(false);
    for (const char* reader : {"first", "second"}) {
        Item target(nullptr, "CANDLE", "W");
        DecodeRecord(ItemRecord(), SaveSection::Item, text, target, "target");
        for (const RecordField<Item>& f : ItemRecord())
            EXPECT_EQ(SS::EncodeValue(f.Get(target)), SS::EncodeValue(f.Get(*item)))
                << reader << " " << f.Name;
    }
    EXPECT_TRUE(record_codec::TakeChecked(SaveSection::Item, text).empty()) << "each record taken once";

    record_codec::KeepCheckedRecords(true);
    ASSERT_TRUE(check().empty());
    EXPECT_EQ(record_codec::TakeChecked(SaveSection::Item, text).at(0), fresh());
    ASSERT_TRUE(check().empty());
    record_codec::ForgetCheckedRecords();
    EXPECT_TRUE(record_codec::TakeChecked(SaveSection::Item, text).empty()) << "dropped";
    ASSERT_TRUE(check().empty());
    EXPECT_TRUE(record_codec::TakeChecked(SaveSection::Item, text).empty()) << "no longer kept";
}

// The load's check keeps of a record only the lines that no field reads by
// itself (here the item's lists and its voice); the reader reads the others
// again and still finds every field as it was written.
TEST_F(RecordTables, ACheckedRecordKeepsOnlyTheLinesItsFieldsCannotReadThemselves) {
    const SaveSectionInfo& info = SectionInfo(SaveSection::Item);
    Engine.*info.SavedFieldNames = FieldNamesOf(ItemRecord());
    for (const RecordField<Item>& f : ItemRecord()) {
        const std::string_view name = f.Name;
        if (name == "Messages") f.Put(*item, StateList{StateValue(), "a", "b"});
        if (name == "Voice") f.Put(*item, voice);
        if (name == "Frozen") f.Put(*item, true);
        if (name == "StartX") f.Put(*item, 2.5);
        if (name == "Tipo") f.Put(*item, "W");
    }
    const std::string text = EncodeRecord(ItemRecord(), *item);
    record_codec::KeepCheckedRecords(true);
    ASSERT_EQ(CheckRecord(ItemRecord(), SaveSection::Item, text), "");
    ASSERT_EQ(CheckRecord(ItemRecord(), SaveSection::Item, text), "");
    record_codec::KeepCheckedRecords(false);

    const record_codec::CheckedRecord* looked = record_codec::TakeCheckedRecord(SaveSection::Item, text);
    ASSERT_NE(looked, nullptr);
    std::vector<std::string> kept;
    for (const auto& [line, value] : looked->Kept) kept.emplace_back(ItemRecord()[line].Name);
    EXPECT_EQ(kept, (std::vector<std::string>{"WalkItemBases", "Messages", "Voice"}));

    Item target(nullptr, "CANDLE", "W");
    DecodeRecord(ItemRecord(), SaveSection::Item, text, target, "target");
    for (const RecordField<Item>& f : ItemRecord())
        EXPECT_EQ(SS::EncodeValue(f.Get(target)), SS::EncodeValue(f.Get(*item))) << f.Name;
    EXPECT_EQ(record_codec::TakeCheckedRecord(SaveSection::Item, text), nullptr) << "the reader took it";
    record_codec::ForgetCheckedRecords();
}

// A record read from a file of its own is kept with its text: the reader
// still takes it once the check's copy of the file is gone, and a check that
// keeps nothing keeps no text.
TEST_F(RecordTables, TheKeptRecordsOwnTheTextsHandedToThem) {
    const std::string text = EncodeRecord(ItemRecord(), *item);
    auto check = [&] {
        std::list<std::string> files{text};
        record_codec::KeepChecked(SaveSection::Item, files.front(), {SS::DecodeValue(text)});
        record_codec::KeepTexts(std::move(files));
    };
    record_codec::KeepCheckedRecords(true);
    check();
    record_codec::KeepCheckedRecords(false);
    EXPECT_FALSE(record_codec::TakeChecked(SaveSection::Item, text).empty());
    check();
    EXPECT_TRUE(record_codec::TakeChecked(SaveSection::Item, text).empty()) << "kept only when asked";
    record_codec::ForgetCheckedRecords();
}

TEST(RecordCodec, ALineNamesAClipAloneOrInAList) {
    const struct {
        const char* line;
        bool clip;
    } cases[] = {{"M_%root.mcThing", true},
                 {"A_%M_&root.a", true},
                 {"A_%N_&1_#M_&root.a", true},
                 {"A_%N_&1_#S_&M", false},
                 {"S_%M_&root", false},
                 {"A_%", false},
                 {"M", false},
                 {"N_%3", false}};
    for (const auto& c : cases) EXPECT_EQ(record_codec::NamesClip(c.line), c.clip) << c.line;
}

}  // namespace
