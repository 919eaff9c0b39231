// The speed of the club's handicap reports: 300 golfers with 200
// hole-by-hole scores each, at one course.
//
// - The handicap list written to "hdcplist.hko" (each golfer's scores loaded
//   and sorted, the index, the course handicap, the file written whole)
//   against a plain read of the 300 score files (open, fstat, one read into
//   a buffer the size of the file, close). Goal: 5 times at most.
// - 300 handicap cards printed to a PDF file through the page layout against
//   a bare QPainter drawing the same lines at the same places onto a PDF
//   QPrinter. Goal: 2 times at most.
//
// - The print preview of the same 300 cards opened (every page made for the
//   preview through the same layout) against printing them to a PDF file.
//   Goal: 2 times at most.
//
// - The same list under the World Handicap System (each golfer's record
//   walked from the scores, their ".whs" terms and the catalogue's pars,
//   stroke indexes and nines) against the classic list of the same club.
//   Goal: 3 times at most.
//
// Each goal is a ratio of two timings taken in the same iteration, so the
// machine's conditions are the same for both. From the top of the tree:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DFAIRLARK_BENCHMARKS=ON -DFAIRLARK_TESTS=OFF && cmake --build build/bench --target bench_reports && build/bench/bench/bench_reports
// The ratio counters of BM_ListOverPlainRead, BM_WhsListOverClassicList,
// BM_CardsOverBarePainter and BM_PreviewOverPdf are the figures that count; the other benchmarks show where the time goes.

#include "reports/hdcplist.h"
#include "reports/preview.h"
#include "reports/reportout.h"

#include "data/files.h"
#include "data/roster.h"
#include "data/scores.h"

#include "fixtures.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int GolferCount = 300;
constexpr int ScoresPerGolfer = 200;

// The courses the club plays: name, course rating, slope rating.
constexpr std::array<std::array<const char *, 3>, 6> Played{{
    {"MEADOW CREEK", "70.5", "121"},
    {"PINE VALLEY GOLF CLUB", "73.9", "148"},
    {"RIVERSIDE MUNICIPAL", "68.2", "109"},
    {"THE LINKS AT SANDY POINT", "72.4", "135"},
    {"OAK HOLLOW", "69.8", "117"},
    {"WESTWOOD COUNTRY CLUB", "71.6", "128"},
}};

// The golfer's rounds, newest first as the program writes them, four a
// month going back from the end of 2024, hole by hole.
fl::TScoreTable Rounds(std::mt19937 &rng)
{
    const int extra = static_cast<int>(rng() % 3); // strokes over 3 a hole at best
    fl::TScoreTable table;
    for (int week = 0; week < ScoresPerGolfer; ++week) {
        fl::TScoreRec &rec = table[table.Add()];
        const auto &course = Played[rng() % Played.size()];
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", 2024 - week / 48, 12 - week % 48 / 4, 28 - week % 4 * 7);
        rec.Date = date;
        rec.CourseName = course[0];
        rec.Rating = course[1];
        rec.Slope = course[2];
        rec.Comment = week % 5 ? "" : "WINDY, GREENS SLOW AFTER RAIN";
        int total = 0;
        for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
            const int strokes = 3 + extra + static_cast<int>(rng() % 3);
            total += strokes;
            rec.HoleScore[h] = std::to_string(strokes);
            rec.Putts[h] = std::to_string(1 + rng() % 3);
        }
        rec.Score = std::to_string(total);
        rec.AdjScore = rec.Score;
    }
    return table;
}

// The club in a temporary folder, the working directory while the
// benchmarks run; removed at the end.
class Club {
public:
    Club()
    {
        std::mt19937 rng(1996);
        for (int g = 0; g < GolferCount; ++g) {
            const std::string number = std::to_string(1000 + g);
            const std::string shortName = std::string("G").append(number);
            const fl::TScoreTable rounds = Rounds(rng);
            fl::SaveScores(rounds, shortName);
            if (g % 3 == 0)
                flbench::SaveWithTerms(rng, rounds, shortName); // nines and PCCs on file
            fl::TGolferRec &golfer = roster_[roster_.Add()];
            golfer.LongName = std::string("Golfer Number ").append(number).append(g % 7 ? "" : " of the Old Guard");
            golfer.ShortName = shortName;
            names_.push_back(golfer.LongName);
            files_.push_back(fl::ScoreFileName(shortName));
        }
        fl::SortRoster(roster_);
        course_ = {"WESTWOOD COUNTRY CLUB", "71.6", "128", "72"};
        std::vector<std::array<std::string, 3>> played;
        for (const auto &course : Played)
            played.push_back({course[0], course[1], course[2]});
        flbench::SaveCatalogue(played);
    }

    const fl::TRoster &Roster() const { return roster_; }
    const std::vector<std::string> &Names() const { return names_; }
    const std::vector<std::string> &Files() const { return files_; }
    const fl::TCourseSummaryRec &Course() const { return course_; }

private:
    flbench::TWorkFolder folder_{"fairlark-reports"};
    fl::TRoster roster_;
    std::vector<std::string> names_, files_;
    fl::TCourseSummaryRec course_;
};

Club &TheClub()
{
    static Club club;
    return club;
}

// The floor of the list: every score file's bytes, and nothing else.
void PlainRead(const std::vector<std::string> &files)
{
    for (const std::string &name : files) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open " + name);
        struct stat st {};
        ::fstat(fd, &st);
        const auto size = static_cast<std::size_t>(st.st_size);
        const auto buffer = std::make_unique_for_overwrite<char[]>(size);
        if (::read(fd, buffer.get(), size) != static_cast<ssize_t>(size))
            throw std::runtime_error("cannot read " + name);
        ::close(fd);
        benchmark::DoNotOptimize(buffer.get());
    }
}

// The dialog's tables and the run over every golfer of the club.
struct Run {
    explicit Run(const Club &club, bool whs = false) : run{club.Roster(), club.Course(), "06/14/2024", scores, used}
    {
        run.Whs = whs;
    }
    fl::TScoreSummaryTable scores;
    fl::TUsedScores used{};
    fl::THandicapRun run;
};

void WriteList(const Club &club, bool whs = false)
{
    Run r(club, whs);
    fl::TextFileWriter file{std::string(fl::HandicapListFileName)};
    fl::WriteHandicapList(file, r.run, club.Names());
    file.Commit();
}

class TCollectedLines final : public fl::TLineSink {
public:
    void WriteLine(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

class TNoLines final : public fl::TLineSink {
public:
    void WriteLine(std::string_view line) override { benchmark::DoNotOptimize(line.data()); }
};

std::vector<std::string> CardLines(const Club &club)
{
    Run r(club);
    TCollectedLines cards;
    fl::WriteHandicapCards(cards, r.run, club.Names());
    return cards.lines;
}

void SetUpPdf(QPrinter &printer, const char *file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLatin1(file));
}

void PrintCards(const Club &club)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, "cards.pdf");
    Run r(club);
    fl::PrintLines(printer, 0.5f, [&](fl::TLineSink &sink) { fl::WriteHandicapCards(sink, r.run, club.Names()); });
}

// The floor of the cards: the lines drawn where the page layout puts them
// (the first half an inch from the top, the body from 1 to 10 inches, half
// an inch in from the left), in the same font, with nothing else done.
void BarePainter(const std::vector<std::string> &lines)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, "bare.pdf");
    QPainter painter(&printer);
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    const double dpi = printer.resolution();
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    const double step = metrics.height() + metrics.leading();
    const int x = static_cast<int>(0.5 * dpi) - paper.left();
    double y = 0.5 * dpi;
    bool first = true;
    for (const std::string &line : lines) {
        if (!first) {
            if (y + step > 10.0 * dpi) {
                printer.newPage();
                y = 1.0 * dpi - step;
            }
            y += step;
        }
        first = false;
        painter.drawText(x, static_cast<int>(y) - paper.top() + metrics.ascent(),
                         QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
    painter.end();
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// One goal: the floor and the report in every iteration, the report's time
// the one reported, and the ratio of the sums.
template <class Floor, class Report>
void RatioOver(benchmark::State &state, Floor &&floor, Report &&report, const char *floorName)
{
    double floorTime = 0;
    double reportTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        floor();
        const auto t1 = Clock::now();
        report();
        const auto t2 = Clock::now();
        floorTime += Seconds(t0, t1);
        reportTime += Seconds(t1, t2);
        state.SetIterationTime(Seconds(t1, t2));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[floorName] = floorTime / n * 1e3;
    state.counters["report_ms"] = reportTime / n * 1e3;
    state.counters["ratio"] = reportTime / floorTime;
}

void BM_ListOverPlainRead(benchmark::State &state)
{
    const Club &club = TheClub();
    RatioOver(state, [&] { PlainRead(club.Files()); }, [&] { WriteList(club); }, "read_ms");
    state.SetLabel("goal: ratio 5 at most");
}
BENCHMARK(BM_ListOverPlainRead)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WhsListOverClassicList(benchmark::State &state)
{
    const Club &club = TheClub();
    RatioOver(state, [&] { WriteList(club); }, [&] { WriteList(club, true); }, "classic_ms");
    state.SetLabel("goal: ratio 3 at most");
}
BENCHMARK(BM_WhsListOverClassicList)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_CardsOverBarePainter(benchmark::State &state)
{
    const Club &club = TheClub();
    const std::vector<std::string> lines = CardLines(club);
    RatioOver(state, [&] { BarePainter(lines); }, [&] { PrintCards(club); }, "painter_ms");
    state.SetLabel("goal: ratio 2 at most");
}
BENCHMARK(BM_CardsOverBarePainter)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The preview of the cards, open with its pages made, then closed.
void PreviewCards(const Club &club)
{
    Run r(club);
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    fl::PreviewReport(nullptr, 0.5f, [&](fl::TLineSink &sink) { fl::WriteHandicapCards(sink, r.run, club.Names()); });
}

void BM_PreviewOverPdf(benchmark::State &state)
{
    const Club &club = TheClub();
    RatioOver(state, [&] { PrintCards(club); }, [&] { PreviewCards(club); }, "pdf_ms");
    state.SetLabel("goal: ratio 2 at most");
}
BENCHMARK(BM_PreviewOverPdf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Where the time goes.

void BM_PlainRead(benchmark::State &state)
{
    const Club &club = TheClub();
    for (auto _ : state)
        PlainRead(club.Files());
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_LoadSortIndexOnly(benchmark::State &state)
{
    const Club &club = TheClub();
    Run r(club);
    for (auto _ : state) {
        for (const fl::TGolferRec &golfer : club.Roster().Entries()) {
            fl::LoadScoreSummariesNewestFirst(r.scores, golfer.ShortName);
            benchmark::DoNotOptimize(
                fl::HandicapIndex(r.scores, fl::ScoreSource::GrossOnly, 1, fl::IndexOutput::Silent(), {}, r.used));
        }
    }
}
BENCHMARK(BM_LoadSortIndexOnly)->Unit(benchmark::kMillisecond);

void BM_LoadOnly(benchmark::State &state)
{
    const Club &club = TheClub();
    fl::TScoreSummaryTable scores;
    for (auto _ : state) {
        for (const fl::TGolferRec &golfer : club.Roster().Entries()) {
            fl::LoadScoreSummaries(scores, golfer.ShortName);
            benchmark::DoNotOptimize(scores.Entries().data());
        }
    }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

// The lines of either report, each golfer loaded, sorted and indexed, and
// nothing printed or written.
void BM_LinesOnly(benchmark::State &state)
{
    const Club &club = TheClub();
    Run r(club);
    TNoLines sink;
    const auto write = state.range(0) == 0 ? fl::WriteHandicapList : fl::WriteHandicapCards;
    for (auto _ : state)
        write(sink, r.run, club.Names());
    state.SetLabel(state.range(0) == 0 ? "list" : "cards");
}
BENCHMARK(BM_LinesOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The list's lines, already made, written whole to its file.
void BM_ListFileOnly(benchmark::State &state)
{
    const Club &club = TheClub();
    Run r(club);
    TCollectedLines list;
    fl::WriteHandicapList(list, r.run, club.Names());
    for (auto _ : state) {
        fl::TextFileWriter file{std::string(fl::HandicapListFileName)};
        for (const std::string &line : list.lines)
            file.WriteLine(line);
        file.Commit();
    }
}
BENCHMARK(BM_ListFileOnly)->Unit(benchmark::kMillisecond);

// The card lines, already made, through the page layout onto the PDF.
void BM_PrintLayoutOnly(benchmark::State &state)
{
    const std::vector<std::string> lines = CardLines(TheClub());
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdf(printer, "layout.pdf");
        fl::PrintLines(printer, 0.5f, [&](fl::TLineSink &sink) {
            for (const std::string &line : lines)
                sink.WriteLine(line);
        });
    }
}
BENCHMARK(BM_PrintLayoutOnly)->Unit(benchmark::kMillisecond);

// The offscreen platform tells about every window feature it lacks.
void QuietHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(QuietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
