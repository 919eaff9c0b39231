#pragma once

// What the benchmarks set their data up with.

#include "data/courses.h"
#include "data/golferscores.h"
#include "data/scores.h"
#include "data/whsfiles.h"

#include <array>

#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace flbench {

// A temporary folder that is the working directory while it lives, where the
// data files of a benchmark are written; removed with them at the end.
class TWorkFolder {
public:
    explicit TWorkFolder(const std::string &prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        dir_ = pattern;
        std::filesystem::current_path(dir_);
    }
    TWorkFolder(const TWorkFolder &) = delete;
    TWorkFolder &operator=(const TWorkFolder &) = delete;
    ~TWorkFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(dir_.parent_path(), ec);
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

// A score of the given year with every text at its full width: a
// 30-character course name, an 80-character comment, strokes and putts on
// every hole.
inline fl::TScoreRec FullScore(std::mt19937 &rng, int year, const std::string &rating, const std::string &slope)
{
    fl::TScoreRec rec;
    char date[16];
    const int month = 1 + static_cast<int>(rng() % 12);
    const int day = 1 + static_cast<int>(rng() % 28);
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
    rec.Date = date;
    std::string course = "MEADOW CREEK GOLF AND COUNTRY " + std::to_string(rng() % 10);
    course.resize(fl::CourseNameLimit, 'C');
    rec.CourseName = course;
    rec.Rating = rating;
    rec.Slope = slope;
    rec.Comment = std::string(fl::CommentLimit, 'W');
    int total = 0;
    for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
        const int strokes = 3 + static_cast<int>(rng() % 5);
        rec.HoleScore[h] = std::to_string(strokes);
        rec.Putts[h] = std::to_string(1 + rng() % 3);
        total += strokes;
    }
    rec.Score = std::to_string(total);
    rec.AdjScore = std::to_string(total - 1);
    return rec;
}

// Saves table as the golfer's scores with terms of the World Handicap
// System: one score in ten a nine, one in five with a PCC.
inline void SaveWithTerms(std::mt19937 &rng, const fl::TScoreTable &table, const std::string &shortName)
{
    fl::TWhsScoreTermsList terms(static_cast<std::size_t>(table.Count()));
    for (fl::TWhsScoreTerms &t : terms) {
        if (rng() % 10 == 0)
            t.Kind = std::string(rng() % 2 ? fl::WhsFrontText : fl::WhsBackText);
        if (rng() % 5 == 0)
            t.Pcc = std::to_string(static_cast<int>(rng() % 4));
    }
    fl::TGolferScores scores(shortName);
    scores.Assign(table, terms);
    scores.Save();
}

// The catalogue of the courses given (name, rating, slope) with par 72 on
// every one, and their stroke indexes and nines for the World Handicap System.
inline void SaveCatalogue(const std::vector<std::array<std::string, 3>> &played)
{
    fl::TCourseTable courses;
    fl::TWhsCourseTable whsCourses;
    for (std::size_t c = 0; c < played.size(); ++c) {
        fl::TCourseRec &course = courses[courses.Add()];
        course.CourseName = played[c][0];
        course.Rating = played[c][1];
        course.Slope = played[c][2];
        course.ParTotal = "72";
        fl::TWhsCourseRec &whs = whsCourses[whsCourses.Add()];
        whs.CourseName = played[c][0];
        for (std::size_t h = 0; h < fl::HolesPerRound; ++h) {
            constexpr std::array<char, 9> pars{'4', '4', '3', '5', '4', '4', '3', '4', '5'};
            course.Par[h].assign(1, pars[h % 9]);
            whs.StrokeIndex[h] = std::to_string(1 + (h * 7 + c) % 18);
        }
        whs.FrontRating = "35.6";
        whs.FrontSlope = "124";
        whs.BackRating = "35.6";
        whs.BackSlope = "126";
    }
    fl::SaveCourses(courses);
    fl::SaveWhsCourses(whsCourses);
}

} // namespace flbench
