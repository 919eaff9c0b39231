/*
 * Walks the WHS record oldest first and pairs each score's classic index with the WHS Index in
 * force after it.
 */
#include "whscompare.h"

#include "engine/trend.h"
#include "engine/whsscores.h"

#include <cassert>

namespace fl {

std::vector<TMethodsPoint> CompareMethods(const TScoreTable &scores, const TWhsRecord &record)
{
    assert(record.Lines.size() == static_cast<std::size_t>(scores.Count()));
    const std::vector<TTrendPoint> classic = IndexTrend(scores);
    std::vector<TMethodsPoint> points;
    std::optional<int> whs;
    for (std::size_t j = 0; j < record.Lines.size(); ++j) {
        const int position = WhsTablePosition(scores.Count(), static_cast<int>(j));
        // A line without an index after it keeps the previous one; before the first index the
        // value stays none.
        if (record.Lines[j].After)
            whs = record.Lines[j].After->Index;
        points.push_back({position, classic[static_cast<std::size_t>(position - 1)].Index, whs});
    }
    return points;
}

} // namespace fl
