// How the score files and the handicap engine scale to a large club: 300
// golfers with 200 hole-by-hole scores each. Loading, sorting and computing
// every golfer's index is measured against merely reading the same files'
// bytes, in the same run; the ratio of the two is what counts, not the times
// of one machine.
//
// From the top of the tree:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF && cmake --build build/bench --target bench_club && build/bench/bench/bench_club
// The ratio counters of BM_PassOverRawRead are the figures that count.

#include "data/files.h"
#include "data/roster.h"
#include "data/scores.h"
#include "engine/differential.h"
#include "engine/index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

namespace {

constexpr int GolferCount = 300;
constexpr int ScoresPerGolfer = 200;

struct CourseInfo {
    std::string name, rating, slope;
    std::array<int, 18> par;
};

std::vector<CourseInfo> Courses(std::mt19937 &rng)
{
    std::vector<CourseInfo> courses;
    for (int c = 0; c < 25; ++c) {
        CourseInfo course;
        course.name = "COURSE " + std::to_string(c) + (c % 3 ? " COUNTRY CLUB" : " LINKS");
        const int rating = 660 + static_cast<int>(rng() % 110);
        course.rating = std::to_string(rating / 10) + "." + std::to_string(rating % 10);
        course.slope = std::to_string(100 + rng() % 50);
        for (int &par : course.par)
            par = 3 + static_cast<int>(rng() % 3);
        courses.push_back(course);
    }
    return courses;
}

// One golfer's scores in the file, newest first as the program writes them,
// or in a shuffled order as an edited or merged file may hold them.
fl::TScoreTable GolferScores(std::mt19937 &rng, const std::vector<CourseInfo> &courses)
{
    fl::TScoreTable table;
    const int skill = static_cast<int>(rng() % 25);
    const fl::Extended index(skill);
    for (int s = 0; s < ScoresPerGolfer; ++s) {
        fl::TScoreRec &rec = table[table.Add()];
        const CourseInfo &course = courses[rng() % courses.size()];
        const int year = 1995 + static_cast<int>(rng() % 30);
        char date[9];
        std::snprintf(date, sizeof date, "%04d%02d%02d", year, 1 + static_cast<int>(rng() % 12),
                      1 + static_cast<int>(rng() % 28));
        rec.Date = date;
        rec.CourseName = course.name;
        rec.Rating = course.rating;
        rec.Slope = course.slope;
        if (rng() % 4 == 0)
            rec.Comment = "WINDY, GREENS SLOW AFTER RAIN";
        int total = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            const int strokes = course.par[h] + static_cast<int>(rng() % (2 + skill / 6));
            rec.HoleScore[h] = std::to_string(strokes);
            rec.Putts[h] = std::to_string(1 + rng() % 3);
            total += strokes;
        }
        rec.Score = std::to_string(total);
        rec.AdjScore = std::to_string(fl::AdjustedGrossScore(total, rec.HoleScore, index));
    }
    return table;
}

// The club lives in a temporary folder, which is the working directory while
// the benchmarks run, and is removed at the end.
class Club {
public:
    Club()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fairlark-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        std::filesystem::current_path(dir_);
        std::mt19937 rng(1996);
        const std::vector<CourseInfo> courses = Courses(rng);
        for (int g = 0; g < GolferCount; ++g) {
            fl::TScoreTable table = GolferScores(rng, courses);
            fl::SortScores(table);
            char name[16];
            std::snprintf(name, sizeof name, "G%d", 1000 + g);
            sorted_.emplace_back(name);
            fl::SaveScores(table, sorted_.back());
            std::shuffle(table.Entries().begin(), table.Entries().end(), rng);
            std::snprintf(name, sizeof name, "S%d", 1000 + g);
            shuffled_.emplace_back(name);
            fl::SaveScores(table, shuffled_.back());
        }
        for (const std::string &name : sorted_)
            bytes_ += static_cast<std::int64_t>(std::filesystem::file_size(fl::ScoreFileName(name)));
    }
    ~Club()
    {
        std::error_code ec;
        std::filesystem::current_path(dir_.parent_path(), ec);
        std::filesystem::remove_all(dir_, ec);
    }

    const std::vector<std::string> &Golfers(bool shuffled) const { return shuffled ? shuffled_ : sorted_; }
    std::int64_t Bytes() const { return bytes_; }

private:
    std::filesystem::path dir_;
    std::vector<std::string> sorted_, shuffled_;
    std::int64_t bytes_ = 0;
};

Club &TheClub()
{
    static Club club;
    return club;
}

void ReadEveryFile(const std::vector<std::string> &golfers)
{
    for (const std::string &golfer : golfers) {
        std::string bytes = fl::ReadDataFile(fl::ScoreFileName(golfer));
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Every golfer's index, one table loaded golfer after golfer: with the full
// records, as the hub and the history window load them, or with the first
// five fields and the gross score, as the handicap list and cards do.
template <class ScoreTable>
void IndexEveryGolfer(const std::vector<std::string> &golfers, fl::ScoreSource source)
{
    ScoreTable table;
    fl::TUsedScores used;
    for (const std::string &golfer : golfers) {
        if constexpr (std::is_same_v<ScoreTable, fl::TScoreTable>)
            fl::LoadScores(table, golfer);
        else
            fl::LoadScoreSummaries(table, golfer);
        fl::SortScores(table);
        const fl::Real48 index = fl::HandicapIndex(table, source, 1, fl::IndexOutput::Silent(), "", used);
        benchmark::DoNotOptimize(index);
    }
}

// The passes measured against the raw read.
enum Pass { FullRecords, FullRecordsOutOfOrder, Summaries };

const char *PassLabel(Pass pass)
{
    switch (pass) {
    case FullRecords: return "full records, files as written";
    case FullRecordsOutOfOrder: return "full records, files out of order";
    case Summaries: return "summaries (handicap list), files as written";
    }
    return "";
}

void RunPass(const Club &club, Pass pass)
{
    if (pass == Summaries)
        IndexEveryGolfer<fl::TScoreSummaryTable>(club.Golfers(false), fl::ScoreSource::GrossOnly);
    else
        IndexEveryGolfer<fl::TScoreTable>(club.Golfers(pass == FullRecordsOutOfOrder), fl::ScoreSource::AdjustedFirst);
}

void BM_ReadBytes(benchmark::State &state)
{
    const Club &club = TheClub();
    for (auto _ : state)
        ReadEveryFile(club.Golfers(false));
    state.SetBytesProcessed(state.iterations() * club.Bytes());
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);

void BM_LoadSortIndex(benchmark::State &state)
{
    const Club &club = TheClub();
    const bool shuffled = state.range(0) != 0;
    for (auto _ : state)
        IndexEveryGolfer<fl::TScoreTable>(club.Golfers(shuffled), fl::ScoreSource::AdjustedFirst);
    state.SetBytesProcessed(state.iterations() * club.Bytes());
    state.SetLabel(shuffled ? "files out of order" : "files as written");
}
BENCHMARK(BM_LoadSortIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The parts of the pass on their own, to see where its time goes.
void BM_LoadOnly(benchmark::State &state)
{
    const Club &club = TheClub();
    fl::TScoreTable table;
    for (auto _ : state) {
        for (const std::string &golfer : club.Golfers(false)) {
            fl::LoadScores(table, golfer);
            benchmark::DoNotOptimize(table.Entries().data());
        }
    }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

void BM_SortAndIndexOnly(benchmark::State &state)
{
    const Club &club = TheClub();
    std::vector<fl::TScoreTable> tables(club.Golfers(true).size());
    for (std::size_t g = 0; g < tables.size(); ++g)
        fl::LoadScores(tables[g], club.Golfers(state.range(0) != 0)[g]);
    fl::TUsedScores used;
    for (auto _ : state) {
        for (fl::TScoreTable &table : tables) {
            fl::SortScores(table);
            const fl::Real48 index =
                fl::HandicapIndex(table, fl::ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Silent(), "", used);
            benchmark::DoNotOptimize(index);
        }
    }
}
BENCHMARK(BM_SortAndIndexOnly)->Arg(0)->Unit(benchmark::kMillisecond);

// The raw read and a pass in every iteration, timed alike, so that the ratio
// compares them under the same conditions of the machine. The goal is 10 at most.
void BM_PassOverRawRead(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const Club &club = TheClub();
    const auto pass = static_cast<Pass>(state.range(0));
    const std::vector<std::string> &files = club.Golfers(pass == FullRecordsOutOfOrder);
    double read = 0;
    double passed = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ReadEveryFile(files);
        const auto t1 = Clock::now();
        RunPass(club, pass);
        const auto t2 = Clock::now();
        const double p = std::chrono::duration<double>(t2 - t1).count();
        read += std::chrono::duration<double>(t1 - t0).count();
        passed += p;
        state.SetIterationTime(p);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = read / n * 1e3;
    state.counters["pass_ms"] = passed / n * 1e3;
    state.counters["ratio"] = passed / read;
    state.SetLabel(PassLabel(pass));
}
BENCHMARK(BM_PassOverRawRead)
    ->Arg(FullRecords)
    ->Arg(FullRecordsOutOfOrder)
    ->Arg(Summaries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
