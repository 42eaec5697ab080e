// A damaged saved game never loads half: each damage of a mid-game save is
// refused at Continue with the title's notice and kept aside as
// slot1_refused.txt, or loads a state equal to the whole save's; never a mix,
// a halt or a hang. Each case is a run of the program on a copy of the save.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "save/SavedGamePlay.h"

namespace fs = std::filesystem;
using namespace saved_game_play;

namespace {

enum class Outcome {
    Refused,  // the notice, the save kept aside, nothing loaded
    Whole,    // loads the whole save's state
};

// The name, the way to spoil the save and the result to expect. spoil gets the whole slot text and
// returns a changed one; it runs on a thread of its own beside other cases, so it may read shared
// data but not change it. A spoil that returns the text as it was counts as a failed case.
struct Damage {
    std::string what;
    std::function<std::string(const std::string& slot)> spoil;
    Outcome outcome = Outcome::Refused;
};

// Searched for in the program's output word for word. If the game's wording changes, a refused
// save is no longer recognised as one, and the cases fail with "it loaded".
const char* kNotice = "notice: No se pudo cargar la partida guardada; se conserva como slot1_refused.txt";

// Continue as the player taps it, then the state some frames on.
std::string ContinueScript(const std::string& folder) {
    // The whole save and each damaged copy are continued by this same script, so both snapshots
    // are taken after the same waits and can be compared as texts. The 300 frames leave room for
    // the loading to end first.
    return "wait 8\ntap mcPresentation.btnMainContinuar\nwait 300\nsnapshot " + folder + "/after.txt\n";
}

// A finished play and what its cases measure against. The arguments are kept because each later
// run must start with the same seed and fixture as the run that saved; otherwise a difference
// between snapshots could come from the start and not from the damage.
struct SavedGame {
    std::string folder;  // data/ holds the save
    std::string args;    // the program's arguments for this game
    std::string slot;    // its slot file
    std::string whole;   // the snapshot after Continue of the whole save
};

// script: the play that saves, given the folder.
SavedGame MakeSave(const std::string& prefix, const std::function<std::string(const std::string&)>& script,
                   const std::string& args) {
    // Plays the script, reads the slot it saved, then continues that save undamaged in a copy to
    // get the reference snapshot.
    SavedGame g;
    g.folder = NewFolder(prefix);
    g.args = args;
    const ProgramRun made = Play(g.folder, "play", script(g.folder), args);
    // An EXPECT, since a gtest ASSERT returns without a value and cannot stand in a function that
    // returns one. A play that fails here still gives a SavedGame; ExpectEach stops on it if its
    // slot or its snapshot is empty.
    EXPECT_EQ(made.exitCode, 0) << made.out;
    g.slot = ReadAll(SlotFolder(g.folder) + "/slot1.txt");
    // The reference run works on a copy, for a run may write to its data folder, and g.folder/data
    // has to stay as the play left it: Continue copies it again for each damage.
    const std::string copy = g.folder + "/whole";
    fs::create_directories(copy);
    fs::copy(g.folder + "/data", copy + "/data", fs::copy_options::recursive);
    const ProgramRun r = Play(copy, "continue", ContinueScript(copy), args);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    g.whole = ReadAll(copy + "/after.txt");
    return g;
}

// A mid-game save (the cabinet, the television wall, four items taken and
// three used, the ghost video under way), made once per test program.
const SavedGame& MidGame() {
    // Made at the first call and shared by the tests that follow in this process, so nothing may
    // change it or its folder. The second script goes on from the point where the first one leaves
    // the game, so their order matters.
    static const SavedGame saved = MakeSave(
        "damaged_save_",
        [](const std::string& dir) {
            return Fixture("scenes10/new_game.txt", dir) + Fixture("save/play_and_save.txt", dir);
        },
        "--seed 3");
    return saved;
}

// The room of the dialogs fixture game, saved with its keeper (a character
// with a voice) and its dialog blocks: the record kinds the game itself
// does not save.
const SavedGame& DialogsRoom() {
    static const SavedGame saved = MakeSave(
        "damaged_dialogs_",
        [](const std::string& dir) { return Fixture("dialogs/enter.txt", dir) + "wait 5\nsave\n"; },
        "--seed 3 --fixture dialogs");
    return saved;
}

// What one damaged copy gave; "" when it is one of the allowed outcomes.
std::string Continue(const SavedGame& g, const Damage& d, const std::string& folder) {
    // Spoiling comes first, so that a damage without effect, such as a field set to the value it
    // already has, is reported before a run is spent on it. Without this check such a case would
    // test the whole save under the name of a damaged one.
    const std::string spoiled = d.spoil(g.slot);
    if (spoiled == g.slot) return "the damage changed nothing";
    // Starts from an empty folder, because fs::copy without an overwrite option throws when it
    // meets a file that is already there.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(g.folder + "/data", folder + "/data", fs::copy_options::recursive);
    // Just the slot is replaced; the other files of the data folder stay as the play left them, so
    // a refusal can be put down to the damage.
    WriteAll(SlotFolder(folder) + "/slot1.txt", spoiled);
    const ProgramRun r = Play(folder, "continue", ContinueScript(folder), g.args);
    if (r.exitCode != 0) return "the run ended with " + std::to_string(r.exitCode) + "\n" + r.out;
    // The notice alone is not enough for a refusal: the save kept aside must equal the spoiled
    // text byte for byte, and slot1.txt must read as empty, or the title would go on offering it.
    if (r.out.find(kNotice) != std::string::npos) {
        if (d.outcome != Outcome::Refused) return "refused, but it should load whole\n" + r.out;
        if (ReadAll(SlotFolder(folder) + "/slot1_refused.txt") != spoiled) return "not kept aside";
        if (!ReadAll(SlotFolder(folder) + "/slot1.txt").empty()) return "Continue is still offered";
        return {};
    }
    if (d.outcome != Outcome::Whole) return "it loaded\n" + r.out.substr(0, 2000);
    // Without the notice the game has loaded, and then its snapshot must be the whole save's. Any
    // difference means that part of the damaged save came through.
    const ::testing::AssertionResult same = SameText(ReadAll(folder + "/after.txt"), g.whole);
    return same ? std::string() : std::string("it loaded a mix: ") + same.message();
}

// The cases, a few runs of the program at a time.
void ExpectEach(const std::vector<Damage>& damages, const SavedGame& g = MidGame()) {
    // Stops before the first run if the save was not made; otherwise each case would fail with a
    // message about its damage and hide the real cause.
    ASSERT_FALSE(g.slot.empty());
    ASSERT_FALSE(g.whole.empty());
    const std::string base = NewFolder("damage_");
    constexpr size_t kAtOnce = 3;
    // One batch ends before the next one starts. With 7 damages the batches are 0 to 2, 3 to 5 and
    // 6 alone, which is why the loop that collects counts runs.size() and not kAtOnce.
    for (size_t first = 0; first < damages.size(); first += kAtOnce) {
        std::vector<std::future<std::string>> runs;
        for (size_t k = first; k < damages.size() && k < first + kAtOnce; ++k)
            runs.push_back(std::async(std::launch::async, [&damages, &base, &g, k] {
                // The index names the folder, so runs under way together do not share files. The
                // references stay valid because the batch is waited for before this function
                // returns.
                return Continue(g, damages[k], base + "/" + std::to_string(k));
            }));
        // The results are checked on the test's own thread and in the order of the cases,
        // whichever run ends first. get() also rethrows what a case threw, for example a failed
        // copy.
        for (size_t k = first; k < first + runs.size(); ++k)
            EXPECT_EQ(runs[k - first].get(), "") << damages[k].what;
    }
}

// The offset of each mark that opens an entry, in ascending order. The mark that closes the file
// is the same text, so it is the last offset here, though no entry follows it.
std::vector<size_t> EntryStarts(const std::string& slot) {
    std::vector<size_t> at;
    for (size_t p = slot.find("_$#|_"); p != std::string::npos; p = slot.find("_$#|_", p + 1))
        at.push_back(p);
    return at;
}

std::vector<std::string> EntryNames(const std::string& slot) {
    std::vector<std::string> names;
    // A name lies between the opening mark, 5 characters long, and "_$|#_". In "_$#|_A_$|#_x_$#|_"
    // the first mark gives from 5 and to 6, hence "A"; the closing mark at 12 has no "_$|#_" after
    // it and is passed over. The second test keeps a name from reaching into the next entry; when
    // there is no next mark, npos is the largest value and the test holds.
    for (size_t p : EntryStarts(slot)) {
        const size_t from = p + 5, to = slot.find("_$|#_", from);
        if (to != std::string::npos && to < slot.find("_$#|_", from))
            names.push_back(slot.substr(from, to - from));
    }
    return names;
}

// The entry with its record `piece` (counting from 0, split at "#@&")
// changed by fn.
std::string WithPiece(const std::string& slot, const std::string& entry, int piece,
                      const std::function<std::string(const std::string&)>& fn) {
    // Steps over `piece` marks of 3 characters each, then hands fn the text up to the next mark,
    // which itself stays in place. In "a#@&b#@&", piece 1 starts at 4 and ends at 5, so fn gets
    // "b". The piece must exist: a mark that is not found is not noticed here.
    std::string text = EntryText(slot, entry);
    size_t from = 0;
    for (int k = 0; k < piece; ++k) from = text.find("#@&", from) + 3;
    const size_t to = text.find("#@&", from);
    text.replace(from, to - from, fn(text.substr(from, to - from)));
    return WithEntry(slot, entry, text);
}

// The record of a piece: what follows its index and separator.
std::string RecordPart(const std::string& piece, const std::string& separator) {
    // "3|_|S|_|B_%t" with the separator "|_|S|_|" gives "B_%t": found at 1, plus its 7 characters,
    // so the record starts at 8. The separator has to be in the piece.
    return piece.substr(piece.find(separator) + separator.size());
}

// The slot with one field of a record of a list entry set to value.
Damage FieldDamage(const std::string& entry, int piece, const std::string& separator,
                   const std::string& section, const std::string& field, const std::string& value,
                   Outcome outcome = Outcome::Refused) {
    // value replaces the whole line, so it carries its type mark, as in "N_%99". A negative piece
    // means that the entry is a single record with no pieces. Everything is captured by copy, as
    // the damage is applied later, when these arguments are gone.
    return {entry + " " + field + " = " + value,
            [=](const std::string& slot) {
                const int line = FieldLine(slot, section, field);
                if (piece < 0) return WithEntry(slot, entry, WithLine(EntryText(slot, entry), line, value));
                // The line number counts from the record's first line, so index and separator are
                // set aside and put back in front afterwards. Capturing by reference is enough
                // here, since WithPiece calls this before it returns.
                return WithPiece(slot, entry, piece, [&](const std::string& p) {
                    const std::string head = p.substr(0, p.find(separator) + separator.size());
                    return head + WithLine(RecordPart(p, separator), line, value);
                });
            },
            outcome};
}

// The index of the piece of Items.txt that holds the item of that ID.
int ItemPiece(const std::string& slot, const std::string& id) {
    // The bars put around the list and the ID make a whole ID match and not a part of a longer
    // one. The bars before the match are the index: in "|A|B|C|", "|B|" is found at 2 with one bar
    // before it, so B is piece 1. The ID must be in the list, and the list must be in the order of
    // the pieces.
    const std::string ids = "|" + EntryText(slot, "items_id.txt") + "|";
    const size_t at = ids.find("|" + id + "|");
    int k = 0;
    for (size_t p = 0; p < at; ++p) k += ids[p] == '|';
    return k;
}

// References count from 1 while pieces count from 0: the item of piece 4 is written "I_&5" with
// the separator "_&".
std::string ItemReference(const std::string& slot, const std::string& id, const char* sep) {
    return std::string("I") + sep + std::to_string(ItemPiece(slot, id) + 1);
}

}  // namespace

TEST(DamagedSave, ACutAtAnyPointOrAtAnEntryBoundaryIsRefused) {
    const std::string& slot = MidGame().slot;
    std::vector<Damage> damages;
    for (int k = 1; k <= 16; ++k) {
        // Sixteen cuts spread evenly, neither at the start nor at the end: a save of 17000 bytes
        // is cut at 1000, 2000 and so on up to 16000.
        const size_t at = slot.size() * k / 17;
        damages.push_back(
            {"cut at byte " + std::to_string(at), [at](const std::string& s) { return s.substr(0, at); }});
    }
    // At each entry boundary: before the separator that opens the next entry
    // (the last one closes the file).
    for (size_t at : EntryStarts(slot))
        if (at > 0)
            damages.push_back({"cut at the entry boundary " + std::to_string(at),
                               [at](const std::string& s) { return s.substr(0, at); }});
    // The smallest cut there is: all entries are complete and just the closing mark lacks its last
    // character.
    damages.push_back({"the last byte", [](const std::string& s) { return s.substr(0, s.size() - 1); }});
    ExpectEach(damages);
}

TEST(DamagedSave, AnEntryRemovedOrTwiceOrLineEndsChangedIsRefused) {
    std::vector<Damage> damages;
    // The names are read from the save itself, so an entry added to the format later is covered
    // without a change here.
    for (const std::string& name : EntryNames(MidGame().slot))
        damages.push_back(
            {"without " + name, [name](const std::string& s) { return WithoutEntry(s, name); }});
    // The closing mark, 5 characters, is taken off and put back after the second copy, so the file
    // is well formed and the repeated entry is its one defect.
    damages.push_back({"Engine.txt twice", [](const std::string& s) {
                           const std::string entry = EntryHead("Engine.txt") + EntryText(s, "Engine.txt");
                           return s.substr(0, s.size() - 5) + entry + "_$#|_";
                       }});
    auto lf = [](std::string text) {
        // Erasing the CR leaves `at` on the LF, from where the search goes on.
        for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
            text.erase(at, 1);
        return text;
    };
    damages.push_back({"CR LF made LF throughout", lf});
    // With one entry changed and the others left in CR LF, the refusal has to come from that
    // entry's own text.
    for (const char* entry : {"Engine.txt", "Inventario.txt", "Items.txt", "Tasks.txt"})
        damages.push_back({std::string("CR LF made LF in ") + entry, [entry, lf](const std::string& s) {
                               return WithEntry(s, entry, lf(EntryText(s, entry)));
                           }});
    damages.push_back({"LF made CR LF in Engine.txt's texts", [](const std::string& s) {
                           std::string text = EntryText(s, "Engine.txt");
                           // Put before the first line end, this adds a line after the first one:
                           // "N_%1" followed by "S_%x", then the rest. It is what a line break
                           // within a text would become, and each later field moves down by one
                           // line.
                           text.insert(text.find("\r\n"), "\r\nS_%x");
                           return WithEntry(s, "Engine.txt", text);
                       }});
    ExpectEach(damages);
}

TEST(DamagedSave, ARecordShortOrLongOrAPieceMissingIsRefused) {
    std::vector<Damage> damages;
    // Searching back from size - 3 skips the line end that closes the record and finds the one
    // before it. "a\r\nb\r\n" has 6 characters; the search from 3 finds 1, and 1 + 2 characters
    // are kept, "a\r\n". The record needs at least two lines.
    auto dropLastLine = [](const std::string& r) { return r.substr(0, r.rfind("\r\n", r.size() - 3) + 2); };
    // The added line is well formed in itself, so the number of lines is all that is wrong.
    auto addLine = [](const std::string& r) { return r + "B_%f\r\n"; };
    for (const char* entry : {"Engine.txt", "Inventario.txt", "BlockAdmin.txt"}) {
        damages.push_back({std::string(entry) + " a line short", [=](const std::string& s) {
                               return WithEntry(s, entry, dropLastLine(EntryText(s, entry)));
                           }});
        damages.push_back({std::string(entry) + " a line long", [=](const std::string& s) {
                               return WithEntry(s, entry, addLine(EntryText(s, entry)));
                           }});
    }
    struct Listed {
        const char* entry;
        const char* separator;
        int piece;
    };
    // One record of each kind that is kept as a list, with the separator of that kind. The piece
    // must exist in the mid-game save, for example at least 41 items for piece 40.
    for (const Listed& l : {Listed{"Items.txt", "|_|I|_|", 40}, Listed{"Scenes.txt", "|_|S|_|", 3},
                            Listed{"Friends.txt", "%&%", 0}, Listed{"Tasks.txt", "%&%", 2},
                            Listed{"SortRules.txt", "|_|L|_|", 0}}) {
        const std::string sep = l.separator;
        damages.push_back({std::string(l.entry) + " a record a line short", [=](const std::string& s) {
                               return WithPiece(s, l.entry, l.piece, [&](const std::string& p) {
                                   return p.substr(0, p.find(sep) + sep.size()) +
                                          dropLastLine(RecordPart(p, sep));
                               });
                           }});
        damages.push_back({std::string(l.entry) + " a record a line long", [=](const std::string& s) {
                               return WithPiece(s, l.entry, l.piece,
                                                [&](const std::string& p) { return p + "N_%0\r\n"; });
                           }});
        // The separator and the record stay as they were, so the index alone is out of range here,
        // and absent in the next case.
        damages.push_back(
            {std::string(l.entry) + " a record's index out of range", [=](const std::string& s) {
                 return WithPiece(s, l.entry, l.piece,
                                  [&](const std::string& p) { return "99999" + p.substr(p.find(sep)); });
             }});
        damages.push_back({std::string(l.entry) + " a record without its index", [=](const std::string& s) {
                               return WithPiece(s, l.entry, l.piece,
                                                [&](const std::string& p) { return p.substr(p.find(sep)); });
                           }});
    }
    damages.push_back({"an item's record removed", [](const std::string& s) {
                           std::string text = EntryText(s, "Items.txt");
                           const size_t from = text.find("#@&") + 3;
                           // Takes out the second piece together with its mark: "a#@&b#@&c#@&"
                           // becomes "a#@&c#@&", from 4 and 4 characters long. The pieces left are
                           // all complete, so the gap shows just in their indices and their
                           // number.
                           text.erase(from, text.find("#@&", from) + 3 - from);
                           return WithEntry(s, "Items.txt", text);
                       }});
    damages.push_back({"Items.txt without its last mark", [](const std::string& s) {
                           const std::string text = EntryText(s, "Items.txt");
                           return WithEntry(s, "Items.txt", text.substr(0, text.size() - 3));
                       }});
    damages.push_back(
        {"xFiles.txt cut", [](const std::string& s) { return WithEntry(s, "xFiles.txt", "#@&"); }});
    ExpectEach(damages);
}

TEST(DamagedSave, AnIndexOrAValueOutOfRangeInEachRecordKindIsRefused) {
    const std::string& slot = MidGame().slot;
    // Looked up in the save and not written as a number, so the cases below still reach the candle
    // when the order of the items changes.
    const int candle = ItemPiece(slot, "CANDLE_INVENTORY");
    // The values keep the file's notation, a type letter before "_%" and, in lists, "_&" within an
    // element and "_#" between elements. Most can therefore be read as values and are wrong by
    // range, by kind or against another field: "E_%0" lies below the first reference, which is 1,
    // and "N_%1e9" is a proper number but far too large.
    std::vector<Damage> damages = {
        // The engine: the current scene, references, lists, counts, sizes.
        FieldDamage("Engine.txt", -1, "", "ENGINE", "curScene", "E_%0"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "curScene", "E_%-1"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "curScene", "E_%NaN"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "curScene", "E_%9999"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "curScene", "U_%"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "curFlowFriend", "F_%99999"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "ScreenTask", "T_%1e9"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "FreeFlows", "A_%U_&_#F_&99999"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "MouseBlocked", "N_%3"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "mcPopUp_font_size", "N_%100000"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "mcPopUp2_width", "N_%1e12"),
        FieldDamage("Engine.txt", -1, "", "ENGINE", "GameFrameRate", "N_%Infinity"),
        // A count and its list that disagree.
        FieldDamage("Engine.txt", -1, "", "ENGINE", "nActions", "N_%1e15"),
        {"a flag more than the save counts",
         [](const std::string& s) {
             // The counterpart of the case above: there the count changes and the list stays, here
             // the list gains an element and nActions stays as saved.
             const int line = FieldLine(s, "ENGINE", "Actions");
             const std::string engine = EntryText(s, "Engine.txt");
             return WithEntry(s, "Engine.txt",
                              WithLine(engine, line, RecordLine(engine, line) + "_#S_&GHOST_SHOW_DIAL"));
         }},
        {"an over-long flag list",
         [](const std::string& s) {
             // Builds a well-formed list of 70001 texts, "A" and then "F0" to "F69999", so that
             // its length and not its notation is what the loader meets.
             const int line = FieldLine(s, "ENGINE", "Actions");
             std::string flags = "A_%S_&A";
             for (int k = 0; k < 70000; ++k) flags += "_#S_&F" + std::to_string(k);
             return WithEntry(s, "Engine.txt", WithLine(EntryText(s, "Engine.txt"), line, flags));
         }},
        // The inventory: carried items, the selected box.
        FieldDamage("Inventario.txt", -1, "", "INVENTARIO", "Items", "A_%I_&99999"),
        FieldDamage("Inventario.txt", -1, "", "INVENTARIO", "Items",
                    "A_%" + ItemReference(slot, "AUX_CABINET", "_&")),  // a spot of a wall, not of the bar
        FieldDamage("Inventario.txt", -1, "", "INVENTARIO", "BoxDragged", "N_%99"),
        FieldDamage("Inventario.txt", -1, "", "INVENTARIO", "BoxDragged", "N_%0.5"),
        FieldDamage("Inventario.txt", -1, "", "INVENTARIO", "ItemDragged", "I_%99999"),
        // Items: the carried candle's box, stack and symbol; a flag; a reference.
        FieldDamage("Items.txt", candle, "|_|I|_|", "ITEM", "BoxIndex", "N_%999"),
        FieldDamage("Items.txt", candle, "|_|I|_|", "ITEM", "InvMultipleCount", "N_%1e9"),
        FieldDamage("Items.txt", candle, "|_|I|_|", "ITEM", "ExportMovieName", "S_%NO_SUCH_SYMBOL"),
        FieldDamage("Items.txt", candle, "|_|I|_|", "ITEM", "InInventory", "S_%yes"),
        FieldDamage("Items.txt", candle, "|_|I|_|", "ITEM", "Voice", "V_%99999"),
        // Scenes, event lists, tasks, sorting rules, the dialog controller.
        FieldDamage("Scenes.txt", 2, "|_|S|_|", "SCENE", "nCols", "N_%1e9"),
        FieldDamage("Scenes.txt", 2, "|_|S|_|", "SCENE", "CurCharacter", "O_%99999"),
        FieldDamage("Friends.txt", 0, "%&%", "FRIEND", "TargetItem", "I_%99999"),
        FieldDamage("Friends.txt", 0, "%&%", "FRIEND", "State", "N_%NaN"),
        FieldDamage("Tasks.txt", 0, "%&%", "TASK", "State", "N_%2.5"),
        FieldDamage("Tasks.txt", 0, "%&%", "TASK", "Item", "I_%99999"),
        FieldDamage("SortRules.txt", 0, "|_|L|_|", "SORT_RULE", "Activated", "X_%1"),
        FieldDamage("BlockAdmin.txt", -1, "", "BLOCK_ADMIN", "curBlockIndex", "N_%99"),
        FieldDamage("BlockAdmin.txt", -1, "", "BLOCK_ADMIN", "curBlock", "K_%99999"),
        {"a walking character that the save has not",
         [](const std::string& s) { return WithEntry(s, "WalkingMovieCharacters.txt", "7#@&"); }},
    };
    ExpectEach(damages);
}

TEST(DamagedSave, ACharacterAVoiceOrADialogBlockOutOfRangeIsRefused) {
    // These pieces and fields are those of the dialogs fixture game's save, so the indices here
    // have to exist in that save and not in the mid-game one.
    std::vector<Damage> damages = {
        FieldDamage("MovieCharacters.txt", 0, "|_|O|_|", "MOVIE_CHARACTER", "CurrentScene", "E_%99999"),
        FieldDamage("MovieCharacters.txt", 0, "|_|O|_|", "MOVIE_CHARACTER", "curWalking", "N_%99"),
        FieldDamage("MovieCharacters.txt", 0, "|_|O|_|", "MOVIE_CHARACTER", "fPath1", "A_%N_&1_#N_&2"),
        FieldDamage("Voices.txt", 0, "", "VOICE", "CurDialog", "D_%99999"),
        FieldDamage("Voices.txt", 0, "", "VOICE", "State", "S_%talking"),
        FieldDamage("Blocks.txt", 1, "|_|K|_|", "BLOCK", "Voice", "V_%99999"),
        FieldDamage("Blocks.txt", 1, "|_|K|_|", "BLOCK", "Used", "N_%2"),
        {"a dialog block's record removed",
         [](const std::string& s) {
             std::string text = EntryText(s, "Blocks.txt");
             // Removes the first piece with its mark; the blocks that follow keep the indices they
             // had.
             text.erase(0, text.find("#@&") + 3);
             return WithEntry(s, "Blocks.txt", text);
         }},
        {"MovieCharacters.txt cut",
         [](const std::string& s) {
             const std::string text = EntryText(s, "MovieCharacters.txt");
             // The slot's own marks around the entry stay whole, so the cut has to be noticed
             // while the entry itself is read.
             return WithEntry(s, "MovieCharacters.txt", text.substr(0, text.size() / 2));
         }},
    };
    ExpectEach(damages, DialogsRoom());
}
