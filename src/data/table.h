#pragma once

#include <cassert>
#include <cstddef>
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

// The exchange sort shared by the roster and the course table: for i from the
// count down to 2, for j from i - 1 down to 1, exchange entries i and j when
// less(i, j). Its order for equal keys is part of what the files show, so it is
// kept as it is. The exchanges run on positions and the records move once.
template <class Rec, int Capacity, class Less>
void ExchangeSortDescendingPasses(Table<Rec, Capacity> &table, Less &&less)
{
    const int n = table.Count();
    if (n < 2)
        return;
    std::vector<int> order(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k)
        order[static_cast<std::size_t>(k)] = k;
    const auto &entries = table.Entries();
    for (int i = n; i >= 2; --i) {
        for (int j = i - 1; j >= 1; --j) {
            auto &oi = order[static_cast<std::size_t>(i)];
            auto &oj = order[static_cast<std::size_t>(j)];
            if (less(entries[static_cast<std::size_t>(oi - 1)], entries[static_cast<std::size_t>(oj - 1)]))
                std::swap(oi, oj);
        }
    }
    std::vector<Rec> sorted;
    sorted.reserve(static_cast<std::size_t>(n));
    for (int k = 1; k <= n; ++k)
        sorted.push_back(std::move(table.Entries()[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - 1)]));
    table.Entries() = std::move(sorted);
}

} // namespace fl
