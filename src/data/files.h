#pragma once

#include "lines.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Data files live in the working directory and are found by bare name, without
// regard to letter case: "SMITH.HKP" finds "smith.hkp". Every routine here
// refuses a name that is not a bare file name (EFileNameError) and reports
// failures of the system as EInOutError.

// Throws EFileNameError unless name is a plain file name of this folder: not
// empty, not "." or "..", no "/" or "\", no control character or NUL.
void CheckBareName(std::string_view name);

// The name as it stands in the folder, when a file of that name in any case exists.
std::optional<std::string> FindDataFile(std::string_view name);
bool DataFileExists(std::string_view name);

// The whole file; "File not found" when there is none.
std::string ReadDataFile(std::string_view name);
// The whole file followed by padding zero bytes that are not the file's (the
// string's size counts them): room for a reader that copies short fields in
// blocks of fixed size.
std::string ReadDataFilePadded(std::string_view name, std::size_t padding);
std::vector<std::string> ReadDataLines(std::string_view name);
// Whether the data file name (in any letter case) holds exactly bytes: false
// when there is none; one that cannot be read throws as reading it does.
bool DataFileHolds(std::string_view name, std::string_view bytes);

// Replaces the file with content, or creates it. The bytes go to a temporary
// file beside it (".<name>.tmp-" and digits), which takes the file's place
// only when it is complete, so a failure or a crash in the middle leaves the
// old file whole. The temporary files that killed saves of the same file left
// are removed first; those of other files, and of saves still running in
// another instance of the program, are left alone.
void WriteDataFile(std::string_view name, std::string_view content);

// The same for a file named by a path of the user's choosing, in any folder
// (an export saved through the save dialog): the temporary file goes beside
// it, and the stale ones removed are those of that folder. A path without a
// "/" names a data file. A folder that does not exist is "File not found".
void WriteFileAtPath(std::string_view path, std::string_view content);

// Creates an empty file unless one of that name exists.
void CreateEmptyDataFile(std::string_view name);

// Renames from to to; false when from does not exist, to is taken (in any
// letter case) or the system refuses.
bool RenameDataFile(std::string_view from, std::string_view to);

// Deletes the file; false when there is none or the system refuses.
bool DeleteDataFile(std::string_view name);

// Names of the folder's entries that end in extension (".hkp"), in any letter
// case, in the order in which the directory listing returns them.
std::vector<std::string> ListDataFiles(std::string_view extension);

// Lines collected in memory and written as one whole file with CR LF ends.
class TextFileWriter final : public TLineSink {
public:
    explicit TextFileWriter(std::string name);
    // For a file named by a path, committed through WriteFileAtPath.
    static TextFileWriter AtPath(std::string path);

    void WriteLine(std::string_view line) override;
    void Commit();

private:
    enum class Place { DataFolder, Path };
    TextFileWriter(std::string path, Place place);

    std::string name_;
    Place place_ = Place::DataFolder;
    std::string content_;
};

} // namespace fl
