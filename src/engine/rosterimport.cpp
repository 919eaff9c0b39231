#include "rosterimport.h"

#include "data/csv.h"
#include "data/text.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace fl {
namespace {

std::string Capitals(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The capital base letters of the Latin letters U+00C0 ... U+017F ("" for the
// signs among them), so that a name keeps its letters in a short name.
constexpr const char *LatinBases[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", // U+00C0
    "E", "E", "E", "E", "I", "I", "I", "I", // U+00C8
    "D", "N", "O", "O", "O", "O", "O", "", // U+00D0
    "O", "U", "U", "U", "U", "Y", "TH", "SS", // U+00D8
    "A", "A", "A", "A", "A", "A", "AE", "C", // U+00E0
    "E", "E", "E", "E", "I", "I", "I", "I", // U+00E8
    "D", "N", "O", "O", "O", "O", "O", "", // U+00F0
    "O", "U", "U", "U", "U", "Y", "TH", "Y", // U+00F8
    "A", "A", "A", "A", "A", "A", "C", "C", // U+0100
    "C", "C", "C", "C", "C", "C", "D", "D", // U+0108
    "D", "D", "E", "E", "E", "E", "E", "E", // U+0110
    "E", "E", "E", "E", "G", "G", "G", "G", // U+0118
    "G", "G", "G", "G", "H", "H", "H", "H", // U+0120
    "I", "I", "I", "I", "I", "I", "I", "I", // U+0128
    "I", "I", "IJ", "IJ", "J", "J", "K", "K", // U+0130
    "K", "L", "L", "L", "L", "L", "L", "L", // U+0138
    "L", "L", "L", "N", "N", "N", "N", "N", // U+0140
    "N", "N", "N", "N", "O", "O", "O", "O", // U+0148
    "O", "O", "OE", "OE", "R", "R", "R", "R", // U+0150
    "R", "R", "S", "S", "S", "S", "S", "S", // U+0158
    "S", "S", "T", "T", "T", "T", "T", "T", // U+0160
    "U", "U", "U", "U", "U", "U", "U", "U", // U+0168
    "U", "U", "U", "U", "W", "W", "Y", "Y", // U+0170
    "Y", "Z", "Z", "Z", "Z", "Z", "Z", "S", // U+0178
};
constexpr char32_t FirstLatin = 0xC0;
constexpr char32_t PastLatin = FirstLatin + std::size(LatinBases);

// The name in capitals of A - Z with each accented Latin letter as its base
// letters ("Öberg" gives "OBERG"); other characters beyond ASCII are dropped,
// a byte that starts no character of UTF-8 with them.
std::string BaseCapitals(std::string_view name)
{
    std::string out;
    for (std::size_t k = 0; k < name.size();) {
        const auto lead = static_cast<unsigned char>(name[k]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++k;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t code = length == 1 ? 0 : lead & (0x7F >> length);
        bool whole = length > 1 && k + length <= name.size();
        for (std::size_t i = 1; whole && i < length; ++i) {
            const auto next = static_cast<unsigned char>(name[k + i]);
            whole = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!whole) {
            ++k;
            continue;
        }
        if (code >= FirstLatin && code < PastLatin)
            out += LatinBases[code - FirstLatin];
        k += length;
    }
    return Capitals(out);
}

// The words of letters and digits of a name in capitals.
std::vector<std::string> Words(std::string_view name)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : std::string(name) + " ") {
        if (Letter(c)) {
            word += c;
        } else if (c == ' ' && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

} // namespace

std::string ProposedShortName(std::string_view longName, const std::function<bool(const std::string &)> &isTaken)
{
    // A name that can name no file (a device's) is as good as taken.
    const auto taken = [&](const std::string &name) { return !IsValidShortName(name) || isTaken(name); };
    // "Given Family", or "Family, Given": the family name makes the short
    // name, the first given name's initial tells two of them apart.
    const std::string name = BaseCapitals(longName);
    const std::size_t comma = name.find(',');
    std::vector<std::string> family = Words(name.substr(0, comma));
    std::vector<std::string> given = comma == std::string::npos ? family : Words(name.substr(comma + 1));
    if (comma != std::string::npos && family.empty())
        family = given;
    std::string base = family.empty() ? "GOLFER" : family.back().substr(0, ShortNameLimit);
    if (!taken(base))
        return base;
    const bool twoNames = comma == std::string::npos ? given.size() > 1 : !given.empty() && family != given;
    if (twoNames) {
        const std::string initial = base.substr(0, ShortNameLimit - 1) + given.front().front();
        if (!taken(initial))
            return initial;
    }
    for (int n = 2;; ++n) {
        const std::string number = std::to_string(n);
        const std::string candidate = base.substr(0, ShortNameLimit - number.size()) + number;
        if (!taken(candidate))
            return candidate;
    }
}

const std::vector<TGolferImportFormat> &GolferImportFormats()
{
    static const std::vector<TGolferImportFormat> formats = {
        {.Name = "Long Name (or Name) and Short Name columns",
         .Needs = "a column of long names (Long Name or Name) and may have one of short names (Short Name)",
         .Columns = {{{"Long Name", "Name"}, GolferField::LongName}, {{"Short Name"}, GolferField::ShortName, false}},
         .Dates = {}},
        // The handicap list's CSV names each golfer listed by the long name.
        {.Name = "Fairlark's handicap list export",
         .Needs = "a column Golfer",
         .Columns = {{{"Golfer"}, GolferField::LongName}},
         .Dates = {}},
    };
    return formats;
}

TGolferImportPlan PlanGolferImport(std::string_view bytes, const TRoster &roster,
                                   const std::function<bool(std::string_view shortName)> &fileExists)
{
    TGolferImportPlan plan;
    plan.Room = MaxGolfers - roster.Count();
    const std::vector<TCsvRecord> records = ReadCsvToImport(bytes, plan.Problem, plan.Form);
    if (records.empty())
        return plan;
    const std::vector<std::string> &header = records.front().Fields;
    const TRecognised<TGolferImportFormat> recognised =
        RecogniseHeader(GolferImportFormats(), header, plan.Form.Separator, plan.Problem);
    if (!recognised.Found)
        return plan;
    plan.Format = recognised.Found->Name;
    int longColumn = -1, shortColumn = -1;
    for (std::size_t c = 0; c < recognised.Places.size(); ++c)
        (recognised.Found->Columns[c].What == GolferField::LongName ? longColumn : shortColumn) = recognised.Places[c];

    // Short names in use, in capitals: the roster's, and those of the rows
    // taken or proposed so far.
    std::set<std::string> used;
    for (int n = 1; n <= roster.Count(); ++n)
        used.insert(Capitals(TrueText(roster[n].ShortName)));
    const auto taken = [&](const std::string &name) { return used.count(name) > 0 || fileExists(name); };
    int importable = 0;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const TCsvRecord &record = records[r];
        TGolferImportRow row;
        row.Row = record.Row;
        const std::string label = "row " + std::to_string(record.Row) + ": ";
        const auto bad = [&](const std::string &why) {
            row.Status = GolferImportStatus::Bad;
            row.Reason = label + why;
        };
        const auto field = [&](int column) {
            const auto k = static_cast<std::size_t>(column);
            return k < record.Fields.size() ? record.Fields[k] : std::string();
        };
        row.LongName = field(longColumn);
        row.ShortName = shortColumn >= 0 ? Capitals(field(shortColumn)) : std::string();
        if (record.Fields.size() != header.size()) {
            bad(std::to_string(record.Fields.size()) + " fields where the first row has "
                + std::to_string(header.size()));
        } else if (row.LongName.empty()) {
            bad("long name is empty");
        } else if (row.LongName.find('\0') != std::string::npos) {
            bad("long name '" + std::string(TrueText(row.LongName)) + "' holds a NUL character");
        } else if (row.LongName.starts_with(ByteOrderMark)) {
            // The roster's line starts with the long name, and a byte order
            // mark at the start of a line is dropped on reading.
            bad("long name '" + row.LongName.substr(ByteOrderMark.size()) + "' starts with a byte order mark (U+FEFF)");
        } else if (row.LongName.find_first_of("~\r\n") != std::string::npos) {
            bad("long name '" + row.LongName + "' holds a \"~\" or a line break");
        } else if (CharCount(row.LongName) > LongNameLimit) {
            bad("long name '" + row.LongName + "' is longer than " + std::to_string(LongNameLimit) + " characters");
        } else if (importable >= plan.Room) {
            bad("no room: the roster holds at most " + std::to_string(MaxGolfers) + " golfers");
        } else if (row.ShortName.empty()) {
            row.ShortName = ProposedShortName(row.LongName, taken);
            row.Status = GolferImportStatus::Proposed;
            row.Reason = label + "no short name: " + row.ShortName + " proposed";
        } else if (!IsValidShortName(row.ShortName)) {
            bad("short name '" + row.ShortName + "' can have only 1 to 8 of the letters A - Z, numbers, dashes and "
                "underlines");
        } else if (used.count(row.ShortName)) {
            bad("short name '" + row.ShortName + "' is taken");
        } else if (fileExists(row.ShortName)) {
            bad("short name '" + row.ShortName + "' is taken by a score file of that name");
        } else {
            row.Status = GolferImportStatus::Ready;
        }
        if (row.Status != GolferImportStatus::Bad) {
            used.insert(row.ShortName);
            ++importable;
        }
        plan.Rows.push_back(std::move(row));
    }
    return plan;
}

} // namespace fl
