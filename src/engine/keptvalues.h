#pragma once

#include "engine/number.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace fl {

// A cache of conversions: the kept values (Real48(StrToFloat(text))) of the
// number texts converted so far. A club's scores repeat the same few ratings
// and slopes (one pair a course) and gross scores in a narrow band, and
// converting the three texts of a score costs more than its differential, so
// each is looked up before it is converted. An entry holds what the
// conversion of its text gave, so a lookup gives what a conversion would; a
// text that is no number is never kept and throws each time. Its plain
// reference is the conversion itself, which the tests compare it with
// (PostedScore.KeptValuesAreTheConversionsOwn).
class TKeptValues {
public:
    // The cache of the calling thread, made when the thread first needs it (a
    // table in every thread's own storage would take its room in every thread
    // the program has).
    static TKeptValues &OfThisThread()
    {
        thread_local std::unique_ptr<TKeptValues> kept;
        if (!kept)
            kept = std::make_unique<TKeptValues>();
        return *kept;
    }

    // Real48(StrToFloat(text)). The text is a record's field, whose room holds
    // at least eight bytes: it is read as one word.
    Real48 Of(std::string_view text)
    {
        const std::uint64_t key = KeyOf(text);
        if (key == 0)
            return Converted(text);
        std::size_t slot = SlotOf(key);
        for (; entries_[slot].key != 0; slot = (slot + 1) % Slots) {
            if (entries_[slot].key == key)
                return entries_[slot].value;
        }
        return Added(key, slot, text);
    }

private:
    // The true texts of scores, ratings and slopes hold at most four
    // characters; a text of up to seven is its own key, with its length.
    static constexpr std::size_t KeyRoom = 7;
    static constexpr std::size_t Slots = 1024;

    struct Entry {
        std::uint64_t key = 0; // none
        Real48 value;
    };

    static Real48 Converted(std::string_view text);

    // Converts the text and keeps its value at slot, the free one its key
    // came to.
    Real48 Added(std::uint64_t key, std::size_t slot, std::string_view text);

    // 0 for a text that is not kept.
    static std::uint64_t KeyOf(std::string_view text)
    {
        if (text.empty() || text.size() > KeyRoom)
            return 0;
        std::uint64_t word = 0;
        std::memcpy(&word, text.data(), sizeof word);
        const unsigned unused = 8 * static_cast<unsigned>(sizeof word - text.size());
        if constexpr (std::endian::native == std::endian::little)
            word = word << unused >> unused;
        else
            word = word >> unused << unused >> 8;
        return word | std::uint64_t(text.size()) << 56;
    }

    static std::size_t SlotOf(std::uint64_t key)
    {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 54) % Slots;
    }

    std::array<Entry, Slots> entries_{};
    std::size_t count_ = 0;
};

} // namespace fl
