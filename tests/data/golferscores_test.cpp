// A golfer's scores with their terms, saved as one: killed at any moment, a
// step of the file layer failing, or two programs saving at once, the score
// file and the ".whs" file read as one table, and no score gets another's
// kind or PCC.

#include "data/errors.h"
#include "data/files.h"
#include "data/golferscores.h"
#include "data/whsfiles.h"
#include "support/faults.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using fltest::FaultScope;
using fltest::TempWorkDir;
using fltest::WriteFile;

namespace {

// A working folder on a file system in memory where there is one (the
// harnesses run hundreds of saves), else a temporary one.
class MemoryWorkDir {
public:
    MemoryWorkDir() : previous_(std::filesystem::current_path())
    {
        std::string pattern = std::filesystem::is_directory("/dev/shm")
                                  ? std::string("/dev/shm/fairlark-test-XXXXXX")
                                  : (std::filesystem::temp_directory_path() / "fairlark-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    ~MemoryWorkDir()
    {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    MemoryWorkDir(const MemoryWorkDir &) = delete;
    MemoryWorkDir &operator=(const MemoryWorkDir &) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

fl::TScoreRec Score(const std::string &date, const std::string &gross, const std::string &comment = {})
{
    fl::TScoreRec rec;
    rec.Date = date;
    rec.CourseName = "MEADOW CREEK";
    rec.Score = gross;
    rec.Rating = "70.5";
    rec.Slope = "121";
    rec.Comment = comment;
    return rec;
}

fl::TWhsScoreTerms Pcc(const std::string &pcc) { return {"18", pcc}; }

// Five scores of one day and course with PCCs 2, 0, 3, -1 and 1, a nine of
// another day and an 18-hole score of a third.
void WriteFiveOfOneDay()
{
    fl::TGolferScores golfer("SMITH");
    golfer.Add({Score("20240101", "80"), Pcc("2")});
    golfer.Add({Score("20240101", "81"), Pcc("0")});
    golfer.Add({Score("20240101", "82"), Pcc("3")});
    golfer.Add({Score("20240101", "83"), Pcc("-1")});
    golfer.Add({Score("20240101", "84"), Pcc("1")});
    golfer.Add({Score("20231201", "41"), {"F", "0"}});
    golfer.Add({Score("20231101", "90"), Pcc("0")});
    golfer.Save();
}

// Each score as it reads with its terms.
std::multiset<std::string> State()
{
    fl::TGolferScores golfer("SMITH");
    golfer.Load();
    std::multiset<std::string> state;
    for (int p = 1; p <= golfer.Count(); ++p) {
        std::string line;
        fl::AppendScoreLine(line, golfer.Cards()[p]);
        const fl::TWhsScoreTerms &terms = golfer.Terms()[static_cast<std::size_t>(p - 1)];
        state.insert(line + "|" + terms.Kind + "|" + (terms.Pcc.empty() ? "0" : terms.Pcc));
    }
    return state;
}

// The cards alone of a state.
std::multiset<std::string> Cards(const std::multiset<std::string> &state)
{
    std::multiset<std::string> cards;
    for (const std::string &entry : state)
        cards.insert(entry.substr(0, entry.find('|')));
    return cards;
}

// A posting of a sixth score of that day, with a PCC.
void Posting()
{
    fl::TScoreTable table;
    fl::AppendScoreWithTerms(table, "SMITH", Score("20240101", "79"), Pcc("2"));
}

// A history-window save: one score's PCC changed, another score deleted,
// a nine added, a score of that day changed.
void HistorySave()
{
    fl::TGolferScores golfer("SMITH");
    golfer.Load();
    for (int p = 1; p <= golfer.Count(); ++p) {
        if (golfer.Cards()[p].Score == "82")
            golfer.Change(p, {golfer.Cards()[p], Pcc("1")});
    }
    for (int p = 1; p <= golfer.Count(); ++p) {
        if (golfer.Cards()[p].Score == "80") {
            golfer.Remove(p);
            break;
        }
    }
    for (int p = 1; p <= golfer.Count(); ++p) {
        if (golfer.Cards()[p].Score == "84")
            golfer.Change(p, {Score("20240101", "85"), golfer.Terms()[static_cast<std::size_t>(p - 1)]});
    }
    golfer.Add({Score("20240102", "42"), {"B", "-1"}});
    if (!golfer.SaveOver())
        throw std::runtime_error("the files changed meanwhile");
}

struct Saves {
    const char *name;
    void (*save)();
};
const Saves Cases[] = {{"posting", Posting}, {"history save", HistorySave}};

// What the harnesses find: states that are neither the one before the save
// nor the one after, and among them those where the scores are right but a
// score has another's terms.
struct Findings {
    int disagreements = 0;
    int termsMoved = 0;
    void Check(const std::multiset<std::string> &state, const std::multiset<std::string> &before,
               const std::multiset<std::string> &after)
    {
        if (state == before || state == after)
            return;
        ++disagreements;
        if (Cards(state) == Cards(before) || Cards(state) == Cards(after))
            ++termsMoved;
    }
};

struct Expected {
    std::multiset<std::string> before, after;
};

Expected StatesOf(void (*save)())
{
    Expected states;
    WriteFiveOfOneDay();
    states.before = State();
    save();
    states.after = State();
    return states;
}

// The steps of the file layer that write.
bool Writes(fl::TFileStep step)
{
    return step == fl::TFileStep::Create || step == fl::TFileStep::Write || step == fl::TFileStep::Sync
           || step == fl::TFileStep::Rename;
}

} // namespace

// The reproduction: five scores of one day and course with PCCs 2, 0, 3,
// -1, 1, a sixth posted, and the second file of the posting failing to
// reach the disk. None of the five takes another's PCC.
TEST(GolferScores, AFailedPostingLeavesEveryScoreItsOwnPcc)
{
    MemoryWorkDir dir;
    const Expected states = StatesOf(Posting);
    ASSERT_NE(states.before, states.after);
    WriteFiveOfOneDay();
    // The score file's own sync, before its rename: a failed sync of the
    // folder after a rename leaves a save done that may not be on disk yet.
    FaultScope fault([&](fl::TFileStep step, std::string_view path) {
        return step == fl::TFileStep::Sync && path.starts_with(".SMITH.hkp") ? EIO : 0;
    });
    EXPECT_THROW(Posting(), fl::EInOutError);
    EXPECT_EQ(State(), states.before);
}

// Each write, sync and rename of the sequence failing in turn: the files
// read as before the save or as after it, and as after it whenever the save
// said it was done.
TEST(GolferScores, AFailingStepLeavesTheFilesReadingAsOneTable)
{
    MemoryWorkDir dir;
    for (const Saves &c : Cases) {
        const Expected states = StatesOf(c.save);
        Findings findings;
        int failing = 1;
        for (bool reached = true; reached; ++failing) {
            for (const int error : {EIO, ENOSPC}) {
                WriteFiveOfOneDay();
                int steps = 0;
                reached = false;
                bool done = false;
                {
                    FaultScope fault([&](fl::TFileStep step, std::string_view) {
                        if (!Writes(step) || ++steps != failing)
                            return 0;
                        reached = true;
                        return error;
                    });
                    try {
                        c.save();
                        done = true;
                    } catch (const fl::EInOutError &) {
                    }
                }
                // A failure after a rename is told as a notice, once the save is over.
                static_cast<void>(fl::TakeSaveNotices());
                const std::multiset<std::string> state = State();
                findings.Check(state, states.before, states.after);
                if (done) {
                    EXPECT_EQ(state, states.after) << c.name << ": step " << failing << " failed, yet done";
                }
            }
        }
        EXPECT_GT(failing, 6) << c.name << ": the sequence has its steps";
        EXPECT_EQ(findings.disagreements, 0) << c.name;
        EXPECT_EQ(findings.termsMoved, 0) << c.name;
    }
}

// Killed at each step of the sequence, and at random moments of it: the
// files read as one table.
TEST(GolferScores, AKilledSaveLeavesTheFilesReadingAsOneTable)
{
    MemoryWorkDir dir;
    std::mt19937 random(20270102);
    for (const Saves &c : Cases) {
        const Expected states = StatesOf(c.save);
        Findings findings;
        // At each step, before it is made.
        int steps = 0;
        for (int at = 1;; ++at) {
            WriteFiveOfOneDay();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int step = 0;
                fl::SetFileFault([&](fl::TFileStep s, std::string_view) {
                    if (Writes(s) && ++step == at)
                        ::raise(SIGKILL);
                    return 0;
                });
                c.save();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            findings.Check(State(), states.before, states.after);
            if (WIFEXITED(status)) {
                steps = at - 1;
                break;
            }
        }
        EXPECT_GT(steps, 6) << c.name;
        // At random moments: the child says when it starts the save.
        const auto began = std::chrono::steady_clock::now();
        WriteFiveOfOneDay();
        c.save();
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
        std::uniform_int_distribution<long> moment(0, std::max<long>(50, 2 * took.count()));
        int trials = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (; trials < 300 && std::chrono::steady_clock::now() < deadline; ++trials) {
            WriteFiveOfOneDay();
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                if (::write(ready[1], "g", 1) != 1)
                    ::_exit(2);
                c.save();
                ::_exit(0);
            }
            ::close(ready[1]);
            char go = 0;
            ASSERT_EQ(::read(ready[0], &go, 1), 1);
            ::close(ready[0]);
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            findings.Check(State(), states.before, states.after);
        }
        EXPECT_GE(trials, 100) << c.name;
        EXPECT_EQ(findings.disagreements, 0) << c.name;
        EXPECT_EQ(findings.termsMoved, 0) << c.name;
    }
}

// Another program's save made just as a reader has read the ".whs" file and
// goes on to the score file: the reader reads the files again, and never
// pairs the terms of before the save with the scores of after it. Both the
// readers of the whole scores and those of the 18-hole summaries (the
// lists) are asked.
TEST(GolferScores, ASaveBetweenTheReadingsOfTheTwoFilesIsReadAsOneTable)
{
    MemoryWorkDir dir;
    const auto eighteens = [] {
        fl::TScoreSummaryTable table;
        fl::LoadEighteenHoleSummaries(table, "SMITH");
        std::multiset<std::string> scores;
        for (const fl::TScoreSummaryRec &rec : table.Entries())
            scores.insert(std::string(fl::TrueText(rec.Date)) + " " + std::string(fl::TrueText(rec.Score)));
        return scores;
    };
    for (const Saves &c : Cases) {
        const Expected states = StatesOf(c.save);
        const std::multiset<std::string> eighteensAfter = eighteens();
        const struct {
            const char *reader;
            std::function<bool()> readsAfter;
        } readers[] = {{"the scores with their terms", [&] { return State() == states.after; }},
                       {"the 18-hole summaries", [&] { return eighteens() == eighteensAfter; }}};
        for (const auto &r : readers) {
            WriteFiveOfOneDay();
            bool slipped = false;
            bool ok = false;
            {
                FaultScope fault([&](fl::TFileStep step, std::string_view path) {
                    if (step == fl::TFileStep::Read && path == "SMITH.hkp" && !slipped) {
                        slipped = true;
                        c.save();
                    }
                    return 0;
                });
                ok = r.readsAfter();
            }
            ASSERT_TRUE(slipped) << c.name << ", " << r.reader;
            EXPECT_TRUE(ok) << c.name << ", " << r.reader << ": read otherwise than the files hold after the save";
        }
    }
}
