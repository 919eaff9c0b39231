#pragma once

#include "data/errors.h"

#include <cstdint>
#include <string_view>

namespace fl {

// The style of a printer font: four flags in one byte.
struct TFontStyle {
    static constexpr std::uint8_t Bold = 1;
    static constexpr std::uint8_t Italic = 2;
    static constexpr std::uint8_t Underline = 4;
    static constexpr std::uint8_t StrikeOut = 8;

    std::uint8_t Flags = 0;

    bool Has(std::uint8_t flag) const { return (Flags & flag) != 0; }
};

// What the layout needs to know of the current font, in device units.
struct TTextMetrics {
    int Height = 0;          // of a character cell: ascent and descent
    int ExternalLeading = 0; // the gap the font wants between two lines
    int CharWidth = 0;       // the advance of one character of a fixed-pitch font; 0 unknown
};

struct TDeviceSize {
    int Width = 0;
    int Height = 0;
};

struct TDevicePoint {
    int X = 0;
    int Y = 0;
};

// A printer failed: it is in use, cannot be opened, or refused a page.
class EPrinterError : public EFailure {
public:
    using EFailure::EFailure;
};

// The printer as the page layout sees it. Device units are the printer's
// pixels; sizes and offsets are measured on the whole sheet, while drawing
// positions count from the top-left corner of the printable area. Texts are
// UTF-8. Failures throw EPrinterError.
class TPrintDevice {
public:
    virtual ~TPrintDevice() = default;

    // Begins a document, which also starts its first page.
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;

    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    // The whole sheet.
    virtual TDeviceSize PhysicalPageSize() const = 0;
    // Where the printable area starts: the unprintable strips at the left and
    // at the top of the sheet.
    virtual TDevicePoint PrintingOffset() const = 0;
    virtual TDeviceSize PrintableSize() const = 0;

    // Size in points.
    virtual void SetFont(std::string_view name, int size, TFontStyle style) = 0;
    virtual TTextMetrics TextMetrics() const = 0;
    // Draws text in the current font with the top-left corner of its first
    // character cell at (x, y).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
};

} // namespace fl
