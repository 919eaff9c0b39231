#pragma once

#include <string>
#include <string_view>

namespace fl {

// Dates are stored as yyyymmdd, shown and typed as mm/dd/yyyy.

// "20" for a two-digit year whose first character is below "7", else "19":
// 00 to 69 are 2000 to 2069, 70 to 99 are 1970 to 1999.
std::string_view CenturyFor(std::string_view twoDigitYear);

// yymmdd to yyyymmdd by the century rule; other texts are returned unchanged.
std::string WidenLegacyDate(std::string_view stored);

// yyyymmdd (or legacy yymmdd) to mm/dd/yyyy; the characters are copied as they
// stand. A text of another length is returned unchanged.
std::string StoredToDisplayDate(std::string_view stored);

// mm/dd/yyyy to yyyymmdd: characters 7 to 10, 1 to 2 and 4 to 5.
std::string DisplayToStoredDate(std::string_view display);

} // namespace fl
