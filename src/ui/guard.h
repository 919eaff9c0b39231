#pragma once

#include <exception>
#include <utility>

class QWidget;

namespace fl {

// A failure the user has been told of already: it ends the operation as any
// failure does, but the guard shows nothing again.
class EAlreadyTold : public std::exception {
public:
    const char *what() const noexcept override { return "already told"; }
};

// The error guard. Every event handler runs inside it: a failure ends the
// operation where it is, shows its text in the stop box, and the program goes
// on with the state it reached. No exception ever leaves it.
void ShowFailure(QWidget *parent, std::exception_ptr failure);
// Tells what saves done by the operation could not make sure of (the file
// layer's TakeSaveNotices), once it has ended either way.
void ShowSaveNotices(QWidget *parent) noexcept;

template <class F>
void Guarded(QWidget *parent, F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        ShowFailure(parent, std::current_exception());
    }
    ShowSaveNotices(parent);
}

// The guard for a step that later steps depend on: true when it ran through,
// false when it failed (the stop box has been shown then).
template <class F>
bool GuardedStep(QWidget *parent, F &&f) noexcept
{
    try {
        std::forward<F>(f)();
        ShowSaveNotices(parent);
        return true;
    } catch (...) {
        ShowFailure(parent, std::current_exception());
        ShowSaveNotices(parent);
        return false;
    }
}

} // namespace fl
