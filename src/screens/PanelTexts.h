#pragma once
// PANEL texts: who speaks, for how long, and the two slots' timers (slot 1
// for the main flow and mcPopUp, slot 2 for the free flows and mcPopUp2);
// closing them by a press or a cancel; the pop-ups kept off the gear and the
// hint button.

#include <optional>
#include <string>

class Task;

// Shows the task's PanelText in its flow's slot and starts the slot's timer;
// the slot's previous PANEL task is finished first.
void ShowPanelText(Task& task, const std::string& text = "", std::optional<bool> rounded = {});

// Frames a text stays: 50 + its resolved length times 0.9, 1.4 or 2.2 for
// the short, normal and long reading time, rounded half up.
int TextDuration(const std::string& text);

// Per frame, after the dialog step: closes a slot's text when its count has
// reached its duration and finishes its task.
void ProcessPopUpTimers();

// Refreshes the caption of what lies under a resting pointer: a box of the
// bar shows its item's text; a scene item goes to the inventory's drop
// preview; over nothing, a caption in slot 1 closes (an inventory caption and
// a PANEL text stay). With skip set it does nothing.
void UpdateHoverCaption(bool skip = false, bool force = false);

// Per frame, last: hides the gear while a pop-up covers it and brings a
// pop-up in front of the hint button it covers.
void FixPopUpOverlap();

// Close the main (free-flow) PANEL text: the task finishes, the pop-up
// hides and its timer stops; with endFlow the task's event list ends too.
void ClosePanelOnClick(bool endFlow);
void CloseFreeFlowPanelOnClick(bool endFlow);
// The PANEL task's cancel actions.
void CancelPanel();
void CancelPanelFreeFlow();
