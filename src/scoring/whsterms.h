#pragma once

#include "data/whsfiles.h"

#include <QWidget>

class QComboBox;

namespace fl {

// What the World Handicap System asks of a score besides the card: what was
// played (18 holes, the front or the back nine) and the playing conditions
// of the day (PCC, -1 to +3). The score entry window shows it while the data
// folder uses the system.
class TWhsTermsRow : public QWidget {
    Q_OBJECT

public:
    explicit TWhsTermsRow(QWidget *parent);

    TWhsScoreTerms Terms() const;
    // 18 holes with PCC 0 for terms it does not know.
    void SetTerms(const TWhsScoreTerms &terms);

    // Puts what was played, then the PCC, after previous in the tab order of
    // the window; returns the last of them, for the control that follows.
    QWidget *ChainTabOrder(QWidget *previous);

signals:
    // What was played changed, by the user or by SetTerms.
    void kindChanged();
    // The user chose what was played, or the PCC, in its list.
    void kindChosen();
    void pccChosen();

private:
    QComboBox *KindField = nullptr; // "18 Holes", "Front Nine", "Back Nine"
    QComboBox *PccField = nullptr;  // "-1" ... "+3"
};

} // namespace fl
