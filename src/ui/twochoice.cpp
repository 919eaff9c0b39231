/*
 * Builds and runs a modal question with two or three answers and Cancel. Ask creates the dialog on
 * the stack, puts the caller's texts over the placeholder ones, and returns what ShowModal gives.
 * Each button ends the dialog through done with its own result code, while Escape and the frame
 * are brought to the same code as Cancel, so callers have a single value to test for no answer.
 */
#include "twochoice.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>

namespace fl {

TTwoChoiceDlg::TTwoChoiceDlg(QWidget *parent) : TForm(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("TwoChoiceDlg"));
    SetEscapeCloses(true);
    // The question and the buttons must exist before the steps below, which use their pointers;
    // these are null until then.
    CreateQuestion();
    CreateButtons();
    CreateLayout();
    SetTabOrder();
    ConnectHandlers();
    Create();
}

void TTwoChoiceDlg::CreateQuestion()
{
    MemoField = new QPlainTextEdit(QStringLiteral("MemoField"), this);
    MemoField->setObjectName(QStringLiteral("MemoField"));
    MemoField->setReadOnly(true);
    MemoField->setFrameShape(QFrame::NoFrame);
    // Without focus the read-only text stays out of the tab order, and the keyboard stays with the
    // buttons.
    MemoField->setFocusPolicy(Qt::NoFocus);
    MemoField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    MemoField->document()->setDefaultTextOption(centred);
    QPalette face = MemoField->palette();
    // Painting the text's background in the button colour makes the edit look like a label on the
    // dialog.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    MemoField->setPalette(face);
    // Room for the questions of the reports on two lines.
    const QFontMetrics metrics = MemoField->fontMetrics();
    // The size follows the font: with an average character width of 6 and a line spacing of 15 it
    // is 264 by 45 pixels. With the scroll bars off, a question that needs more room is cut off
    // from view.
    MemoField->setFixedSize(metrics.averageCharWidth() * 44, metrics.lineSpacing() * 3);
}

void TTwoChoiceDlg::CreateButtons()
{
    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Button2"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Button3"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setVisible(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
}

void TTwoChoiceDlg::CreateLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addWidget(CancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MemoField, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    SetDialogFrame();
}

void TTwoChoiceDlg::SetTabOrder()
{
    // Button3 keeps its place in the chain even when hidden, since Qt passes over hidden widgets
    // when tabbing.
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, CancelButton);
}

void TTwoChoiceDlg::ConnectHandlers()
{
    On(Button1, &QPushButton::clicked, &TTwoChoiceDlg::Button1Click);
    On(Button2, &QPushButton::clicked, &TTwoChoiceDlg::Button2Click);
    On(Button3, &QPushButton::clicked, &TTwoChoiceDlg::Button3Click);
    On(CancelButton, &QPushButton::clicked, &TTwoChoiceDlg::CancelButtonClick);
}

int TTwoChoiceDlg::Ask(TForm *opener, const QString &caption, const QString &question, const QString &first,
                       const QString &second)
{
    // An empty third text keeps Button3 hidden.
    return Ask(opener, caption, question, first, second, QString());
}

int TTwoChoiceDlg::Ask(TForm *opener, const QString &caption, const QString &question, const QString &first,
                       const QString &second, const QString &third)
{
    TTwoChoiceDlg dialog(opener);
    dialog.setWindowTitle(caption);
    dialog.MemoField->setPlainText(question);
    dialog.Button1->setText(first);
    dialog.Button2->setText(second);
    dialog.Button3->setText(third);
    dialog.Button3->setVisible(!third.isEmpty());
    return dialog.ShowModal(opener);
}

void TTwoChoiceDlg::Button1Click() { done(FirstChoice); }
void TTwoChoiceDlg::Button2Click() { done(SecondChoice); }
void TTwoChoiceDlg::Button3Click() { done(ThirdChoice); }
void TTwoChoiceDlg::CancelButtonClick() { done(NoChoice); }

// QDialog::Rejected is 0, which is what Escape gives through reject, so 0 becomes -1 here. The
// other codes pass unchanged: FirstChoice stays 1.
void TTwoChoiceDlg::done(int result) { TForm::done(result == QDialog::Rejected ? NoChoice : result); }

bool TTwoChoiceDlg::FormCloseQuery()
{
    // Closing through the frame is Cancel.
    setResult(NoChoice);
    return true;
}

} // namespace fl
