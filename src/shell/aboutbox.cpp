/*
 * Builds and shows the modal box with the program's name, version and data folder. The constructor
 * creates the parts, lays them out and connects OK, while the version text is filled in only when
 * the box is activated, because it comes from the main form. ShowAboutBox makes a new box for each
 * showing and keeps it in the global AboutBox until the next one takes its place.
 */
#include "aboutbox.h"

#include "shell/mainform.h"
#include "ui/about.h"
#include "ui/filechoice.h"
#include "ui/image.h"
#include "ui/messages.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fl {

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *parent)
    : TForm(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    SetEscapeCloses(true);
    // The panel and the button must exist before CreateLayout places them and ConnectHandlers uses
    // OKButton.
    QFrame *panel = CreatePanel();
    CreateButtons();
    CreateLayout(panel);
    ConnectHandlers();
    Create();
}

// The sunken panel: the icon, the program's name and version, and where it
// keeps its files.
QFrame *TAboutBox::CreatePanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto *icon = new TImage(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->SetDrawing(QStringLiteral(":/emblem.svg"), QSize(64, 64));
    ProgramIcon = icon;

    QFont bold = font();
    bold.setBold(true);
    ProductName = new QLabel(AppTitle, panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(bold);
    Version = new QLabel(QStringLiteral("Version"), panel);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setFont(bold);

    VersionField = new QLineEdit(panel);
    VersionField->setObjectName(QStringLiteral("VersionField"));
    VersionField->setReadOnly(true);
    VersionField->setFrame(false);
    VersionField->setFocusPolicy(Qt::NoFocus);
    QPalette face = VersionField->palette();
    // With no frame and the button colour as its base, the read-only field looks like a label on
    // the panel.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    VersionField->setPalette(face);

    DataFolder = new QLabel(panel);
    DataFolder->setObjectName(QStringLiteral("DataFolder"));
    // Lets the user select the path with the mouse to copy it.
    DataFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The path is read once, here; a box made after another folder was opened shows the new one.
    DataFolder->setText(QStringLiteral("Data folder: ") + QDir::toNativeSeparators(DataFolderPath()));

    auto *texts = new QVBoxLayout;
    texts->addWidget(ProductName);
    auto *versionLine = new QHBoxLayout;
    versionLine->addWidget(Version);
    versionLine->addWidget(VersionField);
    texts->addLayout(versionLine);
    texts->addWidget(DataFolder);
    auto *inside = new QHBoxLayout(panel);
    inside->addWidget(ProgramIcon);
    inside->addSpacing(12);
    inside->addLayout(texts);
    return panel;
}

void TAboutBox::CreateButtons()
{
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
}

void TAboutBox::CreateLayout(QFrame *panel)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);

    SetDialogFrame();
}

void TAboutBox::ConnectHandlers() { On(OKButton, &QPushButton::clicked, &TAboutBox::OKButtonClick); }

void TAboutBox::FormActivate()
{
    // MainForm must be set by the time the box is activated.
    VersionField->setText(MainForm->VersionText());
    OKButton->setFocus();
}

void TAboutBox::OKButtonClick() { accept(); }

void ShowAboutBox(TForm *opener)
{
    // The old box is kept aside so that AboutBox already points to the new one when the old one is
    // given up. deleteLater leaves the deletion to the event loop, so code of the old box that is
    // still running can finish.
    TAboutBox *previous = AboutBox;
    AboutBox = new TAboutBox;
    if (previous)
        previous->deleteLater();
    AboutBox->ShowModal(opener);
}

} // namespace fl
