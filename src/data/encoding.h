#pragma once

// Files that a Windows editor saved as "Unicode": their characters take two or
// four bytes, most of them NUL, which the readers of the classic files (one
// byte a character, or UTF-8) would take for names cut short and stray
// characters. Such a file is refused whole, before anything of it is read,
// so that no save writes what was misread over it.

#include <optional>
#include <string_view>

namespace fl {

// "UTF-16 (little-endian)", "UTF-32 (big-endian)" ... when the bytes are in
// UTF-16 or UTF-32, known by the byte order mark or, without one, by the NUL
// bytes beside most of the first characters; none for single bytes and UTF-8.
std::optional<std::string_view> WideEncodingOf(std::string_view bytes);

// Throws EInOutError naming the file and its encoding when the bytes of file
// name are in one of WideEncodingOf's encodings.
void RefuseWideEncoding(std::string_view name, std::string_view bytes);

} // namespace fl
