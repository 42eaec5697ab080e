/*
 * Chooses the branch of a conditional task and launches it. ExecConditional goes through the
 * branches in order; TestCondition splits a branch's text at ";" and TestTerm looks up each term's
 * kind in the table that Kinds builds, then runs that row's test on a TermInput. All terms of a
 * branch must hold. A failed term moves on to the next branch, while a halted one ends the whole
 * search. The tests read the shared Engine state, and HitCharacter also writes to its branch.
 */
#include "tasks/Conditions.h"

#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/CharacterRegistry.h"
#include "engine/DynamicVariables.h"
#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Factories.h"
#include "engine/Flags.h"
#include "engine/Flows.h"
#include "engine/HaltEngine.h"
#include "engine/NumberText.h"
#include "engine/ValueResolution.h"
#include "runtime/Clip.h"
#include "tasks/ConditionText.h"
#include "tasks/Friend.h"
#include "tasks/ItemFamily.h"
#include "tasks/Task.h"
#include "world/ClipLookup.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/SceneGroup.h"
#include "world/WalkGrid.h"

namespace {

// Halted is kept apart from Fails so that an error in one branch does not let a later branch, such
// as an ELSE, launch as if nothing had happened.
enum class Term { Holds, Fails, Halted };

Term Of(bool holds) {
    return holds ? Term::Holds : Term::Fails;
}

Term Halt(const std::string& reason) {
    HaltEngine(reason);
    return Term::Halted;
}

// ---- Look-ups -------------------------------------------------------------

// A clip path from the root clip, with or without its "Main.Root." prefix.
rt::Clip* RootPath(const std::string& path) {
    if (path.starts_with(RootPathPrefix)) return FindRootPath(path.substr(RootPathPrefix.size()));
    return FindRootPath(path);
}

rt::Clip* SceneClip() {
    return Engine.curScene ? Engine.curScene->Movie : nullptr;
}

rt::Clip* CurrentCharacterClip() {
    return Engine.curScene ? Engine.curScene->Personaje : nullptr;
}

// Gives null when the object, its clip or the mcGraph child is absent, so callers need a single
// check.
rt::Clip* GraphOf(const Item* item) {
    if (!item || !item->mc) return nullptr;
    return item->mc->childByName("mcGraph").get();
}

// Player text never names a clip.
rt::Clip* ClipOfValue(const ScriptValue& v) {
    if (v.IsClip()) return v.clip;
    if (v.IsText() && !v.HasLiteral()) return RootPath(v.text);
    return nullptr;
}

rt::Point StageOrigin(const rt::Clip* clip) {
    return clip->localToGlobal(rt::Point{0, 0});
}

// A stage point of the current scene that a walk may reach: the walk test
// of the grid, the blocking item bases and the engine's switches, without
// the walk-blocker clips.
bool StagePointWalkable(rt::Point stage) {
    Scene* scene = Engine.curScene;
    if (!scene) return false;
    const bool blockerClips = false;
    return IsPointWalkable(*scene, stage.x, stage.y, &blockerClips);
}

int FirstVersionNumber() {
    // With no recorded version the number is 9999, so a "greater than" test against an ordinary
    // version number holds and a "less than" test fails.
    return Engine.FirstPlayedVersion > 0 ? static_cast<int>(Engine.FirstPlayedVersion) : 9999;
}

// ---- Comparisons ----------------------------------------------------------

struct Comparison {
    std::string leftRaw;  // the left part before its own resolution
    ScriptValue left;
    std::string op;
    ScriptValue right;
};

// A side is resolved again unless it holds player text, which stays literal.
ScriptValue ResolveSide(const ScriptValue& side, Task& task) {
    if (side.HasLiteral()) return side;
    // This is a second pass: TestTerm has already resolved the value as a whole, and now each side
    // is resolved on its own.
    return ResolveValue(side.text, &task);
}

std::optional<Comparison> SplitComparison(const ScriptValue& value, Task& task) {
    if (!value.IsText()) return std::nullopt;
    // The literal marks block operator positions, so an "=" typed by the player stays text and
    // cannot split the comparison.
    OperatorSplit split = FindConditionOperator(value.text, value.literal);
    if (!split.found) return std::nullopt;
    Comparison c;
    ScriptValue left = value.Slice(0, split.leftEnd);
    // Kept because resolution may replace the name with its value, and VariableComparison still
    // has to recognise the keypad's variable by name.
    c.leftRaw = left.text;
    c.left = ResolveSide(left, task);
    c.op = split.op;
    c.right = ResolveSide(value.Slice(split.rightBegin, split.rightEnd - split.rightBegin), task);
    return c;
}

// The keypad's code may only be compared with a plain value or a clip path
// whose dotted pieces all begin with "mc".
bool AcceptablePlayerCodeOperand(const ScriptValue& right) {
    // "1234" and "mcA.mcB" are accepted. "mcA.total" is refused, and so is "3.5", because its
    // pieces do not begin with "mc". Player text passes without this test.
    if (!right.IsText() || right.HasLiteral()) return true;
    std::string text = right.text;
    if (size_t at = text.find(RootPathPrefix); at != std::string::npos) text.erase(at, RootPathPrefix.size());
    if (text.find('.') == std::string::npos) return true;
    for (const std::string& piece : SplitText(text, '.')) {
        if (!piece.starts_with("mc")) return false;
    }
    return true;
}

// "object op number" terms on a clip's frames.
Term FrameComparison(const ScriptValue& value, Task& task, bool ofGraph, bool total) {
    std::optional<Comparison> c = SplitComparison(value, task);
    if (!c) return Term::Fails;
    rt::Clip* clip = nullptr;
    if (ofGraph) {
        clip = GraphOf(FindItem(c->left.AsText(), &task));
        // A missing graph clip only fails the term, whereas a missing clip named directly halts
        // below.
        if (!clip) return Term::Fails;
    } else {
        clip = ClipOfValue(c->left);
        if (!clip) return Halt("Condition clip not found: " + c->leftRaw);
    }
    const int frames = total ? clip->totalFrames() : clip->currentFrame();
    // The frame number is turned into text because CompareValues takes both sides as text.
    return Of(CompareValues(NumberToText(frames), c->op, c->right.AsText()));
}

rt::Clip* TextFieldClip(const ScriptValue& v) {
    rt::Clip* clip = ClipOfValue(v);
    return clip && clip->textField() ? clip : nullptr;
}

// ---- Clips tested against a point ------------------------------------------

rt::Clip* HitClip(const ConditionBranch& branch, const std::string& value) {
    // The names on the branch come before the term's own value, and a name that finds no clip
    // falls through to the next. Only the value is also tried in the current scene.
    if (branch.MovieName) {
        if (rt::Clip* c = RootPath(*branch.MovieName)) return c;
    }
    if (branch.MovieName1) {
        if (rt::Clip* c = RootPath(*branch.MovieName1)) return c;
    }
    if (rt::Clip* c = RootPath(value)) return c;
    return Engine.curScene ? Engine.curScene->FindMovie(value) : nullptr;
}

// The limits are inclusive: with DeltaX 10, x values of 100 and 110 match and 100 and 111 do not.
// The positions are those within each clip's own parent, not on the stage.
bool WithinDeltas(const rt::Clip* a, const rt::Clip* b, const ConditionBranch& branch) {
    return std::fabs(a->x() - b->x()) <= branch.DeltaX && std::fabs(a->y() - b->y()) <= branch.DeltaY;
}

// The character clip of a branch: its CharacterName object, else the current
// character.
rt::Clip* BranchCharacterClip(const ConditionBranch& branch, Task& task) {
    if (!branch.CharacterName.empty()) {
        Item* item = FindItem(branch.CharacterName, &task);
        // A name that finds no object gives null; it does not fall back to the current character.
        return item ? item->mc : nullptr;
    }
    return CurrentCharacterClip();
}

Term HitCharacter(Task& task, ConditionBranch& branch, const std::string& value, bool hit) {
    rt::Clip* clip = HitClip(branch, value);
    if (!clip) {
        // A test build treats a missing clip as a failed term and goes on to the next branch.
        // Elsewhere the task is finished and the flows are aborted before the halt.
        if (IsTestBuild()) return Term::Fails;
        task.FinishTask();
        AbortFlows();
        return Halt("Condition clip not found: " + value);
    }
    // This changes the branch itself, so from now on BranchCharacterClip also sees the name in
    // CharacterName.
    if (branch.CharacterName.empty() && !branch.ItemName.empty()) branch.CharacterName = branch.ItemName;
    rt::Clip* character = nullptr;
    if (!branch.CharacterName.empty()) {
        Item* item = FindItem(branch.CharacterName, &task);
        if (!item || !item->mc) return Term::Fails;
        // An object of another scene cannot count as a hit. The check applies only to HIT_CHAR;
        // for DONTHIT_CHAR the point test below decides.
        if (hit && item->Scene && Engine.curScene && item->Scene != Engine.curScene) return Term::Fails;
        character = item->mc;
    } else {
        character = CurrentCharacterClip();
    }
    if (!character) return Term::Fails;
    const rt::Point p = StageOrigin(character);
    // Comparing with hit serves both kinds. A missing character has already failed above, so
    // neither kind holds without one.
    return Of(clip->hitTestPoint(p.x, p.y, true) == hit);
}

// The pointer where it is now, or where it was when the event list started.
Term MouseOver(const ConditionBranch& branch, const std::string& value, bool over) {
    rt::Clip* clip = HitClip(branch, value);
    // Without the clip both the "over" and the "not over" kind fail.
    if (!clip) return Term::Fails;
    const rt::Point p =
        branch.LiveMousePosition ? PointerPosition() : rt::Point{Engine.ReleaseXMouse, Engine.ReleaseYMouse};
    return Of(clip->hitTestPoint(p.x, p.y, true) == over);
}

Term DepthAgainstCharacter(Task& task, const ConditionBranch& branch, bool greater) {
    Item* item = branch.ItemName.empty() ? nullptr : FindItem(branch.ItemName, &task);
    rt::Clip* character = BranchCharacterClip(branch, task);
    // Both clips need a parent, because their depth is their child index within it.
    if (!item || !item->mc || !item->mc->parent() || !character || !character->parent()) return Term::Fails;
    const int itemIndex = item->mc->parent()->getChildIndex(item->mc);
    const int charIndex = character->parent()->getChildIndex(character);
    // Equal indexes satisfy both kinds: an item at 5 and a character at 5, each in its own parent,
    // hold for "greater" and for "less".
    return Of(greater ? itemIndex >= charIndex : itemIndex <= charIndex);
}

// ---- The term kinds ----------------------------------------------------------

// What a term's test sees: its value as written and, for the kinds that
// resolve it first, the resolved value, its text and that text upper-cased.
struct TermInput {
    // Refers to a string local to TestTerm, so a test must not keep it after it returns.
    const std::string& raw;
    ScriptValue value;
    std::string text;
    std::string upper;
    Task& task;
    ConditionBranch& branch;
};

using TermTest = std::function<Term(TermInput&)>;

// A yes-or-no question about the game; no answer makes both the kind and its
// negation fail.
using Probe = std::function<std::optional<bool>(TermInput&)>;

TermTest Is(Probe probe) {
    return [probe = std::move(probe)](TermInput& in) {
        const std::optional<bool> answer = probe(in);
        return answer ? Of(*answer) : Term::Fails;
    };
}

TermTest IsNot(Probe probe) {
    return [probe = std::move(probe)](TermInput& in) {
        const std::optional<bool> answer = probe(in);
        return answer ? Of(!*answer) : Term::Fails;
    };
}

struct TermKind {
    // When false, TestTerm leaves value, text and upper empty, and the test may read only raw.
    bool resolveFirst = true;
    TermTest test;
};

using TermKinds = std::unordered_map<std::string, TermKind>;

void Add(TermKinds& kinds, const std::string& name, TermTest test) {
    // A name added twice keeps the later test, so the names must be unique across all the Add
    // functions.
    kinds[name] = TermKind{true, std::move(test)};
}

// A pair of kinds, the second the negation of the first.
void AddPair(TermKinds& kinds, const std::string& is, const std::string& isNot, const Probe& probe) {
    Add(kinds, is, Is(probe));
    Add(kinds, isNot, IsNot(probe));
}

void AddUnresolved(TermKinds& kinds, const std::string& name, TermTest test) {
    // For tests that need the text as written, to look up a variable by name or to split the text
    // before its sides are resolved.
    kinds[name] = TermKind{false, std::move(test)};
}

// ---- Flags, families and variables

bool VariableEquals(const std::string& value, Task& task) {
    // The whole text is upper-cased before the split, the right side included: "door=open"
    // compares the variable DOOR with what "OPEN" resolves to.
    const std::string upper = UpperText(value);
    const size_t eq = upper.find('=');
    const std::string name = upper.substr(0, eq);
    const std::string right = eq == std::string::npos ? std::string() : upper.substr(eq + 1);
    std::optional<std::string> current = GetDynamicVar(name, &task);
    // An undefined variable or a missing "=" gives false, even when the right side is empty.
    return current && eq != std::string::npos && *current == ResolveText(right, &task);
}

Term VariableComparison(TermInput& in, bool byLength) {
    std::optional<Comparison> c = SplitComparison(in.value, in.task);
    if (!c) return Term::Fails;
    // Only the plain comparison is limited this way; comparing the keypad code by length takes any
    // operand.
    if (!byLength && c->leftRaw == PlayerCodeVariable && !AcceptablePlayerCodeOperand(c->right)) {
        return Halt("Keypad code compared with a dotted value: " + c->right.text);
    }
    return Of(CompareValues(c->left.AsText(), c->op, c->right.AsText(), byLength));
}

Term TextFieldEquals(const std::string& value, Task& task) {
    // The split is at the first "=" and comes before resolution. Any further "=" belongs to the
    // expected text, and one inside a resolved value cannot move the split.
    const size_t eq = value.find('=');
    if (eq == std::string::npos) return Term::Fails;
    rt::Clip* field = TextFieldClip(ResolveValue(value.substr(0, eq), &task));
    if (!field) return Term::Fails;
    return Of(field->textField()->text() == ResolveText(value.substr(eq + 1), &task));
}

Term TextFieldLength(const std::string& value, Task& task) {
    // "mcCode>=4" splits into "mcCode", ">=" and "4"; each side is resolved only afterwards.
    OperatorSplit split = FindConditionOperator(value);
    if (!split.found) return Term::Fails;
    rt::Clip* field = TextFieldClip(ResolveValue(value.substr(0, split.leftEnd), &task));
    if (!field) return Term::Fails;
    const std::string right =
        ResolveText(value.substr(split.rightBegin, split.rightEnd - split.rightBegin), &task);
    return Of(CompareValues(field->textField()->text(), split.op, right, true));
}

void AddFlagAndVariableKinds(TermKinds& kinds) {
    AddPair(kinds, "HAVE", "DONTHAVE", [](TermInput& in) { return HasAction(in.upper); });
    // An unknown family counts as not complete, so DONTHAVE_FAMILY holds for it.
    AddPair(kinds, "HAVE_FAMILY", "DONTHAVE_FAMILY", [](TermInput& in) {
        const ItemFamily* family = FindItemFamily(in.upper);
        return family && family->IsComplete();
    });
    Add(kinds, "DYNVAR", [](TermInput& in) { return VariableComparison(in, false); });
    Add(kinds, "DYNVAR_LEN", [](TermInput& in) { return VariableComparison(in, true); });
    AddUnresolved(kinds, "DYNVAR_DEF",
                  [](TermInput& in) { return Of(GetDynamicVar(in.raw, &in.task).has_value()); });
    AddUnresolved(kinds, "DYNVAR_NODEF",
                  [](TermInput& in) { return Of(!GetDynamicVar(in.raw, &in.task).has_value()); });
    AddUnresolved(kinds, "DYNVAR_IS", [](TermInput& in) { return Of(VariableEquals(in.raw, in.task)); });
    // A full negation, unlike the AddPair kinds that may have no answer: DYNVAR_ISNOT also holds
    // when the variable is undefined.
    AddUnresolved(kinds, "DYNVAR_ISNOT", [](TermInput& in) { return Of(!VariableEquals(in.raw, in.task)); });
    AddUnresolved(kinds, "DYNTEXT", [](TermInput& in) { return TextFieldEquals(in.raw, in.task); });
    AddUnresolved(kinds, "DYNTEXT_LEN", [](TermInput& in) { return TextFieldLength(in.raw, in.task); });
}

// ---- Scenes and scene groups

bool InScene(const std::string& name) {
    // Without a current scene this is false rather than unanswered, so NOT_IN_SCENE holds then.
    return Engine.curScene && Engine.curScene->Name == name;
}

Term GroupSceneCallsIntro(TermInput& in) {
    const SceneGroup* group = FindSceneGroup(ResolveText(in.upper, &in.task));
    if (!group) {
        // A missing group halts only in a test build; elsewhere it is an ordinary failure and the
        // next branch is tried.
        if (IsTestBuild()) return Halt("Scene group not found: " + in.upper);
        return Term::Fails;
    }
    return Of(group->CurrentCallDelayIntro());
}

void AddSceneKinds(TermKinds& kinds) {
    AddPair(kinds, "IN_SCENE", "NOT_IN_SCENE", [](TermInput& in) { return InScene(in.upper); });
    Add(kinds, "PREVIOUS_SCENE",
        [](TermInput& in) { return Of(Engine.PrevScene && Engine.PrevScene->Name == in.upper); });
    AddPair(kinds, "IN_SCENE_FAMILY", "NOT_IN_SCENE_FAMILY", [](TermInput& in) {
        const SceneGroup* group = FindSceneGroup(in.upper);
        // An unknown group or no current scene answers false, which makes NOT_IN_SCENE_FAMILY
        // hold.
        return group && Engine.curScene && group->HasScene(Engine.curScene->Name);
    });
    Add(kinds, "FAMILY_CURRENT_SCENE_CALL_INTRO", GroupSceneCallsIntro);
}

// ---- Characters

// A question about the current character's clip; no answer without one.
Probe OfCurrentCharacter(std::function<bool(const rt::Clip&, TermInput&)> question) {
    return [question = std::move(question)](TermInput& in) -> std::optional<bool> {
        const rt::Clip* character = CurrentCharacterClip();
        if (!character) return std::nullopt;
        return question(*character, in);
    };
}

Term CurrentCharacterHolds(TermInput& in) {
    const Item* item = FindItem(in.text, &in.task);
    const rt::Clip* character = CurrentCharacterClip();
    // The object must be in the inventory, not yet used, and owned by the current character.
    // Ownership is matched against the instance name of the character's clip.
    return Of(character && item && item->InInventory && !item->Used && item->Owner &&
              *item->Owner == character->name());
}

std::optional<bool> CharacterHere(TermInput& in) {
    const MovieCharacter* ch = FindMovieCharacter(in.text);
    // Without a known scene on either side there is no answer, so neither CHARACTER_IN_CURSCENE
    // nor CHARACTER_NOTIN_CURSCENE holds.
    if (!ch || !ch->CurrentScene || !Engine.curScene) return std::nullopt;
    return ch->CurrentScene == Engine.curScene;
}

Term CharacterFacing(TermInput& in) {
    std::vector<std::string> sides = SplitText(in.text, '=');
    // Exactly one "=" is needed, as in "mcA=LEFT". A malformed value only fails, but a well-formed
    // one that names no clip of the scene halts.
    if (sides.size() != 2) return Term::Fails;
    Item* item = Engine.curScene ? Engine.curScene->FindItemByClipName(sides[0]) : nullptr;
    if (!item || !item->mc) return Halt("No item of this scene has the clip " + sides[0]);
    // The side is compared in the case it was written in, with the LastOrientation property stored
    // on the clip.
    return Of(item->mc->get("LastOrientation").asString() == sides[1]);
}

std::optional<bool> FacesAsDesigned(TermInput& in) {
    const Item* item = FindItem(in.upper, &in.task);
    if (!item || !item->mc) return std::nullopt;
    // Only the signs count: a start scale of -1 and a present scale of -0.8 agree, while 0.8 means
    // the object is now mirrored.
    return (item->mc->scaleX() < 0) == (item->StartXScale < 0);
}

void AddCharacterKinds(TermKinds& kinds) {
    const auto named =
        OfCurrentCharacter([](const rt::Clip& c, TermInput& in) { return c.name() == in.text; });
    Add(kinds, "CURCHAR_IS", Is(named));
    Add(kinds, "CURCHAR_ISNOT", IsNot(named));
    AddPair(kinds, "CURCHAR_IS_VISIBLE", "CURCHAR_IS_NOT_VISIBLE",
            OfCurrentCharacter([](const rt::Clip& c, TermInput&) { return c.visible(); }));
    Add(kinds, "CURCHAR_HAS_ITEM", CurrentCharacterHolds);
    AddPair(kinds, "CHARACTER_IN_CURSCENE", "CHARACTER_NOTIN_CURSCENE", CharacterHere);
    Add(kinds, "CHAR_ORIENTATION", CharacterFacing);
    Add(kinds, "CHAR_POSITION", CharacterFacing);
    Add(kinds, "CHAR_IS_WALKING", [](TermInput& in) {
        FindMovieCharacter(in.text);
        return Term::Holds;
    });
    AddPair(kinds, "ORIENTATION_DESIGN", "NOT_ORIENTATION_DESIGN", FacesAsDesigned);
    Add(kinds, "IS_FROZEN", [](TermInput& in) {
        const Item* item = FindItem(in.upper, &in.task);
        return Of(item && item->Frozen);
    });
}

// ---- Objects and the inventory

bool IsItem(const Item* item, const std::string& id) {
    return item && item->ID == id;
}

std::optional<bool> TargetWalkable(TermInput& in) {
    const Item* item = FindItem(in.upper, &in.task);
    rt::Clip* target = item && item->mc ? item->mc->childByName("mcTarget").get() : nullptr;
    // An object without an mcTarget child gives no answer, so it is reported neither as walkable
    // nor as not walkable.
    if (!target) return std::nullopt;
    return StagePointWalkable(StageOrigin(target));
}

void AddObjectKinds(TermKinds& kinds) {
    Add(kinds, "ITEM_IN_INVENTORY", [](TermInput& in) {
        const Item* item = FindItem(in.upper, &in.task);
        return Of(item && item->InInventory);
    });
    // This kind and DRAGGED_ITEM ask the event list the task belongs to, so a task without one
    // fails. The two kinds after them read the shared Inventario instead.
    Add(kinds, "TARGET_ITEM", [](TermInput& in) {
        const Friend* list = in.task.ParentFriend;
        return Of(list && IsItem(list->TargetItem, in.text));
    });
    Add(kinds, "DRAGGED_ITEM", [](TermInput& in) {
        const Friend* list = in.task.ParentFriend;
        return Of(list && IsItem(list->DragItem, in.text));
    });
    Add(kinds, "REAL_TARGET_ITEM",
        [](TermInput& in) { return Of(IsItem(Inventario.RealTargetItem, in.text)); });
    Add(kinds, "INVENTORY_SELECTED_ITEM",
        [](TermInput& in) { return Of(IsItem(Inventario.ItemDragged, in.text)); });
    AddPair(kinds, "TARGETITEM_IS_WALKABLE", "TARGETITEM_ISNOT_WALKABLE", TargetWalkable);
    Add(kinds, "DEPTH_ITEM_GREATER_THAN_CHAR",
        [](TermInput& in) { return DepthAgainstCharacter(in.task, in.branch, true); });
    Add(kinds, "DEPTH_ITEM_LESS_THAN_CHAR",
        [](TermInput& in) { return DepthAgainstCharacter(in.task, in.branch, false); });
}

// ---- Clips, frames and positions

// A question about a clip of the current scene; no answer without it.
Probe OfSceneMovie(std::function<bool(const rt::Clip&)> question) {
    return [question = std::move(question)](TermInput& in) -> std::optional<bool> {
        rt::Clip* clip = Engine.curScene ? Engine.curScene->FindMovie(in.text) : nullptr;
        if (!clip) return std::nullopt;
        return question(*clip);
    };
}

// Both clips come from the branch, and the term's own value is not read. A name that is missing or
// finds nothing fails the term.
Term ClipsMatch(TermInput& in) {
    rt::Clip* a = in.branch.MovieName1 ? RootPath(*in.branch.MovieName1) : nullptr;
    rt::Clip* b = in.branch.MovieName2 ? RootPath(*in.branch.MovieName2) : nullptr;
    return Of(a && b && WithinDeltas(a, b, in.branch));
}

Term ClipMatchesCharacter(TermInput& in) {
    // Only a direct child of the scene's clip is found here, not a deeper path.
    rt::Clip* child = SceneClip() ? SceneClip()->childByName(in.text).get() : nullptr;
    rt::Clip* ch = BranchCharacterClip(in.branch, in.task);
    return Of(child && ch && WithinDeltas(child, ch, in.branch));
}

// The two switches give the four frame kinds: the graph or a named clip, and the current frame or
// the total.
TermTest FramesOf(bool ofGraph, bool total) {
    return [ofGraph, total](TermInput& in) { return FrameComparison(in.value, in.task, ofGraph, total); };
}

void AddClipKinds(TermKinds& kinds) {
    AddPair(kinds, "MOVIE_IS_VISIBLE", "MOVIE_ISNOT_VISIBLE",
            OfSceneMovie([](const rt::Clip& c) { return c.visible(); }));
    AddPair(kinds, "MOVIE_IS_WALKABLE", "MOVIE_ISNOT_WALKABLE",
            OfSceneMovie([](const rt::Clip& c) { return StagePointWalkable(StageOrigin(&c)); }));
    Add(kinds, "GRAPH_FRAME_NUMBER", FramesOf(true, false));
    Add(kinds, "GRAPH_TOTAL_FRAMES", FramesOf(true, true));
    Add(kinds, "MOVIE_FRAME_NUMBER", FramesOf(false, false));
    Add(kinds, "MOVIE_TOTAL_FRAMES", FramesOf(false, true));
    Add(kinds, "MATCHXY", ClipsMatch);
    Add(kinds, "MATCHXY_CHAR", ClipMatchesCharacter);
    Add(kinds, "HIT_CHAR", [](TermInput& in) { return HitCharacter(in.task, in.branch, in.text, true); });
    Add(kinds, "DONTHIT_CHAR",
        [](TermInput& in) { return HitCharacter(in.task, in.branch, in.text, false); });
}

// ---- Pointer, input, flows and platform

Term MenuSceneState(TermInput& in) {
    if (in.text == "ENABLED") return Of(!Engine.Blocks.MenuSceneBlocked);
    if (in.text == "DISABLED") return Of(Engine.Blocks.MenuSceneBlocked);
    return Term::Holds;
}

TermTest FirstVersionAgainst(bool greater) {
    return [greater](TermInput& in) {
        std::optional<double> number = ParseNumber(in.text);
        // A value that is not a number fails both kinds. Both comparisons are strict, so a first
        // version equal to the number satisfies neither.
        if (!number) return Term::Fails;
        const double first = FirstVersionNumber();
        return Of(greater ? first > *number : first < *number);
    };
}

TermTest Always(Term term) {
    return [term](TermInput&) { return term; };
}

TermTest Fact(std::function<bool()> fact) {
    // The function is called at each test. The table is built only once, so a plain value passed
    // here would stay as it was at that moment.
    return [fact = std::move(fact)](TermInput&) { return Of(fact()); };
}

void AddPointerAndPlatformKinds(TermKinds& kinds) {
    Add(kinds, "MOUSE_OVER_MOVIE", [](TermInput& in) { return MouseOver(in.branch, in.text, true); });
    Add(kinds, "MOUSE_NOT_OVER_MOVIE", [](TermInput& in) { return MouseOver(in.branch, in.text, false); });
    Add(kinds, "MOUSE_IS_BLOCKED", Fact(AnyMouseBlock));
    Add(kinds, "MOUSE_STATE_GLOBAL", Fact([] { return !Engine.MouseStateCharacterMode; }));
    Add(kinds, "MOUSE_STATE_CHARACTER", Fact([] { return Engine.MouseStateCharacterMode; }));
    Add(kinds, "MENUSCENE_STATE", MenuSceneState);
    Add(kinds, "FREE_FLOW_RUNNING", Fact([] { return Engine.nFreeFlows > 0; }));
    Add(kinds, "TIMER_RUNNING", Fact([] { return Engine.TimerRunning; }));
    Add(kinds, "CURDELAY_IS",
        [](TermInput& in) { return Of(Engine.curFlowFriend && Engine.curFlowFriend->Name == in.text); });
    Add(kinds, "CANCELED_DELAY_IS", Always(Term::Fails));  // the fast skip records nothing
    Add(kinds, "FIRST_SAVED_VERSION_NUMBER_GREATER_THAN", FirstVersionAgainst(true));
    Add(kinds, "FIRST_SAVED_VERSION_NUMBER_LESS_THAN", FirstVersionAgainst(false));
    // Only the host's language is upper-cased, so the condition has to give the language in
    // capitals.
    Add(kinds, "LANGUAGE_IS", [](TermInput& in) { return Of(UpperText(Host().Language()) == in.text); });
    Add(kinds, "HAVE_TOUCH_SCREEN", Fact([] { return Engine.TouchMode; }));
    Add(kinds, "HAVE_MOBILE_DEVICE", Fact([] { return Host().StandaloneApp(); }));
    Add(kinds, "HAVE_SOUND_ENABLED", Fact([] { return Engine.AudioWorks; }));
    Add(kinds, "TEST_VERSION", Fact([] { return Host().TestVersion(); }));
    Add(kinds, "ELSE", Always(Term::Holds));
}

// Every kind of the language, built on first use.
const TermKinds& Kinds() {
    // The tests capture only switches and other functions, never a task or a branch, so one table
    // can serve every caller.
    static const TermKinds kinds = [] {
        TermKinds k;
        AddFlagAndVariableKinds(k);
        AddSceneKinds(k);
        AddCharacterKinds(k);
        AddObjectKinds(k);
        AddClipKinds(k);
        AddPointerAndPlatformKinds(k);
        return k;
    }();
    return kinds;
}

// ---- One term ---------------------------------------------------------------

// A term is its kind, before the first "@", and its value, after it.
Term TestTerm(const std::string& term, Task& task, ConditionBranch& branch) {
    // Only the first "@" separates: "HAVE@A@B" has the value "A@B".
    const size_t at = term.find('@');
    const std::string kindName = term.substr(0, at);
    const std::string raw = at == std::string::npos ? std::string() : term.substr(at + 1);

    const auto row = Kinds().find(kindName);
    // A term without "@" is read as a kind with an empty value, so a bare flag name is unknown
    // here, although ClipCondition takes it as HAVE.
    const TermKind* kind = row == Kinds().end() ? nullptr : &row->second;
    TermInput in{raw, {}, {}, {}, task, branch};
    if (!kind || kind->resolveFirst) {
        in.value = ResolveValue(raw, &task);
        in.text = in.value.AsText();
        in.upper = UpperText(in.text);
    }
    if (kind) return kind->test(in);

    // The task is finished before the halt, because ExecConditional returns on Halted without
    // finishing it.
    task.FinishTask();
    return Halt("Unknown condition kind: " + kindName + " in task " + task.ID);
}

}  // namespace

ConditionResult TestCondition(Task& task, ConditionBranch& branch) {
    if (branch.ConditionText == "ELSE") return ConditionResult::Holds;
    // Terms run from left to right and stop at the first that does not hold, so a later term that
    // would halt is not reached. A trailing ";" leaves an empty term, which is an unknown kind and
    // halts.
    for (const std::string& term : SplitText(branch.ConditionText, ';')) {
        switch (TestTerm(term, task, branch)) {
            case Term::Holds:
                break;
            case Term::Fails:
                return ConditionResult::Fails;
            case Term::Halted:
                return ConditionResult::Halted;
        }
    }
    return ConditionResult::Holds;
}

void ExecConditional(Task& task) {
    // Both the count and the list's size limit the loop, so a count larger than the list is
    // harmless. Empty slots are skipped.
    for (int k = 0; k < task.nConditions && k < static_cast<int>(task.Conditions.size()); ++k) {
        ConditionBranch* branch = task.Conditions[k].get();
        if (!branch) continue;
        switch (TestCondition(task, *branch)) {
            case ConditionResult::Holds:
                // The first branch that holds wins and later ones are not tested, so an ELSE
                // belongs at the end.
                task.LaunchTask(branch->Value);
                task.FinishTask();
                return;
            case ConditionResult::Fails:
                break;
            case ConditionResult::Halted:
                // Nothing is launched here, and finishing the task is left to the test that
                // halted.
                return;
        }
    }
    // Running out of branches is an error, not a quiet end: a conditional that may match nothing
    // needs an ELSE.
    task.FinishTask();
    HaltEngine("No branch holds in conditional task " + task.ID);
}
