#include "data/exchangeorder.h"

#include "exchange_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The exchange order worked out on keys and places (data/exchangeorder.cpp)
// against its plain reference, the procedures as they read, whole records
// exchanged in place (exchange_procedures.h).

namespace {

using fltest::GreatestFirstByExchanges;
using fltest::LeastFirstByExchanges;

struct Entry {
    int key;
    int index;
};

bool KeyLess(const Entry &a, const Entry &b) { return a.key < b.key; }

// The order a procedure leaves, as the index of the key at each place.
template <class Procedure>
std::vector<int> OrderBy(const std::vector<int> &keys, Procedure procedure)
{
    std::vector<Entry> entries;
    for (std::size_t k = 0; k < keys.size(); ++k)
        entries.push_back({keys[k], static_cast<int>(k)});
    procedure(entries);
    std::vector<int> order;
    for (const Entry &e : entries)
        order.push_back(e.index);
    return order;
}

std::string Shown(const std::vector<int> &keys)
{
    std::string text;
    for (const int key : keys)
        text += std::to_string(key) + " ";
    return text;
}

// The keys as short unsigned numbers (which are sorted by their digits, not
// compared), spread out to span about the given bits, or as many as they take.
std::vector<std::uint32_t> Unsigned(const std::vector<int> &keys, int spanBits)
{
    const int most = keys.empty() ? 0 : *std::max_element(keys.begin(), keys.end());
    const std::uint64_t step = std::max<std::uint64_t>(1, (std::uint64_t(1) << spanBits) / (most + 1u));
    std::vector<std::uint32_t> out;
    for (const int key : keys)
        out.push_back(static_cast<std::uint32_t>(7 + step * static_cast<std::uint64_t>(key)));
    return out;
}

void ExpectBothOrdersAsTheProcedures(const std::vector<int> &keys)
{
    const auto greatestFirst = [](std::vector<Entry> &e) { GreatestFirstByExchanges(e, KeyLess); };
    const auto leastFirst = [](std::vector<Entry> &e) { LeastFirstByExchanges(e, KeyLess); };
    const std::vector<int> greatest = OrderBy(keys, greatestFirst), least = OrderBy(keys, leastFirst);
    ASSERT_EQ(fl::GreatestFirstExchangeOrder(keys), greatest) << "greatest first, keys " << Shown(keys);
    ASSERT_EQ(fl::LeastFirstExchangeOrder(keys), least) << "least first, keys " << Shown(keys);
    // Keys spanning one digit of the sort and up to all four of a 32-bit key.
    for (const int spanBits : {8, 19, 31}) {
        const std::vector<std::uint32_t> wide = Unsigned(keys, spanBits);
        ASSERT_EQ(fl::GreatestFirstExchangeOrder(wide), greatest) << "unsigned, keys " << Shown(keys);
        ASSERT_EQ(fl::LeastFirstExchangeOrder(wide), least) << "unsigned, keys " << Shown(keys);
    }
}

// Every arrangement of ties there is among up to four distinct keys, up to
// eight entries long.
TEST(ExchangeOrder, EqualsTheProceduresOnEveryShortSequence)
{
    constexpr int Values = 4;
    for (std::size_t n = 0; n <= 8; ++n) {
        std::vector<int> keys(n, 0);
        for (;;) {
            ExpectBothOrdersAsTheProcedures(keys);
            if (testing::Test::HasFatalFailure())
                return;
            std::size_t k = 0;
            while (k < n && ++keys[k] == Values)
                keys[k++] = 0;
            if (k == n)
                break;
        }
    }
}

// Long tables: all keys distinct, ties everywhere, and the tables that cost
// the procedures most (ascending keys with runs of equal ones).
TEST(ExchangeOrder, EqualsTheProceduresOnRandomTables)
{
    std::mt19937 rng(1996);
    for (int round = 0; round < 400; ++round) {
        const int n = static_cast<int>(rng() % 320);
        std::vector<int> keys(static_cast<std::size_t>(n));
        switch (round % 5) {
        case 0: // distinct
            for (int k = 0; k < n; ++k)
                keys[static_cast<std::size_t>(k)] = k;
            std::shuffle(keys.begin(), keys.end(), rng);
            break;
        case 1: // a tie now and then, as among the dates of one golfer's scores
            for (int &key : keys)
                key = static_cast<int>(rng() % static_cast<unsigned>(4 * n + 1));
            break;
        case 2: // few keys
            for (int &key : keys)
                key = static_cast<int>(rng() % (2 + rng() % 6));
            break;
        case 3: // ascending with runs of equal keys
            for (int k = 0; k < n; ++k)
                keys[static_cast<std::size_t>(k)] = k / static_cast<int>(1 + rng() % 4);
            std::sort(keys.begin(), keys.end());
            break;
        default: // descending with runs, a few entries out of place
            for (int k = 0; k < n; ++k)
                keys[static_cast<std::size_t>(k)] = (n - k) / 3;
            for (int swaps = 0; n > 1 && swaps < 3; ++swaps)
                std::swap(keys[rng() % static_cast<unsigned>(n)], keys[rng() % static_cast<unsigned>(n)]);
            break;
        }
        ExpectBothOrdersAsTheProcedures(keys);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

TEST(ExchangeOrder, RecordsMoveIntoTheOrderGiven)
{
    std::vector<std::string> entries{"c", "a", "d", "b", "e"};
    fl::MoveIntoOrder(entries, {1, 3, 0, 2, 4});
    EXPECT_EQ(entries, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

} // namespace
