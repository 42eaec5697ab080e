#include "tasks/Conditions.h"

#include <cmath>
#include <optional>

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
    return ResolveValue(side.text, &task);
}

std::optional<Comparison> SplitComparison(const ScriptValue& value, Task& task) {
    if (!value.IsText()) return std::nullopt;
    OperatorSplit split = FindConditionOperator(value.text, value.literal);
    if (!split.found) return std::nullopt;
    Comparison c;
    ScriptValue left = value.Slice(0, split.leftEnd);
    c.leftRaw = left.text;
    c.left = ResolveSide(left, task);
    c.op = split.op;
    c.right = ResolveSide(value.Slice(split.rightBegin, split.rightEnd - split.rightBegin), task);
    return c;
}

// The keypad's code may only be compared with a plain value or a clip path
// whose dotted pieces all begin with "mc".
bool AcceptablePlayerCodeOperand(const ScriptValue& right) {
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
        if (!clip) return Term::Fails;
    } else {
        clip = ClipOfValue(c->left);
        if (!clip) return Halt("Condition clip not found: " + c->leftRaw);
    }
    const int frames = total ? clip->totalFrames() : clip->currentFrame();
    return Of(CompareValues(NumberToText(frames), c->op, c->right.AsText()));
}

rt::Clip* TextFieldClip(const ScriptValue& v) {
    rt::Clip* clip = ClipOfValue(v);
    return clip && clip->textField() ? clip : nullptr;
}

// ---- Clips tested against a point ------------------------------------------

rt::Clip* HitClip(const ConditionBranch& branch, const std::string& value) {
    if (branch.MovieName) {
        if (rt::Clip* c = RootPath(*branch.MovieName)) return c;
    }
    if (branch.MovieName1) {
        if (rt::Clip* c = RootPath(*branch.MovieName1)) return c;
    }
    if (rt::Clip* c = RootPath(value)) return c;
    return Engine.curScene ? Engine.curScene->FindMovie(value) : nullptr;
}

bool WithinDeltas(const rt::Clip* a, const rt::Clip* b, const ConditionBranch& branch) {
    return std::fabs(a->x() - b->x()) <= branch.DeltaX && std::fabs(a->y() - b->y()) <= branch.DeltaY;
}

// The character clip of a branch: its CharacterName object, else the current
// character.
rt::Clip* BranchCharacterClip(const ConditionBranch& branch, Task& task) {
    if (!branch.CharacterName.empty()) {
        Item* item = FindItem(branch.CharacterName, &task);
        return item ? item->mc : nullptr;
    }
    return CurrentCharacterClip();
}

Term HitCharacter(Task& task, ConditionBranch& branch, const std::string& value, bool hit) {
    rt::Clip* clip = HitClip(branch, value);
    if (!clip) {
        if (IsTestBuild()) return Term::Fails;
        task.FinishTask();
        AbortFlows();
        return Halt("Condition clip not found: " + value);
    }
    if (branch.CharacterName.empty() && !branch.ItemName.empty()) branch.CharacterName = branch.ItemName;
    rt::Clip* character = nullptr;
    if (!branch.CharacterName.empty()) {
        Item* item = FindItem(branch.CharacterName, &task);
        if (!item || !item->mc) return Term::Fails;
        if (hit && item->Scene && Engine.curScene && item->Scene != Engine.curScene) return Term::Fails;
        character = item->mc;
    } else {
        character = CurrentCharacterClip();
    }
    if (!character) return Term::Fails;
    const rt::Point p = StageOrigin(character);
    return Of(clip->hitTestPoint(p.x, p.y, true) == hit);
}

// The pointer where it is now, or where it was when the event list started.
Term MouseOver(const ConditionBranch& branch, const std::string& value, bool over) {
    rt::Clip* clip = HitClip(branch, value);
    if (!clip) return Term::Fails;
    const rt::Point p =
        branch.LiveMousePosition ? PointerPosition() : rt::Point{Engine.ReleaseXMouse, Engine.ReleaseYMouse};
    return Of(clip->hitTestPoint(p.x, p.y, true) == over);
}

Term DepthAgainstCharacter(Task& task, const ConditionBranch& branch, bool greater) {
    Item* item = branch.ItemName.empty() ? nullptr : FindItem(branch.ItemName, &task);
    rt::Clip* character = BranchCharacterClip(branch, task);
    if (!item || !item->mc || !item->mc->parent() || !character || !character->parent()) return Term::Fails;
    const int itemIndex = item->mc->parent()->getChildIndex(item->mc);
    const int charIndex = character->parent()->getChildIndex(character);
    return Of(greater ? itemIndex >= charIndex : itemIndex <= charIndex);
}

// ---- Kinds whose value is not resolved first --------------------------------

std::optional<Term> TestUnresolvedKind(const std::string& kind, const std::string& value, Task& task) {
    if (kind == "DYNVAR_DEF") return Of(GetDynamicVar(value, &task).has_value());
    if (kind == "DYNVAR_NODEF") return Of(!GetDynamicVar(value, &task).has_value());
    if (kind == "DYNVAR_IS" || kind == "DYNVAR_ISNOT") {
        const std::string upper = UpperText(value);
        const size_t eq = upper.find('=');
        const std::string name = upper.substr(0, eq);
        const std::string right = eq == std::string::npos ? std::string() : upper.substr(eq + 1);
        std::optional<std::string> current = GetDynamicVar(name, &task);
        const bool equal = current && eq != std::string::npos && *current == ResolveText(right, &task);
        return Of(kind == "DYNVAR_IS" ? equal : !equal);
    }
    if (kind == "DYNTEXT") {
        const size_t eq = value.find('=');
        if (eq == std::string::npos) return Term::Fails;
        rt::Clip* field = TextFieldClip(ResolveValue(value.substr(0, eq), &task));
        if (!field) return Term::Fails;
        return Of(field->textField()->text() == ResolveText(value.substr(eq + 1), &task));
    }
    if (kind == "DYNTEXT_LEN") {
        OperatorSplit split = FindConditionOperator(value);
        if (!split.found) return Term::Fails;
        rt::Clip* field = TextFieldClip(ResolveValue(value.substr(0, split.leftEnd), &task));
        if (!field) return Term::Fails;
        const std::string right =
            ResolveText(value.substr(split.rightBegin, split.rightEnd - split.rightBegin), &task);
        return Of(CompareValues(field->textField()->text(), split.op, right, true));
    }
    return std::nullopt;
}

// ---- One term ---------------------------------------------------------------

Term TestTerm(const std::string& term, Task& task, ConditionBranch& branch) {
    const size_t at = term.find('@');
    const std::string kind = term.substr(0, at);
    const std::string raw = at == std::string::npos ? std::string() : term.substr(at + 1);

    if (std::optional<Term> t = TestUnresolvedKind(kind, raw, task)) return *t;

    const ScriptValue value = ResolveValue(raw, &task);
    const std::string& text = value.AsText();
    const std::string upper = UpperText(text);
    Scene* scene = Engine.curScene;

    // Flags, families and variables.
    if (kind == "HAVE") return Of(HasAction(upper));
    if (kind == "DONTHAVE") return Of(!HasAction(upper));
    if (kind == "HAVE_FAMILY" || kind == "DONTHAVE_FAMILY") {
        const ItemFamily* family = FindItemFamily(upper);
        const bool complete = family && family->IsComplete();
        return Of(kind == "HAVE_FAMILY" ? complete : !complete);
    }
    if (kind == "DYNVAR" || kind == "DYNVAR_LEN") {
        std::optional<Comparison> c = SplitComparison(value, task);
        if (!c) return Term::Fails;
        if (kind == "DYNVAR" && c->leftRaw == PlayerCodeVariable && !AcceptablePlayerCodeOperand(c->right)) {
            return Halt("Keypad code compared with a dotted value: " + c->right.text);
        }
        return Of(CompareValues(c->left.AsText(), c->op, c->right.AsText(), kind == "DYNVAR_LEN"));
    }

    // Scenes and scene groups.
    if (kind == "IN_SCENE") return Of(scene && scene->Name == upper);
    if (kind == "NOT_IN_SCENE") return Of(!(scene && scene->Name == upper));
    if (kind == "PREVIOUS_SCENE") return Of(Engine.PrevScene && Engine.PrevScene->Name == upper);
    if (kind == "IN_SCENE_FAMILY" || kind == "NOT_IN_SCENE_FAMILY") {
        const SceneGroup* group = FindSceneGroup(upper);
        const bool in = group && scene && group->HasScene(scene->Name);
        return Of(kind == "IN_SCENE_FAMILY" ? in : !in);
    }
    if (kind == "FAMILY_CURRENT_SCENE_CALL_INTRO") {
        const SceneGroup* group = FindSceneGroup(ResolveText(upper, &task));
        if (!group) {
            if (IsTestBuild()) return Halt("Scene group not found: " + upper);
            return Term::Fails;
        }
        return Of(group->CurrentCallDelayIntro());
    }

    // Characters.
    rt::Clip* character = CurrentCharacterClip();
    if (kind == "CURCHAR_IS") return Of(character && character->name() == text);
    if (kind == "CURCHAR_ISNOT") return Of(character && character->name() != text);
    if (kind == "CURCHAR_IS_VISIBLE") return Of(character && character->visible());
    if (kind == "CURCHAR_IS_NOT_VISIBLE") return Of(character && !character->visible());
    if (kind == "CURCHAR_HAS_ITEM") {
        const Item* item = FindItem(text, &task);
        return Of(character && item && item->InInventory && !item->Used && item->Owner &&
                  *item->Owner == character->name());
    }
    if (kind == "CHARACTER_IN_CURSCENE" || kind == "CHARACTER_NOTIN_CURSCENE") {
        const MovieCharacter* ch = FindMovieCharacter(text);
        if (!ch || !ch->CurrentScene || !scene) return Term::Fails;
        const bool here = ch->CurrentScene == scene;
        return Of(kind == "CHARACTER_IN_CURSCENE" ? here : !here);
    }
    if (kind == "CHAR_ORIENTATION" || kind == "CHAR_POSITION") {
        std::vector<std::string> sides = SplitText(text, '=');
        if (sides.size() != 2) return Term::Fails;
        Item* item = scene ? scene->FindItemByClipName(sides[0]) : nullptr;
        if (!item || !item->mc) return Halt("No item of this scene has the clip " + sides[0]);
        return Of(item->mc->get("LastOrientation").asString() == sides[1]);
    }
    if (kind == "CHAR_IS_WALKING") {
        FindMovieCharacter(text);
        return Term::Holds;
    }
    if (kind == "ORIENTATION_DESIGN" || kind == "NOT_ORIENTATION_DESIGN") {
        const Item* item = FindItem(upper, &task);
        if (!item || !item->mc) return Term::Fails;
        const bool asDesigned = (item->mc->scaleX() < 0) == (item->StartXScale < 0);
        return Of(kind == "ORIENTATION_DESIGN" ? asDesigned : !asDesigned);
    }
    if (kind == "IS_FROZEN") {
        const Item* item = FindItem(upper, &task);
        return Of(item && item->Frozen);
    }

    // Objects and the inventory.
    Friend* list = task.ParentFriend;
    if (kind == "ITEM_IN_INVENTORY") {
        const Item* item = FindItem(upper, &task);
        return Of(item && item->InInventory);
    }
    if (kind == "TARGET_ITEM") return Of(list && list->TargetItem && list->TargetItem->ID == text);
    if (kind == "DRAGGED_ITEM") return Of(list && list->DragItem && list->DragItem->ID == text);
    if (kind == "REAL_TARGET_ITEM")
        return Of(Inventario.RealTargetItem && Inventario.RealTargetItem->ID == text);
    if (kind == "INVENTORY_SELECTED_ITEM")
        return Of(Inventario.ItemDragged && Inventario.ItemDragged->ID == text);
    if (kind == "TARGETITEM_IS_WALKABLE" || kind == "TARGETITEM_ISNOT_WALKABLE") {
        const Item* item = FindItem(upper, &task);
        rt::Clip* target = item && item->mc ? item->mc->childByName("mcTarget").get() : nullptr;
        if (!target) return Term::Fails;
        const bool walkable = StagePointWalkable(StageOrigin(target));
        return Of(kind == "TARGETITEM_IS_WALKABLE" ? walkable : !walkable);
    }
    if (kind == "DEPTH_ITEM_GREATER_THAN_CHAR") return DepthAgainstCharacter(task, branch, true);
    if (kind == "DEPTH_ITEM_LESS_THAN_CHAR") return DepthAgainstCharacter(task, branch, false);

    // Clips, frames and positions.
    if (kind == "MOVIE_IS_VISIBLE" || kind == "MOVIE_ISNOT_VISIBLE") {
        rt::Clip* clip = scene ? scene->FindMovie(text) : nullptr;
        if (!clip) return Term::Fails;
        return Of(kind == "MOVIE_IS_VISIBLE" ? clip->visible() : !clip->visible());
    }
    if (kind == "MOVIE_IS_WALKABLE" || kind == "MOVIE_ISNOT_WALKABLE") {
        rt::Clip* clip = scene ? scene->FindMovie(text) : nullptr;
        if (!clip) return Term::Fails;
        const bool walkable = StagePointWalkable(StageOrigin(clip));
        return Of(kind == "MOVIE_IS_WALKABLE" ? walkable : !walkable);
    }
    if (kind == "GRAPH_FRAME_NUMBER") return FrameComparison(value, task, true, false);
    if (kind == "GRAPH_TOTAL_FRAMES") return FrameComparison(value, task, true, true);
    if (kind == "MOVIE_FRAME_NUMBER") return FrameComparison(value, task, false, false);
    if (kind == "MOVIE_TOTAL_FRAMES") return FrameComparison(value, task, false, true);
    if (kind == "MATCHXY") {
        rt::Clip* a = branch.MovieName1 ? RootPath(*branch.MovieName1) : nullptr;
        rt::Clip* b = branch.MovieName2 ? RootPath(*branch.MovieName2) : nullptr;
        return Of(a && b && WithinDeltas(a, b, branch));
    }
    if (kind == "MATCHXY_CHAR") {
        rt::Clip* child = SceneClip() ? SceneClip()->childByName(text).get() : nullptr;
        rt::Clip* ch = BranchCharacterClip(branch, task);
        return Of(child && ch && WithinDeltas(child, ch, branch));
    }
    if (kind == "HIT_CHAR") return HitCharacter(task, branch, text, true);
    if (kind == "DONTHIT_CHAR") return HitCharacter(task, branch, text, false);

    // Pointer, input, flows and platform.
    if (kind == "MOUSE_OVER_MOVIE") return MouseOver(branch, text, true);
    if (kind == "MOUSE_NOT_OVER_MOVIE") return MouseOver(branch, text, false);
    if (kind == "MOUSE_IS_BLOCKED") return Of(AnyMouseBlock());
    if (kind == "MOUSE_STATE_GLOBAL") return Of(!Engine.MouseStateCharacterMode);
    if (kind == "MOUSE_STATE_CHARACTER") return Of(Engine.MouseStateCharacterMode);
    if (kind == "MENUSCENE_STATE") {
        if (text == "ENABLED") return Of(!Engine.Blocks.MenuSceneBlocked);
        if (text == "DISABLED") return Of(Engine.Blocks.MenuSceneBlocked);
        return Term::Holds;
    }
    if (kind == "FREE_FLOW_RUNNING") return Of(Engine.nFreeFlows > 0);
    if (kind == "TIMER_RUNNING") return Of(Engine.TimerRunning);
    if (kind == "CURDELAY_IS") return Of(Engine.curFlowFriend && Engine.curFlowFriend->Name == text);
    if (kind == "CANCELED_DELAY_IS") return Term::Fails;  // the fast skip records nothing
    if (kind == "FIRST_SAVED_VERSION_NUMBER_GREATER_THAN" || kind == "FIRST_SAVED_VERSION_NUMBER_LESS_THAN") {
        std::optional<double> number = ParseNumber(text);
        if (!number) return Term::Fails;
        const double first = FirstVersionNumber();
        return Of(kind == "FIRST_SAVED_VERSION_NUMBER_GREATER_THAN" ? first > *number : first < *number);
    }
    if (kind == "LANGUAGE_IS") return Of(UpperText(Host().Language()) == text);
    if (kind == "HAVE_TOUCH_SCREEN") return Of(Engine.TouchMode);
    if (kind == "HAVE_MOBILE_DEVICE") return Of(Host().StandaloneApp());
    if (kind == "HAVE_SOUND_ENABLED") return Of(Engine.AudioWorks);
    if (kind == "TEST_VERSION") return Of(Host().TestVersion());
    if (kind == "ELSE") return Term::Holds;

    task.FinishTask();
    return Halt("Unknown condition kind: " + kind + " in task " + task.ID);
}

}  // namespace

ConditionResult TestCondition(Task& task, ConditionBranch& branch) {
    if (branch.ConditionText == "ELSE") return ConditionResult::Holds;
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
    for (int k = 0; k < task.nConditions && k < static_cast<int>(task.Conditions.size()); ++k) {
        ConditionBranch* branch = task.Conditions[k].get();
        if (!branch) continue;
        switch (TestCondition(task, *branch)) {
            case ConditionResult::Holds:
                task.LaunchTask(branch->Value);
                task.FinishTask();
                return;
            case ConditionResult::Fails:
                break;
            case ConditionResult::Halted:
                return;
        }
    }
    task.FinishTask();
    HaltEngine("No branch holds in conditional task " + task.ID);
}
