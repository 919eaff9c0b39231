#pragma once

#include "ui/lazyform.h"
#include "data/courses.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/card.h"
#include "engine/number.h"
#include "engine/whs.h"
#include "ui/handover.h"

#include <QSet>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace fl {

class TCoursePicker;
class TImage;
class TWhsTermsRow;

// The golfer's index an opener hands the score entry window: the classic
// index text, and with the World Handicap System the WHS Index in effect
// (tenths; none below 3 scores), which the window then shows and adjusts the
// card with.
struct TEntryIndex {
    QString Classic;
    std::optional<int> Whs;
};

// Which score of a group an entry is.
enum class TGroupEntry { First, Next };

// The score entry window: the course, the date, the strokes and putts of each
// hole (or only a total), a comment, and the adjusted gross score and
// differential that follow them. It lives for the whole run and hands the
// score to the window that opened it for the entry (the golfer list, a group
// window or the score history window), which files it.
class TScoreForm : public THandOverForm {
    Q_OBJECT

public:
    TScoreForm();

    // Before an opener opens the window for a new entry: while the
    // window is open for another entry it is not taken over; that entry comes
    // to the front with a message naming its golfer, and true is returned.
    bool RefuseWhileBusy(TForm *asker);

    // Opens the window for a new score of golfer (the long name, shown in
    // the caption): today's date, no course, the sheet cleared.
    void OpenForNewScore(TForm *opener, const QString &golfer, const TEntryIndex &index);
    // Opens the window for the next score of a group: the first entry as a
    // new score, a later one keeps the date and the course of the entry
    // before it and needs no course picked again.
    void OpenForGroupScore(TForm *opener, const QString &golfer, const TEntryIndex &index, TGroupEntry entry);
    // Opens the window for a posted score: the sheet shows it, and its
    // adjusted gross score stays as posted, and so does the differential made
    // from it, until the user changes a hole, the total or the adjusted score
    // itself.
    void OpenToChange(TForm *opener, const QString &golfer, const TScoreRec &score, const TEntryIndex &index,
                      const TWhsScoreTerms &terms);

    // After OK: the score on the sheet, each text cut to what the score file
    // keeps, the date in its stored form; and what was played and the PCC.
    TScoreRec ConfirmedScore() const;
    TWhsScoreTerms ConfirmedTerms() const;
    // The golfer the entry was opened for (the caption's name).
    QString EntryGolfer() const;
    // For an opener that files the score in the score file of shortName:
    // OK refuses, keeping the entry open, when the roster no longer has a
    // golfer of that short name (renamed or deleted meanwhile).
    void FileUnder(const std::string &shortName);

    // At the end of the program an entry the user has typed in asks: Yes
    // files it as OK does, No drops it, Cancel keeps the program running.
    bool QueryEndProgram() override;

    // Handlers.
    void CourseFieldClick();
    void KindFieldChange();
    void PccFieldChange();
    void DateFieldExit();
    bool DateFieldKeyPress(QLineEdit *field, QChar key);
    void Score1Exit();
    void FrontScoreExit(); // Score2Exit ... Score9Exit
    void BackScoreExit();  // Score10Exit ... Score18Exit
    void FrontPuttsExit(); // Putts1Exit ... Putts9Exit
    void BackPuttsExit();  // Putts10Exit ... Putts18Exit
    void ScoreTotalExit();
    void AdjScoreExit();
    // Score1KeyPress ... Score18KeyPress, ScoreOutKeyPress ... PuttsTotalKeyPress
    bool GridKeyPress(QLineEdit *field, QChar key);
    void OKButtonClick();
    void CancelButtonClick();
    void AddCourseButtonClick();
    void SaveExit1Click();
    void Exit1Click();
    void EditCourses1Click();
    void Help2Click();
    void AboutFairlark1Click();
    void Image1Click();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    // The frame hides the window and leaves the result as it is.
    bool FormCloseQuery() override;
    // Escape asks before the sheet is thrown away.
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The steps of building the window, in the order the constructor takes them.
    void CreateMenus();
    void CreateHandOverFields();
    QGridLayout *CreateHeader();
    QFrame *CreateCard();
    QGridLayout *CreateFooter();
    QHBoxLayout *CreateButtons();
    void SetTabOrder();
    void ConnectHandlers();

    void ClearScoreSheet();
    void ShowCourse(int n);
    void SumPars();
    void SumScoresOut();
    void SumScoresIn();
    void SumPuttsOut();
    void SumPuttsIn();
    void SumPuttsTotal();
    void UpdateTotal();
    void SetSum(QLineEdit *sum, std::span<QLineEdit *const> holes);
    void AdjustedScoreStep();
    void DifferentialStep();
    // With the World Handicap System: the card as the system reads it, with
    // the WHS Index handed over as the one in effect. typedAdjusted takes the
    // adjusted score field as typed (a card of totals only goes by it).
    bool Whs() const;
    TWhsLine WhsFigures(bool typedAdjusted);
    // The card goes out with the classic adjusted score in the score file
    // while the one shown is the WHS one the steps made.
    void FileClassicAdjusted();

    // The catalogue afresh into the course table and the course box's list;
    // returns the number of the last course named exactly added (0 if none).
    int ReloadCourses(const QString &added);
    // Appends the course confirmed in the course dialog to the course file;
    // false when the catalogue has no room for it (the user has been told).
    bool FileConfirmedCourse();
    void AddCourse();
    void OpenAbout();
    // Normalises the date as leaving its field does; an empty (invalid) date
    // is refused with the focus in the field.
    bool DateReady();
    // A field a step of the card finds no number in. Such a text is told of once
    // for each change of the field; after that it stops the steps quietly,
    // so the user can move about the card and mend it.
    void ToldOf(const QLineEdit *field);
    // The field a step of the card names as no number; index is the field
    // the step read the handicap index from.
    const QLineEdit *FieldOf(const ECardFieldError &error, const QLineEdit *index) const;
    THoleRow HoleTexts() const;
    // What OK and Save/Exit ask of the card before it goes out: a date,
    // every field a number where one is read, and a score at all. Each
    // refusal says why and puts the focus where the mend is.
    bool ReadyToHandOver();
    // A date after today is posted only when the user says so.
    bool FutureDateAccepted();
    bool GolferOnRoster();
    bool FieldsConvert();
    bool TotalReady();
    void AskToDiscard();

    // The hand-over: the fields an opener's entry starts with, and the index.
    void FillEntry(const QString &golfer, const TEntryIndex &index);
    void FillNewEntry();
    void ShowPosted(const TScoreRec &score);
    void HandOverIndex(const TEntryIndex &index);

    // Hand-over fields (hidden). The golfer's long name is the field
    // "GolferName"; it is shown only in the caption.
    QLineEdit *GolferLongName = nullptr;
    QLineEdit *CourseName2 = nullptr;
    QLineEdit *CoursePicked = nullptr;
    QLineEdit *AddingGroup = nullptr;
    // The classic index the score file's adjusted score is made with when
    // the window shows the WHS Index.
    QLineEdit *ClassicIndex = nullptr;

    // The sheet. The course box shows any text it is given (ShowText,
    // currentText); the user can only choose from its list.
    TCoursePicker *CourseField = nullptr;
    QLineEdit *DateField = nullptr;
    QLineEdit *RatingField = nullptr;
    QLineEdit *SlopeField = nullptr;
    QLineEdit *IndexField = nullptr;
    std::array<QLineEdit *, HolesPerRound> Par{};   // Par1 ... Par18
    std::array<QLineEdit *, HolesPerRound> Score{}; // Score1 ... Score18
    std::array<QLineEdit *, HolesPerRound> Putts{}; // Putts1 ... Putts18
    QLineEdit *ParOut = nullptr;
    QLineEdit *ParIn = nullptr;
    QLineEdit *ParTotal = nullptr;
    QLineEdit *ScoreOut = nullptr;
    QLineEdit *ScoreIn = nullptr;
    QLineEdit *ScoreTotal = nullptr;
    QLineEdit *PuttsOut = nullptr;
    QLineEdit *PuttsIn = nullptr;
    QLineEdit *PuttsTotal = nullptr;
    QLineEdit *CommentField = nullptr;
    QLineEdit *AdjScore = nullptr;
    QLineEdit *ScoreDiff = nullptr;
    // Kind and PCC of the score, shown while the folder uses the World
    // Handicap System; a new entry starts at 18 holes and PCC 0.
    TWhsTermsRow *TermsRow = nullptr;

    TCourseTable courses_;
    // The golfer the entry that is open is for (the caption's name).
    QString entryGolfer_;
    // A posted score opened for change keeps what it was posted with.
    bool keepPosted_ = false;
    // Whether the user has typed, picked or stepped anything since the entry opened.
    bool typed_ = false;
    // The short name the opener files the score under; empty when it checks nothing.
    std::string fileUnder_;
    // Fields whose text has been told of as no number since it last changed.
    QSet<const QLineEdit *> told_;
    // With the World Handicap System: the WHS Index handed over, the classic
    // adjusted score the steps made beside the WHS one shown, and whether the
    // field still shows the steps' figure (not one the user typed).
    std::optional<int> whsIndex_;
    QString classicAdjusted_;
    bool adjustedFromSteps_ = false;

    QMenuBar *MainMenu1 = nullptr;
    QAction *SaveExit1 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *EditCourses1 = nullptr;
    QAction *Help2 = nullptr;
    QAction *AboutFairlark1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *AddCourseButton = nullptr;
    TImage *Image1 = nullptr;
};

extern TLazyForm<TScoreForm> ScoreForm;

} // namespace fl
