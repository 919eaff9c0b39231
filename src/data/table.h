#pragma once

#include <cassert>
#include <cstddef>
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

} // namespace fl
