#pragma once

// The fast paths of reading text, for text.* (and the score file's reader):
// line ends, "~" and runs of ASCII found many bytes at a time, with SSE2
// where the machine has it and eight bytes to a word (SWAR) elsewhere. Each
// is held in the tests to its plain reference, the same search byte by byte
// (tests/data/textscan_test.cpp).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace fl {

// The record separator of every data file.
constexpr char FieldEnd = '~';

// The first byte at or after p that is not ASCII (its top bit set), or end.
// Runs of ASCII, the whole of most files, are passed 64 or eight bytes at a
// time.
const unsigned char *AsciiEnd(const unsigned char *p, const unsigned char *end);

// Whether a whole block of the line-end search may use the processor's
// wider instructions where it has them (the default); false holds it to the
// narrower path, so that the tests hold both to the plain reference.
// Returns the setting it replaces.
bool AllowWideLineEndSearch(bool allowed);

// The places of CR and LF in bytes, one after another: the bytes are searched
// 64 at a time for both, which costs far less than a search of each line for
// each of them.
// The tests hold it to the line ends read byte by byte.
class LineEndSearch {
public:
    explicit LineEndSearch(std::string_view bytes) : bytes_(bytes) {}

    // The first CR or LF at or after from, or the end of bytes. From never
    // goes back.
    std::size_t From(std::size_t from)
    {
        if (from >= bytes_.size())
            return bytes_.size();
        const std::size_t block = from - from % Block;
        if (block != base_ || !loaded_) {
            base_ = block;
            ends_ = EndsIn(block);
            loaded_ = true;
        }
        std::uint64_t ends = ends_ & (~std::uint64_t(0) << (from - base_));
        while (ends == 0) {
            base_ += Block;
            if (base_ >= bytes_.size())
                return bytes_.size();
            ends = ends_ = EndsIn(base_);
        }
        return base_ + static_cast<std::size_t>(std::countr_zero(ends));
    }

private:
    static constexpr std::size_t Block = 64;

    // A bit for each CR or LF among the bytes of the block at base.
    std::uint64_t EndsIn(std::size_t base) const;

    std::string_view bytes_;
    std::size_t base_ = 0;
    std::uint64_t ends_ = 0;
    bool loaded_ = false;
};

// Up to eight bytes from p, first byte lowest, with the top bit set in each
// byte that equals c and every other bit clear (no carry crosses a byte, so
// there are no false matches). Searching eight characters at a time pays on
// the short fields of the data files, where a branch per character or a
// library search per field costs more than all the rest of reading them.
inline std::uint64_t MatchingBytes(const char *p, std::size_t n, char c)
{
    std::uint64_t word = 0;
    if (n >= 8 && std::endian::native == std::endian::little) {
        std::memcpy(&word, p, sizeof word);
        n = 8;
    } else {
        n = std::min<std::size_t>(n, 8);
        for (std::size_t k = 0; k < n; ++k)
            word |= std::uint64_t(static_cast<unsigned char>(p[k])) << (8 * k);
    }
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    std::uint64_t matches = ~(((x & low7) + low7) | x | low7);
    if (n < 8)
        matches &= (std::uint64_t(1) << (8 * n)) - 1;
    return matches;
}

// Walks the fields of a line in the reading scheme: each Next gives the text
// before the next "~"; Rest gives what follows the last "~" taken. The "~"
// are found eight characters at a time (MatchingBytes); the tests hold it to
// the scheme read character by character.
class FieldCursor {
public:
    explicit FieldCursor(std::string_view line) : line_(line) { Load(); }

    bool Next(std::string_view &field)
    {
        while (ends_ == 0) {
            base_ += 8;
            if (base_ >= line_.size())
                return false;
            Load();
        }
        const std::size_t pos = base_ + static_cast<std::size_t>(std::countr_zero(ends_)) / 8;
        field = std::string_view(line_.data() + start_, pos - start_);
        start_ = pos + 1;
        ends_ &= ends_ - 1;
        return true;
    }

    std::string_view Rest() const { return line_.substr(start_); }

private:
    void Load() { ends_ = MatchingBytes(line_.data() + base_, line_.size() - base_, FieldEnd); }

    std::string_view line_;
    std::size_t base_ = 0;
    std::size_t start_ = 0;
    std::uint64_t ends_ = 0;
};

} // namespace fl
