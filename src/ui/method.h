#pragma once

#include "engine/whs.h"

namespace fl {

// The method is a setting of the data folder: "fairlark.ini" in it, in the
// INI form, key Method of group Handicap ("Classic" or "WHS"). Reading it
// never creates the file, so a folder that never chose the World Handicap
// System gets no file of it.
inline constexpr char SettingsFileName[] = "fairlark.ini";

HandicapMethod CurrentHandicapMethod();
void SetHandicapMethod(HandicapMethod method);

} // namespace fl
