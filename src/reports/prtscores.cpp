#include "prtscores.h"

#include "reports/historyreport.h"
#include "reports/preview.h"
#include "reports/reportout.h"
#include "ui/method.h"

#include "engine/whsrecord.h"

namespace fl {

namespace {

TReportWriter History(const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    return [&](TLineSink &sink) {
        if (CurrentHandicapMethod() == HandicapMethod::Whs)
            WriteWhsScoreHistory(sink, golfer, scores, GolferWhsRecord(scores, golfer.ShortName));
        else
            WriteScoreHistory(sink, golfer, scores, used);
    };
}

} // namespace

void PrintScoreHistory(TForm *opener, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    const std::string fileName = ScoreHistoryFileName(golfer.ShortName);
    PrintOrWriteReport(opener, QStringLiteral("Output scores to the printer or to a file?"), fileName,
                       QStringLiteral("Score file \"%1\" created.").arg(QString::fromStdString(fileName)),
                       History(golfer, scores, used));
}

void PreviewScoreHistory(TForm *opener, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    PreviewReport(opener, 1.0f, History(golfer, scores, used));
}

void SaveScoreHistoryPdf(TForm *opener, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    // The name checked as the report file's is.
    const std::string fileName = ScoreHistoryFileName(golfer.ShortName);
    SaveReportAsPdf(opener, 1.0f, QString::fromStdString(fileName.substr(0, fileName.size() - 4)) + ".pdf",
                    History(golfer, scores, used));
}

} // namespace fl
