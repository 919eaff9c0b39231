/*
 * Puts a WHS calculation into words for the explanation window and the reports. WhsExplanation
 * builds the lines from the record's result for today and from the score table, which supplies
 * dates and course names; WhsScreenLines lays the same lines into the window's fixed fields. A
 * separate function words the differential of a single score. Record lines run oldest first, so
 * their numbers are converted before the score table is read.
 */
#include "whsexplain.h"

#include "engine/whsscores.h"

#include "data/dates.h"
#include "data/text.h"

#include <cassert>

namespace fl {
namespace {

// The digits come from the magnitude and the sign is written once in front, so -5 gives "-0.05"
// although -5 / 100 is 0.
std::string Hundredths(std::int64_t hundredths)
{
    const std::int64_t a = hundredths < 0 ? -hundredths : hundredths;
    std::string digits = std::to_string(a % 100);
    if (digits.size() < 2)
        digits.insert(0, "0");
    return (hundredths < 0 ? "-" : "") + std::to_string(a / 100) + "." + digits;
}

// A low index decides first: its cap is told and the adjustment is not. Without one, only an
// adjustment other than 0 is told. The limit can follow either or stand alone; an empty result
// means no line at all.
std::string CapLine(const TWhsCalculation &c)
{
    std::string line;
    if (c.LowIndex) {
        line = "Low Handicap Index " + WhsTenthsText(*c.LowIndex) + ": ";
        switch (c.Cap) {
        case WhsCap::Soft: line += "soft cap, " + WhsTenthsText(c.Average) + " becomes " + WhsTenthsText(c.Index); break;
        case WhsCap::Hard: line += "hard cap, " + WhsTenthsText(c.Average) + " becomes " + WhsTenthsText(c.Index); break;
        case WhsCap::None: line += "no cap"; break;
        }
    } else if (c.Adjustment != 0) {
        line = "Adjustment for " + IntToStr(c.Counted) + " scores = " + WhsTenthsText(c.Adjustment);
    }
    if (c.Limited)
        line += std::string(line.empty() ? "" : "; ") + "limited to 54.0";
    return line;
}

} // namespace

std::vector<std::string> WhsExplanation(const TScoreTable &scores, const TWhsRecord &record, std::string_view golferName)
{
    const std::string name(TrueText(golferName));
    std::vector<std::string> lines;
    const auto put = [&lines](std::string line) { lines.emplace_back(CutChars(line, ExplanationLineLimit)); };
    put(IntToStr(scores.Count()) + " scores on file for " + name + ".");
    if (!record.Today) {
        put("A golfer needs 3 scores with a differential to receive a WHS Index.");
        put(std::string());
        put("The current WHS Index for " + name + " is none");
        return lines;
    }
    const TWhsCalculation &c = *record.Today;
    put("WHS Index using the lowest " + IntToStr(c.Used) + " of " + IntToStr(c.Counted) + " differentials.");
    for (std::size_t j = 0; j < record.Used.size(); ++j) {
        const int line = record.Used[j];
        const TWhsLine &l = record.Lines[static_cast<std::size_t>(line)];
        const TScoreRec &rec = scores[WhsTablePosition(scores.Count(), line)];
        // The value shown includes the reduction the line carries, as a differential without it
        // would not add up to the average below.
        std::string text = "Differential " + IntToStr(static_cast<long long>(j + 1)) + "   = "
                           + WhsTenthsText(*l.Differential + l.Carried) + "  "
                           + StoredToDisplayDate(TrueText(rec.Date)) + "  " + std::string(TrueText(rec.CourseName));
        if (l.Carried != 0)
            text += "  ESR " + WhsTenthsText(l.Carried);
        put(std::move(text));
    }
    // The sum is in tenths, so ten times it gives hundredths: 247 over 2 differentials is 2470 / 2
    // = 1235, shown as "12.35".
    put("Average of the lowest " + IntToStr(c.Used) + " = " + Hundredths(WhsRound(c.Sum * 10, c.Used)));
    if (std::string cap = CapLine(c); !cap.empty())
        put(std::move(cap));
    put(std::string());
    put("The current WHS Index for " + name + " is " + WhsTenthsText(c.Index));
    // The fullest case is two opening lines, 8 differentials, the average, the cap, an empty line
    // and the result: 14.
    assert(lines.size() <= static_cast<std::size_t>(ScreenLineCount));
    return lines;
}

TScreenLines WhsScreenLines(const TScoreTable &scores, const TWhsRecord &record, std::string_view golferName)
{
    TScreenLines fields;
    const std::vector<std::string> lines = WhsExplanation(scores, record, golferName);
    for (std::size_t j = 0; j < lines.size() && j < fields.size(); ++j)
        fields[j] = lines[j];
    return fields;
}

std::string WhsDifferentialText(const TWhsLine &line)
{
    // The differential is read only for a counted score; the other kinds may have none.
    switch (line.Status) {
    case WhsStatus::Counted: return WhsTenthsText(*line.Differential);
    case WhsStatus::Short: return "short";
    case WhsStatus::Pending: return "pending";
    case WhsStatus::Unusable: break;
    }
    return line.Reason.empty() ? "unusable" : "unusable: " + line.Reason;
}

} // namespace fl
