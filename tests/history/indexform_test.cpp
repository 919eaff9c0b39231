/*
 * Drives the index window through the running program and checks its fourteen text lines, their
 * alignment and the window's lifetime. Rounds builds the text of a score file, and CalculateIndex
 * writes it to disk, clicks through the golfer list and returns the window that opens. Fields then
 * reads that window back as a list to compare with the expected lines. The last test skips this
 * path and builds the form directly from a set of lines.
 */
#include "history/indexform.h"
#include "club/gpick.h"
#include "shell/mainform.h"
#include "support/drive.h"
#include "support/gui.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <QPointer>

#include <string>

using namespace fltest;

namespace {

// n rounds of 80 at 71.1 and 110 (a differential of 9.1 each), one a day
// from January 1, 2000, newest first; every second without a slope, so
// unusable, when withUnusable.
std::string Rounds(int n, bool withUnusable = false)
{
    std::string bytes;
    // Counting down puts the newest round first. The fixed "200001" prefix means n must not exceed
    // 31 for the dates to exist.
    for (int day = n; day >= 1; --day) {
        const std::string date = "200001" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        // Even days lose their slope: with n = 7 these are days 2, 4 and 6, which leaves four
        // usable rounds.
        const bool unusable = withUnusable && day % 2 == 0;
        bytes += date + "~OAK HILLS~80~71.1~" + (unusable ? "" : "110") + "~~";
        for (int k = 0; k < 36; ++k)
            bytes += "0~";
        bytes += "80~\r\n";
    }
    return bytes;
}

std::vector<fl::TIndexForm *> IndexWindows()
{
    std::vector<fl::TIndexForm *> found;
    for (fl::TForm *form : fl::TForm::AllForms()) {
        // The cast gives null for forms of other types, and the visibility test leaves out index
        // windows that exist but are not on screen.
        auto *index = qobject_cast<fl::TIndexForm *>(form);
        if (index && index->isVisible())
            found.push_back(index);
    }
    return found;
}

QStringList Fields(fl::TIndexForm *form)
{
    QStringList fields;
    // Controls are numbered from 1 but the list from 0, so Field1 is at index 0 and Field14 at 13.
    for (int n = 1; n <= 14; ++n)
        fields << Control<QLineEdit>(form, QStringLiteral("Field%1").arg(n).toLatin1().constData())->text();
    return fields;
}

// Calculate Index in the golfer list for Ann Adams, whose file holds scores.
fl::TIndexForm *CalculateIndex(const std::string &scores)
{
    // Both files must be written before the button is clicked. A second call in one test replaces
    // Ann's scores.
    WriteFile("golfers.hkc", "Ann Adams~ADAMS~\r\n");
    WriteFile("ADAMS.hkp", scores);
    // Enter Scores, or back to the golfer list that is open.
    if (!fl::GPickForm || !fl::GPickForm->isVisible())
        Click(fl::MainForm, "EnterScoresButton");
    else
        fl::GPickForm->activateWindow();
    // Throwing ends the test from here, since the ASSERT macros of GoogleTest work only in
    // functions returning void.
    if (!WaitActive(fl::GPickForm))
        throw std::runtime_error("the golfer list did not open");
    Click(fl::GPickForm, "IndexButton");
    const auto windows = IndexWindows();
    if (windows.empty() || !WaitActive(windows.back()))
        throw std::runtime_error("no index window opened");
    // Taking the last window as the new one relies on AllForms listing forms in the order they
    // were opened.
    return windows.back();
}

} // namespace

TEST(IndexWindow, FewerThanFiveScoresGiveTheMessageAndNoIndex)
{
    AppFixture app;
    fl::TIndexForm *form = CalculateIndex(Rounds(7, true));
    EXPECT_EQ(form->windowTitle(), "Current Index");
    QStringList expected(14, QString());
    expected[0] = "7 scores on file for Ann Adams.";
    expected[1] = "A golfer needs 5 valid scores to receive an index.";
    expected[3] = "The current index for Ann Adams is  0.0";
    EXPECT_EQ(Fields(form), expected) << "7 scores, of which 3 have no slope";
}

TEST(IndexWindow, TwentyOrMoreScoresFillTheWindowToItsLastLine)
{
    AppFixture app;
    fl::TIndexForm *form = CalculateIndex(Rounds(22));
    QStringList expected;
    // Two heading lines, ten differentials, a blank and the index make 14. Dates run from day 22
    // (23 - 1) down to day 13 (23 - 10).
    expected << "22 scores on file for Ann Adams."
             << "Calculated index using best 10 out of 20 differentials.";
    // Among equal differentials the most recent come first.
    for (int j = 1; j <= 10; ++j)
        expected << QStringLiteral("Differential %1%2=   9.1  01/%3/2000  OAK HILLS")
                        .arg(j)
                        .arg(j < 10 ? "   " : "  ")
                        .arg(23 - j);
    expected << "" << "The current index for Ann Adams is  8.7";
    EXPECT_EQ(Fields(form), expected);
}

// The padding of the lines lines their "=" up only in a fixed-pitch font.
TEST(IndexWindow, TheLinesLineUpTheirEqualsSigns)
{
    AppFixture app;
    fl::TIndexForm *form = CalculateIndex(Rounds(22));
    QList<int> at;
    for (int n = 3; n <= 12; ++n) {
        auto *field = Control<QLineEdit>(form, QStringLiteral("Field%1").arg(n).toLatin1().constData());
        EXPECT_TRUE(QFontInfo(field->font()).fixedPitch()) << n;
        const QString text = field->text();
        // Measures the pixel width of the text before the "=", so the check covers the font as
        // well as the number of spaces.
        at << field->fontMetrics().horizontalAdvance(text.left(text.indexOf('=')));
    }
    EXPECT_EQ(at, QList<int>(10, at.front())) << "the = of Differential 9 and 10 in one column";
}

TEST(IndexWindow, OkAndCancelBothCloseItAndSeveralMayBeOpen)
{
    AppFixture app;
    // QPointer turns null when its form is destroyed, which lets the test check below that closing
    // frees the windows without touching a dangling pointer.
    QPointer<fl::TIndexForm> first = CalculateIndex(Rounds(5));
    QPointer<fl::TIndexForm> second = CalculateIndex(Rounds(6));
    EXPECT_NE(first, second);
    EXPECT_EQ(IndexWindows().size(), 2u);
    EXPECT_EQ(Fields(first)[0], "5 scores on file for Ann Adams.");
    EXPECT_EQ(Fields(second)[0], "6 scores on file for Ann Adams.") << "each shows the index as it was opened";

    Click(second, "CancelButton");
    Click(first, "OkButton");
    Settle();
    EXPECT_TRUE(IndexWindows().empty());
    EXPECT_TRUE(first.isNull() && second.isNull()) << "freed once closed";
    EXPECT_TRUE(WaitActive(fl::GPickForm));
    EXPECT_TRUE(app.boxes.Seen().empty());
}

TEST(IndexWindow, SetsOnlyTheFourteenFields)
{
    AppFixture app;
    fl::TScreenLines lines;
    lines[0] = "first";
    lines[13] = "last";
    fl::TIndexForm form(lines);
    EXPECT_EQ(Fields(&form)[0], "first");
    EXPECT_EQ(Fields(&form)[13], "last");
    // 0 and 15 lie just outside the valid numbers 1 to 14; the joined text below shows that
    // neither call changed a field.
    form.SetField(0, "none");
    form.SetField(15, "none");
    form.SetField(2, "second");
    EXPECT_EQ(Fields(&form).join('|'), "first|second||||||||||||last");
    form.ClearFields();
    EXPECT_EQ(Fields(&form), QStringList(14, QString()));
}
