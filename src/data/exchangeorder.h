#pragma once

#include "table.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace fl {

// The exchange sorts of the data files, and the order they leave.
//
// The score list is sorted greatest key first by this procedure: for i from
// the first place to the last but one, for j after i, exchange the entries at
// i and j when key(i) < key(j). The roster and the course table use its
// mirror: for i from the last place down to the second, for j from i - 1 down
// to the first, exchange when key(i) < key(j).
//
// Neither is stable, and the order they leave among equal keys is what the
// lists show, so it is kept exactly. It is worked out in n log n on keys and
// places rather than by the n^2 / 2 exchanges of whole records (how, and why
// that is the same order, is told in exchangeorder.cpp). The plain reference
// is the procedures as they read, whole records exchanged in place
// (tests/data/exchange_procedures.h); the tests compare the two on every short
// sequence of ties and on long random tables.

// The key types the sorts are made for: texts compared by character code,
// short unsigned numbers (packed dates) and whole numbers.
template <class Key>
concept ExchangeKey = std::same_as<Key, std::string_view> || std::same_as<Key, std::uint32_t>
                      || std::same_as<Key, std::uint64_t> || std::same_as<Key, int>;

// The order of the greatest-first procedure: for each place, from 0, the index
// (from 0) of the key that ends there.
template <ExchangeKey Key>
std::vector<int> GreatestFirstExchangeOrder(const std::vector<Key> &keys);

// The order of the mirrored procedure of the roster and the course table,
// which leaves the least key first.
template <ExchangeKey Key>
std::vector<int> LeastFirstExchangeOrder(std::vector<Key> keys);

// Puts the entries in order (as the functions above give it), each record
// moving once, cycle by cycle.
template <class Rec>
void MoveIntoOrder(std::vector<Rec> &entries, const std::vector<int> &order)
{
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || order[start] == static_cast<int>(start))
            continue;
        Rec held = std::move(entries[start]);
        std::size_t to = start;
        for (;;) {
            placed[to] = true;
            const auto from = static_cast<std::size_t>(order[to]);
            if (from == start) {
                entries[to] = std::move(held);
                break;
            }
            entries[to] = std::move(entries[from]);
            to = from;
        }
    }
}

// The entries in the order of a procedure, given their keys in table order.
// Keys in order already, as in every file the program writes, make no
// exchange, and the entries stay as they are.
template <class Rec, ExchangeKey Key>
void SortGreatestFirst(std::vector<Rec> &entries, const std::vector<Key> &keys)
{
    if (!std::is_sorted(keys.begin(), keys.end(), std::greater<>{}))
        MoveIntoOrder(entries, GreatestFirstExchangeOrder(keys));
}

template <class Rec, ExchangeKey Key>
void SortLeastFirst(std::vector<Rec> &entries, std::vector<Key> keys)
{
    if (!std::is_sorted(keys.begin(), keys.end()))
        MoveIntoOrder(entries, LeastFirstExchangeOrder(std::move(keys)));
}

// The roster's and the course table's sort, least key first: the mirrored
// procedure on keyOf(record), a text compared by character code.
template <class Rec, int Capacity, class KeyOf>
void SortLeastFirstBy(Table<Rec, Capacity> &table, KeyOf &&keyOf)
{
    std::vector<std::string_view> keys;
    keys.reserve(table.Entries().size());
    for (const Rec &rec : table.Entries())
        keys.push_back(keyOf(rec));
    SortLeastFirst(table.Entries(), std::move(keys));
}

} // namespace fl
