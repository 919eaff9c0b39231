#pragma once

#include <cassert>
#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace fl {

// A table of records numbered from 1, with a count of entries in use. The
// capacity is what the windows may add up to; a file that holds more is read
// whole all the same, so nothing on disk is ever dropped.
template <class Rec, int Capacity>
class Table {
public:
    static constexpr int capacity = Capacity;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Full() const { return Count() >= Capacity; }

    Rec &operator[](int n)
    {
        assert(n >= 1 && n <= Count());
        return entries_[static_cast<std::size_t>(n - 1)];
    }
    const Rec &operator[](int n) const
    {
        assert(n >= 1 && n <= Count());
        return entries_[static_cast<std::size_t>(n - 1)];
    }

    // Appends an entry made of placeholders and returns its number.
    int Add()
    {
        entries_.emplace_back();
        return Count();
    }
    void Clear() { entries_.clear(); }
    void Reserve(int n) { entries_.reserve(static_cast<std::size_t>(n)); }

    // Removes entry n; the entries after it move one place up.
    void Remove(int n) { entries_.erase(entries_.begin() + (n - 1)); }

    std::vector<Rec> &Entries() { return entries_; }
    const std::vector<Rec> &Entries() const { return entries_; }

private:
    std::vector<Rec> entries_;
};

// The exchange sorts of the data files, and the order they leave.
//
// The score list is sorted greatest key first by this procedure: for i from
// the first place to the last but one, for j after i, exchange the entries at
// i and j when key(i) < key(j). The roster and the course table use its
// mirror: for i from the last place down to the second, for j from i - 1 down
// to the first, exchange when key(i) < key(j); read from the end, that is the
// same procedure, so it is computed as such on the keys turned round.
//
// Neither is stable, and the order they leave among equal keys is what the
// lists show, so it is kept exactly; but it is worked out in n log n rather
// than by the n^2 / 2 comparisons of the procedure, on keys and positions:
//
// Pass i exchanges whenever the entry at j is greater than the one then at
// i. So it moves exactly the entries greater than every entry before them
// from place i on (the entry at i among them): each goes to the place of the
// next such entry, and the last, the first of the greatest key, to place i.
// The result is therefore sorted greatest first, and only the order within a
// run of equal keys v is left to find. Look at the entries of key v and of
// greater keys alone, in place order (the list). An equal entry moves in a
// pass only when it is the first of the list, and then always, to the place
// of the first greater entry after it, whatever the smaller keys; a greater
// entry moves only to the place of another greater one, or to i. So each
// pass, while a greater entry is left, places a greater entry at i and takes
// the first entry off the list; if that was an equal one, it takes the list
// place of the first greater entry after it. Once no greater entry is left,
// each pass places the first equal entry of the list, so the equal ones are
// placed in the order the list then holds them. Hence: queue the equal
// entries that stand before the first greater entry; for each greater entry
// in turn, move the queue's front (if any) to its back, then queue the equal
// entries that stand between this greater entry and the next. The queue ends
// in the order the procedure leaves. Only the number of greater entries
// before each equal one is needed, which a Fenwick tree over the places
// counts.
//
// With no two keys equal, the sort itself is the whole answer.

namespace exchange_order_detail {

// Counts of marked places before a place, in log n.
class PlaceCounter {
public:
    explicit PlaceCounter(std::size_t places) : tree_(places + 1) {}
    void Mark(int place)
    {
        for (auto k = static_cast<std::size_t>(place) + 1; k < tree_.size(); k += k & (~k + 1))
            ++tree_[k];
    }
    int MarkedBefore(int place) const
    {
        int count = 0;
        for (auto k = static_cast<std::size_t>(place); k > 0; k -= k & (~k + 1))
            count += tree_[k];
        return count;
    }

private:
    std::vector<int> tree_;
};

// A key with the place (from 0) where it stands before the sort.
template <class Key>
struct PlacedKey {
    Key key;
    int place;
};

// Puts each run of equal keys of `sorted` (greatest key first, equal keys by
// place) in the order the procedure leaves them; order receives the places.
template <class Key>
void OrderEqualRuns(const std::vector<PlacedKey<Key>> &sorted, std::vector<int> &order)
{
    const int n = static_cast<int>(sorted.size());
    PlaceCounter greater(sorted.size());
    // The queue as a log: the front is at `front`, and turning it appends the
    // front again, so that each turn costs one step.
    std::vector<int> queue;
    for (int start = 0; start < n;) {
        const auto &key = sorted[static_cast<std::size_t>(start)].key;
        int end = start + 1;
        while (end < n && sorted[static_cast<std::size_t>(end)].key == key)
            ++end;
        if (end - start > 1) {
            queue.clear();
            std::size_t front = 0;
            const auto turn = [&](int times) {
                const std::size_t queued = queue.size() - front;
                if (queued == 0)
                    return;
                for (std::size_t t = static_cast<std::size_t>(times) % queued; t > 0; --t)
                    queue.push_back(queue[front++]);
            };
            int passed = 0; // greater entries met so far
            for (int k = start; k < end; ++k) {
                const int place = sorted[static_cast<std::size_t>(k)].place;
                const int before = greater.MarkedBefore(place);
                turn(before - passed);
                passed = before;
                queue.push_back(place);
            }
            // All greater entries there are: as many as stand before the run.
            turn(start - passed);
            std::copy(queue.begin() + static_cast<std::ptrdiff_t>(front), queue.end(), order.begin() + start);
        }
        for (int k = start; k < end; ++k)
            greater.Mark(sorted[static_cast<std::size_t>(k)].place);
        start = end;
    }
}

} // namespace exchange_order_detail

// The order of the greatest-first procedure: for each place, from 0, the index
// (from 0) of the key that ends there. Key is ordered by <=>.
template <class Key>
std::vector<int> GreatestFirstExchangeOrder(const std::vector<Key> &keys)
{
    using exchange_order_detail::PlacedKey;
    std::vector<int> order(keys.size());
    std::vector<PlacedKey<Key>> sorted(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k)
        sorted[k] = {keys[k], static_cast<int>(k)};
    std::sort(sorted.begin(), sorted.end(), [](const PlacedKey<Key> &a, const PlacedKey<Key> &b) {
        const auto c = a.key <=> b.key;
        return c > 0 || (c == 0 && a.place < b.place);
    });
    bool ties = false;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        order[k] = sorted[k].place;
        ties = ties || (k > 0 && sorted[k].key == sorted[k - 1].key);
    }
    if (ties)
        exchange_order_detail::OrderEqualRuns(sorted, order);
    return order;
}

// The order of the mirrored procedure of the roster and the course table,
// which leaves the least key first.
template <class Key>
std::vector<int> LeastFirstExchangeOrder(std::vector<Key> keys)
{
    std::reverse(keys.begin(), keys.end());
    const std::vector<int> turned = GreatestFirstExchangeOrder(keys);
    const int last = static_cast<int>(keys.size()) - 1;
    std::vector<int> order(keys.size());
    for (std::size_t place = 0; place < order.size(); ++place)
        order[place] = last - turned[static_cast<std::size_t>(last) - place];
    return order;
}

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
template <class Rec, class Key>
void SortGreatestFirst(std::vector<Rec> &entries, const std::vector<Key> &keys)
{
    if (!std::is_sorted(keys.begin(), keys.end(), std::greater<>{}))
        MoveIntoOrder(entries, GreatestFirstExchangeOrder(keys));
}

template <class Rec, class Key>
void SortLeastFirst(std::vector<Rec> &entries, std::vector<Key> keys)
{
    if (!std::is_sorted(keys.begin(), keys.end()))
        MoveIntoOrder(entries, LeastFirstExchangeOrder(std::move(keys)));
}

// The roster's and the course table's sort: the mirrored procedure on
// keyOf(record), a text compared by character code.
template <class Rec, int Capacity, class KeyOf>
void ExchangeSortDescendingPasses(Table<Rec, Capacity> &table, KeyOf &&keyOf)
{
    std::vector<std::string_view> keys;
    keys.reserve(table.Entries().size());
    for (const Rec &rec : table.Entries())
        keys.push_back(keyOf(rec));
    SortLeastFirst(table.Entries(), std::move(keys));
}

} // namespace fl
