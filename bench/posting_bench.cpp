// Posting a score at the limits: a golfer with 199 full hole-by-hole scores
// posts one more. The take-over of the golfer list (read the golfer's file
// afresh, append, sort, write it whole) is measured against its floor, a plain
// read of the same file and an atomic write of the same bytes (write, fsync,
// rename), both timed in every iteration of one run. The ratio is the figure
// that counts, not the times of one machine; the goal is 2 at most.
//
// A club's folder holds one score file per golfer and more besides; a save's
// cost must not grow with them. The second benchmark times the same posting
// in a folder of 10 files and in one of 10,000, alternately in every
// iteration; the goal is 1.3 at most.
//
// From the top of the tree:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF && cmake --build build/bench --target bench_posting && build/bench/bench/bench_posting

#include "data/files.h"
#include "data/roster.h"
#include "data/scores.h"

#include "fixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int ScoresOnFile = fl::MaxScores - 1;
constexpr const char *Golfer = "POSTER";

// The golfer's file lives in a temporary folder, which is the working
// directory while the benchmark runs, and is removed at the end.
class Golfer199 {
public:
    Golfer199()
    {
        std::mt19937 rng(1996);
        fl::TScoreTable table;
        for (int s = 0; s < ScoresOnFile; ++s)
            table[table.Add()] = flbench::FullScore(rng, 1990 + static_cast<int>(rng() % 30), "70.5", "121");
        fl::SortScores(table);
        fl::SaveScores(table, Golfer);
        bytes_ = fl::ReadDataFile(fl::ScoreFileName(Golfer));
        // Today's round: newer than every score on file, so the sort moves it
        // from the end of the table to the top.
        posted_ = flbench::FullScore(rng, 2030, "70.5", "121");
    }

    // The file as it was before any posting.
    void Restore() const { fl::WriteDataFile(fl::ScoreFileName(Golfer), bytes_); }
    const fl::TScoreRec &Posted() const { return posted_; }

private:
    flbench::TWorkFolder folder_{"fairlark-posting"};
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

// The golfer's file in a folder of files entries in all: the others empty
// score files of other golfers. The folder is made the working directory
// while a posting is timed in it.
class CrowdedFolder {
public:
    CrowdedFolder(const std::filesystem::path &path, int files, const std::string &bytes) : path_(path)
    {
        std::filesystem::create_directories(path_);
        Enter();
        fl::WriteDataFile(fl::ScoreFileName(Golfer), bytes);
        for (int k = 1; k < files; ++k)
            std::ofstream(path_ / ("G" + std::to_string(k) + ".hkp"));
    }

    void Enter() const { std::filesystem::current_path(path_); }

private:
    std::filesystem::path path_;
};

void BM_TakeOverInAFolderOf10000FilesOver10(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    static const Golfer199 golfer;
    const std::string bytes = fl::ReadDataFile(fl::ScoreFileName(Golfer));
    const std::filesystem::path here = std::filesystem::current_path();
    static const CrowdedFolder few(here / "few", 10, bytes);
    static const CrowdedFolder many(here / "many", 10000, bytes);
    fl::TScoreTable table;
    double inFew = 0;
    double inMany = 0;
    const auto post = [&](const CrowdedFolder &folder) {
        folder.Enter();
        const auto t0 = Clock::now();
        fl::AppendScore(table, Golfer, golfer.Posted());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(table.Entries().data());
        fl::WriteDataFile(fl::ScoreFileName(Golfer), bytes);
        return std::chrono::duration<double>(t1 - t0).count();
    };
    for (auto _ : state) {
        const double f = post(few);
        const double m = post(many);
        inFew += f;
        inMany += m;
        state.SetIterationTime(m);
    }
    std::filesystem::current_path(here);
    const double n = static_cast<double>(state.iterations());
    state.counters["few_us"] = inFew / n * 1e6;
    state.counters["many_us"] = inMany / n * 1e6;
    state.counters["ratio"] = inMany / inFew;
}
BENCHMARK(BM_TakeOverInAFolderOf10000FilesOver10)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
