/*
 * Shows two lists, one for what was played and one for the PCC, and turns their selection into the
 * texts of a TWhsScoreTerms and back. The position in a list is the link: Terms uses it as an
 * index into a text table, and SetTerms searches the same table for the position to select. The
 * constructor loads default terms before it connects the signals, so building the row reports no
 * change.
 */
#include "whsterms.h"

#include "ui/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <array>

namespace fl {
namespace {

// Entry k is the text for item k of KindField, so this table and the items added in the
// constructor must keep the same order.
constexpr std::array<std::string_view, 3> KindTexts = {WhsEighteenText, WhsFrontText, WhsBackText};
// These texts carry no plus sign, though the list shows one: index 2 is "1" here and "+1" on the
// screen.
constexpr std::array<std::string_view, 5> PccTexts = {"-1", "0", "1", "2", "3"};

} // namespace

TWhsTermsRow::TWhsTermsRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WhsTermsRow"));
    KindField = new QComboBox(this);
    KindField->setObjectName(QStringLiteral("KindField"));
    KindField->addItems({QStringLiteral("18 Holes"), QStringLiteral("Front Nine"), QStringLiteral("Back Nine")});
    PccField = new QComboBox(this);
    PccField->setObjectName(QStringLiteral("PccField"));
    PccField->addItems({QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("+1"), QStringLiteral("+2"),
                        QStringLiteral("+3")});
    for (QComboBox *box : {KindField, PccField})
        TurnOnlyWithFocus(box);
    auto *kindLabel = new QLabel(QStringLiteral("&Played:"), this);
    kindLabel->setObjectName(QStringLiteral("KindLabel"));
    // A label's mnemonic moves the focus to its buddy: Alt+P to KindField, Alt+C to PccField.
    kindLabel->setBuddy(KindField);
    auto *pccLabel = new QLabel(QStringLiteral("P&CC:"), this);
    pccLabel->setObjectName(QStringLiteral("PccLabel"));
    pccLabel->setBuddy(PccField);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(kindLabel);
    row->addWidget(KindField);
    row->addSpacing(12);
    row->addWidget(pccLabel);
    row->addWidget(PccField);
    SetTerms({});
    // This signal also fires when SetTerms moves the selection, while activated fires only when
    // the user picks an item.
    connect(KindField, &QComboBox::currentIndexChanged, this, &TWhsTermsRow::kindChanged);
    connect(KindField, &QComboBox::activated, this, &TWhsTermsRow::kindChosen);
    connect(PccField, &QComboBox::activated, this, &TWhsTermsRow::pccChosen);
}

QWidget *TWhsTermsRow::ChainTabOrder(QWidget *previous)
{
    setTabOrder(previous, KindField);
    setTabOrder(KindField, PccField);
    return PccField;
}

TWhsScoreTerms TWhsTermsRow::Terms() const
{
    // currentIndex is -1 when nothing is selected, which must not reach the table as an index.
    const int kind = std::max(KindField->currentIndex(), 0);
    const int pcc = std::max(PccField->currentIndex(), 0);
    return {std::string(KindTexts[static_cast<std::size_t>(kind)]), std::string(PccTexts[static_cast<std::size_t>(pcc)])};
}

void TWhsTermsRow::SetTerms(const TWhsScoreTerms &terms)
{
    int kind = 0;
    for (std::size_t k = 0; k < KindTexts.size(); ++k) {
        if (terms.Kind == KindTexts[k])
            kind = static_cast<int>(k);
    }
    // Index 1 is PCC 0, which stays when no text matches.
    int pcc = 1;
    for (std::size_t k = 0; k < PccTexts.size(); ++k) {
        // A plus sign before one digit is accepted too: "+2" leaves "2", which matches index 3.
        if (terms.Pcc == PccTexts[k] || (terms.Pcc.size() == 2 && terms.Pcc[0] == '+' && terms.Pcc.substr(1) == PccTexts[k]))
            pcc = static_cast<int>(k);
    }
    KindField->setCurrentIndex(kind);
    PccField->setCurrentIndex(pcc);
}

} // namespace fl
