#pragma once
// The "INVENTORY" and "INV_DRAG" task categories: gains and losses of items
// (with stack arithmetic and the add-item sound), the selection, and the
// bar's visibility, rows, owner filter and refreshes. Both finish in the
// frame they start.

class Task;

void ExecInventory(Task& task);
void ExecInvDrag(Task& task);
