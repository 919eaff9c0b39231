#pragma once

#include <string>
#include <string_view>

namespace fl {

// The sentences of the course handicap window and sheet, the numbers in plain
// decimal (a minus sign for a golfer better than scratch).
std::string HandicapSentence(std::string_view golferName, int courseHandicap);
std::string PredictedScoreSentence(std::string_view golferName, int predictedScore);
// With the World Handicap System: the course handicap, and the playing
// handicap at 95 % (individual stroke play) and 100 %.
std::string WhsHandicapSentence(std::string_view golferName, int courseHandicap);
std::string WhsPlayingSentence(std::string_view golferName, int at95, int at100);
// For a golfer who has no WHS Index yet.
std::string NoWhsIndexSentence(std::string_view golferName);

} // namespace fl
