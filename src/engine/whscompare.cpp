#include "whscompare.h"

#include "engine/handicapmethod.h"
#include "engine/trend.h"
#include "engine/whsscores.h"

#include <cassert>

namespace fl {

std::vector<TMethodsPoint> CompareMethods(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                          const TWhsRecord &record)
{
    assert(record.Lines.size() == static_cast<std::size_t>(scores.Count()));
    const TEighteenHoleScores eighteens = EighteenHoleScores(scores, terms);
    const std::vector<TTrendPoint> classic = IndexTrend(eighteens.Scores());
    std::vector<TMethodsPoint> points;
    std::optional<int> whs;
    std::optional<Real48> index;
    for (std::size_t j = 0; j < record.Lines.size(); ++j) {
        const int position = WhsTablePosition(scores.Count(), static_cast<int>(j));
        if (record.Lines[j].After)
            whs = record.Lines[j].After->Index;
        if (!eighteens.IsNine(position))
            index = classic[static_cast<std::size_t>(eighteens.Position(position) - 1)].Index;
        points.push_back({position, index, whs});
    }
    return points;
}

} // namespace fl
