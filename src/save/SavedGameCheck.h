#pragma once
// What a load checks of a saved game before it applies any of it, so that a
// damaged save (a file cut short, an entry or a record piece missing, a line
// more or less, line ends changed, a value out of range) is refused whole
// instead of being read in part.
//
// A whole save ends with the slot separator and holds every entry a save
// writes, each once; each list entry ends with its record mark and, for the
// kinds a save writes whole, holds one piece per saved object, in order; each
// record has one line per field of its saved section, each ended by CR LF and
// each a value that its field takes; every reference lies within its saved
// name list; and what the load is about to apply stands: the current scene
// is one this build has, every carried item can be drawn in the bar.

#include <string>

// The slot file's frame and entries (the parsed slot buffer). Needs nothing
// of the load. "" when whole; else what is wrong.
std::string CheckSlotEntries();

// Every record and what the load applies from them. Needs the field maps and
// the index maps (after load step 9). "" when whole; else what is wrong.
std::string CheckSavedRecords();
