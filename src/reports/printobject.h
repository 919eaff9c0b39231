#pragma once

#include "reports/printdevice.h"

#include "data/lines.h"

#include <cstdint>
#include <string_view>

namespace fl {

// The page layout of a printed report: positions in inches from the top-left
// corner of the sheet, margins, a body area and lines written one below the
// other with a new page when the body is full. It prints only text and never
// wraps it. One object per document; the device must outlive it.
class TPrintObject final : public TLineSink {
public:
    // For WriteText: X at the left margin, Y on the line after the last one.
    static constexpr float AtLeftMargin = -1.0f;
    static constexpr float OnNextLine = -1.0f;
    // Longer texts are cut to this many characters.
    static constexpr int TextLimit = 255;

    explicit TPrintObject(TPrintDevice &device);

    // Starts the document and its first page, reads the printer and sets the
    // margins to the unprintable strips.
    void BeginDocument();
    // Inches. A margin that is not positive, or a pair that reaches across the
    // sheet, falls back to the printer's strips; no margin lies inside a strip.
    void SetPageMargins(float top, float bottom, float left, float right);
    // Inches from the sheet's top; the next line written on the next line
    // lands at top.
    void SetBodyArea(float top, float bottom);
    void SelectFont(std::string_view name, int size, TFontStyle style);
    void GoToBodyTop();
    // Writes text with its top-left corner at (x, y) inches. At OnNextLine it
    // goes one line height below the last line, on a new page when its top
    // would fall below the body; an explicit y never breaks the page.
    void WriteText(float x, float y, std::string_view text);
    void BreakPage();
    void EndDocument();

    // A line of the current font, in inches.
    float LineHeight() const;

    // Inches to device units drop the fraction.
    std::int16_t InchesToDeviceX(float inches) const;
    std::int16_t InchesToDeviceY(float inches) const;
    float DeviceToInchesX(std::int16_t units) const;
    float DeviceToInchesY(std::int16_t units) const;

    // A line at the left margin below the last one.
    void WriteLine(std::string_view line) override { WriteText(AtLeftMargin, OnNextLine, line); }

    std::int16_t TopMargin() const { return topMargin_; }
    std::int16_t BottomMargin() const { return bottomMargin_; }
    std::int16_t LeftMargin() const { return leftMargin_; }
    std::int16_t RightMargin() const { return rightMargin_; }
    // The top of the line written last, in inches from the sheet's top.
    float CurrentLine() const { return currentLine_; }
    float BodyBottom() const { return bodyBottom_; }
    // Whether a line written on the next line stays on this page.
    bool NextLineFits() const;
    // The characters of the current font that fit between the left and the
    // right margin; 0 when the font does not tell its width.
    int LineChars() const;

private:
    void ReadDeviceMetrics();
    void RaiseMarginsToStrips();

    TPrintDevice &device_;

    std::int16_t topMargin_ = 0;
    std::int16_t bottomMargin_ = 0;
    std::int16_t leftMargin_ = 0;
    std::int16_t rightMargin_ = 0;
    std::int16_t vertRes_ = 0;
    std::int16_t horzRes_ = 0;
    std::int16_t physWidth_ = 0;
    std::int16_t physHeight_ = 0;
    float pageHeight_ = 0;
    float pageWidth_ = 0;
    std::int16_t unprintLeft_ = 0;
    std::int16_t unprintRight_ = 0;
    std::int16_t unprintTop_ = 0;
    std::int16_t unprintBottom_ = 0;
    float bodyTop_ = 0;
    float bodyBottom_ = 0;
    float currentLine_ = 0;
    TTextMetrics metrics_;
};

// The set-up every report prints with: the document begun, half-inch margins,
// the body from 1 to 10 inches, Courier 12 point, at the body's top.
void BeginReport(TPrintObject &print);

} // namespace fl
