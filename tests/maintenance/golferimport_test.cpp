// File › Import Golfers from CSV… of golfer maintenance: the rows looked at
// first, the proposed short names taken once ticked, the golfers added as
// unsaved changes.

#include "maintenance/gmaint.h"
#include "maintenance/golferimportform.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"
#include "support/importpreview.h"
#include "support/saveas.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace fltest;

namespace {

// What the preview shows once it is open; ticks the rows of tick, then
// presses Import or Cancel.
class PreviewAnswerer {
public:
    PreviewAnswerer(bool import, QList<int> tick = {}, int tickColumn = 1)
    {
        const TPreviewControls preview;
        QTreeWidget *list = preview.Rows;
        summary = preview.Summary->text();
        format = preview.Format->text();
        for (int k = 0; k < list->topLevelItemCount(); ++k) {
            const QTreeWidgetItem *item = list->topLevelItem(k);
            const bool tickable = item->flags() & Qt::ItemIsUserCheckable;
            rows << (tickable ? (item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") : "    ") + item->text(1) + " "
                        + item->text(2) + " " + item->text(3);
        }
        for (int k = 0; k < list->topLevelItemCount(); ++k) {
            const QString reason = list->topLevelItem(k)->text(3);
            const QRect cell = list->visualItemRect(list->topLevelItem(k));
            const int width = list->header()->sectionSize(3);
            if (cell.isValid() && width < list->fontMetrics().horizontalAdvance(reason))
                cut << reason;
        }
        for (const int k : tick) {
            // A click on the row, in the column asked for, then Space, as the user ticks it.
            QTreeWidgetItem *item = list->topLevelItem(k);
            list->scrollToItem(item);
            const QModelIndex cell = list->model()->index(k, tickColumn);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
            QTest::keyClick(list, Qt::Key_Space);
        }
        captionAfter = preview.Import->text();
        // Nothing ticked leaves Import disabled: Cancel then, so the dialog ends.
        preview.Press(import && preview.Import->isEnabled());
    }

    QString summary, format, captionAfter;
    QStringList rows;
    QStringList cut; // reasons wider than their column
};

// Golfer maintenance open on a roster of Pat Smith alone, with csv in the
// data folder as the file to import; its path.
QString MaintenanceWithFile(const AppFixture &app, const std::string &csv)
{
    WriteFile("golfers.hkc", "Pat Smith~SMITH~\r\n");
    WriteFile("SMITH.hkp", "");
    WriteFile("club.csv", csv);
    Click(fl::MainForm, "EditGolferButton");
    EXPECT_TRUE(WaitActive(fl::GMaintForm));
    return QString::fromStdString((app.dir.Path() / "club.csv").string());
}

} // namespace

TEST(GolferImportWindow, TheGolfersTickedAreAddedAndSavedWithTheRoster)
{
    AppFixture app;
    const QString path =
        MaintenanceWithFile(app, "Name,Short Name\r\nAnn Bell,bell\r\nLou Moss,\r\nPat Smith,SMITH\r\nCy Drew,\r\n");
    auto *list = Control<QListWidget>(fl::GMaintForm, "GolferListBox");
    {
        OpenAs dialog(path);
        Choose(fl::GMaintForm, "ImportGolfers1");
        PreviewAnswerer preview(false);
        EXPECT_EQ(dialog.asked, (QStringList{"Import Golfers from CSV", QDir::currentPath()}));
        EXPECT_EQ(preview.summary, "4 rows: 1 golfer to import, 2 with short names proposed (tick them to import "
                                   "them), 1 that cannot be imported.");
        EXPECT_EQ(preview.rows, (QStringList{"[x] Ann Bell BELL ", "[ ] Lou Moss MOSS row 3: no short name: MOSS proposed",
                                             "    Pat Smith  row 4: short name 'SMITH' is taken",
                                             "[ ] Cy Drew DREW row 5: no short name: DREW proposed"}));
    }
    EXPECT_EQ(Rows(list), QStringList{"Pat Smith"}) << "Cancel adds none";
    EXPECT_FALSE(Control<QPushButton>(fl::GMaintForm, "SaveButton")->isEnabled());
    {
        OpenAs dialog(path);
        Choose(fl::GMaintForm, "ImportGolfers1");
        PreviewAnswerer preview(true, {1});
        EXPECT_EQ(preview.captionAfter, "Import 2 golfers");
    }
    EXPECT_EQ(Rows(list), (QStringList{"Ann Bell", "Lou Moss", "Pat Smith"}));
    EXPECT_TRUE(Control<QPushButton>(fl::GMaintForm, "SaveButton")->isEnabled());
    EXPECT_EQ(ReadFile("golfers.hkc"), "Pat Smith~SMITH~\r\n") << "nothing is written until Save";
    Click(fl::GMaintForm, "SaveButton");
    EXPECT_EQ(ReadFile("golfers.hkc"), "Ann Bell~BELL~\r\nLou Moss~MOSS~\r\nPat Smith~SMITH~\r\n");
    EXPECT_TRUE(Exists("MOSS.hkp"));
    EXPECT_FALSE(Exists("DREW.hkp"));
}

// Space ticks a row from whichever column the user clicked; the reasons are
// shown whole; the short name proposed keeps the base letters of accented ones.
TEST(GolferImportWindow, SpaceTicksFromAnyColumnAndTheReasonsAreShownWhole)
{
    AppFixture app;
    const QString path = MaintenanceWithFile(app, "Name,Short Name\r\n\"Öberg, Åsa\",\r\nBartholomew Featherstonehaugh-Smythe,\r\n"
                                                  "Maximilian Montgomery-Worthington,Pat Smith Of The Longest Short Names\r\n");
    OpenAs dialog(path);
    Choose(fl::GMaintForm, "ImportGolfers1");
    PreviewAnswerer preview(true, {0, 1}, 2);
    ASSERT_EQ(preview.rows.size(), 3);
    EXPECT_EQ(preview.rows[0], "[ ] Öberg, Åsa OBERG row 2: no short name: OBERG proposed");
    EXPECT_TRUE(preview.cut.isEmpty()) << preview.cut.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(preview.captionAfter, "Import 2 golfers") << "ticked with the short name's column current";
    EXPECT_EQ(Rows(Control<QListWidget>(fl::GMaintForm, "GolferListBox")),
              (QStringList{"Bartholomew Featherstonehaugh-Smythe", "Pat Smith", "Öberg, Åsa"}));
}

// Escape, as Cancel, takes nothing: the preview goes and the window it was
// opened for takes the keyboard again.
TEST(GolferImportWindow, EscapeTakesNothingAndGivesTheWindowBack)
{
    AppFixture app;
    OpenAs dialog(MaintenanceWithFile(app, "Golfer,Index\r\nAnn Bell,12.3\r\n"));
    Choose(fl::GMaintForm, "ImportGolfers1");
    const TPreviewControls preview;
    EXPECT_EQ(preview.Format->text(), "Format: Fairlark's handicap list export.");
    const QPointer<QWidget> shown = preview.Dialog;
    preview.Rows->setFocus();
    QTest::keyClick(preview.Rows, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(shown.isNull()) << "freed once hidden";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(WaitActive(fl::GMaintForm));
    EXPECT_EQ(Rows(Control<QListWidget>(fl::GMaintForm, "GolferListBox")), QStringList{"Pat Smith"});
}
