/*
 * Reads, sorts and saves the roster file, two fields per line, and decides which short names may
 * name a score file. Each load ends in RosterFrom, which falls back on the folder's score files
 * when the roster file is missing. Each save goes through WriteRoster, directly or handed to
 * SaveTableOver along with the other pieces a merge needs. SaveRosterOver depends on a mark that
 * LoadRosterMarked took when the roster was read.
 */
#include "roster.h"

#include "encoding.h"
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
    // Only a to z are raised, so "smith" passes as SMITH, while an accented letter stays as it is
    // and fails the check.
    for (char &c : capitals) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return IsValidShortName(capitals);
}

// A roster line into rec: at most its first 60 characters, two fields.
void ReadRosterLine(TGolferRec &rec, std::string_view line)
{
    // A field that is not handed over keeps its row of X from the blank record. The cut to 60
    // comes before the split, so a first field that fills all 60 leaves no short name to read.
    rec = TGolferRec{};
    ScanFields(CutChars(line, 60), 2, [&](int field, std::string_view text) {
        if (field == 0)
            rec.LongName = CutChars(text, LongNameLimit);
        else
            rec.ShortName = CutChars(text, ShortNameLimit);
    });
}

std::string RosterLine(const TGolferRec &rec)
{
    std::string line;
    AppendField(line, rec.LongName);
    AppendField(line, rec.ShortName);
    return line;
}

// The roster's score files made, then the roster file written; its bytes.
std::string WriteRoster(const TRoster &roster)
{
    const TDataFolderLock lock;
    std::vector<std::string> files;
    std::optional<EFileNameError> refused;
    for (int n = 1; n <= roster.Count(); ++n) {
        try {
            files.push_back(ScoreFileName(roster[n].ShortName));
        } catch (const EFileNameError &e) {
            // Only the first refusal is kept, and the loop goes on so that the golfers after it
            // still get their files.
            if (!refused)
                refused = e;
        }
    }
    // This must come before the roster is written: if it throws, the roster file stays as it was.
    CreateEmptyDataFiles(files);
    std::string bytes;
    for (int n = 1; n <= roster.Count(); ++n) {
        bytes += RosterLine(roster[n]);
        bytes += "\r\n";
    }
    WriteDataFile(RosterFileName, bytes);
    // The roster is already on disk here, so a caller that catches this must not take it for an
    // unsaved roster.
    if (refused)
        throw *refused;
    return bytes;
}

} // namespace

bool IsDeviceName(std::string_view name)
{
    for (const std::string_view device : {"CON", "PRN", "AUX", "NUL"}) {
        if (name == device)
            return true;
    }
    // COM0 and COM10 pass as ordinary names: the first fails the digit range, the second has five
    // characters.
    return name.size() == 4 && (name.substr(0, 3) == "COM" || name.substr(0, 3) == "LPT") && name[3] >= '1'
           && name[3] <= '9';
}

bool IsValidShortName(std::string_view name)
{
    if (name.empty() || name.size() > static_cast<std::size_t>(ShortNameLimit) || IsDeviceName(name))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string ScoreFileName(std::string_view shortName)
{
    // A name that TrueText shortens is refused, not used in its shorter form, which could be
    // another golfer's file.
    const std::string_view name = TrueText(shortName);
    if (name.size() != shortName.size() || !NamesAScoreFile(name)) {
        throw EFileNameError("The short name '" + std::string(name)
                             + "' cannot name a golfer file: it must be 1 to 8 of the letters A - Z, numbers, "
                               "dashes and underlines.");
    }
    return std::string(name) + std::string(ScoreFileExtension);
}

// Entry n gets the rows of X of a blank record, not empty texts, and stays in the table.
void ClearGolferRec(TRoster &roster, int n) { roster[n] = TGolferRec{}; }

namespace {

// The roster from the bytes of its file, or from the score files found when
// there is none.
void RosterFrom(TRoster &roster, std::vector<std::string> *skipped, const std::optional<std::string> &bytes)
{
    roster.Clear();
    roster.Reserve(MaxGolfers);
    if (skipped)
        skipped->clear();
    // Only a missing file leads to the rebuild; a roster file that exists but is empty does not.
    if (!bytes) {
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
    RefuseWideEncoding(RosterFileName, *bytes);
    for (const std::string &line : SplitLines(*bytes))
        ReadRosterLine(roster[roster.Add()], line);
}

} // namespace

void LoadRoster(TRoster &roster, std::vector<std::string> *skipped)
{
    RosterFrom(roster, skipped, ReadDataFilePaddedIfAny(RosterFileName, 0));
}

TTableMark LoadRosterMarked(TRoster &roster, std::vector<std::string> *skipped)
{
    // No save comes between the read and the mark.
    const TDataFolderLock lock;
    std::optional<std::string> bytes = ReadDataFilePaddedIfAny(RosterFileName, 0);
    RosterFrom(roster, skipped, bytes);
    // The bytes are moved into the mark, so this has to follow RosterFrom, which still reads them.
    TFileMark file = bytes ? TFileMark(std::string(RosterFileName), std::move(*bytes))
                           : TFileMark::NoFile(std::string(RosterFileName));
    return TTableMark{std::move(file), TableLines(roster, RosterLine)};
}

void SortRoster(TRoster &roster)
{
    // Capitals come before small letters by code, so "Zed" stands before "adam".
    SortLeastFirstBy(roster, [](const TGolferRec &rec) { return TrueText(rec.LongName); });
}

void SaveRoster(const TRoster &roster) { static_cast<void>(WriteRoster(roster)); }

bool SaveRosterOver(TRoster &roster, TTableMark &mark)
{
    // LoadRoster needs the lambda because its default argument is lost when the function itself is
    // passed on.
    return SaveTableOver(
        roster, mark, RosterLine, [](TRoster &theirs) { LoadRoster(theirs); }, ReadRosterLine, SortRoster,
        WriteRoster, RosterMergeFullText);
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
