// How the score files and the handicap engine scale to a large club: 300
// golfers with 200 hole-by-hole scores each. Loading, sorting and computing
// every golfer's index is measured against a plain read of the same files
// (open, size, one read, close), in the same run; the ratio of the two is what
// counts, not the times of one machine.
//
// From the top of the tree: bash scripts/bench.sh (the median of five runs).
// The counters of BM_PassesOverPlainRead are the figures that count.

#include "data/files.h"
#include "data/roster.h"
#include "data/scores.h"
#include "data/text.h"
#include "engine/differential.h"
#include "engine/index.h"

#include "fixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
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
            sortedFiles_.push_back(fl::ScoreFileName(name));
        for (const std::string &name : shuffled_)
            shuffledFiles_.push_back(fl::ScoreFileName(name));
        for (const std::string &file : sortedFiles_)
            bytes_ += static_cast<std::int64_t>(std::filesystem::file_size(file));
    }

    // Short names, as the windows hand them to the loaders, and file names.
    const std::vector<std::string> &Golfers(bool shuffled) const { return shuffled ? shuffled_ : sorted_; }
    const std::vector<std::string> &Files(bool shuffled) const { return shuffled ? shuffledFiles_ : sortedFiles_; }
    std::int64_t Bytes() const { return bytes_; }

private:
    flbench::TWorkFolder folder_{"fairlark-bench"};
    std::vector<std::string> sorted_, shuffled_;
    std::vector<std::string> sortedFiles_, shuffledFiles_;
    std::int64_t bytes_ = 0;
};

Club &TheClub()
{
    static Club club;
    return club;
}

// The floor of every pass: each file opened, its size asked, its bytes read
// with one call into a buffer of that size, the file closed. Nothing of the
// program's own reading is in it.
void PlainReadEveryFile(const std::vector<std::string> &files)
{
    for (const std::string &file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open " + file);
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            throw std::runtime_error("cannot ask the size of " + file);
        }
        const auto size = static_cast<std::size_t>(st.st_size);
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        const ssize_t got = ::read(fd, buffer.get(), size);
        ::close(fd);
        if (got != static_cast<ssize_t>(size))
            throw std::runtime_error("short read of " + file);
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
}

// How far a pass goes with each golfer's table.
enum class Steps { Load, LoadAndSort, LoadSortAndIndex };

// Every golfer's index, golfer after golfer, each in a table of its own as
// the windows make them: with the full records, as the hub and the history
// window load them, or with the first five fields and the gross score, as the
// handicap list and cards do. The windows load and sort in one; Load alone
// reads the file in its own order.
template <class ScoreTable>
void IndexEveryGolfer(const std::vector<std::string> &golfers, fl::ScoreSource source,
                      Steps steps = Steps::LoadSortAndIndex)
{
    constexpr bool full = std::is_same_v<ScoreTable, fl::TScoreTable>;
    fl::TUsedScores used;
    for (const std::string &golfer : golfers) {
        ScoreTable table;
        if (steps == Steps::Load) {
            if constexpr (full)
                fl::LoadScores(table, golfer);
            else
                fl::LoadScoreSummaries(table, golfer);
        } else {
            if constexpr (full)
                fl::LoadScoresNewestFirst(table, golfer);
            else
                fl::LoadScoreSummariesNewestFirst(table, golfer);
        }
        if (steps == Steps::LoadSortAndIndex) {
            const fl::Real48 index = fl::HandicapIndex(table, source, 1, fl::IndexOutput::Silent(), "", used);
            benchmark::DoNotOptimize(index);
        }
        benchmark::DoNotOptimize(table.Entries().data());
    }
}

// The passes measured against the plain read.
enum Pass { FullRecords, FullRecordsOutOfOrder, Summaries, PassCount };

void RunPass(const Club &club, Pass pass)
{
    if (pass == Summaries)
        IndexEveryGolfer<fl::TScoreSummaryTable>(club.Golfers(false), fl::ScoreSource::GrossOnly);
    else
        IndexEveryGolfer<fl::TScoreTable>(club.Golfers(pass == FullRecordsOutOfOrder), fl::ScoreSource::AdjustedFirst);
}

void BM_PlainRead(benchmark::State &state)
{
    const Club &club = TheClub();
    for (auto _ : state)
        PlainReadEveryFile(club.Files(false));
    state.SetBytesProcessed(state.iterations() * club.Bytes());
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// The program's own reading without the records: the whole file as the
// loaders get it, then split into lines as well. The distance to the plain
// read is the share of reading in every pass.
void BM_ProgramRead(benchmark::State &state)
{
    const Club &club = TheClub();
    const bool lines = state.range(0) != 0;
    for (auto _ : state) {
        for (const std::string &file : club.Files(false)) {
            const std::string bytes = fl::ReadDataFile(file);
            std::size_t count = 0;
            if (lines)
                fl::ForEachLine(bytes, [&count](std::string_view line) { count += line.size(); });
            benchmark::DoNotOptimize(count);
        }
    }
    state.SetBytesProcessed(state.iterations() * club.Bytes());
}
BENCHMARK(BM_ProgramRead)->ArgName("lines")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The full pass cut short after loading or after sorting, to see where its
// time goes: the differences between the steps are the sort's and the
// index's share, measured with the tables as warm as in the whole pass.
void BM_FullPassSteps(benchmark::State &state)
{
    const Club &club = TheClub();
    const auto steps = static_cast<Steps>(state.range(0));
    const bool shuffled = state.range(1) != 0;
    for (auto _ : state)
        IndexEveryGolfer<fl::TScoreTable>(club.Golfers(shuffled), fl::ScoreSource::AdjustedFirst, steps);
}
BENCHMARK(BM_FullPassSteps)
    ->ArgNames({"steps", "shuffled"})
    ->ArgsProduct({{static_cast<int>(Steps::Load), static_cast<int>(Steps::LoadAndSort),
                    static_cast<int>(Steps::LoadSortAndIndex)},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Golfer maintenance on a roster of 200,000 golfers: the roster sort alone,
// with every long name its own or with each name shared by about four golfers.
void BM_SortRoster(benchmark::State &state)
{
    constexpr int Golfers = 200000;
    const bool shared = state.range(0) != 0;
    std::mt19937 rng(1996);
    fl::TRoster unsorted;
    for (int g = 0; g < Golfers; ++g) {
        fl::TGolferRec &rec = unsorted[unsorted.Add()];
        char name[24];
        const auto number = shared ? static_cast<unsigned>(rng() % (Golfers / 4)) : static_cast<unsigned>(g);
        std::snprintf(name, sizeof name, "Golfer %u", number);
        rec.LongName = name;
        std::snprintf(name, sizeof name, "G%d", g);
        rec.ShortName = name;
    }
    if (!shared)
        std::shuffle(unsorted.Entries().begin(), unsorted.Entries().end(), rng);
    for (auto _ : state) {
        state.PauseTiming();
        fl::TRoster roster = unsorted;
        state.ResumeTiming();
        fl::SortRoster(roster);
        benchmark::DoNotOptimize(roster.Entries().data());
        state.PauseTiming();
        roster.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortRoster)->ArgName("shared_names")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The figures that count. Every iteration times the plain read and each pass
// one after the other, so that each ratio compares them under the same
// conditions of the machine: full, summary and out_of_order are a pass's time
// over the plain read's, out_of_order_over_full the out-of-order pass over the
// pass on the files as written. The goals: full 5 at most, out_of_order_over_full
// 1.2 at most.
void BM_PassesOverPlainRead(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const Club &club = TheClub();
    double plain = 0;
    std::array<double, PassCount> passes{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        PlainReadEveryFile(club.Files(false));
        const auto t1 = Clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        double all = 0;
        for (int p = 0; p < PassCount; ++p) {
            const auto start = Clock::now();
            RunPass(club, static_cast<Pass>(p));
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            passes[static_cast<std::size_t>(p)] += took;
            all += took;
        }
        state.SetIterationTime(all);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain / n * 1e3;
    state.counters["full"] = passes[FullRecords] / plain;
    state.counters["summary"] = passes[Summaries] / plain;
    state.counters["out_of_order"] = passes[FullRecordsOutOfOrder] / plain;
    state.counters["out_of_order_over_full"] = passes[FullRecordsOutOfOrder] / passes[FullRecords];
}
BENCHMARK(BM_PassesOverPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
