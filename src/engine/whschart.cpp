/*
 * Turns the walked WHS record into the trend window's chart in one pass, oldest score first. Each
 * line with a differential is matched to its row of the score table for the date and text of its
 * dot. The index after it extends a line of steps: level to the new date, then straight to the new
 * index. When there are no steps to show, the chart carries a sentence saying why.
 */
#include "whschart.h"

#include "engine/whsscores.h"

#include "data/dates.h"
#include "data/text.h"

namespace fl {

TTrendChart WhsTrendChart(const TScoreTable &scores, const TWhsRecord &record)
{
    TTrendChart chart;
    int counted = 0;
    std::optional<Real48> last; // the index of the last corner drawn
    for (std::size_t j = 0; j < record.Lines.size(); ++j) {
        const TWhsLine &line = record.Lines[j];
        if (!line.Differential)
            continue;
        // Counted before the date is looked at, so the shortfall sentence includes scores without
        // a calendar date.
        ++counted;
        const TScoreRec &rec = scores[WhsTablePosition(scores.Count(), static_cast<int>(j))];
        const std::optional<CalendarDate> date = StoredCalendarDate(TrueText(rec.Date));
        if (!date) {
            ++chart.Undated;
            continue;
        }
        // Tenths for the chart to place: its points need no exact value.
        const Real48 differential(Extended(*line.Differential) / 10);
        std::string text = StoredToDisplayDate(TrueText(rec.Date)) + "  " + std::string(TrueText(rec.CourseName))
                           + "\nScore " + std::string(TrueText(rec.Score)) + ", WHS differential "
                           + WhsTenthsText(*line.Differential) + (line.Used ? ", used" : "");
        chart.Dots.push_back({*date, differential, line.Used, std::move(text)});
        if (!line.After)
            continue;
        const Real48 index(Extended(line.After->Index) / 10);
        // The first index has no level to come from and gives one corner; going from 12.3 to 12.0
        // gives two on the same date.
        if (last)
            chart.Steps.push_back({*date, *last});
        chart.Steps.push_back({*date, index});
        last = index;
    }
    if (record.Lines.empty())
        chart.Shortfall = "No scores on file.";
    else if (!record.Today)
        chart.Shortfall = IntToStr(counted) + (counted == 1 ? " score" : " scores")
                          + " with a differential on file: the chart starts with 3, the fewest that give a WHS Index.";
    else if (chart.Steps.empty())
        chart.Shortfall = "No score with a differential on file has a date of the calendar.";
    return chart;
}

} // namespace fl
