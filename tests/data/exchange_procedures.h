#pragma once

// The exchange sorts of the data files exactly as the procedures read, whole
// records exchanged in place: the reference for the sorts, which reach the
// same order on keys and positions.

#include <cstddef>
#include <utility>
#include <vector>

namespace fltest {

// The score list's: for i from the first to the last but one, for j after i,
// exchange when less(entry i, entry j). Greatest first.
template <class Rec, class Less>
void GreatestFirstByExchanges(std::vector<Rec> &recs, Less less)
{
    for (std::size_t i = 0; i + 1 < recs.size(); ++i)
        for (std::size_t j = i + 1; j < recs.size(); ++j)
            if (less(recs[i], recs[j]))
                std::swap(recs[i], recs[j]);
}

// The roster's and the course table's: for i from the last down to the
// second, for j from i - 1 down to the first, exchange when less(entry i,
// entry j). Least first.
template <class Rec, class Less>
void LeastFirstByExchanges(std::vector<Rec> &recs, Less less)
{
    for (std::size_t i = recs.size(); i-- > 1;)
        for (std::size_t j = i; j-- > 0;)
            if (less(recs[i], recs[j]))
                std::swap(recs[i], recs[j]);
}

} // namespace fltest
