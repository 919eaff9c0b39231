/*
 * Turns the bytes of a CSV file into a plan for adding golfers, leaving the roster itself
 * unchanged. PlanGolferImport finds the columns from the first row, then judges the other rows
 * from top to bottom as ready, proposed or bad. Rows that pass use up room and short names, so the
 * result for a row depends on those above it. Where a row gives no short name, ProposedShortName
 * makes one from the long name.
 */
#include "rosterimport.h"

#include "csv.h"
#include "text.h"

#include <algorithm>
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

// Digits count as letters here, and small letters do not, so the text must go through Capitals
// first.
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

} // namespace

std::string ProposedShortName(std::string_view longName, const std::function<bool(const std::string &)> &isTaken)
{
    // A name that can name no file (a device's) is as good as taken.
    const auto taken = [&](const std::string &name) { return !IsValidShortName(name) || isTaken(name); };
    const std::string name = Capitals(longName);
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word, which would otherwise never reach the list.
    for (const char c : name + " ") {
        // Only a space ends a word; other characters are dropped and the word goes on, so
        // "O'Brien-Smith" becomes OBRIENSMITH and, cut to eight, OBRIENSM.
        if (Letter(c)) {
            word += c;
        } else if (c == ' ' && !word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    std::string base = words.empty() ? "GOLFER" : words.back().substr(0, ShortNameLimit);
    if (!taken(base))
        return base;
    if (words.size() > 1) {
        // John Smith becomes SMITHJ when SMITH is taken. A base of eight characters gives up its
        // last one: CHRISTOP with the initial A becomes CHRISTOA.
        const std::string initial = base.substr(0, ShortNameLimit - 1) + words.front().front();
        if (!taken(initial))
            return initial;
    }
    // Numbers go onto the base without the initial, which is cut to make room: CHRISTOP gives
    // CHRISTO2, and from ten on CHRIST10. The loop ends only when isTaken lets a name through.
    for (int n = 2;; ++n) {
        const std::string number = std::to_string(n);
        const std::string candidate = base.substr(0, ShortNameLimit - number.size()) + number;
        if (!taken(candidate))
            return candidate;
    }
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
    int longColumn = -1, shortColumn = -1;
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string key = CsvHeaderKey(header[k]);
        // A "longname" column wins over "name" wherever it stands: "name" counts only while no
        // column is chosen, and a later "longname" replaces it.
        if (key == "longname" || (key == "name" && longColumn < 0))
            longColumn = static_cast<int>(k);
        else if (key == "shortname")
            shortColumn = static_cast<int>(k);
    }
    if (longColumn < 0) {
        plan.Problem = "The first row names no column Long Name: a file to import needs a column of long names "
                       "(Long Name or Name) and may have one of short names (Short Name).";
        return plan;
    }

    // Short names in use, in capitals: the roster's, and those of the rows
    // taken or proposed so far.
    std::set<std::string> used;
    for (int n = 1; n <= roster.Count(); ++n)
        used.insert(Capitals(TrueText(roster[n].ShortName)));
    // Covers score files on disk as well as names in use, so that a new golfer is not proposed the
    // file of a golfer outside the roster.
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
        // A row can have fewer fields than the first one, and its texts are taken before the count
        // is checked, so a field beyond its end reads as empty.
        const auto field = [&](int column) {
            const auto k = static_cast<std::size_t>(column);
            return k < record.Fields.size() ? record.Fields[k] : std::string();
        };
        row.LongName = field(longColumn);
        row.ShortName = shortColumn >= 0 ? Capitals(field(shortColumn)) : std::string();
        // The first test that fails gives the reason. The field count comes first because in a row
        // with a field too many or too few the texts may stand under the wrong headings.
        if (record.Fields.size() != header.size()) {
            bad(std::to_string(record.Fields.size()) + " fields where the first row has "
                + std::to_string(header.size()));
        } else if (row.LongName.empty()) {
            bad("long name is empty");
        } else if (row.LongName.find_first_of("~\r\n") != std::string::npos) {
            // In the roster file a "~" would end the field early and a line break would split the
            // golfer's line.
            bad("long name '" + row.LongName + "' holds a \"~\" or a line break");
        } else if (CharCount(row.LongName) > LongNameLimit) {
            bad("long name '" + row.LongName + "' is longer than " + std::to_string(LongNameLimit) + " characters");
        } else if (importable >= plan.Room) {
            // Bad rows take no room: with 298 golfers on the roster, two rows can still pass,
            // however many bad ones stand between them.
            bad("no room: the roster holds at most " + std::to_string(MaxGolfers) + " golfers");
        } else if (row.ShortName.empty()) {
            // A name proposed here is taken for the rows below: if John Smith gets SMITH, a later
            // row that asks for SMITH itself is bad.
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
        // Bad rows are kept too, so the plan has one entry for each record after the first, in
        // file order.
        plan.Rows.push_back(std::move(row));
    }
    return plan;
}

} // namespace fl
