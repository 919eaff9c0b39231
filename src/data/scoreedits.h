#pragma once

#include "scores.h"

#include <vector>

namespace fl {

// One change a window made to its own copy of a golfer's scores since it read
// them from the file.
struct TScoreEdit {
    enum class TKind { Add, Change, Delete };
    TKind Kind = TKind::Add;
    TScoreRec Before; // the score as read (Change, Delete)
    TScoreRec After;  // the score as it stands in the window (Add, Change)
};

// The changes a window has made since it read a golfer's file, kept as they
// are made: a score added here and changed again is still one addition, and
// deleting it undoes the addition; a score changed twice is one change from
// what was read.
class TScoreEdits {
public:
    void Added(const TScoreRec &score);
    void Changed(const TScoreRec &before, const TScoreRec &after);
    void Deleted(const TScoreRec &before);
    void Clear() { edits_.clear(); }

    const std::vector<TScoreEdit> &List() const { return edits_; }

    // The window's changes onto the scores of the file as it is now (onFile),
    // which another window has written since asRead was read. Each change
    // and deletion finds its score on file as it was read. A score the other
    // window changed too (on file with the same date and course, but not as
    // it was read) takes this window's version, and so does one the other
    // window deleted; both are returned, as this window left them. onFile is
    // sorted newest first afterwards, and the edits are then those of onFile
    // as the new reading. A result of more than MaxScores scores throws
    // ECapacityError(ScoreFileFullText) and changes nothing.
    std::vector<TScoreRec> ApplyOnto(TScoreTable &onFile, const TScoreTable &asRead);

private:
    std::vector<TScoreEdit> edits_;
};

} // namespace fl
