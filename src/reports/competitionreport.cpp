/*
 * Lays out a competition's results as fixed-width lines and writes them to a sink.
 * WriteCompetitionReport gathers the head first, with the three text helpers supplying its values,
 * then either ends with the shortfall text or goes on to the column titles and one line for each
 * result row. The Results pointer is read without a check, so the caller must set it.
 */
#include "competitionreport.h"

#include "engine/columns.h"
#include "reports/historyreport.h"

#include "data/convert.h"
#include "data/dateentry.h"
#include "data/roster.h"
#include "data/text.h"

namespace fl {

std::string CompetitionFormatName(TCompetitionFormat format)
{
    // A value other than Net reads as Stableford, so a further format needs its own case here.
    return format == TCompetitionFormat::Net ? "Net stroke play" : "Stableford";
}

std::string CompetitionMethodName(HandicapMethod method)
{
    return method == HandicapMethod::Whs ? "World Handicap System" : "Classic";
}

std::string CompetitionDateText(const std::string &stored)
{
    const std::optional<CalendarDate> date = StoredCalendarDate(stored);
    return date ? DisplayDate(*date) : stored;
}

void WriteCompetitionReport(TLineSink &sink, const TCompetitionReport &report)
{
    std::vector<std::string> head{
        "FAIRLARK COMPETITION RESULTS AS OF:  " + report.Today,
        "",
        "Club: " + report.Club,
        "Date: " + CompetitionDateText(report.Day.Date) + "  Course: " + report.Day.CourseName,
        "Format: " + CompetitionFormatName(report.Format) + "  Allowance: " + IntToStr(report.Allowance)
            + " %  Method: " + CompetitionMethodName(report.Method),
        "",
    };
    // A shortfall text takes the place of the table: no rows follow, and the sink's page heading
    // stays as it was.
    if (!report.Results->Shortfall.empty()) {
        for (const std::string &line : head)
            Put(sink, line);
        Put(sink, report.Results->Shortfall);
        return;
    }
    const TColumns<TCompetitionRow> columns = CompetitionColumns(report.Format);
    for (std::string &line : FixedHeader(columns))
        head.push_back(std::move(line));
    head.emplace_back();
    for (const std::string &line : head)
        Put(sink, line);
    // Every page names the competition and heads its columns.
    sink.SetPageHeading(head);
    for (const TCompetitionRow &row : report.Results->Rows)
        Put(sink, FixedLine(columns, row));
}

} // namespace fl
