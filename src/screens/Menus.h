#pragma once
// The two menus that a task opens and waits on: the scene's verb menu
// (mcMenuScene) and the inventory menu (mcMenuInv). The pointer dispatcher
// finds the option under a release and calls its handler; finishing the task
// hides the menu.

#include <string>

#include "world/ClipUtilities.h"

namespace rt {
class Clip;
}
class Item;
class Friend;
class Task;

// Shows mcMenuScene with its mcTarget under the pointer, kept on the stage,
// and links menu and task.
void ShowSceneMenu(Item* target, Task& task);
// Fills mcMenuInv with the task's first 4 options and shows it at the pointer
// (maker's look: above the inventory strip); links menu and task.
void ShowInventoryMenu(Friend* list, Task& task);

// A verb of the verb menu was chosen: the current character faces the menu's
// item (unless frozen or the task says not to), the task named for the verb
// runs, and the menu's task finishes.
void OnSceneMenuVerb(rt::Clip& verb);

// Which way a character looks at an item: at its clip's mcBase, else its
// mcGraph (DirectionTo of two clips is with the clip utilities).
std::string DirectionTo(const rt::Clip& character, const Item& target);
