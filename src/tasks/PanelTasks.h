#pragma once
// Handlers of the tasks that show something and usually wait for it to go:
// PANEL (a text bubble), SCREEN (a full-screen clip) and XFILESTEXT (a text
// typed letter by letter on mcXFiles). Their per-frame steps are with the
// other per-frame steps.

class Task;

void ExecPanel(Task& t);
void ExecScreen(Task& t);
void ExecXFilesText(Task& t);
// The wrap-up of a finished SCREEN task: the scene's view and the inventory
// bar come back as they were before the screen.
void RestoreAfterScreen(Task& t);
