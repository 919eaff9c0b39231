#include "data/limitedtext.h"
#include "data/text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using Hole = fl::TLimitedText<3>;
using Comment = fl::TLimitedText<80>;

const std::string Emoji = "\xF0\x9F\x98\x80"; // four bytes, the most a character takes

TEST(LimitedText, KeepsUpToItsLimitOfCharactersWhateverTheirBytes)
{
    const struct { const char *what; std::string given, kept; } cases[] = {
        {"empty", "", ""},
        {"within", "12", "12"},
        {"at the limit", "101", "101"},
        {"cut", "1014", "101"},
        {"two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"four-byte characters at the limit", Emoji + Emoji + Emoji, Emoji + Emoji + Emoji},
        {"never half a character", "1" + Emoji + "2" + Emoji, "1" + Emoji + "2"},
        {"NUL is a character", std::string("4\0" "56", 4), std::string("4\0" "5", 3)},
        // Bytes that are no UTF-8 count as no characters, but never overrun
        // the room of three characters of four bytes.
        {"stray continuation bytes", std::string(20, '\x80'), std::string(12, '\x80')},
    };
    for (const auto &c : cases) {
        const Hole text(c.given);
        EXPECT_EQ(std::string_view(text), c.kept) << c.what;
        EXPECT_EQ(text.size(), c.kept.size()) << c.what;
        EXPECT_EQ(text.empty(), c.kept.empty()) << c.what;
        EXPECT_EQ(text.str(), c.kept) << c.what;
    }
}

TEST(LimitedText, TakesAndComparesTextsAsStringsDo)
{
    Hole hole = "4";
    EXPECT_EQ(hole, "4");
    EXPECT_EQ(hole, std::string("4"));
    EXPECT_EQ(hole, std::string_view("4"));
    EXPECT_NE(hole, "44");
    hole = std::string("5");
    EXPECT_EQ(hole, Hole("5"));
    EXPECT_NE(hole, Hole("6"));
    hole = std::string_view("6");
    EXPECT_EQ(hole.str() + "/" + Comment("GREENS SLOW").str(), "6/GREENS SLOW");
    // Texts of two limits compare by their characters.
    EXPECT_EQ(Comment("7"), Hole("7"));

    const Hole withNul(std::string("7\0" "2", 3));
    EXPECT_EQ(fl::TrueText(withNul), "7");
    EXPECT_EQ(withNul.size(), 3u);
    EXPECT_EQ(withNul[2], '2');
}

// A reader hands texts that fit and have room to read on behind them; the
// record keeps exactly the text, whatever its length and whatever follows it:
// what the plain constructor, its reference, keeps of the same text.
TEST(LimitedText, TakesAPaddedTextWhole)
{
    std::string line(200, '~');
    for (std::size_t n = 0; n <= 80; ++n) {
        const std::string text = std::string(n, 'c');
        line.replace(5, text.size(), text);
        const std::string_view padded(line.data() + 5, n);
        const Comment comment(fl::FromPadded, padded);
        EXPECT_EQ(std::string_view(comment), text) << n;
        EXPECT_EQ(comment, Comment(text)) << n;
        if (n <= 12) {
            const Hole hole(fl::FromPadded, padded);
            EXPECT_EQ(std::string_view(hole), text) << n;
            if (n <= static_cast<std::size_t>(Hole::limit)) {
                EXPECT_EQ(hole, Hole(text)) << n;
            }
        }
        line.assign(200, '~');
    }
}

} // namespace
