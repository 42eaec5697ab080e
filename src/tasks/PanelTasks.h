#pragma once
// Handlers of the tasks that show something and usually wait for it to go:
// PANEL (a text bubble), SCREEN (a full-screen clip) and XFILESTEXT (a text
// typed letter by letter on mcXFiles).

class Task;

void ExecPanel(Task& t);
void ExecScreen(Task& t);
void ExecXFilesText(Task& t);
// Per-frame steps of a SCREEN with ScreenFrames and of XFILESTEXT.
void ProcessScreen(Task& t);
void ProcessXFilesText(Task& t);
