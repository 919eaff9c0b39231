#include "roster.h"

#include "errors.h"
#include "files.h"
#include "text.h"

#include <optional>

namespace fl {

std::string ScoreFileName(std::string_view shortName)
{
    const std::string_view name = TrueText(shortName);
    const bool unsafe = name.empty() || shortName.find('\0') != std::string_view::npos
                        || name.find("..") != std::string_view::npos;
    if (unsafe) {
        throw EFileNameError("The short name '" + std::string(name)
                             + "' cannot name a golfer file: it must not be empty or hold \"..\", "
                               "a path separator, a control character or a NUL.");
    }
    std::string file = std::string(name) + std::string(ScoreFileExtension);
    try {
        CheckBareName(file);
    } catch (const EFileNameError &) {
        throw EFileNameError("The short name '" + std::string(name)
                             + "' cannot name a golfer file: it must not be empty or hold \"..\", "
                               "a path separator, a control character or a NUL.");
    }
    return file;
}

void ClearGolferRec(TRoster &roster, int n) { roster[n] = TGolferRec{}; }

void LoadRoster(TRoster &roster)
{
    roster.Clear();
    roster.Reserve(MaxGolfers);
    if (!DataFileExists(RosterFileName)) {
        for (const std::string &file : ListDataFiles(ScoreFileExtension)) {
            // The name without its extension becomes both names. (Names of
            // more than eight characters are kept whole, so that the golfer
            // still reaches the file.)
            const std::string base = file.substr(0, file.size() - ScoreFileExtension.size());
            if (base.empty())
                continue;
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
    ExchangeSortDescendingPasses(roster, [](const TGolferRec &rec) { return TrueText(rec.LongName); });
}

void SaveRoster(const TRoster &roster)
{
    std::string content;
    for (int n = 1; n <= roster.Count(); ++n) {
        content += TrueText(roster[n].LongName);
        content += FieldEnd;
        content += TrueText(roster[n].ShortName);
        content += FieldEnd;
        content += "\r\n";
    }
    WriteDataFile(RosterFileName, content);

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

} // namespace fl
