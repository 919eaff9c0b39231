/*
 * Loads the ZIP library at run time and hands out a table of its functions. ArchiveLibrary takes a
 * mutex and, until one load has succeeded, calls Open, which opens the shared object and fills the
 * table with one Bind call per function. A failure on the way is thrown as EFailure, so a caller
 * that gets the table finds every entry set.
 */
#include "archivelibrary.h"

#include "errors.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace fl {
namespace {

template <class F>
void Bind(void *library, F &function, const char *name)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function)
        throw EFailure(std::string("The ZIP library " FAIRLARK_LIBARCHIVE " lacks ") + name);
}

TArchiveLibrary Open()
{
    // RTLD_NOW resolves the library's own symbols here, so a missing dependency fails at this call
    // and not in the middle of a backup.
    void *library = dlopen(FAIRLARK_LIBARCHIVE, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may return null and clears its message once read, so it is read a single time.
        const char *why = dlerror();
        throw EFailure(std::string("The ZIP library " FAIRLARK_LIBARCHIVE " could not be loaded")
                       + (why ? std::string(": ") + why : std::string()));
    }
    // The table starts out all null: a field added to it needs its own Bind line below.
    TArchiveLibrary a{};
    Bind(library, a.error_string, "archive_error_string");
    Bind(library, a.write_new, "archive_write_new");
    Bind(library, a.write_set_format_zip, "archive_write_set_format_zip");
    Bind(library, a.write_open, "archive_write_open");
    Bind(library, a.write_header, "archive_write_header");
    Bind(library, a.write_data, "archive_write_data");
    Bind(library, a.write_close, "archive_write_close");
    Bind(library, a.write_free, "archive_write_free");
    Bind(library, a.read_new, "archive_read_new");
    Bind(library, a.read_support_format_zip, "archive_read_support_format_zip");
    Bind(library, a.read_open_filename, "archive_read_open_filename");
    Bind(library, a.read_next_header, "archive_read_next_header");
    Bind(library, a.read_data, "archive_read_data");
    Bind(library, a.read_data_skip, "archive_read_data_skip");
    Bind(library, a.read_free, "archive_read_free");
    Bind(library, a.entry_new, "archive_entry_new");
    Bind(library, a.entry_free, "archive_entry_free");
    Bind(library, a.entry_pathname, "archive_entry_pathname");
    Bind(library, a.entry_filetype, "archive_entry_filetype");
    Bind(library, a.entry_set_pathname, "archive_entry_set_pathname");
    Bind(library, a.entry_set_size, "archive_entry_set_size");
    Bind(library, a.entry_set_filetype, "archive_entry_set_filetype");
    Bind(library, a.entry_set_perm, "archive_entry_set_perm");
    return a;
}

} // namespace

const TArchiveLibrary &ArchiveLibrary()
{
    // Opened once; a failure is told again at the next try.
    static std::mutex opening;
    static TArchiveLibrary library{};
    static bool opened = false;
    const std::lock_guard lock(opening);
    if (!opened) {
        library = Open();
        // Set after Open has returned; when Open throws, the flag stays false and the next call
        // loads again.
        opened = true;
    }
    return library;
}

} // namespace fl
