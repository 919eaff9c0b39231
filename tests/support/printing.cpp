/*
 * Replaces the print dialog by an answer that sends output to a PDF, and turns such a PDF back
 * into lines of text. PdfPages runs pdftotext for the position of every word, groups words into
 * lines by their tops, and derives the character width and line pitch from the page contents. With
 * those two measures it puts back the blanks and empty lines that pdftotext does not report.
 */
#include "support/printing.h"

#include "reports/printing.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace fltest {

PrintDialogAnswerer::PrintDialogAnswerer(const QString &file)
{
    // Captures this, which stays valid because the factories return the object without copying or
    // moving it.
    fl::SetPrintDialogAnswer([this, file](QPrinter &printer) {
        ++asked_;
        // An empty file name means cancel; the request has been counted by then.
        if (file.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
}

PrintDialogAnswerer::~PrintDialogAnswerer() { fl::SetPrintDialogAnswer({}); }

namespace {

// A word as pdftotext places it on its page, in points from the top-left corner.
struct PdfWord {
    double left;
    double top;
    double right;
    QString text;
};

QString Unescaped(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last, so that "&amp;lt;" becomes the text "&lt;" and is not unescaped
    // twice to "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Counts code points, since a character outside the basic plane takes two QString units but one
// column.
qsizetype Chars(const QString &text) { return text.toUcs4().size(); }

} // namespace

std::vector<QStringList> PdfPages(const QString &file, double leftInches)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit
        || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << file.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }

    std::vector<std::vector<PdfWord>> pages;
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">(.*)</word>)re"));
    for (const QString &line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("<page "))) {
            // A page without words still gets its entry, so indexes in the result match the
            // sheets.
            pages.emplace_back();
            continue;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (m.hasMatch() && !pages.empty())
            pages.back().push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                    Unescaped(m.captured(4))});
    }

    // One character's width, and the step from one line to the next: the
    // smallest distance between two lines.
    double width = 0;
    qsizetype chars = 0;
    double pitch = 0;
    std::vector<std::vector<std::vector<PdfWord>>> rows(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        auto &words = pages[p];
        // The words of one line share their top: one font, one position.
        std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
            return std::tie(a.top, a.left) < std::tie(b.top, b.left);
        });
        for (const PdfWord &w : words) {
            width += w.right - w.left;
            chars += Chars(w.text);
            // Tops within half a point of the line's first word belong to the same line.
            if (rows[p].empty() || std::abs(rows[p].back().front().top - w.top) > 0.5) {
                if (!rows[p].empty()) {
                    const double step = w.top - rows[p].back().front().top;
                    // Tops of 100, 112 and 136 give steps of 12 and 24, so the pitch is 12. It is
                    // shared by all pages.
                    pitch = pitch == 0 ? step : std::min(pitch, step);
                }
                rows[p].emplace_back();
            }
            rows[p].back().push_back(w);
        }
    }
    // An average over all words evens out rounding in single positions; 1 avoids a division by
    // zero when there is no text.
    const double charWidth = chars ? width / chars : 1;
    const double origin = leftInches * 72;

    std::vector<QStringList> result;
    for (const auto &pageRows : rows) {
        QStringList lines;
        for (std::size_t r = 0; r < pageRows.size(); ++r) {
            if (r > 0 && pitch > 0) {
                // With a pitch of 12, a step of 24 rounds to 2 and adds one empty line.
                const auto gap = std::lround((pageRows[r].front().top - pageRows[r - 1].front().top) / pitch);
                for (long empty = 1; empty < gap; ++empty)
                    lines << QString();
            }
            QString text;
            for (const PdfWord &w : pageRows[r]) {
                // With a margin of 36 points and characters 6 wide, a word at 66 starts in column
                // 5.
                const auto column = std::lround((w.left - origin) / charWidth);
                while (Chars(text) < column)
                    text += QLatin1Char(' ');
                // Keeps two words apart even when rounding puts the second right at the end of the
                // first.
                if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
                    text += QLatin1Char(' ');
                text += w.text;
            }
            lines << text;
        }
        result.push_back(lines);
    }
    return result;
}

} // namespace fltest
