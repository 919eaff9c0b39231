#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fl {

// The fixed columns of the reports, counted in characters (the texts are
// UTF-8): a printed line in a fixed-pitch font and a line of the text file
// line up alike.

// text followed by blanks up to width characters; a longer text stays whole.
std::string PadRight(std::string_view text, std::size_t width);
// Blanks, then text, to width characters; a longer text stays whole.
std::string PadLeft(std::string_view text, std::size_t width);
// Exactly width characters: cut or padded with blanks on the right.
std::string FitRight(std::string_view text, std::size_t width);

} // namespace fl
