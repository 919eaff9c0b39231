// The chart windows' library: its entry point, which the program finds when
// it first opens one of them.

#include "history/chartwindows.h"
#include "history/compareform.h"
#include "history/statisticsform.h"
#include "history/trendform.h"

namespace fl {
namespace {

// Holds no data of its own: each method hands its arguments to the matching free function, so one
// const instance can serve every call.
class TLoadedChartWindows final : public TChartWindows {
public:
    void OpenTrend(TForm *opener, const QString &golferName, const TTrendChart &chart, const QString &indexName,
                   TTrendSource source) const override
    {
        // The window is opened with its first chart, and only then given the source, which is
        // moved because this method owns its copy.
        OpenTrendForm(opener, golferName, chart, indexName)->SetChartSource(std::move(source));
    }

    void OpenStatistics(TForm *opener, const QString &golferName, const TScoreTable &scores,
                        const TWhsScoreTermsList &terms) const override
    {
        OpenStatisticsForm(opener, golferName, scores, terms);
    }

    void OpenCompare(TForm *opener, const QString &golferName, const TScoreTable &scores,
                     const TWhsScoreTermsList &terms, const TWhsRecord &record) const override
    {
        OpenCompareForm(opener, golferName, scores, terms, record);
    }
};

} // namespace
} // namespace fl

// C linkage keeps the exported name unmangled, so it can be looked up by this plain text at run
// time.
extern "C" Q_DECL_EXPORT const fl::TChartWindows *FairlarkChartWindows()
{
    // Made on the first call; the caller gets a pointer to it and must not delete it.
    static const fl::TLoadedChartWindows windows;
    return &windows;
}
