#include "prtscores.h"

#include "reports/historyreport.h"
#include "reports/reportout.h"
#include "ui/method.h"
#include "ui/whsrecord.h"

namespace fl {

void PrintScoreHistory(TForm *opener, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    const std::string fileName = ScoreHistoryFileName(golfer.ShortName);
    PrintOrWriteReport(opener, QStringLiteral("Output scores to the printer or to a file?"), fileName,
                       QStringLiteral("Score file \"%1\" created.").arg(QString::fromStdString(fileName)),
                       [&](TLineSink &sink) {
                           if (CurrentHandicapMethod() == HandicapMethod::Whs)
                               WriteWhsScoreHistory(sink, golfer, scores, GolferWhsRecord(scores, golfer.ShortName));
                           else
                               WriteScoreHistory(sink, golfer, scores, used);
                       });
}

} // namespace fl
