/*
 * Stores a report's lines and lays them out on pages later, so that the same lines can be laid out
 * more than once. Lines written under one heading share it, and a new heading leaves earlier lines
 * with theirs. LayOut wraps the lines to the width the print object gives and breaks the pages
 * itself; a first run with count 0 returns the number of pages that a second run then prints.
 */
#include "pages.h"

#include "engine/columns.h"

#include "data/convert.h"
#include "data/text.h"

namespace fl {
namespace {

// The byte at which the first n characters of utf8 end.
std::size_t BytesOfChars(std::string_view utf8, std::size_t n) { return CutChars(utf8, n).size(); }

} // namespace

void TReportPages::WriteLine(std::string_view line) { lines_.push_back({std::string(line), heading_}); }

void TReportPages::SetPageHeading(std::vector<std::string> lines)
{
    heading_ = std::make_shared<const std::vector<std::string>>(std::move(lines));
}

// Page numbers are drawn only just before a break or at the very end, so a numbered run breaks
// where the counting run did. Without lines nothing is drawn and the result is 1.
int TReportPages::LayOut(TPrintObject &print, float firstLineY, int pageCount) const
{
    const auto chars = static_cast<std::size_t>(print.LineChars());
    int page = 1;
    bool first = true;
    // Under the body, clear of its last line.
    const auto numberPage = [&](const THeading &heading) {
        if (heading && pageCount > 1)
            print.WriteText(TPrintObject::AtLeftMargin, print.BodyBottom() + 1.5f * print.LineHeight(),
                            PageNumberLine(page, pageCount, chars));
    };
    THeading lastHeading;
    for (const TLine &line : lines_) {
        for (const std::string &piece : WrapToChars(line.Text, chars)) {
            if (first) {
                print.WriteText(TPrintObject::AtLeftMargin, firstLineY, piece);
                first = false;
                lastHeading = line.Heading;
                continue;
            }
            if (!print.NextLineFits()) {
                // The number must go out before the break, while the full page is still current;
                // it also moves the current line below the body, which BreakPage sets right again.
                numberPage(lastHeading);
                print.BreakPage();
                ++page;
                if (line.Heading) {
                    for (const std::string &head : *line.Heading)
                        for (const std::string &headPiece : WrapToChars(head, chars))
                            print.WriteLine(headPiece);
                }
            }
            print.WriteLine(piece);
            lastHeading = line.Heading;
        }
    }
    numberPage(lastHeading);
    return page;
}

std::vector<std::string> WrapToChars(std::string_view line, std::size_t chars)
{
    std::vector<std::string> pieces;
    // An empty line still gives one empty piece, so blank lines keep their place on the page.
    if (chars == 0 || CharCount(line) <= chars) {
        pieces.emplace_back(line);
        return pieces;
    }
    const std::size_t indent = line.find_first_not_of(' ') == std::string_view::npos ? 0 : line.find_first_not_of(' ');
    // An indent that leaves no room for a word is not kept.
    const std::string lead(indent < chars / 2 ? indent : 0, ' ');
    std::string_view rest = line;
    bool further = false;
    // With 12 characters, "  alpha beta gamma" gives "  alpha beta" and "  gamma": the blank just
    // after the twelfth character counts as a break, and the second piece has 10 characters of
    // room behind its indent of 2.
    while (!rest.empty()) {
        const std::size_t room = further ? chars - lead.size() : chars;
        if (CharCount(rest) <= room) {
            pieces.push_back((further ? lead : std::string()) + std::string(rest));
            break;
        }
        const std::size_t limit = BytesOfChars(rest, room);
        // The last blank within room characters (or just after them) that
        // has text before it.
        std::size_t cut = rest.substr(0, limit + 1).find_last_of(' ');
        while (cut != std::string_view::npos && cut > 0 && rest[cut - 1] == ' ')
            --cut;
        const bool atBlank = cut != std::string_view::npos && cut > 0
                             && rest.substr(0, cut).find_first_not_of(' ') != std::string_view::npos;
        if (!atBlank)
            cut = limit;
        pieces.push_back((further ? lead : std::string()) + std::string(rest.substr(0, cut)));
        rest.remove_prefix(cut);
        // Blanks at the break are dropped; if nothing else is left, the loop ends without a
        // further piece.
        const std::size_t next = rest.find_first_not_of(' ');
        rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
        further = true;
    }
    return pieces;
}

std::string PageNumberLine(int page, int pageCount, std::size_t chars)
{
    return PadLeft("Page " + IntToStr(page) + " of " + IntToStr(pageCount), chars);
}

} // namespace fl
