// The trend of a golfer with 200 scores (the index as it stood after each of
// them) against one HandicapIndex over the same table, both timed in every
// iteration of one run. The ratio is the figure that counts, not the times of
// one machine: 200 indexes must cost at most what 25 single ones do.
//
// From the top of the tree:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF && cmake --build build/bench --target bench_trend && build/bench/bench/bench_trend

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

void BM_TrendOverOneIndex(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const fl::TScoreTable table = LongHistory();
    fl::TUsedScores used;
    double single = 0;
    double trend = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const fl::Real48 index = fl::HandicapIndex(table, fl::ScoreSource::AdjustedFirst, 1,
                                                   fl::IndexOutput::Silent(), {}, used);
        benchmark::DoNotOptimize(index);
        const auto t1 = Clock::now();
        const std::vector<fl::TTrendPoint> points = fl::IndexTrend(table);
        benchmark::DoNotOptimize(points.data());
        const auto t2 = Clock::now();
        const double t = std::chrono::duration<double>(t2 - t1).count();
        single += std::chrono::duration<double>(t1 - t0).count();
        trend += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["index_us"] = single / n * 1e6;
    state.counters["trend_us"] = trend / n * 1e6;
    state.counters["ratio"] = trend / single;
}
BENCHMARK(BM_TrendOverOneIndex)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// What the next round can do, worked out each time the history window's
// table changes, against the index the window computes with it.
void BM_NextRoundOverOneIndex(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const fl::TScoreTable table = LongHistory();
    fl::TUsedScores used;
    double single = 0;
    double next = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const fl::Real48 index = fl::HandicapIndex(table, fl::ScoreSource::AdjustedFirst, 1,
                                                   fl::IndexOutput::Silent(), {}, used);
        benchmark::DoNotOptimize(index);
        const auto t1 = Clock::now();
        const fl::TNextRound round = fl::NextRound(table);
        benchmark::DoNotOptimize(round);
        const auto t2 = Clock::now();
        const double t = std::chrono::duration<double>(t2 - t1).count();
        single += std::chrono::duration<double>(t1 - t0).count();
        next += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["index_us"] = single / n * 1e6;
    state.counters["next_us"] = next / n * 1e6;
    state.counters["ratio"] = next / single;
}
BENCHMARK(BM_NextRoundOverOneIndex)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
