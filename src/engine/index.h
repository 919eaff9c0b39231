#pragma once

#include "engine/differential.h"
#include "engine/number.h"

#include "data/files.h"
#include "data/scores.h"

#include <array>
#include <string>
#include <string_view>

namespace fl {

// Up to the 10 lowest of the 20 most recent usable differentials are averaged.
constexpr int BestCount = 10;
constexpr int RecentScores = 20;

// UsedScores entry j holds the table position (from 1) of the score behind
// the j-th lowest differential used, and NotUsed where none is: the "*"
// marks of the score lists. A window keeps its own until its next computation.
constexpr int NotUsed = 999;
using TUsedScores = std::array<int, BestCount>;

// The 14 fields of the index explanation window, Field1 first.
constexpr int ScreenLineCount = 14;
using TScreenLines = std::array<std::string, ScreenLineCount>;

// Explanation lines are cut to this many characters.
constexpr int ExplanationLineLimit = 80;

// What the index computation needs of a print job: one line at the left
// margin on the next line of the page, with a new page when one is full.
class TLineWriter {
public:
    virtual ~TLineWriter() = default;
    virtual void WriteLineAtLeftMargin(std::string_view line) = 0;
};

// Where the explanation lines go. The caller owns the destination: it opened
// the file (and commits it afterwards) or started the print job.
class IndexOutput {
public:
    enum class Kind { Screen, Silent, File, Printer };

    static IndexOutput Silent() { return IndexOutput(Kind::Silent); }
    static IndexOutput Screen(TScreenLines &fields)
    {
        IndexOutput out(Kind::Screen);
        out.screen_ = &fields;
        return out;
    }
    static IndexOutput File(TextFileWriter &file)
    {
        IndexOutput out(Kind::File);
        out.file_ = &file;
        return out;
    }
    static IndexOutput Printer(TLineWriter &printer)
    {
        IndexOutput out(Kind::Printer);
        out.printer_ = &printer;
        return out;
    }

    Kind kind() const { return kind_; }
    TScreenLines *screen() const { return screen_; }
    TextFileWriter *file() const { return file_; }
    TLineWriter *printer() const { return printer_; }

private:
    explicit IndexOutput(Kind kind) : kind_(kind) {}

    Kind kind_;
    TScreenLines *screen_ = nullptr;
    TextFileWriter *file_ = nullptr;
    TLineWriter *printer_ = nullptr;
};

// The handicap index of a golfer's scores, sorted newest first. Fills used
// (NotUsed beyond the scores used) and writes the explanation lines to out;
// golferName is the name the lines give. 0.0 with fewer than 5 usable scores.
// A present rating, slope or score that is not a number throws EConvertError
// before any line is written.
Real48 HandicapIndex(const TScoreTable &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used);
Real48 HandicapIndex(const TScoreSummaryTable &scores, ScoreSource source, int places, const IndexOutput &out,
                     std::string_view golferName, TUsedScores &used);

// How many of the lowest differentials are used when counted are counted.
int DifferentialsUsed(int counted);

} // namespace fl
