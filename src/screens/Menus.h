#pragma once
// Showing the two menus that a task opens and waits on: the scene's verb
// menu (mcMenuScene) and the inventory menu (mcMenuInv). Choosing an option
// is the pointer dispatcher's business; finishing the task hides the menu.

class Item;
class Friend;
class Task;

// Shows mcMenuScene with its mcTarget under the pointer, kept on the stage,
// and links menu and task.
void ShowSceneMenu(Item* target, Task& task);
// Fills mcMenuInv with the task's first 4 options and shows it at the pointer
// (maker's look: above the inventory strip); links menu and task.
void ShowInventoryMenu(Friend* list, Task& task);
