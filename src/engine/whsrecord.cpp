#include "whsrecord.h"

#include "data/errors.h"
#include "data/folder.h"
#include "data/whsfiles.h"
#include "engine/whsscores.h"

namespace fl {

TWhsCatalogue LoadWhsCatalogue()
{
    TWhsCatalogue catalogue;
    static_cast<void>(LoadCourses(catalogue.Courses)); // no catalogue: no pars, and cards of holes stay unusable
    LoadWhsCourses(catalogue.WhsCourses);
    return catalogue;
}

TWhsRecord GolferWhsRecord(const TScoreTable &scores, std::string_view shortName)
{
    return WhsRecordWithTerms(scores, LoadWhsScoreTerms(scores, shortName));
}

TWhsRecord WhsRecordWithTerms(const TScoreTable &scores, const TWhsScoreTermsList &terms)
{
    return WhsRecord(WhsScoresWithTerms(scores, terms));
}

const TWhsCatalogue &FolderWhsCatalogue()
{
    // The folder's two files asked after each time, and read and made into
    // tables again only when they are no longer the files the tables were
    // made of.
    struct TKept {
        std::string folder;
        TFileSeen courses, whsCourses;
        TWhsCatalogue catalogue;
    };
    thread_local TKept kept;
    if (kept.folder != CurrentDataFolder().Path()) {
        kept = TKept{};
        kept.folder = CurrentDataFolder().Path();
    }
    try {
        // No catalogue: no pars, and cards of holes stay unusable.
        if (!LoadCoursesIfChanged(kept.catalogue.Courses, kept.courses))
            kept.courses.Forget();
        LoadWhsCoursesIfChanged(kept.catalogue.WhsCourses, kept.whsCourses);
    } catch (...) {
        kept = TKept{};
        throw;
    }
    return kept.catalogue;
}

std::vector<TWhsScore> WhsScoresWithTerms(const TScoreTable &scores, const TWhsScoreTermsList &terms)
{
    const TWhsCatalogue &catalogue = FolderWhsCatalogue();
    return WhsScoresOf(scores, terms, catalogue.Courses, catalogue.WhsCourses);
}

std::optional<int> WhsIndexOnFile(std::string_view shortName)
{
    try {
        TScoreTable scores;
        LoadScoresNewestFirst(scores, shortName);
        const TWhsCatalogue &catalogue = FolderWhsCatalogue();
        const TWhsStanding standing =
            WhsStandingOf(scores, LoadWhsScoreTerms(scores, shortName), catalogue.Courses, catalogue.WhsCourses);
        return standing.Today ? std::optional<int>(standing.Today->Index) : std::nullopt;
    } catch (const EFailure &) {
        return std::nullopt;
    }
}

} // namespace fl
