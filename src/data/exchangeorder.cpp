#include "exchangeorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace fl {
namespace {

// Why the order below is the procedure's.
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

// Sorts words by their high 32 bits, equal ones staying in the order they
// came in: a digit a pass, from the lowest, over the span of the high halves
// only, in as few passes of at most eight bits as the span needs, the bits
// shared out evenly (dates of thirty years take three passes of seven).
// Without a comparison there is no branch to foresee wrongly, which is most
// of what a comparison sort costs on a few hundred keys; and with even digits
// no pass is left with a digit that comes again and again (the century of a
// date), each count of which has to wait for the one before.
void SortByHigh32(std::vector<std::uint64_t> &words)
{
    std::uint32_t least = ~std::uint32_t(0), most = 0;
    for (const std::uint64_t w : words) {
        least = std::min(least, static_cast<std::uint32_t>(w >> 32));
        most = std::max(most, static_cast<std::uint32_t>(w >> 32));
    }
    const int bits = std::bit_width(most - least);
    const int passes = (bits + 7) / 8;
    if (passes == 0)
        return;
    const int digitBits = (bits + passes - 1) / passes;
    const std::uint32_t mask = (std::uint32_t(1) << digitBits) - 1;
    std::vector<std::uint64_t> moved(words.size());
    for (int pass = 0; pass < passes; ++pass) {
        const auto digit = [least, mask, shift = digitBits * pass](std::uint64_t w) {
            return ((static_cast<std::uint32_t>(w >> 32) - least) >> shift) & mask;
        };
        std::array<std::uint32_t, 256> start{};
        for (const std::uint64_t w : words)
            ++start[digit(w)];
        std::uint32_t at = 0;
        for (std::uint32_t d = 0; d <= mask; ++d)
            at += std::exchange(start[d], at);
        for (const std::uint64_t w : words)
            moved[start[digit(w)]++] = w;
        words.swap(moved);
    }
}

// Runs of equal keys among the sorted places, [start, end), two or more long.
struct EqualRun {
    int start;
    int end;
};

// The places (from 0) sorted greatest key first, equal keys by place, and the
// runs of equal keys among them.
template <class Key>
std::vector<EqualRun> SortPlaces(const std::vector<Key> &keys, std::vector<int> &order)
{
    std::vector<EqualRun> runs;
    const auto noteRuns = [&runs](std::size_t n, auto &&same) {
        for (std::size_t k = 1; k < n; ++k) {
            if (!same(k))
                continue;
            const int at = static_cast<int>(k);
            if (runs.empty() || runs.back().end != at)
                runs.push_back({at - 1, at + 1});
            else
                ++runs.back().end;
        }
    };
    if constexpr (std::is_unsigned_v<Key> && sizeof(Key) <= 4) {
        // A short key turned round above its place makes one number a place.
        std::vector<std::uint64_t> words(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            words[k] = std::uint64_t(static_cast<Key>(~keys[k])) << 32 | k;
        SortByHigh32(words);
        for (std::size_t k = 0; k < words.size(); ++k)
            order[k] = static_cast<int>(words[k] & 0xFFFFFFFFu);
        noteRuns(words.size(), [&words](std::size_t k) { return words[k] >> 32 == words[k - 1] >> 32; });
    } else {
        std::vector<PlacedKey<Key>> sorted(keys.size());
        for (std::size_t k = 0; k < keys.size(); ++k)
            sorted[k] = {keys[k], static_cast<int>(k)};
        std::sort(sorted.begin(), sorted.end(), [](const PlacedKey<Key> &a, const PlacedKey<Key> &b) {
            const auto c = a.key <=> b.key;
            return c > 0 || (c == 0 && a.place < b.place);
        });
        for (std::size_t k = 0; k < sorted.size(); ++k)
            order[k] = sorted[k].place;
        noteRuns(sorted.size(), [&sorted](std::size_t k) { return sorted[k].key == sorted[k - 1].key; });
    }
    return runs;
}

// Puts each run of equal keys of `order` (places sorted greatest key first,
// equal keys by place) in the order the procedure leaves them. The greater
// entries before a place are counted by looking at the keys before it while
// that costs little (a tie now and then, as among a golfer's dates), else
// with a Fenwick tree of the entries of greater keys.
template <class Key>
void OrderEqualRuns(const std::vector<Key> &keys, std::vector<int> &order, const std::vector<EqualRun> &runs)
{
    constexpr std::size_t LookingLimit = std::size_t(1) << 14;
    std::size_t tied = 0;
    for (const EqualRun &run : runs)
        tied += static_cast<std::size_t>(run.end - run.start);
    const bool look = tied * keys.size() <= LookingLimit;
    const auto placeAt = [&order](int k) { return order[static_cast<std::size_t>(k)]; };
    PlaceCounter greater(look ? 0 : order.size());
    int marked = 0; // entries of the Fenwick tree, in sorted order
    const auto greaterBefore = [&](int place, const Key &key) {
        if (!look)
            return greater.MarkedBefore(place);
        int count = 0;
        for (int q = 0; q < place; ++q)
            count += keys[static_cast<std::size_t>(q)] > key ? 1 : 0;
        return count;
    };
    // The queue as a log: the front is at `front`, and turning it appends the
    // front again, so that each turn costs one step.
    std::vector<int> queue;
    for (const EqualRun &run : runs) {
        if (!look) {
            for (; marked < run.start; ++marked)
                greater.Mark(placeAt(marked));
        }
        const Key &key = keys[static_cast<std::size_t>(placeAt(run.start))];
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
        for (int k = run.start; k < run.end; ++k) {
            const int place = placeAt(k);
            const int before = greaterBefore(place, key);
            turn(before - passed);
            passed = before;
            queue.push_back(place);
        }
        // All greater entries there are: as many as stand before the run.
        turn(run.start - passed);
        std::copy(queue.begin() + static_cast<std::ptrdiff_t>(front), queue.end(), order.begin() + run.start);
    }
}

} // namespace

template <ExchangeKey Key>
std::vector<int> GreatestFirstExchangeOrder(const std::vector<Key> &keys)
{
    std::vector<int> order(keys.size());
    const auto runs = SortPlaces(keys, order);
    if (!runs.empty())
        OrderEqualRuns(keys, order, runs);
    return order;
}

template <ExchangeKey Key>
std::vector<int> LeastFirstExchangeOrder(std::vector<Key> keys)
{
    // Read from the end, the mirrored procedure is the greatest-first one on
    // the keys turned round.
    std::reverse(keys.begin(), keys.end());
    const std::vector<int> turned = GreatestFirstExchangeOrder(keys);
    const int last = static_cast<int>(keys.size()) - 1;
    std::vector<int> order(keys.size());
    for (std::size_t place = 0; place < order.size(); ++place)
        order[place] = last - turned[static_cast<std::size_t>(last) - place];
    return order;
}

template std::vector<int> GreatestFirstExchangeOrder(const std::vector<std::string_view> &);
template std::vector<int> GreatestFirstExchangeOrder(const std::vector<std::uint32_t> &);
template std::vector<int> GreatestFirstExchangeOrder(const std::vector<std::uint64_t> &);
template std::vector<int> GreatestFirstExchangeOrder(const std::vector<int> &);
template std::vector<int> LeastFirstExchangeOrder(std::vector<std::string_view>);
template std::vector<int> LeastFirstExchangeOrder(std::vector<std::uint32_t>);
template std::vector<int> LeastFirstExchangeOrder(std::vector<std::uint64_t>);
template std::vector<int> LeastFirstExchangeOrder(std::vector<int>);

} // namespace fl
