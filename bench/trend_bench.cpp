// The trend of a golfer with 200 scores (the index as it stood after each of
// them) against one HandicapIndex over the same table, both timed in every
// iteration of one run. The ratio is the figure that counts, not the times of
// one machine: 200 indexes must cost at most what 25 single ones do. The
// next round's computation is measured the same way, for the score history
// window that makes it with every index.
//
// From the top of the tree: bash scripts/bench.sh trend

#include "engine/index.h"
#include "engine/nextround.h"
#include "engine/trend.h"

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
void AgainstOneIndex(benchmark::State &state, const std::string &name, Work &&work)
{
    using Clock = std::chrono::steady_clock;
    const fl::TScoreTable table = LongHistory();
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

} // namespace

BENCHMARK_MAIN();
