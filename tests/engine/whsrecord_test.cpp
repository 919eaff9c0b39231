#include "engine/whsrecord.h"

#include "data/courses.h"
#include "data/whsfiles.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// One course with every par and every stroke index given, saved as the
// course windows save them.
void SaveCourse(const std::string &par, int firstStrokeIndex, bool withWhsFile)
{
    fl::TCourseTable courses;
    fl::TCourseRec &course = courses[courses.Add()];
    course.CourseName = "MEADOW CREEK";
    course.Rating = "70.3";
    course.Slope = "113";
    for (std::size_t h = 0; h < fl::HolesPerRound; ++h)
        course.Par[h] = par;
    fl::SaveCourses(courses);
    fl::TWhsCourseTable whsCourses;
    if (withWhsFile) {
        fl::TWhsCourseRec &whs = whsCourses[whsCourses.Add()];
        whs.CourseName = "MEADOW CREEK";
        for (std::size_t h = 0; h < fl::HolesPerRound; ++h)
            whs.StrokeIndex[h] = std::to_string((static_cast<int>(h) + firstStrokeIndex - 1) % 18 + 1);
    }
    fl::SaveWhsCourses(whsCourses);
}

// One score of 90 at the course.
fl::TScoreTable OneScore()
{
    fl::TScoreTable table;
    fl::TScoreRec &rec = table[table.Add()];
    rec.Date = "20240601";
    rec.CourseName = "MEADOW CREEK";
    rec.Score = "90";
    rec.Rating = "70.3";
    rec.Slope = "113";
    return table;
}

// The scores' figures take the catalogue as its files hold it at each
// reading: a change of the same length, in either file, is seen at once.
TEST(WhsCatalogue, EveryReadingTakesTheFilesAsTheyAreNow)
{
    fltest::TempWorkDir dir;
    const fl::TScoreTable table = OneScore();
    const auto reading = [&] { return fl::WhsScoresWithTerms(table, {}).front(); };

    SaveCourse("4", 1, true);
    const fl::TWhsScore first = reading();
    ASSERT_TRUE(first.Par && first.StrokeIndex);
    EXPECT_EQ((*first.Par)[0], 4);
    EXPECT_EQ((*first.StrokeIndex)[0], 1);
    EXPECT_EQ((*reading().StrokeIndex)[0], 1) << "read again unchanged";

    SaveCourse("5", 1, true);
    EXPECT_EQ((*reading().Par)[0], 5);
    SaveCourse("5", 2, true);
    EXPECT_EQ((*reading().StrokeIndex)[0], 2);
    SaveCourse("5", 2, false);
    EXPECT_FALSE(reading().StrokeIndex) << "the stroke indexes gone with their file";
}

// Another program may write either file in place (as long, a clock tick
// after the reading) or remove it: the next reading sees that too.
TEST(WhsCatalogue, AReadingSeesFilesWrittenInPlaceOrRemoved)
{
    fltest::TempWorkDir dir;
    const fl::TScoreTable table = OneScore();
    const auto reading = [&] { return fl::WhsScoresWithTerms(table, {}).front(); };

    SaveCourse("5", 2, true);
    const std::string parsOfFive = fltest::ReadFile("courses.hkc");
    const std::string secondFirst = fltest::ReadFile("courses.whs");
    SaveCourse("4", 1, true);
    EXPECT_EQ((*reading().StrokeIndex)[0], 1);
    EXPECT_EQ((*reading().Par)[0], 4);

    fltest::WriteFileInPlaceLater("courses.whs", secondFirst);
    EXPECT_EQ((*reading().StrokeIndex)[0], 2);
    fltest::WriteFileInPlaceLater("courses.hkc", parsOfFive);
    EXPECT_EQ((*reading().Par)[0], 5);
    std::filesystem::remove("courses.whs");
    EXPECT_FALSE(reading().StrokeIndex) << "the stroke indexes gone with their file";
    fltest::WriteFile("courses.whs", secondFirst);
    EXPECT_EQ((*reading().StrokeIndex)[0], 2) << "and back with it";
}

} // namespace
