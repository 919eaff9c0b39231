#include "scorescan.h"

#include "exchangeorder.h"
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace fl::scan {
namespace {

// A packed date of eight digits, as every date the program writes, as the
// number it spells: the same order in half the room, and the dates of a
// golfer's years lie close together, which sorts faster.
bool DigitsOnly(std::uint64_t packed, std::uint32_t &key)
{
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0u, low = 0x0F0F0F0F0F0F0F0Fu;
    std::uint64_t digits = packed & low;
    if ((packed & high) != 0x3030303030303030u || ((digits + 0x0606060606060606u) & high) != 0)
        return false;
    // Pairs of digits, then fours, then all eight, the first digit highest.
    digits = (digits >> 8 & 0x00FF00FF00FF00FFu) * 10 + (digits & 0x00FF00FF00FF00FFu);
    digits = (digits >> 16 & 0x0000FFFF0000FFFFu) * 100 + (digits & 0x0000FFFF0000FFFFu);
    key = static_cast<std::uint32_t>((digits >> 32) * 10000 + (digits & 0xFFFFFFFFu));
    return true;
}

} // namespace

bool PackDate(std::string_view date, std::uint64_t &key)
{
    date = TrueText(date);
    if (date.size() > PackedDateBytes)
        return false;
    key = 0;
    for (std::size_t k = 0; k < PackedDateBytes; ++k)
        key = key << 8 | (k < date.size() ? static_cast<unsigned char>(date[k]) : 0u);
    return true;
}

std::vector<int> NewestFirstOrder(const std::vector<std::uint64_t> &packed)
{
    if (std::is_sorted(packed.begin(), packed.end(), std::greater<>{}))
        return {};
    std::vector<std::uint32_t> digits(packed.size());
    bool allDigits = true;
    for (std::size_t k = 0; k < packed.size() && allDigits; ++k)
        allDigits = DigitsOnly(packed[k], digits[k]);
    return allDigits ? GreatestFirstExchangeOrder(digits) : GreatestFirstExchangeOrder(packed);
}

} // namespace fl::scan
