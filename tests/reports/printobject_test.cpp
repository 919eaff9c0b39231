#include "reports/printobject.h"

#include "data/scores.h"
#include "data/text.h"
#include "engine/index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using fl::TFontStyle;
using fl::TPrintObject;

namespace {

// A printer that writes down what it was asked to do. Its font's line is
// given per point size, in device units.
class TRecordingDevice : public fl::TPrintDevice {
public:
    struct Drawn {
        int page;
        int x;
        int y;
        std::string text;
    };

    int dpiX = 300;
    int dpiY = 300;
    fl::TDeviceSize physical{2550, 3300}; // a letter sheet at 300 pixels per inch
    fl::TDevicePoint offset{0, 0};
    fl::TDeviceSize printable{2550, 3300};
    std::map<int, fl::TTextMetrics> fonts;

    int page = 0;
    bool open = false;
    int size = 12;
    std::vector<Drawn> drawn;

    // Lines of a quarter inch by default: positions in inches add up exactly.
    TRecordingDevice() { SetLine(12, 75, 0); }

    // The line of a point size: cell height and external leading.
    void SetLine(int points, int height, int leading) { fonts[points] = fl::TTextMetrics{height, leading}; }

    void BeginDoc() override
    {
        open = true;
        page = 1;
    }
    void EndDoc() override { open = false; }
    void NewPage() override { ++page; }
    int PixelsPerInchX() const override { return dpiX; }
    int PixelsPerInchY() const override { return dpiY; }
    fl::TDeviceSize PhysicalPageSize() const override { return physical; }
    fl::TDevicePoint PrintingOffset() const override { return offset; }
    fl::TDeviceSize PrintableSize() const override { return printable; }
    void SetFont(std::string_view, int points, TFontStyle) override { size = points; }
    fl::TTextMetrics TextMetrics() const override { return fonts.at(size); }
    void TextOut(int x, int y, std::string_view text) override { drawn.push_back({page, x, y, std::string(text)}); }

    // Unprintable strips on all four sides.
    void SetStrips(int left, int top, int right, int bottom)
    {
        offset = {left, top};
        printable = {physical.Width - left - right, physical.Height - top - bottom};
    }
};

// Lines on the next line until one lands on a new page; returns the first
// line of that page.
TRecordingDevice::Drawn FirstLineOfNextPage(TPrintObject &print, TRecordingDevice &device)
{
    const int page = device.page;
    for (int n = 0; n < 1000 && device.page == page; ++n)
        print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "line");
    return device.drawn.back();
}

} // namespace

// Inches to device units drop the fraction; each axis has its own resolution.
TEST(PrintObject, ConvertsInchesToDeviceUnitsDroppingTheFraction)
{
    struct Case {
        int dpiX, dpiY;
        float inches;
        int x, y;
    };
    const Case cases[] = {
        {300, 300, 0.999f, 299, 299}, {300, 300, 0.5f, 150, 150},      {300, 300, 1.0f, 300, 300},
        {300, 600, 0.999f, 299, 599}, {600, 300, 0.7f, 419, 209},   {300, 300, 0.0f, 0, 0},
        {1200, 1200, 10.0f, 12000, 12000}, {96, 72, 2.25f, 216, 162},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpiX << "x" << c.dpiY << " " << c.inches);
        TRecordingDevice device;
        device.dpiX = c.dpiX;
        device.dpiY = c.dpiY;
        TPrintObject print(device);
        print.BeginDocument();
        EXPECT_EQ(print.InchesToDeviceX(c.inches), c.x);
        EXPECT_EQ(print.InchesToDeviceY(c.inches), c.y);
    }
    TRecordingDevice device;
    device.dpiY = 600;
    TPrintObject print(device);
    print.BeginDocument();
    EXPECT_FLOAT_EQ(print.DeviceToInchesX(150), 0.5f);
    EXPECT_FLOAT_EQ(print.DeviceToInchesY(150), 0.25f);
}

// No margin lies inside the printer's unprintable strips; a margin that is not
// positive, or a pair that reaches across the sheet, falls back to the strips.
TEST(PrintObject, MarginsFallBackToAndAreRaisedToTheUnprintableStrips)
{
    struct Case {
        const char *name;
        int left, top, right, bottom;                         // strips
        float mTop, mBottom, mLeft, mRight;                   // asked for
        int wantTop, wantBottom, wantLeft, wantRight;         // device units
    };
    const Case cases[] = {
        {"no strips: half an inch", 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 150, 150, 150, 150},
        {"a 200-pixel left strip wins", 200, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 150, 150, 200, 150},
        {"strips below the margins", 60, 75, 45, 90, 0.5f, 0.5f, 0.5f, 0.5f, 150, 150, 150, 150},
        {"zero and negative margins", 60, 75, 45, 90, 0.0f, -1.0f, 0.0f, -0.5f, 75, 90, 60, 45},
        {"no strips, zero margins", 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0},
        {"left and right across the sheet", 60, 75, 45, 90, 1.0f, 1.0f, 4.25f, 4.25f, 300, 300, 60, 45},
        {"top and bottom across the sheet", 60, 75, 45, 90, 6.0f, 5.0f, 1.0f, 1.0f, 75, 90, 300, 300},
        {"just short of the width", 0, 0, 0, 0, 1.0f, 1.0f, 4.0f, 4.49f, 300, 300, 1200, 1346},
        {"a strip that comes back a unit short", 3, 3, 3, 3, 0.0f, 0.0f, 0.0f, 0.0f, 3, 3, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingDevice device;
        device.SetStrips(c.left, c.top, c.right, c.bottom);
        TPrintObject print(device);
        print.BeginDocument();
        EXPECT_EQ(print.LeftMargin(), c.left) << "the document starts with the strips";
        EXPECT_EQ(print.TopMargin(), c.top);
        EXPECT_EQ(print.RightMargin(), c.right);
        EXPECT_EQ(print.BottomMargin(), c.bottom);
        print.SetPageMargins(c.mTop, c.mBottom, c.mLeft, c.mRight);
        EXPECT_EQ(print.TopMargin(), c.wantTop);
        EXPECT_EQ(print.BottomMargin(), c.wantBottom);
        EXPECT_EQ(print.LeftMargin(), c.wantLeft);
        EXPECT_EQ(print.RightMargin(), c.wantRight);
    }
}

// Positions count from the sheet's corner; the printer draws from the corner
// of its printable area.
TEST(PrintObject, DrawsRelativeToThePrintableAreaAndNeverInsideAStrip)
{
    struct Case {
        const char *name;
        float x, y;
        int drawnX, drawnY;
    };
    // Strips: 200 left, 60 top, 30 right, 90 bottom; margins half an inch.
    const Case cases[] = {
        {"at the left margin", TPrintObject::AtLeftMargin, 1.0f, 0, 240},
        {"an explicit x", 2.0f, 1.0f, 400, 240},
        {"an x inside the left strip", 0.1f, 1.0f, 0, 240},
        {"a y inside the top strip", 1.0f, 0.1f, 100, 0},
        {"y zero is a position", 1.0f, 0.0f, 100, 0},
        {"a y beyond the sheet", 1.0f, 12.0f, 100, 3300 - 90 - 60},
        {"a y on the sheet's bottom edge", 1.0f, 11.0f, 100, 3300 - 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingDevice device;
        device.SetStrips(200, 60, 30, 90);
        TPrintObject print(device);
        fl::BeginReport(print);
        print.WriteText(c.x, c.y, "text");
        ASSERT_EQ(device.drawn.size(), 1u);
        EXPECT_EQ(device.drawn[0].x, c.drawnX);
        EXPECT_EQ(device.drawn[0].y, c.drawnY);
        EXPECT_EQ(device.page, 1);
    }
}

// With lines of exactly a quarter inch the body from 1 to 10 inches holds 37:
// the one whose top is on 10.0 inches stays, the next one breaks the page.
TEST(PrintObject, ALineWhoseTopIsOnTheBodyBottomStaysOnThePage)
{
    TRecordingDevice device;
    device.SetLine(12, 70, 5);
    TPrintObject print(device);
    fl::BeginReport(print);
    ASSERT_FLOAT_EQ(print.LineHeight(), 0.25f);
    print.WriteText(TPrintObject::AtLeftMargin, 1.0f, "line 1");
    for (int n = 2; n <= 38; ++n)
        print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "line " + std::to_string(n));
    ASSERT_EQ(device.drawn.size(), 38u);
    EXPECT_EQ(device.drawn[36].text, "line 37");
    EXPECT_EQ(device.drawn[36].page, 1);
    EXPECT_EQ(device.drawn[36].y, 3000);
    EXPECT_EQ(device.drawn[37].page, 2);
    EXPECT_EQ(device.drawn[37].y, 300);
    EXPECT_FLOAT_EQ(print.CurrentLine(), 1.0f);
}

// Whatever the font, the first line of a new page has its top on the body top.
TEST(PrintObject, AfterAPageBreakTheNextLineIsAtTheBodyTop)
{
    struct Case {
        int dpi;
        int height, leading;
        int topStrip;
    };
    const Case cases[] = {
        {300, 50, 0, 0}, {300, 47, 3, 0}, {300, 61, 0, 75}, {300, 83, 2, 13},
        {600, 113, 7, 0}, {1200, 227, 0, 50}, {1200, 197, 11, 0}, {72, 14, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, line " << c.height << "+" << c.leading);
        TRecordingDevice device;
        device.dpiX = device.dpiY = c.dpi;
        device.physical = {c.dpi * 17 / 2, c.dpi * 11};
        device.SetStrips(0, c.topStrip, 0, 0);
        device.SetLine(12, c.height, c.leading);
        TPrintObject print(device);
        fl::BeginReport(print);
        print.WriteText(TPrintObject::AtLeftMargin, 1.0f, "first");
        for (int page = 2; page <= 3; ++page) {
            const TRecordingDevice::Drawn first = FirstLineOfNextPage(print, device);
            EXPECT_EQ(first.page, page);
            EXPECT_EQ(first.y, c.dpi - c.topStrip);
        }
        // No line's top lies below 10 inches.
        for (const TRecordingDevice::Drawn &line : device.drawn)
            EXPECT_LE(line.y + c.topStrip, 10 * c.dpi);
    }
}

// An explicit position never breaks the page, even below the body, and the
// next line follows it.
TEST(PrintObject, AnExplicitYNeverBreaksThePage)
{
    TRecordingDevice device;
    TPrintObject print(device);
    fl::BeginReport(print);
    print.WriteText(TPrintObject::AtLeftMargin, 10.5f, "below the body");
    EXPECT_EQ(device.page, 1);
    EXPECT_FLOAT_EQ(print.CurrentLine(), 10.5f);
    print.WriteText(TPrintObject::AtLeftMargin, 2.0f, "back up");
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "after it");
    EXPECT_EQ(device.drawn.back().page, 1);
    EXPECT_EQ(device.drawn.back().y, 675);
    print.WriteText(TPrintObject::AtLeftMargin, 10.5f, "below again");
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "on a new page");
    EXPECT_EQ(device.drawn.back().page, 2);
    EXPECT_EQ(device.drawn.back().y, 300);
}

// A new font changes the step of the lines that follow, not the place reached.
TEST(PrintObject, ALargerFontChangesTheStepOfTheFollowingLines)
{
    TRecordingDevice device;
    device.SetLine(24, 145, 5);
    TPrintObject print(device);
    fl::BeginReport(print);
    print.WriteText(TPrintObject::AtLeftMargin, 1.0f, "small");
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "small");
    print.SelectFont("Courier", 24, TFontStyle{TFontStyle::Bold});
    EXPECT_FLOAT_EQ(print.CurrentLine(), 1.25f);
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "large");
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "large");
    ASSERT_EQ(device.drawn.size(), 4u);
    EXPECT_EQ(device.drawn[1].y, 375);
    EXPECT_EQ(device.drawn[2].y, 525);
    EXPECT_EQ(device.drawn[3].y, 675);
}

// An empty text is how a report leaves a line empty: it takes its line.
TEST(PrintObject, AnEmptyTextAdvancesTheLine)
{
    TRecordingDevice device;
    TPrintObject print(device);
    fl::BeginReport(print);
    print.WriteText(TPrintObject::AtLeftMargin, 1.0f, "title");
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "");
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "after the gap");
    ASSERT_EQ(device.drawn.size(), 3u);
    EXPECT_EQ(device.drawn[1].text, "");
    EXPECT_EQ(device.drawn[2].y, 450);
}

// The body area's top is where the next line on the next line goes.
TEST(PrintObject, TheNextLineAfterSettingTheBodyLandsOnItsTop)
{
    TRecordingDevice device;
    device.SetLine(12, 49, 0);
    TPrintObject print(device);
    print.BeginDocument();
    EXPECT_FLOAT_EQ(print.CurrentLine(), 0.0f);
    print.SelectFont("Courier", 12, TFontStyle{});
    print.SetBodyArea(2.0f, 9.0f);
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, "first body line");
    EXPECT_EQ(device.drawn.back().y, 600);
    EXPECT_EQ(device.drawn.back().x, 0) << "no margins were asked for and the printer has no strips";
    print.EndDocument();
    EXPECT_FALSE(device.open);
}

// A text is cut to 255 characters, never inside a character.
TEST(PrintObject, CutsATextTo255Characters)
{
    TRecordingDevice device;
    TPrintObject print(device);
    fl::BeginReport(print);
    std::string text;
    for (int n = 0; n < 300; ++n)
        text += "\xC3\xA9"; // é
    print.WriteText(TPrintObject::AtLeftMargin, 1.0f, text);
    print.WriteText(TPrintObject::AtLeftMargin, TPrintObject::OnNextLine, std::string(255, 'x'));
    ASSERT_EQ(device.drawn.size(), 2u);
    EXPECT_EQ(fl::CharCount(device.drawn[0].text), 255u);
    EXPECT_EQ(device.drawn[0].text.size(), 510u);
    EXPECT_EQ(device.drawn[1].text.size(), 255u);
}

// The index explanation is printed through the layout: each line at the left
// margin below the last.
TEST(PrintObject, PrintsTheIndexExplanationLineByLine)
{
    TRecordingDevice device;
    device.SetStrips(30, 30, 30, 30);
    TPrintObject print(device);
    fl::BeginReport(print);
    print.WriteText(TPrintObject::AtLeftMargin, 1.0f, "FAIRLARK PERSONAL GOLF HISTORY FOR:  Pat Doe");
    fl::TScoreTable scores;
    fl::TUsedScores used{};
    fl::HandicapIndex(scores, fl::ScoreSource::AdjustedFirst, 1, fl::IndexOutput::Lines(print), "Pat Doe", used);
    ASSERT_GE(device.drawn.size(), 3u);
    EXPECT_EQ(device.drawn[1].text.rfind("0 scores on file for Pat Doe", 0), 0u) << device.drawn[1].text;
    for (std::size_t n = 1; n < device.drawn.size(); ++n) {
        EXPECT_EQ(device.drawn[n].x, 150 - 30);
        EXPECT_EQ(device.drawn[n].y, 300 - 30 + static_cast<int>(n) * 75);
    }
}
