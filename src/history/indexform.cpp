#include "indexform.h"

#include "ui/appearance.h"
#include "ui/open.h"
#include "ui/qtext.h"
#include "ui/widgets.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fl {
namespace {

// Wide enough for a differential line with a course name of full length.
int LineWidth(const QFontMetrics &metrics)
{
    return metrics.horizontalAdvance(QStringLiteral("Differential 10  = 100.0  12/31/2000  "))
           + metrics.horizontalAdvance(QString(CourseNameLimit, QLatin1Char('M')));
}

} // namespace

TIndexForm::TIndexForm(const TScreenLines &lines) : TForm(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("IndexForm"));
    setWindowTitle(QStringLiteral("Current Index"));
    SetEscapeCloses(true);
    CreatePanel();
    CreateButtons();
    CreateLayout();
    ConnectHandlers();
    ShowLines(lines);
    Create();
}

// The lines of the explanation, white in a raised panel.
void TIndexForm::CreatePanel()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1 = new QFrame(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetWhiteBackground(Panel1);

    auto *text = new QVBoxLayout(Panel1);
    text->setSpacing(0);
    for (int n = 1; n <= ScreenLineCount; ++n) {
        auto *field = new QLineEdit(Panel1);
        field->setObjectName(QStringLiteral("Field%1").arg(n));
        field->setFrame(false);
        // The padding before the "=" of the lines lines them up only in
        // characters of one width.
        field->setFont(FixedPitchFont());
        // Editable, but the Tab key passes the lines by.
        field->setFocusPolicy(Qt::ClickFocus);
        field->setMinimumWidth(LineWidth(field->fontMetrics()));
        Field[static_cast<std::size_t>(n - 1)] = field;
        text->addWidget(field);
    }
    auto *frame = new QVBoxLayout(Panel2);
    frame->addWidget(Panel1);
}

void TIndexForm::CreateButtons()
{
    OkButton = MakeButton(this, QStringLiteral("OkButton"), QStringLiteral("OK"));
    OkButton->setDefault(true);
    CancelButton = MakeButton(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
}

void TIndexForm::CreateLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addLayout(buttons);
    SetDialogFrame();
}

void TIndexForm::ConnectHandlers()
{
    On(OkButton, &QPushButton::clicked, &TIndexForm::OkButtonClick);
    On(CancelButton, &QPushButton::clicked, &TIndexForm::CancelButtonClick);
}

void TIndexForm::SetField(int n, const QString &text)
{
    if (n < 1 || n > ScreenLineCount)
        return;
    QLineEdit *field = Field[static_cast<std::size_t>(n - 1)];
    field->setText(text);
    // A line longer than the field shows its start.
    field->setCursorPosition(0);
}

void TIndexForm::ClearFields()
{
    for (QLineEdit *field : Field)
        field->clear();
}

void TIndexForm::ShowLines(const TScreenLines &lines)
{
    ClearFields();
    for (int n = 1; n <= ScreenLineCount; ++n)
        SetField(n, Q(lines[static_cast<std::size_t>(n - 1)]));
}

// Both only close the window: nothing in it is read back.
void TIndexForm::OkButtonClick() { HideToOpener(); }
void TIndexForm::CancelButtonClick() { HideToOpener(); }

void TIndexForm::FolderMethodChanged()
{
    if (LinesSource)
        ShowLines(LinesSource());
}

TIndexForm *OpenIndexForm(TForm *opener, const std::function<TScreenLines()> &lines)
{
    // The lines come before the window opens: a score that cannot be
    // computed opens none.
    TIndexForm *form = OpenFresh<TIndexForm>(opener, lines());
    form->SetLinesSource(lines);
    return form;
}

} // namespace fl
