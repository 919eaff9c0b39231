#include "indexexplanation.h"

#include "engine/whsrecord.h"
#include "ui/method.h"

namespace fl {

TScreenLines IndexExplanationLines(const TScoreTable &scores, std::string_view shortName, std::string_view golferName)
{
    return IndexExplanationLines(scores, LoadWhsScoreTerms(scores, shortName), golferName);
}

TScreenLines IndexExplanationLines(const TScoreTable &scores, const TWhsScoreTermsList &terms,
                                   std::string_view golferName)
{
    return FolderMethod().Figures(scores, terms)->ScreenLines(golferName);
}

} // namespace fl
