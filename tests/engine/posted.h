#pragma once

#include "data/scores.h"

#include <string>

namespace fltest {

// A posted score with only the fields the engine reads; the adjusted score is
// missing unless given.
inline fl::TScoreRec Posted(std::string score, std::string rating, std::string slope, std::string adj = "XXX",
                            std::string date = "20240615", std::string course = "MEADOW CREEK")
{
    fl::TScoreRec rec;
    rec.Date = std::move(date);
    rec.CourseName = std::move(course);
    rec.Score = std::move(score);
    rec.Rating = std::move(rating);
    rec.Slope = std::move(slope);
    rec.AdjScore = std::move(adj);
    return rec;
}

} // namespace fltest
