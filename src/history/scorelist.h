#pragma once

#include "data/scores.h"
#include "engine/handicapmethod.h"
#include "engine/index.h"
#include "engine/whs.h"

#include <QAbstractListModel>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include <string>
#include <vector>

namespace fl {

// The columns of a line of the score history list, in characters, and the
// title that stands over them: a line has six characters of mark and number
// before the date, so the title starts six characters in.
constexpr int ListLineLimit = 130;
constexpr int ListTitleIndent = 6;
inline constexpr std::string_view ListTitle = "Date       Score Rating Slope Diff   Course";
inline constexpr std::string_view UsedLegend = "* = Used to calculate index";

// Whether the score at position (from 1) is one of those the index was
// computed from.
bool IsUsedScore(const TUsedScores &used, int position);

// The differential the list shows for a score: to the tenth, from the
// adjusted score when there is one, 0.0 for a score without a usable one. A
// present rating, slope or score that is not a number throws EConvertError.
Real48 ListedDifferential(const TScoreRec &score);

// The list line of score number position: "*" when used, the number, the
// date as mm/dd/yyyy, the gross score, rating, slope, the differential and
// the course. Each text is taken up to its first NUL and cut to its column; a
// differential wider than its column takes the room it needs.
std::string ScoreListLine(const TScoreRec &score, int position, bool used, const Real48 &differential);
// The same with the score's listed differential.
std::string ScoreListLine(const TScoreRec &score, int position, bool used);

// The line of score number position with a method's differential text and
// the notes after the course.
std::string ScoreListLine(const TScoreRec &score, int position, bool used, std::string_view differential,
                          std::string_view notes);

// The line with the World Handicap System's figures: "*" on the scores
// today's WHS Index is made of, the WHS differential (or "--" and why there
// is none), and after the course what applies: why there is no
// differential, the exceptional score reduction the score brought and the
// reductions it carries, the cap of the index after it.
std::string WhsScoreListLine(const TScoreRec &score, int position, const TWhsLine &line);

// The lines of the list. A score that is not a number stops the list as it
// is given its scores; the differential and the text of a line are made when
// the list first shows it (a window shows some 20 of 200).
class TScoreLines final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The lines of scores with a method's figures of them. The table and the
    // figures must outlive the lines, or be cleared or detached first. As
    // many lines as before keep their places in the list and its selection,
    // and the list lays out nothing again: it is only to be repainted.
    void Show(const TScoreTable &scores, const TGolferFigures &figures);

    // No lines, before the table changes under them.
    void Clear();
    // The lines kept, without texts (the list to be repainted), before the
    // table or the figures change under them and Show follows.
    void Detach();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    // Every text made again when next shown.
    void Forget();

    const TScoreTable *scores_ = nullptr;
    const TGolferFigures *figures_ = nullptr;
    mutable std::vector<QString> lines_;
    // Whether a text has been made since they were last forgotten.
    mutable bool textsMade_ = false;
};

// Every line of the list is as high and as wide as every other (one line of
// a fixed-pitch font), so the size of one stands for all: the list asks for
// it each time it lays its lines out, and the text need not be measured again.
class TLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    mutable QSize size_;
};

} // namespace fl
