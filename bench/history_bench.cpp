// Opening the score history window of a golfer with 200 full hole-by-hole
// scores, and coming back to it. Opening it runs the show step (the golfer's
// file read newest first and kept for the check before a save) and the
// activation step (the index, the marks, every score's texts made sure of
// for its differential, the next round, the list given its lines and its
// selection); coming back checks the file against what it held and selects
// again (index and lines are made again only when the table has changed).
// Both are measured against merely loading the same file into a table, timed
// in the same iterations; the ratios are the figures that count, not the
// times of one machine. The goal is 3 at most, under the classic method for
// a golfer without terms and for one with a ".whs" file of nines and PCCs,
// and 4 at most under the World Handicap System for the latter (its record,
// index and next round made beside the classic ones), Arg 0, 1 and 2.
//
// The differential and the text of a line are made when the list first
// paints it, with the rest of what the window system does to show the
// window; the second benchmark times all of that through the event loop, for
// comparison (no ratio: it is mostly Qt's own layout and painting).
//
// From the top of the tree:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF && cmake --build build/bench --target bench_history && build/bench/bench/bench_history
// It runs on the offscreen platform unless QT_QPA_PLATFORM names another.

#include "data/roster.h"
#include "data/scores.h"
#include "history/golferform.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "ui/method.h"

#include "fixtures.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>

#include <array>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr const char *Short = "HISTORY";
constexpr const char *TermsShort = "TERMS";

// The golfers' files live in a temporary folder, which is the working
// directory while the benchmark runs, and is removed at the end: one golfer
// with scores only, one with the same scores and a ".whs" file (one score in
// ten a nine, one in five with a PCC), and the catalogue of their courses
// with pars, stroke indexes and nines.
class Golfer200 {
public:
    Golfer200()
    {
        std::mt19937 rng(1996);
        fl::TScoreTable table;
        for (int s = 0; s < fl::MaxScores; ++s) {
            // Ratings and slopes of many courses.
            const int year = 1990 + static_cast<int>(rng() % 30);
            const int rating = 660 + static_cast<int>(rng() % 110);
            const std::string slope = std::to_string(100 + rng() % 50);
            table[table.Add()] = flbench::FullScore(
                rng, year, std::to_string(rating / 10) + "." + std::to_string(rating % 10), slope);
        }
        fl::SortScores(table);
        fl::SaveScores(table, Short);
        golfer_.LongName = "Full Card Golfer";
        golfer_.ShortName = Short;

        flbench::SaveWithTerms(rng, table, TermsShort);
        termsGolfer_.LongName = "Golfer With Terms";
        termsGolfer_.ShortName = TermsShort;

        std::vector<std::array<std::string, 3>> played;
        for (int c = 0; c < 10; ++c) {
            std::string name = std::string("MEADOW CREEK GOLF AND COUNTRY ").append(std::to_string(c));
            name.resize(fl::CourseNameLimit, 'C');
            played.push_back({name, "71.2", "125"});
        }
        flbench::SaveCatalogue(played);
    }

    const fl::TGolferRec &Golfer() const { return golfer_; }
    const fl::TGolferRec &TermsGolfer() const { return termsGolfer_; }

private:
    flbench::TWorkFolder folder_{"fairlark-history"};
    fl::TGolferRec golfer_, termsGolfer_;
};

const Golfer200 &TheGolfers()
{
    static const Golfer200 golfers;
    return golfers;
}

// The history window with its show and activation steps at hand, so that
// they are timed without the window system's share.
class TimedHistory : public fl::TGolferForm {
public:
    using fl::TGolferForm::FormActivate;
    using fl::TGolferForm::FormShow;
};

// Runs the event loop until the window is the active one, as the user waits
// for it.
void UntilActive(QWidget *window)
{
    QElapsedTimer waited;
    waited.start();
    while (!window->isActiveWindow()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (waited.elapsed() > 5000)
            throw std::runtime_error("the window did not become active");
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double Since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// In each iteration: the floor (the golfer's file loaded into a table, as the
// show step loads it), the show step followed by the activation step that
// follows every show, and an activation step alone, as when the user comes
// back to the window. Arg: 0 the classic method and a golfer without terms,
// 1 the classic method and a golfer with a ".whs" file, 2 the World Handicap
// System and that golfer.
void BM_HistoryOverLoad(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const fl::TGolferRec &golfer = state.range(0) == 0 ? TheGolfers().Golfer() : TheGolfers().TermsGolfer();
    const std::string shortName = golfer.ShortName;
    fl::SetHandicapMethod(state.range(0) == 2 ? fl::HandicapMethod::Whs : fl::HandicapMethod::Classic);
    TimedHistory form;
    form.OpenFor(fl::MainForm, QString::fromStdString(fl::ScoreFileName(shortName)),
                 QString::fromStdString(golfer.LongName));
    UntilActive(&form);
    const QAbstractItemModel *lines = form.findChild<QListView *>(QStringLiteral("ScoresListBox"))->model();
    fl::TScoreTable table;
    double floor = 0;
    double open = 0;
    double again = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        fl::LoadScores(table, shortName);
        floor += Since(t0);
        benchmark::DoNotOptimize(table.Entries().data());

        t0 = Clock::now();
        form.FormShow();
        form.FormActivate();
        open += Since(t0);
        if (lines->rowCount() != fl::MaxScores)
            state.SkipWithError("the lines are not listed");

        t0 = Clock::now();
        form.FormActivate();
        again += Since(t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_us"] = floor / n * 1e6;
    state.counters["open_us"] = open / n * 1e6;
    state.counters["again_us"] = again / n * 1e6;
    state.counters["open_ratio"] = open / floor;
    state.counters["again_ratio"] = again / floor;
    state.SetLabel(state.range(0) == 2 ? "WHS, goal: open_ratio 4 at most"
                   : state.range(0) == 1 ? "Classic with terms, goal: open_ratio 3 at most"
                                         : "Classic, goal: open_ratio 3 at most");
    fl::SetHandicapMethod(fl::HandicapMethod::Classic);
}
BENCHMARK(BM_HistoryOverLoad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// For comparison, what the user waits for: Edit/View Scores until the window
// is active with its lines, and a click from another window back into it,
// each through the event loop with the window system's own work (the window
// shown, laid out and painted).
void BM_HistoryThroughEventLoop(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const Golfer200 &golfer = TheGolfers();
    fl::TGolferForm *form = fl::GolferForm;
    double open = 0;
    double again = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        fl::OpenScoreHistory(fl::MainForm, golfer.Golfer());
        UntilActive(form);
        open += Since(t0);

        fl::MainForm->activateWindow();
        UntilActive(fl::MainForm);
        t0 = Clock::now();
        form->activateWindow();
        UntilActive(form);
        again += Since(t0);

        form->findChild<QAction *>(QStringLiteral("Exit1"))->trigger();
        UntilActive(fl::MainForm);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["open_us"] = open / n * 1e6;
    state.counters["again_us"] = again / n * 1e6;
}
BENCHMARK(BM_HistoryThroughEventLoop)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fl::CreateApplicationForms();
    fl::MainForm->show();
    UntilActive(fl::MainForm);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fl::DestroyApplicationForms();
    return 0;
}
