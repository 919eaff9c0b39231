#pragma once

#include "text.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace fl {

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
// The bytes a text handed to TLimitedText::FromPadded must be followed by,
// counted from its start.
inline constexpr std::size_t CopySlack = 64;
inline constexpr struct FromPaddedTag {
    explicit FromPaddedTag() = default;
} FromPadded{};

template <int Limit>
class TLimitedText {
public:
    static_assert(Limit > 0);
    static constexpr int limit = Limit;
    static constexpr std::size_t capacity = 4 * static_cast<std::size_t>(Limit);

    TLimitedText() = default;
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

    operator std::string_view() const { return {bytes_, size_}; }
    std::string str() const { return std::string(bytes_, size_); }

    const char *data() const { return bytes_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char operator[](std::size_t k) const { return bytes_[k]; }
    const char *begin() const { return bytes_; }
    const char *end() const { return bytes_ + size_; }

    // A text already known to fit, of at most Limit characters of valid
    // UTF-8 (the texts the readers cut to their widths), with at least
    // CopySlack readable bytes from its start on: a short text's bytes go in
    // as one block of fixed size, without a count of characters or a call.
    TLimitedText(FromPaddedTag, std::string_view text) : size_(static_cast<Size>(text.size()))
    {
        assert(text.size() <= capacity);
        if (capacity <= ShortCopy || text.size() <= ShortCopy)
            std::memcpy(bytes_, text.data(), std::min(capacity, ShortCopy));
        else
            std::memcpy(bytes_, text.data(), text.size());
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
    using Size = std::conditional_t<(capacity <= 0xFF), std::uint8_t, std::uint16_t>;

    void Assign(std::string_view text)
    {
        if (text.size() > static_cast<std::size_t>(Limit))
            text = CutChars(text, static_cast<std::size_t>(Limit));
        // Only bytes that are not UTF-8 (continuation bytes without a lead,
        // which CutChars does not count) come this far.
        if (text.size() > capacity)
            text = text.substr(0, capacity);
        size_ = static_cast<Size>(text.size());
        std::memcpy(bytes_, text.data(), text.size());
    }

    Size size_ = 0;
    char bytes_[capacity];
};

// A template, so that a text compared with a std::string or a literal takes
// the comparison with std::string_view rather than a conversion to this type.
template <int A, int B>
bool operator==(const TLimitedText<A> &a, const TLimitedText<B> &b)
{
    return std::string_view(a) == std::string_view(b);
}

} // namespace fl
