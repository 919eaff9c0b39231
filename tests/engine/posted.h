#pragma once

#include "data/scores.h"

#include <random>
#include <string>
#include <vector>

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

// A score whose differential at slope 113 is exactly score - rating: tenths
// tenths of a stroke.
inline fl::TScoreRec WithDifferential(int tenths, std::string date = "20240615", std::string course = "MEADOW CREEK")
{
    const int score = 80 + tenths / 10 + (tenths % 10 ? 1 : 0);
    const int rating = score * 10 - tenths; // in tenths
    return Posted(std::to_string(score), std::to_string(rating / 10) + "." + std::to_string(rating % 10), "113", "XXX",
                  std::move(date), std::move(course));
}

inline fl::TScoreRec Unusable() { return Posted("88", "0", "113"); }

inline fl::TScoreTable TableOf(const std::vector<fl::TScoreRec> &recs)
{
    fl::TScoreTable table;
    for (const fl::TScoreRec &rec : recs)
        table[table.Add()] = rec;
    return table;
}

// count scores newest first, a day apart back from 12/28/2024: all of them
// at four courses, so that equal differentials are common; one in eight
// without a rating, a slope or a score; one in three with an adjusted score
// below the gross.
inline fl::TScoreTable RandomScores(std::mt19937 &rng, int count)
{
    struct Course {
        const char *name, *rating, *slope;
    };
    static constexpr Course courses[] = {
        {"ALDER BROOK", "70.1", "125"}, {"MEADOW CREEK", "68.4", "113"}, {"PINE HOLLOW", "72.9", "141"},
        {"RIVER BEND", "69.5", "118"}};
    fl::TScoreTable table;
    for (int k = 0; k < count; ++k) {
        const Course &course = courses[rng() % 4];
        const int gross = 72 + static_cast<int>(rng() % 25);
        std::string adj = rng() % 3 == 0 ? std::to_string(gross - static_cast<int>(rng() % 4)) : "XXX";
        fl::TScoreRec rec = Posted(std::to_string(gross), course.rating, course.slope, std::move(adj), "", course.name);
        switch (rng() % 24) {
        case 0: rec.Rating = "0"; break;
        case 1: rec.Slope = ""; break;
        case 2: rec.Score = "XXX", rec.AdjScore = "XXX"; break;
        default: break;
        }
        // Back a day at a time through the first 28 days of each month.
        const int year = 2024 - k / (28 * 12), month = 12 - k / 28 % 12, day = 28 - k % 28;
        rec.Date = std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month) + (day < 10 ? "0" : "")
                   + std::to_string(day);
        table[table.Add()] = rec;
    }
    return table;
}

} // namespace fltest
