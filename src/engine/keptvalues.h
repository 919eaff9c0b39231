#pragma once

#include "engine/number.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace fl {

// A number text of up to seven bytes as one word, its length in the top byte:
// texts are equal exactly when their keys are. 0 for an empty or longer text.
// The text is a record's field, whose room holds at least eight bytes: it is
// read as one word.
inline std::uint64_t KeptTextKey(std::string_view text)
{
    constexpr std::size_t room = 7;
    if (text.empty() || text.size() > room)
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
        const std::uint64_t key = KeptTextKey(text);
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
    // characters; a text of up to seven is its own key (KeptTextKey).
    static constexpr std::size_t Slots = 1024;

    struct Entry {
        std::uint64_t key = 0; // none
        Real48 value;
    };

    static Real48 Converted(std::string_view text);

    // Converts the text and keeps its value at slot, the free one its key
    // came to.
    Real48 Added(std::uint64_t key, std::size_t slot, std::string_view text);

    static std::size_t SlotOf(std::uint64_t key)
    {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 54) % Slots;
    }

    std::array<Entry, Slots> entries_{};
    std::size_t count_ = 0;
};

// The differentials of the score, rating and slope texts met so far, by the
// three texts' keys (KeptTextKey) and the places the differential is rounded
// to: a club's scores repeat a few hundred such triples, and a differential
// in working precision costs many times a lookup. An entry holds what the
// computation gave for its texts, the differential or none (a score that is
// not usable); a computation that throws is never kept, so it throws each
// time. Its plain reference is the computation itself, which the tests
// compare it with (PostedScore.KeptDifferentialsAreTheComputationsOwn).
class TKeptDifferentials {
public:
    struct Key {
        std::uint64_t Score = 0; // 0: no entry
        std::uint64_t Rating = 0;
        std::uint64_t Slope = 0;
        int Places = 0;

        friend bool operator==(const Key &, const Key &) = default;
    };

    // The cache of the calling thread, made when the thread first needs it.
    static TKeptDifferentials &OfThisThread()
    {
        thread_local std::unique_ptr<TKeptDifferentials> kept;
        if (!kept)
            kept = std::make_unique<TKeptDifferentials>();
        return *kept;
    }

    // What was kept for key (whose texts' keys are none of them 0), or null.
    const std::optional<Real48> *Find(const Key &key) const
    {
        for (std::size_t slot = SlotOf(key); entries_[slot].key.Score != 0; slot = (slot + 1) % Slots) {
            if (entries_[slot].key == key)
                return &entries_[slot].differential;
        }
        return nullptr;
    }

    // Keeps what the computation gave for key, not yet kept.
    void Keep(const Key &key, const std::optional<Real48> &differential);

private:
    static constexpr std::size_t Slots = 1024;

    struct Entry {
        Key key;
        std::optional<Real48> differential;
    };

    static std::size_t SlotOf(const Key &key)
    {
        const std::uint64_t mixed = key.Score * 0x9E3779B97F4A7C15u ^ key.Rating * 0xC2B2AE3D27D4EB4Fu
                                    ^ key.Slope * 0x165667B19E3779F9u ^ static_cast<std::uint64_t>(key.Places);
        return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15u) >> 54) % Slots;
    }

    std::array<Entry, Slots> entries_{};
    std::size_t count_ = 0;
};

} // namespace fl
