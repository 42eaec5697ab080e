#pragma once
// The saved-state value encoding. Every saved value is one text: a tag
// letter, a separator and the value's text ("N_%12", "S_%hello",
// "E_%3"). The separator is "_%" at the top level and "_&" inside a list
// element; list elements are joined by "_#". References to the engine's
// objects are written as their registry Index (voices and dialog lines also
// with their ID) and read back through the index maps of the load; clips are
// written as dotted paths from the root clip. "DESIGN", "FUNCTION" and
// "ERROR" stand alone, without tag or separator, and read back as no value.
//
// Limits that the writer keeps so that a value can always be read back:
// a text never holds CR LF (it is written with LF), a list element never
// holds "_#" (written "-#"), no text holds "_$" (written "-$", which keeps
// the slot file's separators out); each substitution is logged. Lists are one
// level deep: a list inside a list is written "ERROR".

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/SaveKeyLists.h"
#include "save/StateValue.h"

class Minigame;
class RecordText;
class BlockAdmin;

class StateSerializer {
  public:
    // designName: the name the value is saved under (a record field's saved
    // name, a clip variable's name), or "". separator: "" at the top level,
    // "_&" for a list element.
    static std::string EncodeValue(const StateValue& value, std::string_view designName = {},
                                   std::string_view separator = {});
    // EncodeValue at the top level, appended to out.
    static void AppendEncodedValue(std::string& out, const StateValue& value, std::string_view designName);
    // A text as EncodeValue writes it, appended to out, for writers that
    // hold the text itself and need no StateValue for it. element: written
    // as a list element ("_&"), else at the top level ("_%").
    static void AppendText(std::string& out, std::string_view text, std::string_view designName,
                           bool element = false);
    // AppendText into a record's text: a text that needs no guard is put as
    // it is, with the short pieces.
    static void AppendText(RecordText& out, std::string_view text, const char* designName,
                           bool element = false);
    // Any value, at the top level or as a list element.
    static void AppendValue(std::string& out, const StateValue& value, std::string_view designName,
                            bool element);
    // separator "" means "_%". A list value is written into reuseArray when
    // one is given (emptied first), and the result holds that same list.
    // Text and list values keep everything after the first separator;
    // references are looked up through the engine's index maps, and voice and
    // dialog references must also match their saved ID; anything that does
    // not resolve reads as no value.
    static StateValue DecodeValue(std::string_view text, std::string_view separator = {},
                                  const StateListPtr& reuseArray = nullptr);
    // What a decode met that a whole save never holds: a text that is no
    // value of the format (no known tag, a number or an index that does not
    // read as one, a list inside a list), and the first reference whose index
    // lies beyond the saved list of its kind (SavedReferenceRange).
    struct DecodeCheck {
        bool Unreadable = false;
        char FarTag = 0;  // 0: every reference lies within its list
        double FarIndex = 0;
        bool FarInList = false;
    };
    // DecodeValue at the top level, checking the text in the same pass.
    static StateValue DecodeCheckedValue(std::string_view text, DecodeCheck& check);
    // DecodeCheckedValue for a look at the value's kind: a text is not made
    // (an empty text stands for it).
    static StateValue DecodeCheckedKind(std::string_view text, DecodeCheck& check);
    // The characters of a top-level text value ("S_%hello": "hello"); none
    // when the text is no text value.
    static std::optional<std::string_view> TextOf(std::string_view text);
    // How many objects a saved reference of that tag may point to: the
    // entries of the saved name list its index map was built from, or, for
    // the kinds read by their registry position, the registry. -1 for no
    // reference tag.
    static long SavedReferenceRange(char tag);
    // The field's value from line `position` of a record, or `current` when
    // the position is -1 or lies beyond the record. A list field is decoded
    // into its current list.
    static StateValue ReadField(int position, const std::vector<std::string_view>& lines,
                                std::string_view separator, const StateValue& current);
    // A record's lines, split at CR LF. expected: how many lines the caller
    // expects, room made for them (0: as many as the record has).
    static std::vector<std::string_view> SplitRecordLines(std::string_view record, size_t expected = 0);
    // SplitRecordLines into `lines` (emptied first), for a caller that splits
    // record after record into one vector.
    static void SplitRecordLines(std::string_view record, std::vector<std::string_view>& lines,
                                 size_t expected = 0);

    // ---- Records ------------------------------------------------------
    // Each writer gives the record text of one object; each reader fills an
    // existing object from a record text, field by field through the
    // section's field map, and then settles what derives from the fields
    // read: counts follow their lists, and indexes into boxes, grids, paths
    // and blocks that lie outside them read as none (with a trace line).
    static std::string SaveEngineState();
    static void LoadEngineState(std::string_view text);
    static std::string SaveInventoryState();
    static void LoadInventoryState(std::string_view text);
    // Packs the item's walk-base cache into ZipBaseCacheBuffer first when the
    // cache is filled.
    static std::string EncodeItem(Item& item);
    // EncodeItem appended to out.
    static void AppendEncodedItem(std::string& out, Item& item);
    static void DecodeItem(std::string_view text, Item& item);
    static std::string EncodeScene(const Scene& scene);
    static void DecodeScene(std::string_view text, Scene& scene);
    static std::string EncodeMovieCharacter(const MovieCharacter& character);
    static void DecodeMovieCharacter(std::string_view text, MovieCharacter& character);
    static std::string EncodeFriend(const Friend& list);
    static void DecodeFriend(std::string_view text, Friend& list);
    static std::string EncodeSceneGroup(const SceneGroup& group);
    static void DecodeSceneGroup(std::string_view text, SceneGroup& group);
    static std::string EncodeSortRule(const SortRule& rule);
    static void DecodeSortRule(std::string_view text, SortRule& rule);
    static std::string EncodeMinigame(const Minigame& game);
    static void DecodeMinigame(std::string_view text, Minigame& game);
    static std::string EncodeTask(const Task& task);
    static void DecodeTask(std::string_view text, Task& task);
    static std::string SaveBlockAdmin(const BlockAdmin& admin);
    static void LoadBlockAdmin(std::string_view text, BlockAdmin& admin);
    static std::string EncodeBlock(const Block& block);
    static void DecodeBlock(std::string_view text, Block& block);
    static std::string EncodeVoice(const Voice& voice);
    static void DecodeVoice(std::string_view text, Voice& voice);

    // Makes the readers use the engine's fifteen field maps themselves.
    static void BindFieldMaps();
    // The bound field map of a section; null before BindFieldMaps.
    static const std::vector<int>* FieldMap(SaveSection section);

    // While on, the clips and text fields of an item's authored design are
    // written "DESIGN" (the save turns it on for the clip variables file).
    static inline bool DesignCheck = false;
    static inline std::array<const std::vector<int>*, kSaveSectionCount> BoundFieldMaps{};

    // The children of an item's clip that belong to its authored design and
    // are never saved.
    static constexpr const char* DesignClipNames =
        ";mcBlock;mcDrag;mcFront;mcBase;mcTarget;mcGraphTouch;mcSombra;mcPanel;mcSincro;";

    // DesignCheck off and no field maps bound.
    static void Reset();
};
