// Print Preview… and Save as PDF… of the four reports: the preview shows the
// pages that printing makes, the PDF holds the text of the printed pages, the
// save dialog proposes the report's name where the last PDF went, and a
// report that fails keeps the earlier file.

#include "reports/hndicp.h"
#include "reports/preview.h"
#include "reports/printing.h"
#include "reports/prthdp.h"
#include "reports/prtscores.h"
#include "shell/mainform.h"
#include "support/choice.h"
#include "support/drive.h"
#include "support/faults.h"
#include "support/gui.h"
#include "support/printing.h"
#include "support/saveas.h"
#include "ui/coursepicker.h"
#include "ui/filechoice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QPrinter>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

using namespace fltest;

namespace {

const std::string Courses = "MEADOW CREEK~70.5~121~72~4~4~3~5~4~4~3~4~5~4~3~4~5~4~4~3~4~5~\r\n";

std::string ScoreLines(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "2024" + std::string(k < 9 ? "120" : "11") + std::to_string(k % 9 + 1) + "~MEADOW CREEK~"
                + std::to_string(80 + k % 13) + "~70.5~121~~\r\n";
    return text;
}

// A club of count golfers, GOLF1 ..., with a few scores each.
void LayOutClub(int count)
{
    std::string roster;
    for (int n = 1; n <= count; ++n) {
        const std::string shortName = "GOLF" + std::to_string(n);
        roster += "Golfer " + std::to_string(1000 + n) + "~" + shortName + "~\r\n";
        WriteFile(shortName + ".hkp", ScoreLines(3 + n % 20));
    }
    WriteFile("golfers.hkc", roster);
    WriteFile("courses.hkc", Courses);
}

QString InDir(const AppFixture &app, const std::string &name)
{
    return QString::fromStdString((app.dir.Path() / name).string());
}

// Closes each print preview once it shows its pages, noting how many.
class PreviewCloser {
public:
    PreviewCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            const auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            pages.push_back(preview ? preview->pageCount() : -1);
            dialog->reject();
        });
        timer_.start(10);
    }

    std::vector<int> pages;

private:
    QTimer timer_;
};

// The pages of the handicap list and cards dialog's report for every golfer
// of the club, run by press.
struct Handicaps {
    Handicaps()
    {
        form = fl::OpenPrintHandicaps(fl::MainForm);
        WaitActive(form);
        auto *course = Control<QComboBox>(form, "CourseField");
        course->setCurrentIndex(0);
        emit course->activated(0);
        Click(form, "IncAllBtn");
    }
    QPointer<fl::TPrintHandicapsDlg> form;
};

// Presses Print in each print preview that shows, and answers its print
// dialog with the PDF file's output to file.
class PreviewPrinter {
public:
    explicit PreviewPrinter(const QString &file)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, file] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
                auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
                auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
                const int toFile = printers ? printers->findText(QStringLiteral("Print to File (PDF)")) : -1;
                if (toFile < 0 || !name) {
                    ADD_FAILURE() << "the print dialog offers no PDF file";
                    dialog->reject();
                    return;
                }
                printers->setCurrentIndex(toFile);
                name->setText(file);
                dialog->accept();
                return;
            }
            auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
            if (!preview || !preview->isVisible() || pressed_.contains(preview))
                return;
            for (QAction *action : preview->findChildren<QAction *>()) {
                if (action->text() == QStringLiteral("Print")) {
                    pressed_ << preview;
                    // Later: the print dialog waits in a loop of its own.
                    QTimer::singleShot(0, action, &QAction::trigger);
                    return;
                }
            }
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
    QList<QPointer<QPrintPreviewDialog>> pressed_;
};

struct Report {
    const char *name;
    QString pdfName;
    std::size_t pages; // at least, at 60 golfers and their scores
    std::function<void()> print, preview, save;
};

} // namespace

// Each report, previewed, saved as PDF and printed to PDF through the print
// dialog: the preview has the printed pages' count, the saved PDF holds the
// printed pages' text, and the save dialog proposes the report's own name in
// the data folder.
TEST(PreviewAndPdf, EachReportPreviewsTheSamePagesAndSavesTheSameText)
{
    AppFixture app;
    LayOutClub(60);
    Handicaps handicaps;
    auto *sheet = fl::OpenCourseHandicap(fl::MainForm, QStringLiteral("Golfer 1001"), QStringLiteral("GOLF1"),
                                         QStringLiteral(" 12.3"));
    WaitActive(sheet);
    auto *course = Control<QComboBox>(sheet, "CourseField");
    course->setCurrentIndex(0);
    emit course->activated(0);

    fl::TScoreTable scores;
    fl::LoadScores(scores, "GOLF1");
    fl::SortScores(scores);
    const fl::TGolferRec golfer{"Golfer 1001", "GOLF1"};
    fl::TUsedScores used{};

    ChoiceAnswerer choices;
    const std::vector<Report> reports = {
        {"score history", "GOLF1.pdf", 1,
         [&] {
             choices.Queue(ChoiceAnswerer::Answer::First);
             fl::PrintScoreHistory(fl::MainForm, golfer, scores, used);
         },
         [&] {
             choices.Queue(ChoiceAnswerer::Answer::Third);
             fl::PrintScoreHistory(fl::MainForm, golfer, scores, used);
         },
         [&] { fl::SaveScoreHistoryPdf(fl::MainForm, golfer, scores, used); }},
        {"course handicap sheet", "GOLF1-handicap.pdf", 1,
         [&] {
             choices.Queue(ChoiceAnswerer::Answer::First);
             Click(sheet, "PrintButton");
         },
         [&] { Choose(sheet, "PrintPreview1"); }, [&] { Choose(sheet, "SaveAsPdf1"); }},
        {"handicap list", "hdcplist.pdf", 2,
         [&] {
             choices.Queue(ChoiceAnswerer::Answer::First);
             Click(handicaps.form, "PrintListButton");
         },
         [&] { Click(handicaps.form, "PreviewListButton"); }, [&] { Click(handicaps.form, "ListPdfButton"); }},
        {"handicap cards", "cards.pdf", 10, [&] { Click(handicaps.form, "PrintCardsButton"); },
         [&] { Click(handicaps.form, "PreviewCardsButton"); }, [&] { Click(handicaps.form, "CardsPdfButton"); }},
    };
    for (const Report &report : reports) {
        SCOPED_TRACE(report.name);
        const QString printed = InDir(app, "printed.pdf");
        {
            auto dialog = PrintDialogAnswerer::ToPdf(printed);
            app.boxes.Queue(QMessageBox::Ok); // Printing completed.
            report.print();
            EXPECT_EQ(dialog.Asked(), 1);
        }
        const QString saved = InDir(app, "saved " + std::string(report.name) + ".pdf");
        {
            SaveAs dialog(saved);
            app.boxes.Queue(QMessageBox::Ok);
            report.save();
            ASSERT_EQ(dialog.asked.size(), 2);
            EXPECT_EQ(dialog.asked[0], "Save as PDF");
            EXPECT_EQ(dialog.asked[1], QDir(app.dir.Path().string().c_str()).filePath(report.pdfName));
            EXPECT_EQ(app.boxes.Seen().back().text,
                      "File \"" + QDir::toNativeSeparators(saved) + "\" created.");
        }
        const std::vector<QStringList> pages = PdfPages(printed);
        EXPECT_GE(pages.size(), report.pages);
        EXPECT_EQ(PdfPages(saved), pages);
        EXPECT_FALSE(QFile::exists(saved + ".part"));

        PreviewCloser closer;
        report.preview();
        EXPECT_EQ(closer.pages, std::vector<int>{static_cast<int>(pages.size())});
        // The saves told above, and the print completions.
        app.boxes.ClearSeen();
    }
    EXPECT_EQ(choices.Seen().back().third, "Print Preview…");
}

// The folder a PDF was saved to last is where the next one is proposed, in
// this run and the next; a folder that is gone gives the data folder back.
TEST(PreviewAndPdf, TheSaveDialogStartsWhereTheLastPdfWent)
{
    AppFixture app;
    LayOutClub(3);
    Handicaps handicaps;
    const QString folder = InDir(app, "reports");
    QDir().mkpath(folder);
    {
        SaveAs dialog(folder + "/list one.pdf");
        app.boxes.Queue(QMessageBox::Ok);
        Click(handicaps.form, "ListPdfButton");
    }
    {
        SaveAs dialog{QString()};
        Click(handicaps.form, "CardsPdfButton");
        ASSERT_EQ(dialog.asked.size(), 2);
        EXPECT_EQ(dialog.asked[1], folder + "/cards.pdf");
    }
    // An export of another kind still starts in the data folder.
    EXPECT_EQ(fl::StartFolder(fl::FileKind::CsvExport), QDir::currentPath());
    QDir(folder).removeRecursively();
    EXPECT_EQ(fl::StartFolder(fl::FileKind::Pdf), QDir::currentPath());
}

// A report that fails on the way writes no PDF and leaves the earlier one
// as it was; a cancelled save dialog writes nothing.
TEST(PreviewAndPdf, AFailedOrCancelledSaveKeepsTheEarlierFile)
{
    AppFixture app;
    LayOutClub(3);
    WriteFile("courses.hkc", "BAD SLOPE~70.5~1x1~72~\r\n");
    Handicaps handicaps;
    WriteFile("hdcplist.pdf", "the earlier list");
    {
        SaveAs dialog(InDir(app, "hdcplist.pdf"));
        app.boxes.Queue(QMessageBox::Ok); // the stop box of the slope
        Click(handicaps.form, "ListPdfButton");
        ASSERT_EQ(app.boxes.Seen().size(), 1u);
        EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(app.boxes.Seen()[0].text, "'1x1' is not a valid floating point value");
    }
    EXPECT_EQ(ReadFile("hdcplist.pdf"), "the earlier list");
    EXPECT_FALSE(Exists("hdcplist.pdf.part"));
    {
        SaveAs dialog{QString()};
        Click(handicaps.form, "CardsPdfButton");
    }
    EXPECT_FALSE(Exists("cards.pdf"));
}

// A PDF the disk has no room for, or whose rename the system refuses, says
// so and names the file, saved as PDF or printed to a PDF file through the
// print dialog; the earlier file stays and no temporary one is left.
TEST(PreviewAndPdf, ASaveTheSystemRefusesSaysWhatFailedAndNamesTheFile)
{
    AppFixture app;
    LayOutClub(3);
    Handicaps handicaps;
    WriteFile("hdcplist.pdf", "the earlier list");
    const QString path = InDir(app, "hdcplist.pdf");
    ChoiceAnswerer choices;
    const struct {
        const char *name;
        std::function<void()> run;
    } ways[] = {
        {"saved as PDF",
         [&] {
             SaveAs dialog(path);
             Click(handicaps.form, "ListPdfButton");
         }},
        {"printed to a PDF file",
         [&] {
             auto dialog = PrintDialogAnswerer::ToPdf(path);
             choices.Queue(ChoiceAnswerer::Answer::First);
             Click(handicaps.form, "PrintListButton");
         }},
        {"printed to a PDF file from the preview",
         [&] {
             PreviewPrinter printer(path);
             Click(handicaps.form, "PreviewListButton");
         }},
    };
    const struct {
        fl::TFileStep step;
        int error;
        const char *text;
    } cases[] = {
        {fl::TFileStep::Write, ENOSPC, "Disk full"},
        {fl::TFileStep::Sync, EDQUOT, "Disk full"},
        {fl::TFileStep::Rename, EXDEV, "I/O error 18"},
    };
    for (const auto &way : ways) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.text);
            const FaultScope fault([&](fl::TFileStep step, std::string_view at) {
                return step == c.step && at.find("hdcplist.pdf") != std::string_view::npos ? c.error : 0;
            });
            app.boxes.Queue(QMessageBox::Ok);
            way.run();
            ASSERT_EQ(app.boxes.Seen().size(), 1u);
            EXPECT_EQ(app.boxes.Seen()[0].icon, QMessageBox::Critical);
            EXPECT_EQ(app.boxes.Seen()[0].text, QString(c.text) + ": " + path + " was not saved.");
            EXPECT_EQ(ReadFile("hdcplist.pdf"), "the earlier list");
            EXPECT_FALSE(Exists(".hdcplist.pdf.tmp-0"));
            app.boxes.ClearSeen();
        }
    }
}

// The print dialog offers the file it printed to last, and a printer once
// one was chosen instead.
TEST(PreviewAndPdf, ThePrintDialogRemembersTheFileChosenInIt)
{
    AppFixture app;
    const QString first = InDir(app, "first choice.pdf");
    QStringList offered;
    fl::SetPrintDialogAnswer([&](QPrinter &printer) {
        offered << printer.outputFileName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(first);
        return true;
    });
    for (int k = 0; k < 2; ++k) {
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_TRUE(fl::ChoosePrinter(fl::MainForm, printer));
    }
    fl::SetPrintDialogAnswer([&](QPrinter &printer) {
        offered << printer.outputFileName();
        printer.setOutputFileName(QString());
        return true;
    });
    for (int k = 0; k < 2; ++k) {
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_TRUE(fl::ChoosePrinter(fl::MainForm, printer));
    }
    fl::SetPrintDialogAnswer({});
    EXPECT_EQ(offered, (QStringList{QString(), first, first, QString()}));
}

namespace {

// Watches for the progress dialog of long work; with cancel, presses its
// Cancel once the work is under way.
class ProgressWatcher {
public:
    explicit ProgressWatcher(bool cancel)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, cancel] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QProgressDialog *>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                seen = true;
                label = dialog->labelText();
                if (cancel && !pressed && dialog->value() >= 20) {
                    pressed = true;
                    QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
                }
            }
        });
        timer_.start(0);
    }

    bool seen = false, pressed = false;
    QString label;

private:
    QTimer timer_;
};

} // namespace

// Up to a hundred golfers go without a progress dialog; above, one shows
// and the work runs to its end unless cancelled.
TEST(PreviewAndPdf, MoreThanAHundredGolfersShowProgress)
{
    for (const int golfers : {100, 101}) {
        AppFixture app;
        LayOutClub(golfers);
        Handicaps handicaps;
        ProgressWatcher watcher(false);
        auto dialog = PrintDialogAnswerer::ToPdf(InDir(app, "cards.pdf"));
        app.boxes.Queue(QMessageBox::Ok);
        Click(handicaps.form, "PrintCardsButton");
        EXPECT_EQ(watcher.seen, golfers > 100) << golfers;
        if (golfers > 100) {
            EXPECT_EQ(watcher.label, "Working out the handicaps of 101 golfers…");
        }
        EXPECT_EQ(app.boxes.Seen().back().text, "Printing completed.");
        EXPECT_GE(PdfPages(InDir(app, "cards.pdf")).size(), 10u);
    }
}

// Cancelled: a print writes nothing, a file or a PDF keeps the one before,
// the preview closes, and nothing is said.
TEST(PreviewAndPdf, CancelledWorkWritesNothingAndKeepsTheEarlierFiles)
{
    AppFixture app;
    LayOutClub(150);
    Handicaps handicaps;
    ChoiceAnswerer choices;
    {
        ProgressWatcher watcher(true);
        auto dialog = PrintDialogAnswerer::ToPdf(InDir(app, "printed.pdf"));
        Click(handicaps.form, "PrintCardsButton");
        EXPECT_TRUE(watcher.pressed);
        EXPECT_FALSE(Exists("printed.pdf"));
    }
    WriteFile("hdcplist.hko", "the earlier list\r\n");
    {
        ProgressWatcher watcher(true);
        choices.Queue(ChoiceAnswerer::Answer::Second);
        Click(handicaps.form, "PrintListButton");
        EXPECT_TRUE(watcher.pressed);
        EXPECT_EQ(ReadFile("hdcplist.hko"), "the earlier list\r\n");
    }
    WriteFile("cards.pdf", "the earlier cards");
    {
        ProgressWatcher watcher(true);
        SaveAs dialog(InDir(app, "cards.pdf"));
        Click(handicaps.form, "CardsPdfButton");
        EXPECT_TRUE(watcher.pressed);
        EXPECT_EQ(ReadFile("cards.pdf"), "the earlier cards");
        EXPECT_FALSE(Exists("cards.pdf.part"));
    }
    {
        ProgressWatcher watcher(true);
        PreviewCloser closer;
        Click(handicaps.form, "PreviewListButton");
        EXPECT_TRUE(watcher.pressed);
        EXPECT_TRUE(closer.pages.empty()) << "the preview closed by itself";
    }
    EXPECT_TRUE(app.boxes.Seen().empty());
    EXPECT_TRUE(handicaps.form->isVisible());
}
