#pragma once

// The windows that draw charts (a golfer's trend, statistics and the two
// methods compared) live in a library of their own, loaded when one of them
// is first opened: Qt Charts, which only they use, is loaded with it rather
// than at every start of the program. The score history window opens them
// through TChartWindows.

#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/trend.h"
#include "engine/whs.h"

#include <QString>

#include <functional>
#include <utility>

namespace fl {

class TForm;

// The chart of a golfer's scores by the folder's method, and the name of its
// index, made again when the method changes.
using TTrendSource = std::function<std::pair<TTrendChart, QString>()>;

class TChartWindows {
public:
    // Calculate › Trend: chart, its index named indexName, made again by source.
    virtual void OpenTrend(TForm *opener, const QString &golferName, const TTrendChart &chart,
                           const QString &indexName, TTrendSource source) const = 0;
    // Calculate › Statistics for scores as they stand.
    virtual void OpenStatistics(TForm *opener, const QString &golferName, const TScoreTable &scores,
                                const TWhsScoreTermsList &terms) const = 0;
    // Calculate › Compare Methods for scores, their terms and their WHS record.
    virtual void OpenCompare(TForm *opener, const QString &golferName, const TScoreTable &scores,
                             const TWhsScoreTermsList &terms, const TWhsRecord &record) const = 0;

protected:
    ~TChartWindows() = default;
};

// The chart windows' library, loaded on the first call and kept. A library
// that cannot be loaded throws EFailure saying so; the next call tries again.
const TChartWindows &ChartWindows();

// The name of the library's one entry point, a function taking nothing and
// returning its const TChartWindows *.
inline constexpr const char *ChartWindowsEntry = "FairlarkChartWindows";

} // namespace fl
