#include "competitionreport.h"

#include "engine/columns.h"
#include "reports/historyreport.h"

#include "data/convert.h"
#include "data/dateentry.h"
#include "data/roster.h"
#include "data/text.h"

namespace fl {
namespace {

constexpr std::size_t PositionWidth = 5;
constexpr std::size_t NameWidth = LongNameLimit + 1;
constexpr std::size_t NumberWidth = 6;

void Put(TLineSink &sink, std::string_view line) { sink.WriteLine(CutChars(line, ReportLineLimit)); }

std::string Number(const std::optional<int> &value) { return value ? IntToStr(*value) : std::string(); }

} // namespace

std::string CompetitionFormatName(TCompetitionFormat format)
{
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
    const bool net = report.Format == TCompetitionFormat::Net;
    Put(sink, "FAIRLARK COMPETITION RESULTS AS OF:  " + report.Today);
    Put(sink, "");
    Put(sink, "Club: " + report.Club);
    Put(sink, "Date: " + CompetitionDateText(report.Day.Date) + "  Course: " + report.Day.CourseName);
    Put(sink, "Format: " + CompetitionFormatName(report.Format) + "  Allowance: " + IntToStr(report.Allowance)
                  + " %  Method: " + CompetitionMethodName(report.Method));
    Put(sink, "");
    if (!report.Results->Shortfall.empty()) {
        Put(sink, report.Results->Shortfall);
        return;
    }
    Put(sink, PadRight("Pos", PositionWidth) + FitRight("Golfer", NameWidth) + PadLeft("Gross", NumberWidth)
                  + PadLeft("PH", NumberWidth) + PadLeft(net ? "Net" : "Points", NumberWidth) + "  Countback");
    Put(sink, "");
    for (const TCompetitionRow &row : report.Results->Rows) {
        Put(sink, PadRight(row.Position, PositionWidth) + FitRight(row.LongName, NameWidth)
                      + PadLeft(IntToStr(row.Gross), NumberWidth) + PadLeft(Number(row.PlayingHandicap), NumberWidth)
                      + PadLeft(Number(net ? row.Net : row.Points), NumberWidth) + "  " + row.TieBreak);
    }
}

} // namespace fl
