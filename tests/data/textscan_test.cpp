#include "data/textscan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Texts of every length up to a few blocks, from an alphabet heavy in what
// the scanners look for: line ends, "~", bytes above 127.
std::vector<std::string> Texts()
{
    std::mt19937 rng(64);
    const std::string alphabet = std::string("ab~~\r\n\r \x80\xC3\xA9z", 13);
    std::vector<std::string> texts;
    for (std::size_t size = 0; size <= 200; ++size) {
        for (int dense = 0; dense < 2; ++dense) {
            std::string text;
            for (std::size_t k = 0; k < size; ++k)
                text += dense || rng() % 23 == 0 ? alphabet[rng() % alphabet.size()] : 'x';
            texts.push_back(text);
        }
    }
    return texts;
}

// The line-end search's wider block path allowed or not for the life of the object.
struct WideSearch {
    explicit WideSearch(bool wide) : before(fl::AllowWideLineEndSearch(wide)) {}
    ~WideSearch() { fl::AllowWideLineEndSearch(before); }
    WideSearch(const WideSearch &) = delete;
    WideSearch &operator=(const WideSearch &) = delete;
    bool before;
};

TEST(TextScanners, FindWhatAByteByByteSearchFinds)
{
    for (const std::string &text : Texts()) {
        // The line ends from each place on, by the wider block search where
        // the processor has one and by the narrower one.
        for (const bool wide : {true, false}) {
            const WideSearch scope(wide);
            fl::LineEndSearch search(text);
            for (std::size_t from = 0; from <= text.size(); ++from) {
                std::size_t expected = from;
                while (expected < text.size() && text[expected] != '\r' && text[expected] != '\n')
                    ++expected;
                ASSERT_EQ(search.From(from), expected) << "from " << from << " of " << text.size() << " wide " << wide;
            }
        }
        // The "~" of each eight bytes.
        for (std::size_t at = 0; at <= text.size(); ++at) {
            const std::size_t n = text.size() - at;
            std::uint64_t expected = 0;
            for (std::size_t k = 0; k < n && k < 8; ++k)
                expected |= text[at + k] == '~' ? std::uint64_t(0x80) << (8 * k) : 0;
            ASSERT_EQ(fl::MatchingBytes(text.data() + at, n, '~'), expected) << "at " << at;
        }
        // The fields between "~", and what follows the last.
        fl::FieldCursor cursor(text);
        std::size_t start = 0;
        std::string_view field;
        for (std::size_t tilde = text.find('~'); tilde != std::string::npos; tilde = text.find('~', start)) {
            ASSERT_TRUE(cursor.Next(field));
            ASSERT_EQ(field, std::string_view(text).substr(start, tilde - start));
            start = tilde + 1;
        }
        EXPECT_FALSE(cursor.Next(field));
        EXPECT_EQ(cursor.Rest(), std::string_view(text).substr(start));
        // The ASCII before the first byte above 127, from each place on.
        const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
        for (std::size_t from = 0; from <= text.size(); ++from) {
            std::size_t expected = from;
            while (expected < text.size() && bytes[expected] < 0x80)
                ++expected;
            ASSERT_EQ(fl::AsciiEnd(bytes + from, bytes + text.size()) - bytes, static_cast<std::ptrdiff_t>(expected));
        }
    }
}

} // namespace
