#include "guard.h"

#include "messages.h"

#include "data/files.h"

#include <QString>

#include <exception>
#include <new>

namespace fl {

void ShowFailure(QWidget *parent, std::exception_ptr failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const EAlreadyTold &) {
        return;
    } catch (const std::bad_alloc &) {
        text = QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("An unexpected failure stopped the operation.");
    }
    // ShowStop may throw itself, and the guards calling this are noexcept, so an escaping
    // exception would end the program.
    try {
        ShowStop(parent, text);
    } catch (...) {
        // Nothing more can be told; the program goes on.
    }
}

void ShowSaveNotices(QWidget *parent) noexcept
{
    try {
        for (const std::string &notice : TakeSaveNotices())
            ShowWarning(parent, QString::fromStdString(notice));
    } catch (...) {
        // Nothing more can be told; the program goes on.
    }
}

} // namespace fl
