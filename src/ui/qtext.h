#pragma once

#include <QString>

#include <string_view>

namespace fl {

// A UTF-8 text of the core (a record's field, a line the engine made) as a
// QString.
QString Q(std::string_view utf8);

} // namespace fl
