// The trend of a golfer with 200 scores (the index as it stood after each of
// them) against one HandicapIndex over the same table, both timed in every
// iteration of one run. The ratio is the figure that counts, not the times of
// one machine: 200 indexes must cost at most what 25 single ones do. The
// next round's computation is measured the same way, for the score history
// window that makes it with every index.
//
// The World Handicap System's whole record is measured the same way: every
// index after every one of the 200 scores, from the tables' texts, at most
// what 25 classic indexes cost.
//
// The walk of the record grows with the number of scores and no faster:
// 8,000 scores cost at most 45 times what 200 of the same kind do (counter
// "ratio" of BM_WhsRecord8000Over200; 40 is linear).
//
// From the top of the tree: bash scripts/bench.sh trend

#include "engine/index.h"
#include "engine/nextround.h"
#include "engine/trend.h"
#include "engine/whs.h"
#include "engine/whsscores.h"

#include "data/scores.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <string>

namespace {

// 200 scores newest first at a dozen courses, one in five with an adjusted
// score and one in forty without a rating, as a long-standing golfer's file.
fl::TScoreTable LongHistory()
{
    std::mt19937 rng(2024);
    fl::TScoreTable table;
    for (int s = 0; s < fl::MaxScores; ++s) {
        fl::TScoreRec &rec = table[table.Add()];
        const int course = static_cast<int>(rng() % 12);
        rec.Date = std::to_string(20240000 - s * 100 + 1 + s % 28);
        rec.CourseName = "COURSE " + std::to_string(course);
        rec.Rating = std::to_string(68 + course % 6) + "." + std::to_string(course % 10);
        rec.Slope = std::to_string(108 + 3 * course);
        const int gross = 78 + static_cast<int>(rng() % 20);
        rec.Score = std::to_string(gross);
        if (rng() % 5 == 0)
            rec.AdjScore = std::to_string(gross - 1 - static_cast<int>(rng() % 3));
        if (rng() % 40 == 0)
            rec.Rating = "0";
    }
    return table;
}

// work(table) against one HandicapIndex of the same table, both in every
// iteration; work's time is the iteration's, counter name + "_us" its mean.
template <class Work>
void AgainstOneIndex(benchmark::State &state, const std::string &name, Work &&work,
                     const fl::TScoreTable &table = LongHistory())
{
    using Clock = std::chrono::steady_clock;
    fl::TUsedScores used;
    double single = 0;
    double measured = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const fl::Real48 index = fl::HandicapIndex(table, fl::ScoreSource::AdjustedFirst, 1,
                                                   fl::IndexOutput::Silent(), {}, used);
        benchmark::DoNotOptimize(index);
        const auto t1 = Clock::now();
        work(table);
        const auto t2 = Clock::now();
        const double t = std::chrono::duration<double>(t2 - t1).count();
        single += std::chrono::duration<double>(t1 - t0).count();
        measured += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["index_us"] = single / n * 1e6;
    state.counters[name + "_us"] = measured / n * 1e6;
    state.counters["ratio"] = measured / single;
}

void BM_TrendOverOneIndex(benchmark::State &state)
{
    AgainstOneIndex(state, "trend", [](const fl::TScoreTable &table) {
        const std::vector<fl::TTrendPoint> points = fl::IndexTrend(table);
        benchmark::DoNotOptimize(points.data());
    });
}
BENCHMARK(BM_TrendOverOneIndex)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// What the next round can do, worked out each time the history window's
// table changes, beside the index the window computes then.
void BM_NextRoundOverOneIndex(benchmark::State &state)
{
    AgainstOneIndex(state, "next", [](const fl::TScoreTable &table) {
        const fl::TNextRound next = fl::NextRound(table);
        benchmark::DoNotOptimize(next);
    });
}
BENCHMARK(BM_NextRoundOverOneIndex)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The World Handicap System over the same 200 scores, every index after
// every score in one walk, from the texts of the tables: the figure is at
// most 25 single classic indexes. Par 72 and stroke indexes at each course;
// one score in ten a nine, one in five with a PCC.
struct WhsTables {
    fl::TCourseTable courses;
    fl::TWhsCourseTable whsCourses;
    fl::TWhsScoreTermsList terms;
};

WhsTables WhsTablesFor(const fl::TScoreTable &table)
{
    WhsTables t;
    constexpr int pars[fl::HolesPerRound] = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 4, 5};
    for (int course = 0; course < 12; ++course) {
        fl::TCourseRec &c = t.courses[t.courses.Add()];
        c.CourseName = "COURSE " + std::to_string(course);
        fl::TWhsCourseRec &w = t.whsCourses[t.whsCourses.Add()];
        w.CourseName = c.CourseName;
        for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
            c.Par[h] = std::to_string(pars[h]);
            w.StrokeIndex[h] = std::to_string(1 + (h * 7 + static_cast<std::size_t>(course)) % 18);
        }
        w.FrontRating = "35.1";
        w.FrontSlope = "119";
    }
    std::mt19937 rng(18);
    t.terms.resize(static_cast<std::size_t>(table.Count()));
    for (auto &terms : t.terms) {
        if (rng() % 10 == 0)
            terms.Kind = rng() % 2 ? "F" : "B";
        if (rng() % 5 == 0)
            terms.Pcc = std::to_string(static_cast<int>(rng() % 5) - 1);
    }
    return t;
}

// The long history with every hole played, the strokes adding up to the
// gross score, so that each score is adjusted hole by hole.
fl::TScoreTable LongHistoryByHoles()
{
    fl::TScoreTable table = LongHistory();
    std::mt19937 rng(7);
    for (fl::TScoreRec &rec : table.Entries()) {
        int total = 0;
        for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
            const int strokes = 3 + static_cast<int>(rng() % 5) + (rng() % 30 == 0 ? 5 : 0);
            rec.HoleScore[h] = std::to_string(strokes);
            total += strokes;
        }
        rec.Score = std::to_string(total);
    }
    return table;
}

void WhsOverOneIndex(benchmark::State &state, const fl::TScoreTable &table)
{
    const WhsTables t = WhsTablesFor(table);
    AgainstOneIndex(
        state, "whs",
        [&t](const fl::TScoreTable &scores) {
            const std::vector<fl::TWhsScore> record = fl::WhsScoresOf(scores, t.terms, t.courses, t.whsCourses);
            const fl::TWhsRecord whs = fl::WhsRecord(record);
            benchmark::DoNotOptimize(whs.Lines.data());
        },
        table);
}

void BM_WhsRecordOverOneIndex(benchmark::State &state) { WhsOverOneIndex(state, LongHistory()); }
BENCHMARK(BM_WhsRecordOverOneIndex)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_WhsRecordByHolesOverOneIndex(benchmark::State &state) { WhsOverOneIndex(state, LongHistoryByHoles()); }
BENCHMARK(BM_WhsRecordByHolesOverOneIndex)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A golfer who has posted a score every other day for decades: totals at
// ratings and slopes that vary, newest last, as the walk takes them.
std::vector<fl::TWhsScore> ScoresEveryOtherDay(int count)
{
    std::mt19937 rng(365);
    std::vector<fl::TWhsScore> scores(static_cast<std::size_t>(count));
    int day = 0;
    for (fl::TWhsScore &score : scores) {
        int year = 1970, month = 1, date = 1 + day;
        // Months of 28 days keep every date a real one.
        year += date / 336;
        date %= 336;
        month += date / 28;
        date = 1 + date % 28;
        score.Date = {year, month, date};
        score.Total = 78 + static_cast<int>(rng() % 20);
        score.Rating = 6800 + static_cast<int>(rng() % 500);
        score.Slope = 108 + static_cast<int>(rng() % 40);
        day += 2;
    }
    return scores;
}

void BM_WhsRecord8000Over200(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<fl::TWhsScore> many = ScoresEveryOtherDay(8000);
    const std::vector<fl::TWhsScore> few(many.end() - 200, many.end());
    double fewTime = 0;
    double manyTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const fl::TWhsRecord a = fl::WhsRecord(few);
        benchmark::DoNotOptimize(a.Lines.data());
        const auto t1 = Clock::now();
        const fl::TWhsRecord b = fl::WhsRecord(many);
        benchmark::DoNotOptimize(b.Lines.data());
        const auto t2 = Clock::now();
        const double t = std::chrono::duration<double>(t2 - t1).count();
        fewTime += std::chrono::duration<double>(t1 - t0).count();
        manyTime += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["scores200_us"] = fewTime / n * 1e6;
    state.counters["scores8000_us"] = manyTime / n * 1e6;
    state.counters["ratio"] = manyTime / fewTime;
    state.SetLabel("goal: ratio 45 at most");
}
BENCHMARK(BM_WhsRecord8000Over200)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
