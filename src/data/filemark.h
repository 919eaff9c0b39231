#pragma once

#include <string>
#include <string_view>

namespace fl {

// What a data file held when a table was read from it: the file's name and
// its bytes (a score file holds some tens of kilobytes at most; comparing
// them is quicker than hashing them, and never mistaken). A window that edits
// its own copy of a table keeps it, to tell before it saves whether another
// window has written the file since, and so that its table goes back to the
// file it came from.
class TFileMark {
public:
    // Marks no file: nothing is ever unchanged against it.
    TFileMark() = default;
    // The file name held bytes.
    TFileMark(std::string name, std::string bytes);
    // There was no file name: it is unchanged for as long as there is none.
    static TFileMark NoFile(std::string name);

    bool IsSet() const { return !name_.empty(); }
    const std::string &Name() const { return name_; }

    // Whether bytes are what the file held (no bytes match a file that was not there).
    bool Matches(std::string_view bytes) const;
    bool FileExisted() const { return existed_; }
    // What the file held; empty when there was none.
    const std::string &Bytes() const { return bytes_; }
    // Whether the file holds what it held then, read again now (in any letter
    // case of its name). A file that is gone has changed, and so has one that
    // has come; one that cannot be read throws EInOutError.
    bool FileUnchanged() const;

private:
    std::string name_;
    std::string bytes_;
    bool existed_ = true;
};

} // namespace fl
