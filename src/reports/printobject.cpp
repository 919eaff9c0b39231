/*
 * Places text on the printer's pages, taking positions in inches from the sheet's top-left corner
 * and turning them into device units when drawing. The device's measurements are read when the
 * document begins and again after each font change, and line height, line width and margins rest
 * on them. The current line, the top of the line last written, ties WriteText, NextLineFits and
 * BreakPage together.
 */
#include "printobject.h"

#include "data/text.h"

#include <cmath>

namespace fl {
namespace {

// The printer reports whole device units that fit 16 bits at any resolution
// the program prints with.
std::int16_t Units(int value) { return static_cast<std::int16_t>(value); }

std::int16_t WholeUnits(float inches, std::int16_t perInch)
{
    // Double holds the product of a float and a 16-bit number exactly, so
    // the cut falls where the exact value lies: 0.999 inch at 300 is 299.
    return Units(static_cast<int>(std::trunc(static_cast<double>(inches) * perInch)));
}

float Inches(std::int16_t units, std::int16_t perInch)
{
    return static_cast<float>(static_cast<double>(units) / perInch);
}

// Two opposite margins that together reach across the page both become the
// strips; then each that is not positive becomes its strip.
void FallBackToStrips(float &first, float &second, float page, float firstStrip, float secondStrip)
{
    // On a page 8.5 inches wide, margins of 5 and 4 leave no room, so both give way to the strips.
    if (static_cast<double>(first) + second >= page) {
        first = firstStrip;
        second = secondStrip;
    }
    if (first <= 0)
        first = firstStrip;
    if (second <= 0)
        second = secondStrip;
}

} // namespace

TPrintObject::TPrintObject(TPrintDevice &device) : device_(device) {}

void TPrintObject::BeginDocument()
{
    device_.BeginDoc();
    ReadDeviceMetrics();
    // The margins start at the unprintable strips, so a caller's own margins have to be set after
    // BeginDocument.
    SetPageMargins(DeviceToInchesY(unprintTop_), DeviceToInchesY(unprintBottom_), DeviceToInchesX(unprintLeft_),
                   DeviceToInchesX(unprintRight_));
    currentLine_ = 0;
}

void TPrintObject::ReadDeviceMetrics()
{
    metrics_ = device_.TextMetrics();
    vertRes_ = Units(device_.PixelsPerInchY());
    horzRes_ = Units(device_.PixelsPerInchX());
    const TDevicePoint offset = device_.PrintingOffset();
    unprintLeft_ = Units(offset.X);
    unprintTop_ = Units(offset.Y);
    const TDeviceSize physical = device_.PhysicalPageSize();
    physWidth_ = Units(physical.Width);
    physHeight_ = Units(physical.Height);
    pageWidth_ = Inches(physWidth_, horzRes_);
    pageHeight_ = Inches(physHeight_, vertRes_);
    const TDeviceSize printable = device_.PrintableSize();
    // The device tells only the left and top strips; the opposite ones are what remains of the
    // sheet: 2550 wide, with 50 at the left and 2450 printable, leaves 50 at the right.
    unprintRight_ = Units(physWidth_ - unprintLeft_ - printable.Width);
    unprintBottom_ = Units(physHeight_ - unprintTop_ - printable.Height);
    RaiseMarginsToStrips();
}

void TPrintObject::RaiseMarginsToStrips()
{
    if (topMargin_ < unprintTop_)
        topMargin_ = unprintTop_;
    if (bottomMargin_ < unprintBottom_)
        bottomMargin_ = unprintBottom_;
    if (leftMargin_ < unprintLeft_)
        leftMargin_ = unprintLeft_;
    if (rightMargin_ < unprintRight_)
        rightMargin_ = unprintRight_;
}

void TPrintObject::SetPageMargins(float top, float bottom, float left, float right)
{
    FallBackToStrips(left, right, pageWidth_, DeviceToInchesX(unprintLeft_), DeviceToInchesX(unprintRight_));
    FallBackToStrips(top, bottom, pageHeight_, DeviceToInchesY(unprintTop_), DeviceToInchesY(unprintBottom_));

    topMargin_ = InchesToDeviceY(top);
    bottomMargin_ = InchesToDeviceY(bottom);
    leftMargin_ = InchesToDeviceX(left);
    rightMargin_ = InchesToDeviceX(right);
    // A strip converted to inches and back can come out a unit short.
    RaiseMarginsToStrips();
}

void TPrintObject::SetBodyArea(float top, float bottom)
{
    bodyTop_ = top;
    bodyBottom_ = bottom;
    // One line above the top, so that the next line lands on it. This uses the current font's
    // height, and a later font change does not adjust it.
    currentLine_ = top - LineHeight();
}

void TPrintObject::SelectFont(std::string_view name, int size, TFontStyle style)
{
    device_.SetFont(name, size, style);
    // The new font changes line height and character width, so both must be read again before
    // anything is placed or wrapped.
    ReadDeviceMetrics();
}

void TPrintObject::GoToBodyTop() { currentLine_ = bodyTop_; }

void TPrintObject::WriteText(float x, float y, std::string_view text)
{
    int px = x >= 0 ? InchesToDeviceX(x) : leftMargin_;
    if (px < unprintLeft_)
        px = unprintLeft_;

    int py = 0;
    // Zero and values a hair below it are still positions on the sheet; anything from -0.01 down
    // asks for the next line.
    if (static_cast<double>(y) > -0.01) {
        py = InchesToDeviceY(y);
        if (py < unprintTop_)
            py = unprintTop_;
        if (py > physHeight_)
            py = physHeight_ - unprintBottom_;
        // The position asked for is kept, even if the text was drawn lower to clear the top strip,
        // and following lines count from it.
        currentLine_ = y;
    } else {
        const float step = LineHeight();
        if (!NextLineFits())
            BreakPage();
        // After a break the current line stands one step above the body, so this sum is the body's
        // top.
        py = InchesToDeviceY(currentLine_ + step);
        currentLine_ += step;
    }

    // px and py count from the sheet's corner but the device draws from the printable area's: 150
    // with a strip of 50 is drawn at 100.
    device_.TextOut(px - unprintLeft_, py - unprintTop_, CutChars(text, TextLimit));
}

bool TPrintObject::NextLineFits() const
{
    // A line whose top lies exactly on the body's bottom still belongs to
    // this page.
    return static_cast<double>(currentLine_) + LineHeight() <= bodyBottom_;
}

int TPrintObject::LineChars() const
{
    if (metrics_.CharWidth <= 0)
        return 0;
    // A part of a character does not count. A sheet of 2550 units with margins of 150 and
    // characters 30 wide takes 75.
    return (physWidth_ - leftMargin_ - rightMargin_) / metrics_.CharWidth;
}

void TPrintObject::BreakPage()
{
    currentLine_ = bodyTop_ - LineHeight();
    device_.NewPage();
}

void TPrintObject::EndDocument() { device_.EndDoc(); }

float TPrintObject::LineHeight() const
{
    return static_cast<float>(static_cast<double>(metrics_.Height + metrics_.ExternalLeading) / vertRes_);
}

std::int16_t TPrintObject::InchesToDeviceX(float inches) const { return WholeUnits(inches, horzRes_); }
std::int16_t TPrintObject::InchesToDeviceY(float inches) const { return WholeUnits(inches, vertRes_); }
float TPrintObject::DeviceToInchesX(std::int16_t units) const { return Inches(units, horzRes_); }
float TPrintObject::DeviceToInchesY(std::int16_t units) const { return Inches(units, vertRes_); }

// The order matters: beginning the document resets the margins, and choosing the font changes the
// line height. The current line is therefore set last, at the body's top, from where a next line
// would go one line lower.
void BeginReport(TPrintObject &print)
{
    print.BeginDocument();
    print.SetPageMargins(0.5f, 0.5f, 0.5f, 0.5f);
    print.SetBodyArea(1.0f, 10.0f);
    print.SelectFont("Courier", 12, TFontStyle{});
    print.GoToBodyTop();
}

} // namespace fl
