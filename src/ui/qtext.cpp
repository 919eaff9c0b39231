/*
 * Converts by explicit length, so the view needs no terminating null.
 */
#include "qtext.h"

namespace fl {

QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace fl
