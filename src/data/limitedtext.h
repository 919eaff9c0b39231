#pragma once

#include "text.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

// Code of the hot loops that must be inlined whatever the compiler's measure
// of its size says: see the score reader.
#if defined(__GNUC__)
#define FL_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define FL_ALWAYS_INLINE inline
#endif

namespace fl {

// The bytes a text handed to TLimitedText::FromPadded must be followed by,
// counted from its start.
inline constexpr std::size_t CopySlack = 64;
inline constexpr struct FromPaddedTag {
    explicit FromPaddedTag() = default;
} FromPadded{};

// A text of at most Limit characters, kept inside the record that holds it:
// room for Limit characters of four bytes each (the longest a UTF-8 character
// takes) and the count of bytes in use. Nothing is allocated, and a record of
// such texts is copied, moved and destroyed as a block of bytes, which is
// what makes a golfer's 200 scores cheap to load, sort and throw away.
//
// Given a longer text it keeps the first Limit characters, as the windows cut
// what they store to the table's limits. Like a std::string it may hold NUL
// characters; TrueText finds where the text ends for the program. The bytes
// are not followed by a NUL: data() is no C string.
template <int Limit>
class TLimitedText {
public:
    static_assert(Limit > 0);
    static constexpr int limit = Limit;
    static constexpr std::size_t capacity = 4 * static_cast<std::size_t>(Limit);

    TLimitedText() { SetSize(0); }
    TLimitedText(std::string_view text) { Assign(text); }
    TLimitedText(const char *text) { Assign(text); }
    TLimitedText(const std::string &text) { Assign(text); }

    TLimitedText &operator=(std::string_view text)
    {
        Assign(text);
        return *this;
    }
    TLimitedText &operator=(const char *text) { return *this = std::string_view(text); }
    TLimitedText &operator=(const std::string &text) { return *this = std::string_view(text); }

    operator std::string_view() const { return {data(), size()}; }
    std::string str() const { return std::string(data(), size()); }

    const char *data() const { return raw_ + SizeBytes; }
    std::size_t size() const
    {
        if constexpr (SizeBytes == 1)
            return static_cast<unsigned char>(raw_[0]);
        else
            return static_cast<unsigned char>(raw_[0]) | std::size_t(static_cast<unsigned char>(raw_[1])) << 8;
    }
    bool empty() const { return size() == 0; }
    char operator[](std::size_t k) const { return data()[k]; }
    const char *begin() const { return data(); }
    const char *end() const { return data() + size(); }

    // A text already known to fit, of at most Limit characters of valid
    // UTF-8 (the texts the readers cut to their widths), with at least
    // CopySlack readable bytes from its start on: its bytes go in as blocks
    // of fixed size, without a count of characters or a call, and those of a
    // short text together with the count, in one store. It keeps what the
    // plain constructor keeps of the same text; the tests compare the two.
    FL_ALWAYS_INLINE TLimitedText(FromPaddedTag, std::string_view text)
    {
        assert(text.size() <= capacity);
        const std::size_t n = text.size();
        if constexpr (SizeBytes == 1 && sizeof raw_ >= 8) {
            if (n < 8) [[likely]] {
                std::uint64_t word;
                std::memcpy(&word, text.data(), sizeof word);
                if constexpr (std::endian::native == std::endian::little)
                    word = word << 8 | n;
                else
                    word = word >> 8 | std::uint64_t(n) << 56;
                std::memcpy(raw_, &word, sizeof word);
                return;
            }
        }
        SetSize(n);
        if (capacity <= ShortCopy || n <= ShortCopy)
            std::memcpy(raw_ + SizeBytes, text.data(), std::min(capacity, ShortCopy));
        else
            std::memcpy(raw_ + SizeBytes, text.data(), n);
    }

    friend bool operator==(const TLimitedText &a, std::string_view b) { return std::string_view(a) == b; }

    // Shown as its text wherever a stream shows a std::string_view.
    template <class Stream>
        requires requires(Stream &os, std::string_view text) { os << text; }
    friend Stream &operator<<(Stream &os, const TLimitedText &text)
    {
        os << std::string_view(text);
        return os;
    }

private:
    // Texts of up to this many bytes are copied as a block of its size.
    static constexpr std::size_t ShortCopy = 32;
    static_assert(ShortCopy <= CopySlack);
    // The count of bytes in use comes first, lowest byte first.
    static constexpr std::size_t SizeBytes = capacity <= 0xFF ? 1 : 2;

    void SetSize(std::size_t n)
    {
        raw_[0] = static_cast<char>(n & 0xFF);
        if constexpr (SizeBytes == 2)
            raw_[1] = static_cast<char>(n >> 8);
    }

    void Assign(std::string_view text)
    {
        if (text.size() > static_cast<std::size_t>(Limit))
            text = CutChars(text, static_cast<std::size_t>(Limit));
        // Only bytes that are not UTF-8 (continuation bytes without a lead,
        // which CutChars does not count) come this far.
        if (text.size() > capacity)
            text = text.substr(0, capacity);
        SetSize(text.size());
        std::memcpy(raw_ + SizeBytes, text.data(), text.size());
    }

    char raw_[SizeBytes + capacity];
};

// A template, so that a text compared with a std::string or a literal takes
// the comparison with std::string_view rather than a conversion to this type.
template <int A, int B>
bool operator==(const TLimitedText<A> &a, const TLimitedText<B> &b)
{
    return std::string_view(a) == std::string_view(b);
}

} // namespace fl
