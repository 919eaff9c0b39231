#pragma once

#include "engine/differential.h"
#include "engine/number.h"

#include "data/lines.h"
#include "data/scores.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Up to the 10 lowest of the 20 most recent usable differentials are averaged;
// there is an index from 5 usable scores on.
constexpr int BestCount = 10;
constexpr int RecentScores = 20;
constexpr int FewestScoresForAnIndex = 5;

// UsedScores entry j holds the table position (from 1) of the score behind
// the j-th lowest differential used, and NotUsed where none is: the "*"
// marks of the score lists. A window keeps its own until its next computation.
constexpr int NotUsed = 999;
using TUsedScores = std::array<int, BestCount>;
// Whether table position n is one of used.
inline bool IsUsed(int n, const TUsedScores &used) { return std::find(used.begin(), used.end(), n) != used.end(); }

// The 14 fields of the index explanation window, Field1 first.
constexpr int ScreenLineCount = 14;
using TScreenLines = std::array<std::string, ScreenLineCount>;

// Explanation lines are cut to this many characters.
constexpr int ExplanationLineLimit = 80;

// Where the explanation lines go. Screen places them in the 14 fields of the
// index explanation window; Lines writes them one after another, the same
// lines for the report's text file and its printed page. The caller owns the
// destination: it opened the file (and commits it afterwards) or started the
// print job.
class IndexOutput {
public:
    static IndexOutput Silent() { return IndexOutput(nullptr, nullptr); }
    static IndexOutput Screen(TScreenLines &fields) { return IndexOutput(&fields, nullptr); }
    static IndexOutput Lines(TLineSink &lines) { return IndexOutput(nullptr, &lines); }

    TScreenLines *screen() const { return screen_; }
    TLineSink *lines() const { return lines_; }

private:
    IndexOutput(TScreenLines *screen, TLineSink *lines) : screen_(screen), lines_(lines) {}

    TScreenLines *screen_;
    TLineSink *lines_;
};

// Some scores of a table, in its order, held by reference (the table must
// outlive them): read as a table of them, position n from 1.
class TScoreRefs {
public:
    void Reserve(std::size_t n) { recs_.reserve(n); }
    void Add(const TScoreRec &rec) { recs_.push_back(&rec); }
    int Count() const { return static_cast<int>(recs_.size()); }
    const TScoreRec &operator[](int n) const { return *recs_[static_cast<std::size_t>(n - 1)]; }

private:
    std::vector<const TScoreRec *> recs_;
};

// The handicap index of a golfer's scores, sorted newest first. Fills used
// (NotUsed beyond the scores used) and writes the explanation lines to out;
// golferName is the name the lines give. 0.0 with fewer than 5 usable scores.
// A present rating, slope or score that is not a number throws EConvertError
// before any line is written.
Real48 HandicapIndex(const TScoreTable &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used);
Real48 HandicapIndex(const TScoreRefs &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used);
Real48 HandicapIndex(const TScoreSummaryTable &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used);

// How many of the lowest differentials make the index when counted usable
// scores (at most the 20 most recent) are counted: none below 5, 10 of 20.
int DifferentialsUsed(int counted);

// The index made of the differentials used, lowest first: their sum, kept
// after each addition, averaged, taken at 96% and rounded to the tenth. 0.0
// for none. HandicapIndex ends with it, and so does every other computation
// of an index (the trend, the next round), so that they agree to the last bit.
Real48 IndexOfLowest(std::span<const Real48> lowest);

} // namespace fl
