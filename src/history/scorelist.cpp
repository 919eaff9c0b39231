/*
 * Builds the fixed-column text lines of a score list and serves them to a Qt view. The line
 * functions all end in the one that takes the differential and notes as text, which lays out the
 * columns. The model borrows the score table and the figures by pointer and makes a line's text
 * when the view first asks for it, keeping it until Show, Detach or Clear drops it. Whoever owns
 * the two objects must therefore call one of these before they go away.
 */
#include "scorelist.h"

#include "data/dates.h"
#include "data/text.h"
#include "engine/differential.h"
#include "engine/number.h"
#include "engine/whsexplain.h"
#include "ui/qtext.h"

#include <algorithm>
#include <charconv>

namespace fl {
namespace {

// Widths in characters, not bytes. With the mark and the gaps between, everything before the
// differential takes 36 characters, so changing a width or a gap moves all that follows.
constexpr std::size_t NumberWidth = 3;
constexpr std::size_t DateWidth = 10;
constexpr std::size_t ScoreWidth = 3;
constexpr std::size_t RatingWidth = 4;
constexpr std::size_t SlopeWidth = 3;
constexpr std::size_t CourseWidth = 30;

void AppendBlanks(std::string &line, std::size_t n) { line.append(n, ' '); }

// Cutting comes first, so the count kept never exceeds width and the unsigned subtraction cannot
// wrap. Counting characters keeps the columns in line when a letter takes several bytes. "72" in a
// width of 4 becomes "72" and two blanks.
void AppendLeft(std::string &line, std::string_view text, std::size_t width)
{
    const std::string_view kept = CutChars(TrueText(text), width);
    line += kept;
    AppendBlanks(line, width - CharCount(kept));
}

// Cut in the same way, with the blanks in front: "85" in a width of 3 gets one blank before it, so
// that units stand under units.
void AppendRight(std::string &line, std::string_view text, std::size_t width)
{
    const std::string_view kept = CutChars(TrueText(text), width);
    AppendBlanks(line, width - CharCount(kept));
    line += kept;
}

} // namespace

bool IsUsedScore(const TUsedScores &used, int position)
{
    return std::find(used.begin(), used.end(), position) != used.end();
}

// A score that yields no differential is listed with the default Real48 value.
Real48 ListedDifferential(const TScoreRec &score)
{
    return PostedDifferential(score, ScoreSource::AdjustedFirst).value_or(Real48());
}

std::string ScoreListLine(const TScoreRec &score, int position, bool used)
{
    return ScoreListLine(score, position, used, ListedDifferential(score));
}

std::string ScoreListLine(const TScoreRec &score, int position, bool used, const Real48 &differential)
{
    return ScoreListLine(score, position, used, TenthsText(differential), {});
}

std::string WhsScoreListLine(const TScoreRec &score, int position, const TWhsLine &line)
{
    return ScoreListLine(score, position, line.Used, WhsListDifferential(line), WhsListNotes(line));
}

std::string ScoreListLine(const TScoreRec &score, int position, bool used, std::string_view differential,
                          std::string_view notes)
{
    std::string line;
    line.reserve(ListLineLimit);
    line += used ? '*' : ' ';
    AppendBlanks(line, 1);
    // Twelve characters hold any 32-bit int with its sign. to_chars writes no terminating zero, so
    // the length comes from the end pointer it returns.
    char number[12];
    const auto written = std::to_chars(number, number + sizeof number, position);
    AppendLeft(line, std::string_view(number, static_cast<std::size_t>(written.ptr - number)), NumberWidth);
    AppendBlanks(line, 1);
    AppendLeft(line, StoredToDisplayDate(TrueText(score.Date)), DateWidth);
    AppendBlanks(line, 2);
    // The gross score, also when the differential comes from the adjusted one.
    AppendRight(line, score.Score, ScoreWidth);
    AppendBlanks(line, 2);
    AppendLeft(line, score.Rating, RatingWidth);
    AppendBlanks(line, 3);
    AppendLeft(line, score.Slope, SlopeWidth);
    AppendBlanks(line, 3);
    // Neither cut nor padded here: the course names line up only if the callers give differentials
    // of equal width.
    line += differential;
    AppendBlanks(line, 3);
    AppendLeft(line, score.CourseName, CourseWidth);
    line += notes;
    // A line has at least as many bytes as characters, so the byte count is a cheap first test.
    // The cut itself goes by characters and so splits none; a line over the limit in bytes alone
    // stays whole.
    if (line.size() > static_cast<std::size_t>(ListLineLimit))
        line.resize(CutChars(line, ListLineLimit).size());
    return line;
}


// ---- The list's model and delegate --------------------------------------

void TScoreLines::Show(const TScoreTable &scores, const TGolferFigures &figures)
{
    if (scores.Count() > 0 && static_cast<std::size_t>(scores.Count()) == lines_.size()) {
        // As many lines as the list has: they keep their places, and only
        // their texts are made again as the list paints them.
        scores_ = &scores;
        figures_ = &figures;
        Forget();
        return;
    }
    // A reset makes views drop their selection and current line. The null strings mark texts not
    // yet made. textsMade_ may stay true from before, which costs Forget no more than a needless
    // pass.
    beginResetModel();
    scores_ = &scores;
    figures_ = &figures;
    lines_.assign(static_cast<std::size_t>(scores.Count()), QString());
    endResetModel();
}

// The number of rows stays, so the view keeps its places and a later Show of as many scores can
// reuse them. Until then data gives nothing for any row.
void TScoreLines::Detach()
{
    scores_ = nullptr;
    figures_ = nullptr;
    Forget();
}

void TScoreLines::Forget()
{
    // Not told to the list as a change of its data, which would have it lay
    // out every line again for lines of the one size they always have.
    if (!textsMade_)
        return;
    // Null, not merely empty, since data tests for null to know that a text must be made.
    for (QString &line : lines_)
        line = QString();
    textsMade_ = false;
}

void TScoreLines::Clear()
{
    beginResetModel();
    scores_ = nullptr;
    figures_ = nullptr;
    lines_.clear();
    endResetModel();
}

int TScoreLines::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant TScoreLines::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1, which becomes a huge number here but is turned away below. The
    // row is also checked against the borrowed table, whose count may have changed since Show.
    const auto row = static_cast<std::size_t>(index.row());
    if (role != Qt::DisplayRole || !index.isValid() || row >= lines_.size() || !scores_ || !figures_
        || index.row() >= scores_->Count())
        return {};
    QString &line = lines_[row];
    if (line.isNull()) {
        // Called from painting: nothing may be thrown out of here (and the
        // figures were worked out for every score when made).
        try {
            // Rows count from 0, scores and figures from 1: row 0 shows position 1.
            const int position = index.row() + 1;
            line = Q(ScoreListLine((*scores_)[position], position, figures_->Used(position),
                                   figures_->ListDifferential(position), figures_->ListNotes(position)));
            textsMade_ = true;
        } catch (...) {
            // The line is still null after a failure, so the next request tries again.
            return {};
        }
    }
    return line;
}

// The first valid size measured then answers for every line, which spares the view measuring, and
// so making, the text of each one.
QSize TLineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!size_.isValid())
        size_ = QStyledItemDelegate::sizeHint(option, index);
    return size_;
}

} // namespace fl
