// The user guide: every window has its page, F1 opens it, every link of
// every page leads somewhere, and the worked example is the engine's.

#include "support/drive.h"
#include "support/gui.h"
#include "shell/everywindow.h"

#include "shell/mainform.h"
#include "ui/help.h"
#include "ui/module.h"

#include "engine/coursehcp.h"
#include "engine/differential.h"
#include "engine/index.h"
#include "engine/number.h"
#include "engine/whs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace fltest;

namespace {

// A page that can't be opened gives an empty string, so a missing page shows up as a failed check
// on its text.
QString PageText(const QString &page)
{
    QFile file(fl::HelpFolder + page);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Gives bare file names without the folder, the same form in which the pages link to each other.
QStringList Pages() { return QDir(fl::HelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files); }

// Finds the help window among the open forms by its type; null as long as none has been made.
fl::THelpForm *HelpForm()
{
    for (fl::TForm *form : fl::TForm::AllForms()) {
        if (auto *help = qobject_cast<fl::THelpForm *>(form))
            return help;
    }
    return nullptr;
}

// Gives an empty string when there is no help window or it is hidden, so comparing with a page
// name also checks that the window is showing.
QString ShownPage()
{
    fl::THelpForm *help = HelpForm();
    return help && help->isVisible() ? Control<QTextBrowser>(help, "HelpBrowser")->source().fileName() : QString();
}

} // namespace

TEST(Help, EveryLinkOfEveryPageLeadsToAPageThatExists)
{
    const QStringList pages = Pages();
    ASSERT_TRUE(pages.contains(fl::HelpContentsPage));
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    // The contents page counts as reached from the start, as it is where a reader begins.
    std::set<QString> reached{fl::HelpContentsPage};
    int links = 0;
    for (const QString &page : pages) {
        const QString html = PageText(page);
        ASSERT_FALSE(html.isEmpty()) << page.toStdString();
        for (auto match = link.globalMatch(html); match.hasNext();) {
            const QString target = match.next().captured(1);
            ++links;
            // A target such as "handicap.html#example" splits into the file handicap.html and the
            // anchor example. A bare "#example" would give an empty file name and fail, so a link
            // within a page has to name its page as well.
            const QString file = target.section(QLatin1Char('#'), 0, 0);
            EXPECT_TRUE(pages.contains(file)) << page.toStdString() << " links to " << target.toStdString();
            const QString anchor = target.section(QLatin1Char('#'), 1);
            if (!anchor.isEmpty()) {
                // The closing quote belongs to the search, so an anchor "ex" is not satisfied by
                // id="example".
                EXPECT_TRUE(PageText(file).contains(QStringLiteral("id=\"") + anchor + QLatin1Char('"')))
                    << page.toStdString() << " links to " << target.toStdString();
            }
            reached.insert(file);
        }
    }
    // Guards the loop itself: if the pattern stopped matching the way links are written, the
    // checks above would pass without having looked at one.
    EXPECT_GT(links, static_cast<int>(pages.size()));
    // No page is an island: each is reached from some other page.
    for (const QString &page : pages)
        EXPECT_TRUE(reached.count(page)) << page.toStdString() << " is linked from no page";
}

TEST(Help, EveryWindowHasItsPageAndF1OpensIt)
{
    AppFixture app;
    OpenEveryWindow();
    Settle();
    std::set<QString> kinds;
    // The help window was opened along with the others, so it is in this list too and needs a page
    // of its own.
    for (fl::TForm *form : fl::TForm::AllForms()) {
        const QString name = form->objectName();
        kinds.insert(name);
        EXPECT_TRUE(QFile::exists(fl::HelpFolder + name + QStringLiteral(".html"))) << name.toStdString();
        EXPECT_EQ(fl::HelpPageOf(form), name + QStringLiteral(".html"));

        form->show();
        form->BringToFront();
        EXPECT_TRUE(WaitActive(form)) << name.toStdString();
        // The key goes to the control that has the focus, as a real key press would, so a control
        // that swallowed F1 would be noticed. A window without such a control gets the key itself.
        QWidget *target = form->focusWidget() ? form->focusWidget() : form;
        QTest::keyClick(target, Qt::Key_F1);
        EXPECT_EQ(ShownPage(), name + QStringLiteral(".html")) << "F1 in " << name.toStdString();
        // One help window for every page.
        const auto forms = fl::TForm::AllForms();
        // F1 has to reuse the help window already there; a new one for each page would raise this
        // count.
        EXPECT_EQ(std::count_if(forms.begin(), forms.end(),
                                [](fl::TForm *f) { return qobject_cast<fl::THelpForm *>(f) != nullptr; }),
                  1);
    }
    // Every window of the program, and the help window.
    EXPECT_EQ(kinds, (std::set<QString>{"MainForm", "AboutBox", "ScoreForm", "GolferForm", "CourseForm", "GNameForm",
                                        "GMaintForm", "CMaintForm", "GPickForm", "GroupOfScoresForm", "IndexForm",
                                        "TrendForm", "CompareForm", "StatisticsForm", "HandicapForm",
                                        "PrintHandicapsDlg", "TwoChoiceDlg", "ScoreImportDlg", "GolferImportDlg",
                                        "CompetitionForm", "HelpForm"}));
    // A message box that came up during the walk is a failure, reported with its text.
    for (const SeenBox &box : app.boxes.Seen())
        ADD_FAILURE() << box.text.toStdString();
    app.boxes.ClearSeen();
}

TEST(Help, AMessageBoxCountsAsItsWindowAndAWindowWithoutPageGetsTheContents)
{
    AppFixture app;
    // The box has no page of its own, so the answer has to come from its parent, the main window.
    QMessageBox box(fl::MainForm);
    EXPECT_EQ(fl::HelpPageOf(&box), "MainForm.html");
    QWidget stray;
    stray.setObjectName(QStringLiteral("NoSuchWindow"));
    EXPECT_EQ(fl::HelpPageOf(&stray), fl::HelpContentsPage);
}

TEST(Help, MenusOpenThePageAndTheContentsBackAndForwardGoThroughThePagesSeen)
{
    AppFixture app;
    Choose(fl::MainForm, "Help2");
    EXPECT_EQ(ShownPage(), "MainForm.html");
    Choose(fl::MainForm, "Contents1");
    EXPECT_EQ(ShownPage(), "index.html");
    fl::THelpForm *help = HelpForm();
    // The window is used through this pointer from here on, so the test has to stop if it is
    // missing.
    ASSERT_TRUE(help);
    EXPECT_EQ(fl::TForm::AllForms().count(help), 1);
    auto *browser = Control<QTextBrowser>(help, "HelpBrowser");
    auto *forward = Control<QPushButton>(help, "ForwardButton");

    // Following a link, then back and forward.
    browser->setSource(fl::HelpUrl(QStringLiteral("handicap.html")));
    EXPECT_EQ(ShownPage(), "handicap.html");
    Click(help, "BackButton");
    EXPECT_EQ(ShownPage(), "index.html");
    EXPECT_TRUE(forward->isEnabled());
    Click(help, "ForwardButton");
    EXPECT_EQ(ShownPage(), "handicap.html");
    EXPECT_FALSE(forward->isEnabled());
    Click(help, "ContentsButton");
    EXPECT_EQ(ShownPage(), "index.html");
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(ShownPage(), "handicap.html");
    QTest::keyClick(browser, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(Help, TheWorkedExampleIsWhatTheEngineWorksOut)
{
    const QString html = PageText(QStringLiteral("handicap.html"));
    // Cuts the page down to the example's table, so that rows of other tables are not taken for
    // rounds.
    const QString table = html.section(QStringLiteral("id=\"example\""), 1).section(QStringLiteral("</table>"), 0, 0);
    // The columns are the round, the score, the differential and a star for a score used; the star
    // may be missing.
    const QRegularExpression row(
        QStringLiteral("<tr><td>(\\d+)</td><td>(\\d+)</td><td>([\\d.]+)</td><td>(\\*?)</td></tr>"));
    fl::TScoreTable scores;
    QStringList shownDifferentials, shownUsed;
    for (auto match = row.globalMatch(table); match.hasNext();) {
        const auto m = match.next();
        // The rounds have to be numbered 1, 2, 3 and on without a gap. The record is added only
        // afterwards, hence the 1 on top of the count.
        EXPECT_EQ(m.captured(1).toInt(), scores.Count() + 1);
        fl::TScoreRec &rec = scores[scores.Add()];
        rec.Date = "20240601";
        rec.CourseName = "MEADOW BROOK";
        rec.Score = m.captured(2).toStdString();
        // Every round gets the same rating and slope, so the score read from the page is all that
        // sets one differential apart from another.
        rec.Rating = "71.2";
        rec.Slope = "128";
        rec.AdjScore = "XXX";
        shownDifferentials << m.captured(3);
        shownUsed << m.captured(4);
    }
    // Also catches a change of the table's markup: rows the pattern misses would otherwise go
    // unchecked.
    ASSERT_EQ(scores.Count(), 8);
    // Filled by HandicapIndex with the numbers of the rounds it used. These count from 1, so an
    // entry left at zero stands for no round.
    fl::TUsedScores used{};
    const fl::Real48 index = fl::HandicapIndex(scores, fl::ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Silent(),
                                               "", used);
    for (int n = 1; n <= scores.Count(); ++n) {
        const auto differential = fl::PostedDifferential(scores[n], fl::ScoreSource::AdjustedFirst);
        ASSERT_TRUE(differential);
        // The lists taken from the page count from 0 and the score table from 1, so round 1 is
        // compared with entry 0.
        EXPECT_EQ(shownDifferentials[n - 1].toStdString(), fl::TenthsText(*differential, 0)) << "round " << n;
        const bool isUsed = std::find(used.begin(), used.end(), n) != used.end();
        EXPECT_EQ(shownUsed[n - 1] == "*", isUsed) << "round " << n;
    }
    const std::string indexText = fl::TenthsText(index, 0);
    // The search runs from the id to the next tag, so the whole figure has to agree: 1.2 would not
    // pass for 1.25.
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"ex-index\">%1<").arg(QString::fromStdString(indexText))));
    // Worked from the index as text, just as the page shows it, so a reader who follows the
    // example from the printed figure gets the same handicap.
    const int handicap = fl::CourseHandicap(indexText, "128");
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"ex-handicap\">%1<").arg(handicap)));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"ex-predicted\">%1<").arg(fl::PredictedScore(72, handicap))));
}

// The World Handicap System's example: each round's differential, the
// scores today's WHS Index is made of, the index after each round, the
// index and the handicaps at the course, as the engine works them out.
TEST(Help, TheWhsWorkedExampleIsWhatTheEngineWorksOut)
{
    const QString html = PageText(QStringLiteral("whs.html"));
    const QString table = html.section(QStringLiteral("id=\"whs-example\""), 1).section(QStringLiteral("</table>"), 0, 0);
    // In order, the groups are the round, the three parts of the date, the score, one signed
    // digit, the differential, the star and the index after the round. The last two may be empty.
    const QRegularExpression row(QStringLiteral("<tr><td>(\\d+)</td><td>(\\d\\d)/(\\d\\d)/(\\d{4})</td><td>(\\d+)</td>"
                                                "<td>([+-]?\\d)</td><td>([\\d.]+)</td><td>(\\*?)</td><td>([\\d.]*)</td></tr>"));
    struct Shown {
        QString differential, used, after;
    };
    std::vector<fl::TWhsScore> oldestFirst;
    std::vector<Shown> shown; // newest first, as the page lists them
    for (auto match = row.globalMatch(table); match.hasNext();) {
        const auto m = match.next();
        EXPECT_EQ(m.captured(1).toInt(), static_cast<int>(shown.size()) + 1);
        fl::TWhsScore score;
        // The page writes the year last and the record takes it first: 06/01/2024 becomes {2024,
        // 6, 1}.
        score.Date = {m.captured(4).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
        score.Total = m.captured(5).toInt();
        score.Adjusted = score.Total;
        score.Rating = 7120;
        score.Slope = 128;
        score.Pcc = m.captured(6).toInt();
        // The page lists the newest round first, while WhsRecord is given the oldest first.
        // Inserting each row at the front turns the order round.
        oldestFirst.insert(oldestFirst.begin(), score);
        shown.push_back({m.captured(7), m.captured(8), m.captured(9)});
    }
    ASSERT_EQ(shown.size(), 6u);
    const fl::TWhsRecord record = fl::WhsRecord(oldestFirst);
    ASSERT_TRUE(record.Today);
    for (std::size_t n = 0; n < shown.size(); ++n) {
        SCOPED_TRACE("round " + std::to_string(n + 1));
        const std::size_t j = shown.size() - 1 - n;
        const fl::TWhsLine &line = record.Lines[j];
        ASSERT_TRUE(line.Differential);
        // The example has to stay free of reductions, so the differential shown is not a lowered
        // one.
        EXPECT_EQ(line.Reduction, 0);
        EXPECT_EQ(shown[n].differential.toStdString(), fl::WhsTenthsText(*line.Differential));
        const bool used = std::find(record.Used.begin(), record.Used.end(), static_cast<int>(j)) != record.Used.end();
        EXPECT_EQ(shown[n].used == "*", used);
        // A round after which there is no index yet must have an empty cell on the page.
        EXPECT_EQ(shown[n].after.toStdString(), line.After ? fl::WhsTenthsText(line.After->Index) : "");
    }
    const int index = record.Today->Index;
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"whs-index\">%1<").arg(QString::fromStdString(fl::WhsTenthsText(index)))));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"whs-handicap\">%1<")
                                  .arg(fl::WhsPlayingHandicap(index, fl::WhsKind::Eighteen, 7120, 128, 72, 100))));
    // The same call as for the handicap above, with 95 in place of 100 as its last figure.
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"whs-playing\">%1<")
                                  .arg(fl::WhsPlayingHandicap(index, fl::WhsKind::Eighteen, 7120, 128, 72, 95))));
}

// The pages tell what the windows do: a WHS Index from 3 scores, the date
// moved a day by + and -, and a page for each part of the program that the
// method brought.
TEST(Help, ThePagesFollowTheProgram)
{
    EXPECT_TRUE(PageText(QStringLiteral("IndexForm.html")).contains(QStringLiteral("3 scores with a differential give a WHS Index")));
    const QString entry = PageText(QStringLiteral("ScoreForm.html"));
    EXPECT_TRUE(entry.contains(QStringLiteral("the + and &minus; keys move it by a day")));
    // The former wording must be gone as well, or the page would describe two ways of moving the
    // date.
    EXPECT_FALSE(entry.contains(QStringLiteral("the up and down keys move it")));
    struct Subject {
        const char *page;
        const char *words;
    };
    // An id in the list stands for a section that must exist, the other entries for a menu path in
    // the text. Both sides are read as UTF-8 because the menu paths contain characters such as ›
    // and ….
    for (const Subject &s : {Subject{"method.html", "Options › Handicap Method"}, Subject{"ScoreForm.html", "id=\"played\""},
                             Subject{"CourseForm.html", "id=\"strokeindex\""}, Subject{"CourseForm.html", "id=\"nines\""},
                             Subject{"CompareForm.html", "Calculate › Compare Methods"},
                             Subject{"datafolder.html", "File › Open Data Folder…"}})
        EXPECT_TRUE(PageText(QString::fromUtf8(s.page)).contains(QString::fromUtf8(s.words))) << s.page << ": " << s.words;
}
