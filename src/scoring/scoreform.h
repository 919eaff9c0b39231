#pragma once

#include "ui/lazyform.h"
#include "data/courses.h"
#include "data/golferscores.h"
#include "data/scores.h"
#include "data/whsfiles.h"
#include "engine/card.h"
#include "engine/number.h"
#include "engine/handicapmethod.h"
#include "engine/whs.h"
#include "ui/handover.h"

#include <QSet>

#include <array>
#include <cstdint>
#include <memory>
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
// index text, and the golfer's scores (sorted newest first) with their terms,
// from which the folder's method works out what it shows and adjusts the card
// with (the World Handicap System: the index in effect on the round's date).
struct TEntryIndex {
    QString Classic;
    TScoreTable Scores = {};
    TWhsScoreTermsList Terms = {};
};

// Which score of a group an entry is.
enum class TGroupEntry { First, Next };

// What the score entry window hands back after OK: the score on the sheet,
// each text cut to what the score file keeps, the date in its stored form,
// with what was played and the PCC; and the golfer the entry was opened for.
struct TConfirmedScore {
    TScoreEntry Entry;
    QString Golfer;
};

struct TConfirmedCourse;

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

    // Each opening is an entry for opener: the score confirmed by OK (or
    // Save/Exit) goes to takeOver when opener is the active window again.
    // Opening the window for another entry ends an entry whose score has not
    // been taken over yet unanswered.

    // Opens the window for a new score of golfer (the long name, shown in
    // the caption): today's date, no course, the sheet cleared.
    void OpenForNewScore(TForm *opener, const QString &golfer, const TEntryIndex &index,
                         TTakeOver<TConfirmedScore> takeOver);
    // Opens the window for the next score of a group: the first entry as a
    // new score, a later one keeps the date and the course of the entry
    // before it and needs no course picked again.
    void OpenForGroupScore(TForm *opener, const QString &golfer, const TEntryIndex &index, TGroupEntry entry,
                           TTakeOver<TConfirmedScore> takeOver);
    // Opens the window for a posted score: the sheet shows it, and its
    // adjusted gross score stays as posted, and so does the differential made
    // from it, until the user changes a hole, the total or the adjusted score
    // itself.
    void OpenToChange(TForm *opener, const QString &golfer, const TScoreRec &score, const TEntryIndex &index,
                      const TWhsScoreTerms &terms, TTakeOver<TConfirmedScore> takeOver);

    // What the entry stands on: the golfer it was handed for; whether it
    // comes from a group window; whether a course is chosen for it (OK needs
    // one), and the name of the course last chosen from the box or handed over.
    QString EntryGolfer() const { return handedGolfer_; }
    bool AddingGroup() const { return addingGroup_; }
    bool CoursePicked() const { return coursePicked_; }
    QString ChosenCourseName() const { return courseName2_; }
    // The sheet as it stands, as OK would hand it back: each text cut to what
    // the score file keeps, the date in its stored form.
    TScoreRec ConfirmedScore() const;

    // For an opener that files the score in the score file of shortName:
    // OK refuses, keeping the entry open, when the roster no longer has a
    // golfer of that short name (renamed or deleted meanwhile).
    void FileUnder(const std::string &shortName);

    // At the end of the program an entry the user has typed in asks: Yes
    // files it as OK does, No drops it, Cancel keeps the program running.
    bool QueryEndProgram() override;

    // The captions and figures of the method now chosen.
    void FolderMethodChanged() override;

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
    // Handlers.
    void CourseFieldClick();
    void KindFieldChange();
    void PccFieldChange();
    void DateFieldExit();
    void DateChanged();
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

    // The steps of building the window, in the order the constructor takes them.
    void CreateMenus();
    QGridLayout *CreateHeader();
    QFrame *CreateCard();
    QGridLayout *CreateFooter();
    QHBoxLayout *CreateButtons();
    void SetTabOrder();
    void ConnectHandlers();

    void ClearScoreSheet();
    void ShowCourse(int n);
    void ShowNineFigures();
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
    // The folder's method's figures of the card, where it has its own: the
    // index in effect on its date, and from the adjusted score field as
    // typed or without it (the steps then make it).
    std::optional<TCardFigures> OwnCardFigures(bool typedAdjusted) const;
    // The index field: the method's index for the card's date, or the
    // classic one handed over.
    void ShowEntryIndex();
    // The captions, the terms row and the figures of the folder's method.
    void ShowMethod();
    // The card goes out with the classic adjusted score in the score file
    // while the one shown is the method's own the steps made.
    void FileClassicAdjusted();

    // The catalogue afresh into the course table and the course box's list;
    // returns the number of the last course named exactly added (0 if none).
    int ReloadCourses(const QString &added);
    // Appends the course confirmed in the course dialog to the course file,
    // for the activation to choose; when the catalogue has no room for it
    // the user is told.
    void FileConfirmedCourse(const TConfirmedCourse &confirmed);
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

    // Opens the window for opener's entry; OK hands the score over.
    void Hand(TForm *opener, TTakeOver<TConfirmedScore> takeOver);
    void HandOver();

    // The hand-over: the fields an opener's entry starts with, and the index.
    void FillEntry(const QString &golfer, const TEntryIndex &index);
    void FillNewEntry();
    void ShowPosted(const TScoreRec &score);
    void HandOverIndex(const TEntryIndex &index);

    // What the opener's entry handed over: the golfer's long name (the show
    // step puts it in the caption); the course last chosen in the box, or
    // handed over, which the show step looks up again; whether a course is
    // chosen for the entry (OK requires one); whether the entry comes from
    // a group window (the show step then clears the sheet even when it finds
    // the course); and the classic index the score file's adjusted score is
    // made with when the window shows the method's own index.
    QString handedGolfer_;
    QString courseName2_;
    bool coursePicked_ = false;
    bool addingGroup_ = false;
    QString classicIndex_;
    // Where the score confirmed goes.
    TTakeOver<TConfirmedScore> takeOver_;
    // A course the course dialog added for this entry, for the activation
    // to choose.
    std::optional<QString> addedCourse_;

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
    // The rating, slope and par of the nine chosen (object name NineFiguresLabel).
    QLabel *NineFiguresLabel = nullptr;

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
    // The golfer's scores handed over and the folder's method's figures of
    // them; whether the index field shows the method's own index; the classic
    // adjusted score the steps made beside the method's own one shown, and
    // whether the field still shows the steps' figure (not one the user typed).
    TEntryIndex entryIndex_;
    std::unique_ptr<TEntryFigures> entryFigures_;
    bool ownIndex_ = false;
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
