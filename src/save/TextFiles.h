#pragma once
// The game's two operations on text files: every settings, version, consent
// and saved-game file is written and read through them. Texts are UTF-8.
// Beside every written file lies its marker file, "<name>_nocomp.<ext>"
// holding "YES", which tells it from the zlib-compressed files that earlier
// releases wrote. Folders are paths under the storage root; names are plain
// file names.

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Storage.h"

// The storage the files live in; none (the default) makes every write fail
// and every read give "".
void SetTextFileStorage(rt::Storage* storage);
rt::Storage* TextFileStorage();
// The desktop folder in desktop test builds, else the application folder.
rt::StorageRoot TextFileRoot();

// A name that may be used as a file name in a folder: not empty, no path
// separator, no "..", no control character, and none of the characters "$"
// and "|" that the slot file's separators are made of.
bool IsPlainFileName(std::string_view name);

// The part of the name before its first "." + "_nocomp." + the part between
// the first and the second ".": "slot1.txt" gives "slot1_nocomp.txt".
std::string NoCompressMarkerName(std::string_view name);

// Replaces folder/name with the text. The marker goes into place first, so a
// crash between the two writes never leaves a plain file without its marker.
// Each write is atomic; false (and a trace line) when storage is not usable
// (CanAutoSave off), the name is not plain, or a write failed; the previous
// file is then kept, and the first failure of each file in a run is also
// shown to the player (EngineHost::ShowNotice).
// A folder that is missing is made first; when it cannot be made, its
// error is the one reported.
bool WriteTextFile(const std::string& folder, const std::string& name, std::string_view text);

// Why the last write that failed failed ("cannot make the folder ...:
// Permission denied"); "" once taken, or when none failed.
std::string TakeWriteError();
void NoteWriteError(std::string error);

// The file's text; "" when storage is not usable, the file is missing, or it
// cannot be read. A marked file is read as plain text; an unmarked one as
// zlib data where earlier releases compressed. Either way the other form is
// tried when the first does not give UTF-8 text, and a file that is neither
// is reported and kept, never deleted.
std::string ReadTextFile(const std::string& folder, const std::string& name,
                         size_t maxBytes = rt::Storage::kMaxFileBytes);
