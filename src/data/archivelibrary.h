#pragma once

// libarchive, opened when a ZIP file is first written or read. Most starts
// of the program never touch a ZIP file, and a library linked to the
// program is loaded and relocated at every start, with the compression
// libraries it pulls in.

#include <archive.h>
#include <archive_entry.h>

namespace fl {

// The functions of libarchive that the backups use, by their names there
// without the "archive_" in front.
struct TArchiveLibrary {
    decltype(&archive_error_string) error_string;
    decltype(&archive_write_new) write_new;
    decltype(&archive_write_set_format_zip) write_set_format_zip;
    decltype(&archive_write_open) write_open;
    decltype(&archive_write_header) write_header;
    decltype(&archive_write_data) write_data;
    decltype(&archive_write_close) write_close;
    decltype(&archive_write_free) write_free;
    decltype(&archive_read_new) read_new;
    decltype(&archive_read_support_format_zip) read_support_format_zip;
    decltype(&archive_read_open_filename) read_open_filename;
    decltype(&archive_read_next_header) read_next_header;
    decltype(&archive_read_data) read_data;
    decltype(&archive_read_data_skip) read_data_skip;
    decltype(&archive_read_free) read_free;
    decltype(&archive_entry_new) entry_new;
    decltype(&archive_entry_free) entry_free;
    decltype(&archive_entry_pathname) entry_pathname;
    decltype(&archive_entry_filetype) entry_filetype;
    decltype(&archive_entry_set_pathname) entry_set_pathname;
    decltype(&archive_entry_set_size) entry_set_size;
    decltype(&archive_entry_set_filetype) entry_set_filetype;
    decltype(&archive_entry_set_perm) entry_set_perm;
};

// The library, opened on the first call and kept open. A library that
// cannot be opened, or lacks a function, throws EFailure naming it.
const TArchiveLibrary &ArchiveLibrary();

} // namespace fl
