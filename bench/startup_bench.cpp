// The program started to its main window shown, and its resident memory
// then, against a bare Qt window with a menu bar, four menus and a label
// (bench_bare_window), the two started one after the other in the same run
// as fresh processes on a data folder of their own. The program is started
// as bench_program_start: the program linked as it is installed, reporting
// as the bare window does. The counters that count
// are the ratios of the medians: startup_ratio (1.3 at most) and
// memory_ratio (1.15 at most).
//
// From the top of the tree: bash scripts/bench.sh startup
// It runs on the offscreen platform unless QT_QPA_PLATFORM names another.

#include "startup_report.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

std::string SelfPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        throw std::runtime_error("no path of the benchmark itself");
    return std::string(path, static_cast<std::size_t>(n));
}

struct Started {
    double seconds;
    double kb;
};

// Starts program with arguments and reads its report.
Started Start(const std::string &program, std::vector<std::string> arguments)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    arguments.insert(arguments.begin(), program);
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const long long started = startupbench::MonotonicNs();
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long shown = 0;
    long kb = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(text.c_str(), "%lld %ld", &shown, &kb) != 2)
        throw std::runtime_error(program + " did not report its start: " + text);
    return {static_cast<double>(shown - started) / 1e9, static_cast<double>(kb)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_StartupAgainstBareWindow(benchmark::State &state)
{
    // Settings and the data folder of this run's own.
    const QTemporaryDir home;
    const std::string homePath = home.path().toStdString();
    setenv("HOME", homePath.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (homePath + "/.config").c_str(), 1);
    const std::string folder = homePath + "/club";
    const std::string self = SelfPath();
    const std::string here = self.substr(0, self.rfind('/') + 1);
    const std::string bare = here + "bench_bare_window";
    const std::string program = here + "bench_program_start";
    // The first start makes the folder and its sample catalogue: not timed.
    Start(program, {folder});
    std::vector<double> programTimes, bareTimes, programKb, bareKb;
    for (auto _ : state) {
        const Started b = Start(bare, {});
        const Started p = Start(program, {folder});
        bareTimes.push_back(b.seconds);
        programTimes.push_back(p.seconds);
        bareKb.push_back(b.kb);
        programKb.push_back(p.kb);
    }
    state.counters["program_ms"] = Median(programTimes) * 1000;
    state.counters["bare_ms"] = Median(bareTimes) * 1000;
    state.counters["program_kb"] = Median(programKb);
    state.counters["bare_kb"] = Median(bareKb);
    state.counters["startup_ratio"] = Median(programTimes) / Median(bareTimes);
    state.counters["memory_ratio"] = Median(programKb) / Median(bareKb);
}
BENCHMARK(BM_StartupAgainstBareWindow)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
