/*
 * Prints, previews or saves as a PDF the score history of one golfer. The three entry points share
 * one writer, which also passes back through used the positions of the scores that counted.
 */
#include "prtscores.h"

#include "reports/historyreport.h"
#include "reports/preview.h"
#include "reports/reportout.h"
#include "ui/method.h"

namespace fl {

namespace {

// Captures its arguments by reference, so they must stay alive until the writer has run.
TReportWriter History(const TGolferRec &golfer, const TGolferScores &scores, TUsedScores &used)
{
    return [&](TLineSink &sink) {
        const THandicapMethod &method = FolderMethod();
        const auto figures = method.Figures(scores.Cards(), scores.Terms());
        WriteScoreHistory(sink, golfer, scores.Cards(), method, *figures);
        // Reached only once the report is written, so an exception before it leaves used
        // unchanged. If scores 1, 3 and 4 count, they fill the first three places and the rest
        // stay NotUsed.
        used.fill(NotUsed);
        std::size_t j = 0;
        for (int p = 1; p <= scores.Count() && j < used.size(); ++p) {
            if (figures->Used(p))
                used[j++] = p;
        }
    };
}

} // namespace

void PrintScoreHistory(TForm *opener, const TGolferRec &golfer, const TGolferScores &scores, TUsedScores &used)
{
    const std::string fileName = ScoreHistoryFileName(golfer.ShortName);
    PrintOrWriteReport(opener, QStringLiteral("Output scores to the printer or to a file?"), fileName,
                       QStringLiteral("Score file \"%1\" created.").arg(QString::fromStdString(fileName)),
                       History(golfer, scores, used));
}

void PreviewScoreHistory(TForm *opener, const TGolferRec &golfer, const TGolferScores &scores, TUsedScores &used)
{
    PreviewReport(opener, 1.0f, History(golfer, scores, used));
}

void SaveScoreHistoryPdf(TForm *opener, const TGolferRec &golfer, const TGolferScores &scores, TUsedScores &used)
{
    // The name checked as the report file's is.
    const std::string fileName = ScoreHistoryFileName(golfer.ShortName);
    // Swaps the four-character ending: "x.hko" becomes "x.pdf".
    SaveReportAsPdf(opener, 1.0f, QString::fromStdString(fileName.substr(0, fileName.size() - 4)) + ".pdf",
                    History(golfer, scores, used));
}

} // namespace fl
