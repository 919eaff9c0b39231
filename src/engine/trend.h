#pragma once

#include "engine/number.h"

#include "data/dateentry.h"
#include "data/scores.h"

#include <optional>
#include <string>
#include <vector>

namespace fl {

// How a golfer's index came to be what it is: for every score, its
// differential, whether it is one of those today's index is made of, and the
// index as it stood once that score was posted.
struct TTrendPoint {
    int Position = 0;                   // in the score table, from 1 (newest first)
    std::optional<Real48> Differential; // from the adjusted score when there is one, to the tenth; none when unusable
    bool Used = false;                  // one of today's used differentials: the "*" of the score list
    std::optional<Real48> Index;        // none while fewer than 5 usable scores were on file
};

// The points of a golfer's scores, sorted newest first, in table order. The
// index after the score at position p is exactly what HandicapIndex
// (AdjustedFirst, places 1) gives over the table of positions p to the end,
// the scores on file once it was posted; Used is what it gives over the whole
// table. Scores of one date count in table order. Worked out from the oldest
// score forwards over the 20 counted only, each differential computed once.
// Every score's differential is needed, so a present rating, slope or score
// anywhere in the table that is not a number throws EConvertError.
std::vector<TTrendPoint> IndexTrend(const TScoreTable &scores);

// What the trend window draws: the differentials as dots by date, filled for
// the ones used today, and the index as a line of steps, each index holding
// from its score's date to the next score's.
struct TTrendChart {
    struct TDot {
        CalendarDate Date;
        Real48 Differential;
        bool Used = false;
        std::string Text; // the tooltip: TrendPointText
    };
    struct TCorner {
        CalendarDate Date;
        Real48 Index;
    };
    std::vector<TDot> Dots;     // the usable scores with a calendar date, oldest first
    std::vector<TCorner> Steps; // the corners of the index line, oldest first
    int Undated = 0;            // usable scores left out for want of a calendar date
    // When not empty the window says this instead of drawing: there is no
    // index to show (no scores, fewer than 5 usable, none with a date).
    std::string Shortfall;
};

TTrendChart TrendChart(const TScoreTable &scores);

// The tooltip of a score of the chart, two lines: its date and course, then
// its gross score (and the adjusted score behind the differential when it
// differs) and differential.
std::string TrendPointText(const TScoreRec &score, const TTrendPoint &point);

} // namespace fl
