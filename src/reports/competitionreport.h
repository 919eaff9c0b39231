#pragma once

#include "engine/competition.h"

#include "data/lines.h"

#include <string>

namespace fl {

// The competition results as a report: the header every report of the club
// bears (the report's title and date, then the club, the day, the course,
// the format, the allowance and the method), then a line for each golfer.

struct TCompetitionReport {
    std::string Club;        // the data folder's name
    std::string Today;       // the date the report bears
    TCompetitionDay Day;
    TCompetitionFormat Format = TCompetitionFormat::Net;
    int Allowance = 100;
    HandicapMethod Method = HandicapMethod::Classic;
    const TCompetitionResults *Results = nullptr;
};

// "Net stroke play" or "Stableford".
std::string CompetitionFormatName(TCompetitionFormat format);
// "Classic" or "World Handicap System".
std::string CompetitionMethodName(HandicapMethod method);
// mm/dd/yyyy of a stored date; the stored text when it names no day.
std::string CompetitionDateText(const std::string &stored);

void WriteCompetitionReport(TLineSink &sink, const TCompetitionReport &report);

} // namespace fl
