/*
 * Writes one golfer's score history to a sink, by the classic method or by the World Handicap
 * System. Both reports take the same path: PutTitle, the explanation of the index, PutListHead,
 * then a line for each score and a footnote, or a notice when there are no scores. The classic
 * report works out its index on the way, which also marks the used scores; the other takes a
 * finished record. The column sets are built on first use and kept, and the score lines and the
 * header above them come from the same set.
 */
#include "historyreport.h"

#include "engine/columns.h"
#include "engine/differential.h"
#include "engine/number.h"
#include "engine/whsexplain.h"

#include "data/convert.h"
#include "data/dates.h"
#include "data/text.h"

namespace fl {
namespace {

constexpr std::string_view HistoryExtension = ".hko";
constexpr std::size_t NumberWidth = 3;
constexpr std::size_t CourseWidth = 22;
constexpr std::size_t ScoreWidth = 3;

} // namespace

// The report's own lines; the explanation lines of the index come with their
// own limit.
void Put(TLineSink &sink, std::string_view line) { sink.WriteLine(CutChars(line, ReportLineLimit)); }

namespace {

// The title and the empty line under it, which head every page; the title
// as written.
std::string PutTitle(TLineSink &sink, std::string_view title)
{
    // Cut once here, so that the first page, the page heading and the title handed back for
    // PutListHead all carry the same text.
    std::string cut(CutChars(title, ReportLineLimit));
    sink.WriteLine(cut);
    Put(sink, "");
    // In force while the explanation is written; PutListHead replaces it with a heading that also
    // has the column titles.
    sink.SetPageHeading({cut, ""});
    return cut;
}

} // namespace

std::string ScoreHistoryFileName(std::string_view shortName)
{
    // The same names as the score files, so the same check.
    std::string name = ScoreFileName(shortName);
    // Swaps the ending by length, not by searching for a dot, so a dot within the short name does
    // no harm. This relies on ScoreFileName ending its result in ScoreFileExtension.
    name.replace(name.size() - ScoreFileExtension.size(), ScoreFileExtension.size(), HistoryExtension);
    return name;
}

namespace {

// The classic differential takes four characters ("-1.2", "18.4") and one
// more from -10.0 on; the WHS column holds a word where a round has none.
constexpr std::size_t ClassicDifferentialMost = WideTenthsWidth;
const std::string NoWhsDifferential = "  --  ";

std::size_t WhsDifferentialMost()
{
    // The widest text the column can hold: a figure, or the six characters of NoWhsDifferential
    // and the word after them. A word of 8 characters would make it 6 + 8 = 14. A status left out
    // of this list is not counted in the width.
    std::size_t most = WideTenthsWidth;
    for (const WhsStatus status : {WhsStatus::Short, WhsStatus::Pending, WhsStatus::Unusable}) {
        TWhsLine line;
        line.Status = status;
        most = std::max(most, CharCount(NoWhsDifferential + WhsDifferentialText(line)));
    }
    return most;
}

TColumns<TScoreHistoryRow> HistoryColumns(std::size_t differentialMost)
{
    using Row = TScoreHistoryRow;
    // Makes a getter for one text field of the score record. Rows only point at their record, so
    // Score must be set and the record must outlive the row.
    const auto field = [](auto member) {
        return [member](const Row &row) { return std::optional<std::string>(TrueText((*row.Score).*member)); };
    };
    using Column = TColumn<Row>;
    return {
        Column([](const Row &row) { return std::optional<std::string>(row.Used ? "*" : " "); }).Wide(1),
        Column([](const Row &row) { return std::optional<std::string>(IntToStr(row.N)); }).Wide(NumberWidth).AtRight(),
        Column([](const Row &row) { return std::optional<std::string>(StoredToDisplayDate(TrueText(row.Score->Date))); })
            .Titled({"DATE"})
            .After(" - ")
            .Wide(10) // mm/dd/yyyy
            .AsIs(),
        Column(field(&TScoreRec::CourseName)).Titled({"COURSE"}).After("  ").Wide(CourseWidth).Exactly(),
        // The gross score, even where the differential comes from the adjusted one.
        Column(field(&TScoreRec::Score)).Titled({"SCORE"}).After("  ").Wide(ScoreWidth, ScoreLimit),
        Column(field(&TScoreRec::Rating)).Titled({"RATING"}).After("    ").Wide(RatingLimit).AsIs(),
        Column(field(&TScoreRec::Slope)).Titled({"SLOPE"}).After("    ").Wide(SlopeLimit).AsIs(),
        Column([](const Row &row) { return std::optional<std::string>(row.Differential); })
            .Titled({"DIFF"})
            .After("     ")
            .Wide(TenthsWidth, differentialMost)
            .AsIs(),
    };
}

} // namespace

const TColumns<TScoreHistoryRow> &ClassicScoreHistoryColumns()
{
    static const TColumns<TScoreHistoryRow> columns = HistoryColumns(ClassicDifferentialMost);
    return columns;
}

const TColumns<TScoreHistoryRow> &WhsScoreHistoryColumns()
{
    static const TColumns<TScoreHistoryRow> columns = HistoryColumns(WhsDifferentialMost());
    return columns;
}

namespace {

// The column header under the explanation, or the line that there are no
// scores (false then). Each further page repeats title and header.
bool PutListHead(TLineSink &sink, const std::string &title, const TColumns<TScoreHistoryRow> &columns,
                 const TScoreTable &scores)
{
    Put(sink, "");
    std::vector<std::string> heading{title, ""};
    for (const std::string &line : FixedHeader(columns)) {
        Put(sink, line);
        heading.push_back(line);
    }
    // Set even when there are no scores, and only after the header has gone out, as this page
    // already has its title.
    sink.SetPageHeading(std::move(heading));
    if (scores.Count() != 0)
        return true;
    Put(sink, "");
    Put(sink, "    NO SCORES ON FILE FOR THIS GOLFER");
    return false;
}

} // namespace

std::string ScoreHistoryLine(int n, const TScoreRec &score, const TUsedScores &used)
{
    // The same score source as WriteScoreHistory gives HandicapIndex, so the differentials listed
    // are taken from the same scores as the index.
    const std::optional<Real48> differential = PostedDifferential(score, ScoreSource::AdjustedFirst);
    return FixedLine(ClassicScoreHistoryColumns(), {n, &score, IsUsed(n, used), TenthsText(differential.value_or(Real48()))});
}

void WriteScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores, TUsedScores &used)
{
    const std::string_view name = TrueText(golfer.LongName);
    const std::string title = PutTitle(sink, "FAIRLARK PERSONAL GOLF HISTORY FOR:  " + std::string(name));
    // Called for what it does on the way, its result being dropped: it writes the explanation into
    // sink and fills used. It must therefore run before the score lines, which take their marks
    // from used.
    HandicapIndex(scores, ScoreSource::AdjustedFirst, 1, IndexOutput::Lines(sink), name, used);
    if (!PutListHead(sink, title, ClassicScoreHistoryColumns(), scores))
        return;
    for (int n = 1; n <= scores.Count(); ++n)
        sink.WriteLine(ScoreHistoryLine(n, scores[n], used));
    Put(sink, "");
    Put(sink, "* = score used in index calculation.");
}

void WriteWhsScoreHistory(TLineSink &sink, const TGolferRec &golfer, const TScoreTable &scores,
                          const TWhsRecord &record)
{
    const std::string_view name = TrueText(golfer.LongName);
    const std::string title =
        PutTitle(sink, "FAIRLARK PERSONAL GOLF HISTORY (WORLD HANDICAP SYSTEM) FOR:  " + std::string(name));
    for (const std::string &line : WhsExplanation(scores, record, name))
        sink.WriteLine(line);
    if (!PutListHead(sink, title, WhsScoreHistoryColumns(), scores))
        return;
    for (int n = 1; n <= scores.Count(); ++n) {
        const TWhsLine &line = record.Lines[static_cast<std::size_t>(scores.Count() - n)];
        std::string differential = line.Differential ? PadLeft(WhsTenthsText(*line.Differential), TenthsWidth)
                                                     : NoWhsDifferential + WhsDifferentialText(line);
        sink.WriteLine(FixedLine(WhsScoreHistoryColumns(), {n, &scores[n], line.Used, std::move(differential)}));
    }
    Put(sink, "");
    Put(sink, "* = score used in WHS Index calculation.");
}

} // namespace fl
