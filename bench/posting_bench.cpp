// Posting a score at the limits: a golfer with 199 full hole-by-hole scores
// posts one more. The take-over of the golfer list (read the golfer's file
// afresh, append, sort, write it whole) is measured against its floor, a plain
// read of the same file and an atomic write of the same bytes (write, fsync,
// rename), both timed in every iteration of one run. The ratio is the figure
// that counts, not the times of one machine; the goal is 2 at most.
//
// From the top of the tree:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF && cmake --build build/bench --target bench_posting && build/bench/bench/bench_posting

#include "data/files.h"
#include "data/roster.h"
#include "data/scores.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

constexpr int ScoresOnFile = fl::MaxScores - 1;
constexpr const char *Golfer = "POSTER";

// A score with every text at its full width: a 30-character course name, an
// 80-character comment, strokes and putts on every hole.
fl::TScoreRec FullScore(std::mt19937 &rng, int year)
{
    fl::TScoreRec rec;
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, 1 + static_cast<int>(rng() % 12),
                  1 + static_cast<int>(rng() % 28));
    rec.Date = date;
    std::string course = "MEADOW CREEK GOLF AND COUNTRY " + std::to_string(rng() % 10);
    course.resize(fl::CourseNameLimit, 'C');
    rec.CourseName = course;
    rec.Rating = "70.5";
    rec.Slope = "121";
    rec.Comment = std::string(fl::CommentLimit, 'W');
    int total = 0;
    for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
        const int strokes = 3 + static_cast<int>(rng() % 5);
        rec.HoleScore[h] = std::to_string(strokes);
        rec.Putts[h] = std::to_string(1 + rng() % 3);
        total += strokes;
    }
    rec.Score = std::to_string(total);
    rec.AdjScore = std::to_string(total - 1);
    return rec;
}

// The golfer's file lives in a temporary folder, which is the working
// directory while the benchmark runs, and is removed at the end.
class Golfer199 {
public:
    Golfer199()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fairlark-posting-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        std::mt19937 rng(1996);
        fl::TScoreTable table;
        for (int s = 0; s < ScoresOnFile; ++s)
            table[table.Add()] = FullScore(rng, 1990 + static_cast<int>(rng() % 30));
        fl::SortScores(table);
        fl::SaveScores(table, Golfer);
        bytes_ = fl::ReadDataFile(fl::ScoreFileName(Golfer));
        // Today's round: newer than every score on file, so the sort moves it
        // from the end of the table to the top.
        posted_ = FullScore(rng, 2030);
    }
    ~Golfer199()
    {
        std::error_code ec;
        std::filesystem::current_path(dir_.parent_path(), ec);
        std::filesystem::remove_all(dir_, ec);
    }

    // The file as it was before any posting.
    void Restore() const { fl::WriteDataFile(fl::ScoreFileName(Golfer), bytes_); }
    const fl::TScoreRec &Posted() const { return posted_; }

private:
    std::filesystem::path dir_;
    std::string bytes_;
    fl::TScoreRec posted_;
};

void Floor()
{
    const std::string name = fl::ScoreFileName(Golfer);
    const std::string bytes = fl::ReadDataFile(name);
    fl::WriteDataFile(name, bytes);
}

// The floor and the take-over in every iteration, timed alike, each on the
// file of 199 scores, so that the ratio compares them under the same
// conditions of the machine and the disk.
void BM_TakeOverOverFloor(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    static const Golfer199 golfer;
    // The golfer list's table lives as long as the window and is loaded
    // again in place for each posting.
    fl::TScoreTable table;
    double floor = 0;
    double takeOver = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Floor();
        const auto t1 = Clock::now();
        fl::AppendScore(table, Golfer, golfer.Posted());
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(table.Entries().data());
        golfer.Restore();
        const double t = std::chrono::duration<double>(t2 - t1).count();
        floor += std::chrono::duration<double>(t1 - t0).count();
        takeOver += t;
        state.SetIterationTime(t);
    }
    if (table.Count() != fl::MaxScores)
        state.SkipWithError("the score was not appended");
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = floor / n * 1e6;
    state.counters["takeover_us"] = takeOver / n * 1e6;
    state.counters["ratio"] = takeOver / floor;
}
BENCHMARK(BM_TakeOverOverFloor)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
