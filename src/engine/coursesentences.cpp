/*
 * Puts the caller's name and numbers into fixed wording; nothing is computed, rounded or checked
 * here, and an empty name simply leaves a gap.
 */
#include "coursesentences.h"

#include "data/convert.h"

namespace fl {

std::string HandicapSentence(std::string_view golferName, int courseHandicap)
{
    // The view is copied into a string first, as a literal and a string_view have no operator+.
    return "Handicap for " + std::string(golferName) + " at this course is: " + IntToStr(courseHandicap);
}

std::string PredictedScoreSentence(std::string_view golferName, int predictedScore)
{
    return "Predicted score for " + std::string(golferName) + " is: " + IntToStr(predictedScore);
}

std::string WhsHandicapSentence(std::string_view golferName, int courseHandicap)
{
    return "WHS course handicap for " + std::string(golferName) + " at this course is: " + IntToStr(courseHandicap);
}

std::string WhsPlayingSentence(std::string_view golferName, int at95, int at100)
{
    // The percentages are fixed text, so the arguments must arrive already worked out, in this
    // order: 12 and 13 give "12 at 95%, 13 at 100%".
    return "Playing handicap for " + std::string(golferName) + ": " + IntToStr(at95) + " at 95%, " + IntToStr(at100)
           + " at 100%";
}

std::string NoWhsIndexSentence(std::string_view golferName)
{
    return std::string(golferName) + " has no WHS Index yet: it takes 3 scores with a differential.";
}

} // namespace fl
