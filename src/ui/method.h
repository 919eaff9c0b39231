#pragma once

#include "engine/handicapmethod.h"

namespace fl {

// The method is a setting of the data folder: "fairlark.ini" in it, in the
// INI form, key Method of group Handicap (the method's key, "Classic" or
// "WHS"). Reading it never creates the file, so a folder that never chose the
// World Handicap System gets no file of it. This is the one place that knows
// which method the folder uses: it reads the setting once for a folder and
// tells the open windows when the Options menu changes it.
inline constexpr char SettingsFileName[] = "fairlark.ini";

// The folder's method: the registered method whose key the setting holds,
// Classic for any other text or none.
const THandicapMethod &FolderMethod();
bool IsFolderMethod(const THandicapMethod &method);
// Writes the setting and tells every open window (TForm::FolderMethodChanged).
void SetFolderMethod(const THandicapMethod &method);
// The folder's setting is read again at its next use (a folder opened afresh).
void ForgetFolderMethod();
// Another method the setting may name, beside the two built in; it must live
// as long as the program.
void RegisterHandicapMethod(const THandicapMethod &method);

// The two built in, by name.
enum class HandicapMethod { Classic, Whs };
HandicapMethod CurrentHandicapMethod();
void SetHandicapMethod(HandicapMethod method);

} // namespace fl
