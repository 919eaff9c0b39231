/*
 * Keeps a window's unsaved changes as a short list of edits and replays them onto a score file
 * that another window has written meanwhile. While the user works, Added, Changed and Deleted fold
 * a new change into an earlier edit of the same score where there is one. ApplyOnto then uses
 * TFileScores to find the place of each changed or deleted score. It works on copies, and replaces
 * the table and the edit list only once the result is known to fit.
 */
#include "scoreedits.h"

#include "errors.h"
#include "text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace fl {
namespace {

// The latest edit that left a score as score stands now in the window.
std::vector<TScoreEdit>::iterator LatestLeaving(std::vector<TScoreEdit> &edits, const TScoreRec &score)
{
    // Searches from the end, so the newest match wins. Deletions are left out because their After
    // is a blank record, not a score in the window.
    for (auto e = edits.end(); e != edits.begin();) {
        --e;
        if (e->Kind != TScoreEdit::TKind::Delete && e->After == score)
            return e;
    }
    return edits.end();
}

// The scores of the file as it is now, each either one of those read (or one
// of their equals) or one the other window wrote; each is claimed at most once.
class TFileScores {
public:
    TFileScores(const TScoreTable &onFile, const TScoreTable &asRead) : scores_(onFile.Entries())
    {
        claimed_.assign(scores_.size(), false);
        fromOther_.assign(scores_.size(), true);
        std::vector<bool> matched(static_cast<std::size_t>(asRead.Count()), false);
        // Pairs the scores one to one, so duplicates are counted. If A was read twice and the file
        // now holds it three times, the third A counts as written by the other window.
        for (std::size_t i = 0; i < scores_.size(); ++i) {
            for (std::size_t r = 0; r < matched.size(); ++r) {
                if (!matched[r] && asRead.Entries()[r] == scores_[i]) {
                    matched[r] = true;
                    fromOther_[i] = false;
                    break;
                }
            }
        }
    }

    // The score as it was read, still on file.
    std::optional<std::size_t> AsRead(const TScoreRec &score)
    {
        return Claim([&](std::size_t i) { return scores_[i] == score; });
    }

    // A score of the same round that the other window changed.
    std::optional<std::size_t> ChangedElsewhere(const TScoreRec &score)
    {
        // Limited to scores that differ from those read; otherwise an untouched second round on
        // the same day and course could be taken for the changed one.
        return Claim([&](std::size_t i) {
            return fromOther_[i] && TrueText(scores_[i].Date) == TrueText(score.Date)
                   && TrueText(scores_[i].CourseName) == TrueText(score.CourseName);
        });
    }

    std::vector<TScoreRec> &Scores() { return scores_; }

    // The places of deleted scores are emptied at the end, so that the
    // places found meanwhile stay right.
    void Drop(std::size_t i) { dropped_.push_back(i); }
    void DropMarked()
    {
        // Sorted from the highest place down: erasing place 3 before place 1 leaves place 1 where
        // it was.
        std::sort(dropped_.rbegin(), dropped_.rend());
        for (const std::size_t i : dropped_)
            scores_.erase(scores_.begin() + static_cast<std::ptrdiff_t>(i));
    }

private:
    template <class Fits>
    std::optional<std::size_t> Claim(Fits &&fits)
    {
        // A claimed place is never given out again, so two edits of equal scores land on two
        // entries, and an entry already overwritten is not matched by a later edit.
        for (std::size_t i = 0; i < scores_.size(); ++i) {
            if (!claimed_[i] && fits(i)) {
                claimed_[i] = true;
                return i;
            }
        }
        return std::nullopt;
    }

    std::vector<TScoreRec> scores_;
    std::vector<bool> claimed_;
    std::vector<bool> fromOther_;
    std::vector<std::size_t> dropped_;
};

} // namespace

void TScoreEdits::Added(const TScoreRec &score) { edits_.push_back({TScoreEdit::TKind::Add, {}, score}); }

void TScoreEdits::Changed(const TScoreRec &before, const TScoreRec &after)
{
    const auto earlier = LatestLeaving(edits_, before);
    if (earlier != edits_.end()) {
        // Before stays as it was. A score read as 85, changed to 84 and then to 83, remains one
        // change from 85 to 83.
        earlier->After = after;
        return;
    }
    edits_.push_back({TScoreEdit::TKind::Change, before, after});
}

void TScoreEdits::Deleted(const TScoreRec &before)
{
    const auto earlier = LatestLeaving(edits_, before);
    if (earlier == edits_.end()) {
        edits_.push_back({TScoreEdit::TKind::Delete, before, {}});
    } else if (earlier->Kind == TScoreEdit::TKind::Add) {
        // The file never held this score, so no edit is left to replay.
        edits_.erase(earlier);
    } else {
        // Before still holds the score as read, which is what must be found on file to delete it.
        earlier->Kind = TScoreEdit::TKind::Delete;
        earlier->After = {};
    }
}

std::vector<TScoreRec> TScoreEdits::ApplyOnto(TScoreTable &onFile, const TScoreTable &asRead)
{
    TFileScores file(onFile, asRead);
    std::vector<TScoreRec> contested;
    std::vector<TScoreEdit> rebased;
    std::vector<TScoreRec> added;
    for (const TScoreEdit &edit : edits_) {
        if (edit.Kind == TScoreEdit::TKind::Add) {
            added.push_back(edit.After);
            rebased.push_back(edit);
            continue;
        }
        std::optional<std::size_t> at = file.AsRead(edit.Before);
        if (!at) {
            at = file.ChangedElsewhere(edit.Before);
            // A deletion is contested only if the other window changed the score. If both deleted
            // it, nothing is left to do or report.
            if (at || edit.Kind == TScoreEdit::TKind::Change)
                contested.push_back(edit.Kind == TScoreEdit::TKind::Change ? edit.After : edit.Before);
        }
        if (edit.Kind == TScoreEdit::TKind::Delete) {
            if (at) {
                rebased.push_back({TScoreEdit::TKind::Delete, file.Scores()[*at], {}});
                file.Drop(*at);
            }
            continue;
        }
        if (at) {
            // Before is taken from the file as it now stands, and has to be copied before the next
            // line overwrites that entry.
            rebased.push_back({TScoreEdit::TKind::Change, file.Scores()[*at], edit.After});
            file.Scores()[*at] = edit.After;
        } else {
            // Deleted elsewhere: this window's version is kept.
            added.push_back(edit.After);
            rebased.push_back({TScoreEdit::TKind::Add, {}, edit.After});
        }
    }
    // Deletions and additions wait until the loop is over, because the places and the claim flags
    // fit only the list as first copied.
    file.DropMarked();
    std::vector<TScoreRec> &merged = file.Scores();
    merged.insert(merged.end(), added.begin(), added.end());
    // Checked after deletions and additions, so only the final size counts. Throwing here leaves
    // onFile and the edits as they were.
    if (merged.size() > static_cast<std::size_t>(MaxScores))
        throw ECapacityError(std::string(ScoreFileFullText));
    onFile.Entries() = std::move(merged);
    SortScores(onFile);
    edits_ = std::move(rebased);
    return contested;
}

} // namespace fl
