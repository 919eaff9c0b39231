#include "roster.h"

#include "errors.h"
#include "exchangeorder.h"
#include "files.h"
#include "text.h"

#include <algorithm>
#include <optional>

namespace fl {
namespace {

// A name of a file that a short name reaches: files are found in any letter case.
bool NamesAScoreFile(std::string_view base)
{
    std::string capitals(base);
    for (char &c : capitals) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return IsValidShortName(capitals);
}

} // namespace

bool IsValidShortName(std::string_view name)
{
    if (name.empty() || name.size() > static_cast<std::size_t>(ShortNameLimit))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string ScoreFileName(std::string_view shortName)
{
    const std::string_view name = TrueText(shortName);
    if (name.size() != shortName.size() || !NamesAScoreFile(name)) {
        throw EFileNameError("The short name '" + std::string(name)
                             + "' cannot name a golfer file: it must be 1 to 8 of the letters A - Z, numbers, "
                               "dashes and underlines.");
    }
    return std::string(name) + std::string(ScoreFileExtension);
}

void ClearGolferRec(TRoster &roster, int n) { roster[n] = TGolferRec{}; }

void LoadRoster(TRoster &roster, std::vector<std::string> *skipped)
{
    roster.Clear();
    roster.Reserve(MaxGolfers);
    if (skipped)
        skipped->clear();
    if (!DataFileExists(RosterFileName)) {
        for (const std::string &file : ListDataFiles(ScoreFileExtension)) {
            // The name without its extension becomes both names.
            const std::string base = file.substr(0, file.size() - ScoreFileExtension.size());
            if (!NamesAScoreFile(base)) {
                if (skipped)
                    skipped->push_back(file);
                continue;
            }
            const int n = roster.Add();
            roster[n].LongName = base;
            roster[n].ShortName = base;
        }
        return;
    }
    for (const std::string &line : ReadDataLines(RosterFileName)) {
        const int n = roster.Add();
        TGolferRec &rec = roster[n];
        ScanFields(CutChars(line, 60), 2, [&](int field, std::string_view text) {
            if (field == 0)
                rec.LongName = CutChars(text, LongNameLimit);
            else
                rec.ShortName = CutChars(text, ShortNameLimit);
        });
    }
}

void SortRoster(TRoster &roster)
{
    SortLeastFirstBy(roster, [](const TGolferRec &rec) { return TrueText(rec.LongName); });
}

void SaveRoster(const TRoster &roster)
{
    TextFileWriter file{std::string(RosterFileName)};
    std::string line;
    for (int n = 1; n <= roster.Count(); ++n) {
        line.clear();
        AppendField(line, roster[n].LongName);
        AppendField(line, roster[n].ShortName);
        file.WriteLine(line);
    }
    file.Commit();

    std::optional<EFileNameError> refused;
    for (int n = 1; n <= roster.Count(); ++n) {
        try {
            CreateEmptyDataFile(ScoreFileName(roster[n].ShortName));
        } catch (const EFileNameError &e) {
            if (!refused)
                refused = e;
        }
    }
    if (refused)
        throw *refused;
}

std::string SkippedScoreFilesText(const std::vector<std::string> &skipped)
{
    std::string names;
    for (const std::string &name : skipped)
        names += (names.empty() ? "" : ", ") + name;
    return "These score files were left as they are and are not in the roster, because their names are not "
           "short golfer names (1 to 8 of the letters A - Z, numbers, dashes and underlines): "
           + names + ".";
}

} // namespace fl
