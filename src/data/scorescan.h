#pragma once

// The fast paths of reading a score file, for scores.cpp alone: the lines and
// the "~" of each line found many characters at a time, and dates packed into
// numbers for the newest-first sort. What the fields are and how wide they
// are read is the business of scores.cpp; this file only finds them.
//
// Each has a plain reference it is checked against in the tests: the reader,
// the reading scheme put character by character (tests/data/plain_reader.h);
// the packed dates, the exchange procedure on the date texts
// (tests/data/exchange_procedures.h).
//
// The readers are inlined into the building of a record, whatever the
// compiler makes of their size, so that the reader's place in the line stays
// in registers: the stores of the texts' bytes could otherwise change it, for
// all the compiler knows, and it would be stored and loaded again around each
// of them.

#include "encoding.h"
#include "files.h"
#include "limitedtext.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <forward_list>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fl::scan {

FL_ALWAYS_INLINE std::uint64_t ByteSwapped(std::uint64_t word)
{
    std::uint64_t swapped = 0;
    for (int k = 0; k < 8; ++k)
        swapped |= ((word >> (8 * k)) & 0xFF) << (56 - 8 * k);
    return swapped;
}

// The eight bytes from p on, the first one lowest.
FL_ALWAYS_INLINE std::uint64_t Word(const char *p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = ByteSwapped(word);
    return word;
}

// Bytes that are followed by CopySlack more, as the records' texts are taken
// from: a view of all but the padding.
class PaddedText {
public:
    std::string_view Hold(std::string_view text)
    {
        bytes_.assign(text);
        bytes_.append(CopySlack, '\0');
        return std::string_view(bytes_).substr(0, text.size());
    }

private:
    std::string bytes_;
};

// Texts each followed by CopySlack zero bytes, as the placeholders of a blank
// record are handed out.
template <std::size_t N>
class PaddedTexts {
public:
    explicit PaddedTexts(const std::array<std::string_view, N> &texts)
    {
        for (const std::string_view text : texts) {
            pool_ += text;
            pool_.append(CopySlack, '\0');
        }
        std::size_t at = 0;
        for (std::size_t k = 0; k < N; ++k) {
            views_[k] = std::string_view(pool_).substr(at, texts[k].size());
            at += texts[k].size() + CopySlack;
        }
    }

    const std::array<std::string_view, N> &Views() const { return views_; }

private:
    std::string pool_;
    std::array<std::string_view, N> views_;
};

// The "~" of a line from a place on, one bit (or one byte's top bit) for each
// character of a block. Where the processor compares sixteen characters at
// once, a block is 64 of them: the search is the greater part of reading a
// line of short fields, and what costs in it is the end of each block's loop,
// which the processor cannot foresee; with 64 there are two or three in a line.
// The lines read are followed by CopySlack readable bytes, so a block is read
// whole and the bits past the line's end are cleared.
#if defined(__SSE2__)
constexpr std::size_t FieldSearchBlock = 64;
constexpr int BitsPerChar = 1;

FL_ALWAYS_INLINE std::uint64_t FieldEndsIn16(const char *p)
{
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chars, _mm_set1_epi8(FieldEnd))));
}

FL_ALWAYS_INLINE std::uint64_t FieldEndsFrom(std::string_view line, std::size_t from)
{
    const char *p = line.data() + from;
    const std::uint64_t ends = FieldEndsIn16(p) | FieldEndsIn16(p + 16) << 16 | FieldEndsIn16(p + 32) << 32
                               | FieldEndsIn16(p + 48) << 48;
    const std::size_t left = line.size() - from;
    return left >= FieldSearchBlock ? ends : ends & ((std::uint64_t(1) << left) - 1);
}
#else
constexpr std::size_t FieldSearchBlock = 8;
constexpr int BitsPerChar = 8;

FL_ALWAYS_INLINE std::uint64_t FieldEndsFrom(std::string_view line, std::size_t from)
{
    return MatchingBytes(line.data() + from, line.size() - from, FieldEnd);
}
#endif

// CutChars, inlined: a call among the fields (even std::string_view::substr,
// which the compiler may keep out of line) would make it keep the reader's
// place and the field's text in memory rather than in registers.
template <std::size_t N>
FL_ALWAYS_INLINE std::string_view FirstChars(std::string_view text)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == N)
            return std::string_view(text.data(), i);
    }
    return text;
}

// At most Width characters of text: no more bytes than the width are no more
// characters either.
template <std::size_t Width>
FL_ALWAYS_INLINE std::string_view CutToWidth(std::string_view text)
{
    if (text.size() <= Width) [[likely]]
        return text;
    return FirstChars<Width>(text);
}

// The text of the line's first field (before its first "~") cut to Width, or
// the placeholder when the line has no "~".
template <std::size_t Width>
FL_ALWAYS_INLINE std::string_view FirstField(std::string_view line, std::string_view placeholder)
{
    for (std::size_t base = 0; base < line.size(); base += FieldSearchBlock) {
        if (const std::uint64_t ends = FieldEndsFrom(line, base)) {
            const auto end = base + static_cast<std::size_t>(std::countr_zero(ends) / BitsPerChar);
            return CutToWidth<Width>(line.substr(0, end));
        }
    }
    return placeholder;
}

// CharCount(text) == 6, asked of every date read. A text of more bytes has
// six characters only when some of them take more than one byte; eight bytes
// of ASCII, as the program writes a date, are tested at once. The text is
// followed by CopySlack readable bytes.
FL_ALWAYS_INLINE bool HasSixChars(std::string_view text)
{
    if (text.size() == 6)
        return true;
    if (text.size() < 6)
        return false;
    if (text.size() == 8 && (Word(text.data()) & 0x8080808080808080u) == 0)
        return false;
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })
           && CharCount(text) == 6;
}

// The fields of one line in order, as a record's initializers ask for them:
// each is the text before its "~", cut to its width, or the field's
// placeholder once the line has no "~" left. The line is followed by
// CopySlack readable bytes, and so is every placeholder.
template <std::size_t N>
class LineFields {
    static_assert(CopySlack >= FieldSearchBlock);

public:
    LineFields(std::string_view line, const std::array<std::string_view, N> &placeholders)
        : line_(line), placeholders_(placeholders), ends_(FieldEndsFrom(line, 0))
    {
    }

    // Field K, asked for in order: fields cannot be skipped.
    template <std::size_t K, std::size_t Width>
    FL_ALWAYS_INLINE std::string_view Field()
    {
        static_assert(K < N);
        std::string_view text;
        if (!Next(text)) [[unlikely]]
            return placeholders_[K];
        return CutToWidth<Width>(text);
    }

    // As Field, but a field that no "~" closes is what the line holds after
    // the last "~" (even nothing); once an earlier field found the line used
    // up, the placeholder. The fields after it keep their placeholders.
    template <std::size_t K, std::size_t Width>
    FL_ALWAYS_INLINE std::string_view FieldOrRest()
    {
        static_assert(K < N);
        if (!open_)
            return placeholders_[K];
        std::string_view text;
        if (!Next(text))
            return FirstChars<Width>(std::string_view(line_.data() + start_, line_.size() - start_));
        return CutToWidth<Width>(text);
    }

private:
    // The text before the next "~"; false once there is none. Once the line
    // is used up, every later block lies past its end.
    FL_ALWAYS_INLINE bool Next(std::string_view &text)
    {
        while (ends_ == 0) [[unlikely]] {
            base_ += FieldSearchBlock;
            if (base_ >= line_.size()) {
                open_ = false;
                return false;
            }
            ends_ = FieldEndsFrom(line_, base_);
        }
        const std::size_t end = base_ + static_cast<unsigned>(std::countr_zero(ends_) / BitsPerChar);
        ends_ &= ends_ - 1;
        text = std::string_view(line_.data() + start_, end - start_);
        start_ = end + 1;
        return true;
    }

    std::string_view line_;
    const std::array<std::string_view, N> &placeholders_;
    std::size_t base_ = 0;  // the block searched
    std::size_t start_ = 0; // of the next field
    std::uint64_t ends_;    // the "~" of the block not yet taken
    bool open_ = true;      // a "~" may follow
};

// The lines of a file, each followed by CopySlack readable bytes: the file's
// own, or a copy of a line decoded from Windows-1252. A missing file has no
// lines.
class PaddedFileLines {
public:
    // Hands each line to visit as it is read; about lineBytes a line are
    // expected, and at least leastLines lines.
    template <class Visit>
    PaddedFileLines(std::string_view name, std::size_t leastLines, std::size_t lineBytes, Visit &&visit)
        : padded_(ReadFileIfAny(name, exists_))
    {
        const std::string_view bytes = std::string_view(padded_).substr(0, padded_.size() - CopySlack);
        lines_.reserve(std::max<std::size_t>(leastLines, bytes.size() / lineBytes));
        ForEachLine(bytes, [&](std::string_view line) {
            const bool inFile = std::less_equal<>{}(bytes.data(), line.data())
                                && std::less_equal<>{}(line.data() + line.size(), bytes.data() + bytes.size());
            visit(lines_.emplace_back(inFile ? line : decoded_.emplace_front().Hold(line)));
        });
    }

    const std::vector<std::string_view> &Lines() const { return lines_; }
    // The file's bytes, without the padding.
    std::string_view Bytes() const { return std::string_view(padded_).substr(0, padded_.size() - CopySlack); }
    // Whether there was a file.
    bool Exists() const { return exists_; }
    // The file's bytes as read, taken away: the lines are gone with them.
    std::string TakeBytes() &&
    {
        lines_.clear();
        decoded_.clear();
        padded_.resize(padded_.size() - CopySlack);
        return std::move(padded_);
    }

private:
    // The file's bytes and CopySlack zero bytes; those alone when there is none.
    static std::string ReadFileIfAny(std::string_view name, bool &exists)
    {
        std::optional<std::string> bytes = ReadDataFilePaddedIfAny(name, CopySlack);
        if (bytes)
            RefuseWideEncoding(name, std::string_view(*bytes).substr(0, bytes->size() - CopySlack));
        exists = bytes.has_value();
        return bytes ? std::move(*bytes) : std::string(CopySlack, '\0');
    }

    bool exists_ = false;
    std::string padded_;
    std::forward_list<PaddedText> decoded_; // allocates nothing until a line needs it
    std::vector<std::string_view> lines_;
};

// A date's true text of up to eight bytes, packed big-endian and padded with
// zero bytes, compares as an integer exactly as the text compares by
// character code: a true text holds no NUL, so a prefix still comes first.
// False for a longer text.
constexpr std::size_t PackedDateBytes = 8;
bool PackDate(std::string_view date, std::uint64_t &key);

// PackDate of a date followed by CopySlack readable bytes, as in a padded
// line: its eight bytes read at once.
FL_ALWAYS_INLINE bool PackPaddedDate(std::string_view date, std::uint64_t &key)
{
    if (date.size() > PackedDateBytes)
        return PackDate(date, key);
    const std::uint64_t word = Word(date.data());
    // The first NUL, the lowest zero byte of the word, ends the true text.
    const std::uint64_t zeros = (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
    const std::size_t length = std::min(date.size(), static_cast<std::size_t>(std::countr_zero(zeros) / 8));
    key = length == 0 ? 0 : ByteSwapped(word) & ~std::uint64_t(0) << (64 - 8 * length);
    return true;
}

// The order the greatest-first exchange procedure leaves dates packed by
// PackDate in, or nothing when they are in order already: the same order as
// the procedure on the date texts.
std::vector<int> NewestFirstOrder(const std::vector<std::uint64_t> &packed);

} // namespace fl::scan
