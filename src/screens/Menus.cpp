/*
 * Opens the two menus of a task, fits them to the stage and carries out the chosen verb of the
 * scene menu. Opening a menu stores the task on the clip and the clip on the task. OnSceneMenuVerb
 * later reads the task back from the verb's parent, turns the character, launches the chosen task
 * and then finishes the menu's own. Without the menu clip nothing is opened or linked.
 */
#include "screens/Menus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/EngineHost.h"
#include "engine/Flags.h"
#include "runtime/Clip.h"
#include "runtime/Stage.h"
#include "tasks/Friend.h"
#include "tasks/Task.h"
#include "world/ClipUtilities.h"
#include "world/Inventario.h"
#include "world/Item.h"
#include "world/MovieCharacter.h"
#include "world/Scene.h"
#include "world/TaskMessage.h"

namespace {

constexpr int kMaxInventoryOptions = 4;

rt::Point Pointer() {
    rt::Stage* stage = Host().Stage();
    return stage ? stage->pointer() : rt::Point{};
}

double StageWidth() {
    rt::Stage* stage = Host().Stage();
    return stage ? stage->width() : rt::Stage::kWidth;
}

double StageHeight() {
    rt::Stage* stage = Host().Stage();
    return stage ? stage->height() : rt::Stage::kHeight;
}

// The menu's marker child goes under the pointer.
void PlaceAtPointer(rt::Clip& menu) {
    // With the pointer at x 300 and the marker at x 40 the menu goes to 260; without a marker its
    // origin lands on the pointer.
    rt::Point p = Pointer();
    double tx = 0, ty = 0;
    if (auto target = menu.childByName("mcTarget")) {
        tx = target->x();
        ty = target->y();
    }
    menu.setX(p.x - tx);
    menu.setY(p.y - ty);
}

// Sideways a corrected menu ends 5 units past the edge, up and down 10 units inside it. On a stage
// 1000 wide, a menu of width 200 at x 900 moves to 805.
void KeepSceneMenuOnStage(rt::Clip& menu) {
    const double w = menu.width(), h = menu.height();
    if (menu.x() < 0) menu.setX(-5);
    if (menu.x() + w > StageWidth()) menu.setX(StageWidth() - w + 5);
    if (menu.y() < 0) menu.setY(10);
    if (menu.y() + h > StageHeight()) menu.setY(StageHeight() - h - 10);
}

void ClampMenuToScreen(rt::Clip& menu) {
    double w = menu.width(), h = menu.height();
    if (auto back = menu.childByName("mcFondo")) {
        // The background is measured in the menu's own units; the scale brings it to those of
        // menu.x().
        w = back->width() * menu.scaleX();
        h = back->height() * menu.scaleY();
    }
    if (menu.x() + w > StageWidth()) menu.setX(StageWidth() - w - 5);
    // The left edge is checked after the right one, so a menu too wide for the stage still starts
    // at 5.
    if (menu.x() < 5) menu.setX(5);
    if (menu.y() + h > StageHeight()) menu.setY(StageHeight() - h - 5);
}

void Link(rt::Clip& menu, Task& task, CompactClipRef& taskSide) {
    // OnSceneMenuVerb finds its task by this reference and does nothing without it.
    menu.setRef<Task>("Task", &task);
    taskSide = &menu;
}

// The character's head shows its normal face, and its clip remembers it.
void NormalFace(rt::Clip& body, const Item& character) {
    if (auto head = body.childByName("mcCabeza")) head->gotoAndStop(character.NormalExpresion);
    body.set("Expresion", character.NormalExpresion);
}

// The standing pose that faces the direction, stopped.
void StandFacing(rt::Clip& body, const MovieCharacter* record, const std::string& direction) {
    // A character without a record counts as having one side drawing. That drawing is taken to
    // face left unless LateralFacing is RIGHT, and mirroring gives the other side: turning RIGHT
    // yields sign -1 in the first case and 1 in the second.
    const bool single = !record || record->SingleLateral;
    const double flip = record && record->LateralFacing == "RIGHT" ? -1 : 1;
    std::string label = "Stand_Front";
    double sign = 1;
    if (direction == "BACK") {
        label = "Stand_Back";
    } else if (direction == "RIGHT") {
        label = single ? "Stand_Lateral" : "Stand_Lateral_D";
        sign = -flip;
    } else if (direction == "LEFT") {
        label = single ? "Stand_Lateral" : "Stand_Lateral_I";
        sign = flip;
    }
    body.gotoAndStop(label);
    body.set("IsPlaying", false);
    // The absolute value drops an earlier mirroring and keeps the size: a scale of -0.8 turned
    // with sign 1 becomes 0.8.
    body.setScaleX(sign * std::abs(body.scaleX()));
}

}  // namespace

void ShowSceneMenu(Item*, Task& task) {
    ClosePopUp();
    rt::Clip* menu = RootChild("mcMenuScene");
    if (!menu) return;
    menu->setVisible(true);
    PlaceAtPointer(*menu);
    KeepSceneMenuOnStage(*menu);
    Link(*menu, task, task.mcMenuScene);
}

void ShowInventoryMenu(Friend*, Task& task) {
    rt::Clip* menu = RootChild("mcMenuInv");
    if (!menu) return;
    const bool makersLook = Host().Velmora();

    rt::Clip* options[kMaxInventoryOptions] = {};
    for (int i = 0; i < kMaxInventoryOptions; ++i) {
        options[i] = menu->childByName("mcOpcion" + std::to_string(i + 1)).get();
        if (!options[i]) continue;
        options[i]->setVisible(false);
        if (auto strip = options[i]->childByName("mcFondo")) strip->setAlpha(0);
    }

    rt::Clip* back = menu->childByName(makersLook ? "mcFondoVelmora" : "mcFondo").get();
    if (rt::Clip* other = menu->childByName(makersLook ? "mcFondo" : "mcFondoVelmora").get()) {
        other->setVisible(false);
        other->setHeight(1);
    }
    double width = 5;
    if (back) {
        back->setVisible(true);
        back->setWidth(width);
    }

    // MenuOptions is 1-based; a count beyond the list shows only what exists.
    const int count =
        std::min({task.MenuOptionCount, kMaxInventoryOptions, static_cast<int>(task.MenuOptions.size()) - 1});
    rt::Clip* last = nullptr;
    // An empty MenuOptions makes count -1, and both loops are then skipped.
    for (int i = 0; i < count; ++i) {
        rt::Clip* option = options[i];
        const auto& message = task.MenuOptions[i + 1];
        if (!option || !message) continue;
        option->setVisible(true);
        if (auto field = option->childByName("txtOpcion"); field && field->textField()) {
            field->textField()->setAutoSize(rt::AutoSize::Left);
            field->textField()->setText(message->MessageText);
            // The width never shrinks: texts 80 and 120 wide give 95, then 135. The strips wait
            // for the second loop because the final width is not known before the last text.
            width = std::max(width, field->textField()->width() + 15);
        }
        if (back) {
            back->setWidth(width);
            back->setHeight(option->y() + option->height() + 3);
        }
        last = option;
    }
    for (int i = 0; i < count; ++i) {
        if (!options[i]) continue;
        if (auto strip = options[i]->childByName("mcFondo")) strip->setWidth(width);
    }

    // An inventory caption gives way to the menu.
    if (Engine.LastPopUpSource == "INV") ClosePopUp();

    menu->setVisible(true);
    rt::Clip* bar = RootChild("mcFondoInventario");
    if (makersLook && bar) {
        // The bar's drawn top edge, which need not be its clip's origin.
        const double barTop = bar->getBounds(menu->parent()).top();
        const double lastBottom = last ? last->y() + last->height() : 0;
        // lastBottom is in the menu's units, hence the scale: with the bar's top at 500, a last
        // option ending at 80 and a scale of 0.5, the menu goes to 460.
        menu->setY(barTop - lastBottom * menu->scaleY());
        if (Inventario.BoxRectLeft) menu->setX(*Inventario.BoxRectLeft);
    } else {
        PlaceAtPointer(*menu);
        ClampMenuToScreen(*menu);
    }
    Link(*menu, task, task.mcMenuInv);
}

void OnSceneMenuVerb(rt::Clip& verb) {
    rt::Clip* menu = verb.parent();
    Task* task = menu ? menu->ref<Task>("Task") : nullptr;
    if (!task) return;
    Scene* scene = Engine.curScene;
    Item* character = scene ? scene->CurCharacterItem : nullptr;
    rt::Clip* body = scene ? scene->Personaje : nullptr;
    // Without a body on the scene there is nothing to pose, so the turn and the closing refresh
    // are both skipped.
    if (!body) character = nullptr;

    if (character) NormalFace(*body, *character);
    Item* target = task->ParentFriend ? task->ParentFriend->TargetItem : nullptr;
    if (character && target && !character->Frozen && task->FaceTarget) {
        StandFacing(*body, character->MovieCharacter, DirectionTo(*body, *target));
        // The new pose changed the body's frame, so the face is set again on the head found there.
        NormalFace(*body, *character);
    }

    const std::string& name = verb.name();
    if (name == "mcMouth" || name == "mcTouchMouth") {
        task->LaunchTask(task->Menu().MouthTask);
    } else if (name == "mcHand" || name == "mcTouchHand") {
        task->LaunchTask(task->Menu().HandTask);
    } else if (name == "mcEye" || name == "mcTouchEye") {
        task->LaunchTask(task->Menu().EyeTask);
    }
    // A verb with another name launches nothing, yet the menu's task still finishes.
    task->FinishTask();
    if (character && character->MovieCharacter)
        RefreshClipConditions("MENU_STAND", false, character->MovieCharacter);
}

std::string DirectionTo(const rt::Clip& character, const Item& target) {
    // FRONT makes StandFacing take its default, Stand_Front unmirrored.
    if (!target.mc) return "FRONT";
    rt::Clip* look = target.mc->childByName("mcBase").get();
    if (!look) look = target.mc->childByName("mcGraph").get();
    return DirectionTo(character, look ? *look : *target.mc);
}
