#pragma once
// Handlers of the tasks that open a menu and wait for a choice: MENUSCENE
// (the verb menu over a clicked item) and MENU_INVENTORY (the option menu of
// an inventory item). Finishing the task hides the menu.

class Task;

void ExecMenuScene(Task& t);
void ExecMenuInventory(Task& t);
