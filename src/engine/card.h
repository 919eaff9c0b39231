#pragma once

#include "data/errors.h"
#include "data/scores.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fl {

// The arithmetic of the score card as the score entry window holds it: every
// field a text, converted where a step reads it. The window keeps what is
// about widgets and focus and calls these with its fields' texts.

using THoleRow = std::array<std::string, HolesPerRound>;

// The fields of a card a step reads.
enum class TCardField { Entry, Total, Adjusted, Index, Rating, Slope };

// A field of the card that holds no number: the conversion's own message
// (what the stop box shows), and which field it was; for a run of entries,
// the entry's place in the run (from 0).
class ECardFieldError : public EConvertError {
public:
    ECardFieldError(const EConvertError &error, TCardField field, std::size_t entry = 0)
        : EConvertError(error), Field(field), Entry(entry)
    {
    }
    TCardField Field;
    std::size_t Entry;
};

// The sum of a run of whole numbers (a nine's holes, two nines), as 32-bit
// signed numbers add: a sum beyond their range wraps.
std::int32_t CardSum(std::span<const std::string> entries);

// The placeholders of a missing total: empty, "0" or "00".
bool IsNoTotal(std::string_view total);

// The adjusted gross score step: none when the card has no total; otherwise
// the total less what the holes exceed stroke control's maximum by, at the
// golfer's handicap index. Read in the order total, index, holes (an empty
// hole is one not entered).
std::optional<std::int64_t> CardAdjustedScore(const std::string &total, const THoleRow &holes,
                                              const std::string &index);

// Which score the differential is made from: the adjusted score unless it is
// empty, "0" or "XXX" (a posted score without one), else the total unless it
// is empty or "0".
enum class TDifferentialScore { Adjusted, Total, None };
TDifferentialScore DifferentialScoreOf(std::string_view adjusted, std::string_view total);

// The differential step: the differential of the chosen score at the
// course's rating and slope, four characters with one decimal; " 0.0" when
// there is no score or no rating or slope to make it from.
std::string CardDifferentialText(const std::string &adjusted, const std::string &total, const std::string &rating,
                                 const std::string &slope);

// A card without a round on it: no total, or a total of 0 with no stroke on
// any hole. The texts are known to convert.
bool CardHasNoScore(const std::string &total, const THoleRow &holes);

} // namespace fl
