#pragma once

#include "ui/lazyform.h"
#include "data/filemark.h"
#include "data/golferscores.h"
#include "data/roster.h"
#include "data/scoreedits.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/index.h"
#include "engine/handicapmethod.h"
#include "ui/changes.h"
#include "scoring/scoreform.h"
#include "ui/form.h"

#include <QRect>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QMenuBar;
class QPushButton;

namespace fl {

class TScoreLines;

// One golfer's posted scores, newest first, with each differential, a "*" on
// the scores the index is made of, and the index. Scores are added and
// changed through the score entry window and deleted here, on the window's
// own copy of the golfer's file, which goes back to the file only on Save and
// only while no other window has written that file since it was read. It
// lives for the whole run and is shown for one golfer at a time.
class TGolferForm : public TForm {
    Q_OBJECT

public:
    TGolferForm();

    // Shows the window for the golfer of fileName and longName. While it is
    // open for that golfer it only comes to the front. While it is open for
    // another one, unsaved changes are asked about first (Cancel keeps the
    // window on its golfer), and a score entry opened from here must be
    // finished first.
    void OpenFor(TForm *opener, const QString &fileName, const QString &longName);

    // The score file the window is open for, "<SHORT>.hkp".
    QString ScoreFileName() const { return ScoreFile; }

    bool QueryEndProgram() override;
    void FolderMethodChanged() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    // The frame is Exit.
    bool FormCloseQuery() override;
    // The size and place the user gave the window stay for the next golfer.
    void hideEvent(QHideEvent *event) override;

private:
    void AddButtonClick();
    void ModifyButtonClick();
    void ScoresListBoxDblClick();
    void DeleteButtonClick();
    void SaveButtonClick();
    void ExitButtonClick();
    void ExportCsv1Click();
    void ImportCsv1Click();
    void Exit1Click();
    void Index1Click();
    void Handicap1Click();
    void Trend1Click();
    void Statistics1Click();
    void CompareMethods1Click();

    // What has been handed to the score entry window.
    enum class TPending { None, Adding, Changing };

    // The steps of building the window; each part returns its layout.
    void CreateMenus();
    QLayout *CreateHeader();
    QLayout *CreateList();
    QLayout *CreateButtons();
    void CreateLayout(QLayout *head, QLayout *list, QLayout *buttons);
    void ConnectHandlers();

    void ShowGolfer();
    void ReadScores();
    void ReloadIfChangedElsewhere();
    // Takes the score the entry window confirmed over; returns the position
    // to select (0 for the first).
    int TakeOverScore(const TConfirmedScore &confirmed);
    // What takes over the score an entry opened here hands back, before the
    // activation that follows shows the table.
    TTakeOver<TConfirmedScore> ScoreTakeOver();
    void ShowScores();
    // The folder's method's figures of the table as it stands, saved or not.
    std::unique_ptr<TGolferFigures> FiguresOfTable() const;
    // The classic index of the figures shown, which the entry and course
    // handicap windows are handed whichever method the list shows: in
    // IndexField once made.
    void MakeHandedIndex();
    QString HandedIndex();
    void SelectRow(int row);
    int SelectedRow() const;
    bool EntryOpenHere() const;
    // Says so and gives true while a score entry opened here is open.
    bool EntryKeepsWindowOpen();
    void SetEditingEnabled(bool on);

    void AddScore();
    void ModifyScore();
    void DeleteScore();
    bool FileAsRead();
    // Scores added here go into the golfer's file only while the roster
    // still names it; false, with a message, when not.
    bool NewScoresMayBeFiled();
    void MergeWithFile();
    void SaveFile();
    bool AskBeforeLeaving();
    void Close();
    // What the score file's name holds before its ".".
    const std::string &ShortName() const;
    // The golfer's scores with their terms as this window has them, with
    // the two files as last read (or saved) here and the changes made since,
    // for the check and the merge on Save.
    TGolferScores Golfer;
    const TScoreTable &Scores() const { return Golfer.Cards(); }
    // The folder's method's figures of the table as the list shows it.
    std::unique_ptr<TGolferFigures> Figures;
    // IndexField holds the classic index of those figures.
    bool HandedIndexMade = false;
    // The table was read from the file since the last activation.
    bool FreshFromFile = false;
    // The list, its marks and the index show the table as it is.
    bool ListShowsTable = false;
    // Opened (again): the list takes the keyboard at the activation that follows.
    bool ListTakesKeyboard = false;
    TPending Pending = TPending::None;
    int PendingPosition = 0;
    // Scores were added (or imported) since the file was read or saved.
    bool NewScores = false;
    // A score was just taken over: the position the activation selects.
    std::optional<int> TakenOver;
    TEditState Edit;
    TUnsavedChanges Changes;
    QRect Placed;

    // The golfer list's hand-over (OpenFor fills them): the score file's
    // name, "<SHORT>.hkp", and the golfer's long name (object name GolferName2).
    QString ScoreFile;
    std::string ScoreFileShortName;
    QLineEdit *LongNameField = nullptr;
    QLineEdit *IndexField = nullptr;
    QMenuBar *GolferMenu = nullptr;
    QAction *ExportCsv1 = nullptr;
    QAction *ImportCsv1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *Index1 = nullptr;
    QAction *Handicap1 = nullptr;
    QAction *Trend1 = nullptr;
    QAction *Statistics1 = nullptr;
    QAction *CompareMethods1 = nullptr;
    // The title over the list's columns (object name Label3).
    QLabel *ListTitleLabel = nullptr;
    QListView *ScoresListBox = nullptr;
    TScoreLines *Lines = nullptr;
    QLabel *NextRoundLabel = nullptr;
    QLabel *IndexLabel = nullptr;
    QLabel *WhsIndexLabel = nullptr;
    QLineEdit *WhsIndexField = nullptr;
    QLabel *LowIndexLabel = nullptr;
    QPushButton *AddButton = nullptr;
    QPushButton *ModifyButton = nullptr;
    QPushButton *DeleteButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *ExitButton = nullptr;
};

extern TLazyForm<TGolferForm> GolferForm;

// Edit/View Scores of the golfer list: the history window for golfer.
void OpenScoreHistory(TForm *opener, const TGolferRec &golfer);

} // namespace fl
