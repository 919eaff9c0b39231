/*
 * Opens one window of each kind over a small set of data files, so that tests can then walk
 * TForm::AllForms() and look at them all. The files go into the working directory first, because
 * windows opened afterwards work on them. The callers construct an AppFixture beforehand, and
 * fl::MainForm has to exist, as most windows are opened from it.
 */
#pragma once

// Every kind of window of the program opened at once, for the tests that
// look at all of them (help pages, colours, keyboard and accessible names).

#include "support/drive.h"
#include "support/tempdir.h"

#include "club/competitionform.h"
#include "history/compareform.h"
#include "history/golferform.h"
#include "history/indexform.h"
#include "history/scoreimportform.h"
#include "history/statisticsform.h"
#include "history/trendform.h"
#include "maintenance/golferimportform.h"
#include "maintenance/open.h"
#include "reports/hndicp.h"
#include "reports/prthdp.h"
#include "club/gpick.h"
#include "club/sgroup.h"
#include "maintenance/courseform.h"
#include "maintenance/gname.h"
#include "scoring/scoreform.h"
#include "shell/aboutbox.h"
#include "shell/mainform.h"
#include "ui/help.h"
#include "ui/twochoice.h"

namespace fltest {

// Every kind of window of the program, opened.
inline void OpenEveryWindow()
{
    // The three files fit together: the score names this course, and PAT in the roster is the name
    // of the score file. The eighteen figures after 72 add up to it, 36 + 36.
    WriteFile("courses.hkc", "MEADOW BROOK~71.2~128~72~4~5~3~4~4~3~5~4~4~4~4~3~5~4~4~3~4~5~\r\n");
    WriteFile("golfers.hkc", "Pat Doe~PAT~\r\n");
    WriteFile("PAT.hkp", "20240601~MEADOW BROOK~92~71.2~128~~\r\n");
    fl::GolferForm->OpenFor(fl::MainForm, QStringLiteral("PAT.hkp"), QStringLiteral("Pat Doe"));
    fl::OpenGolferMaintenance(fl::MainForm);
    fl::OpenCourseMaintenance(fl::MainForm);
    fl::OpenGolferList(fl::MainForm);
    fl::OpenGroupOfScores(fl::MainForm);
    // Empty tables and records are enough from here on, since the windows only have to be open,
    // not to show figures.
    fl::OpenIndexForm(fl::MainForm, [] { return fl::TScreenLines{}; });
    fl::OpenTrendForm(fl::MainForm, QStringLiteral("Pat Doe"), fl::TScoreTable{});
    fl::OpenCompareForm(fl::MainForm, QStringLiteral("Pat Doe"), fl::TScoreTable{}, {}, fl::TWhsRecord{});
    fl::OpenStatisticsForm(fl::MainForm, QStringLiteral("Pat Doe"), fl::TScoreTable{}, fl::TWhsScoreTermsList{});
    fl::OpenCompetitionResults(fl::MainForm);
    fl::OpenCourseHandicap(fl::MainForm, QStringLiteral("Pat Doe"), QStringLiteral("PAT"), QStringLiteral("  0.0"));
    fl::OpenPrintHandicaps(fl::MainForm);
    // The pointers of these dialogs are not kept; tests reach them through TForm::AllForms().
    new fl::TTwoChoiceDlg;
    new fl::TScoreImportDlg(QStringLiteral("scores.csv"), fl::TScoreImportPlan{},
                            *fl::ClassicMethod().EntryFigures(fl::TScoreTable{}, {}));
    new fl::TGolferImportDlg(QStringLiteral("golfers.csv"), fl::TGolferImportPlan{});
    fl::ShowHelpContents();
    // The windows built on first use.
    fl::ScoreForm.get();
    fl::CourseForm.get();
    fl::GNameForm.get();
    fl::AboutBox = new fl::TAboutBox;
}


} // namespace fltest
