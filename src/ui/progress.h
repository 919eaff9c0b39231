#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace fl {

// The user stopped a long piece of work in its progress dialog. The work
// ends where it is, and the command that started it ends without a word.
class ECancelled : public std::exception {
public:
    const char *what() const noexcept override { return "Cancelled"; }
};

// Long work over many golfers: above Threshold of them, a progress dialog
// over parent, modal, with Cancel. Step(done) moves it on and throws
// ECancelled once the user has pressed Cancel; at or below the threshold
// there is no dialog and Step does nothing.
class TWorkProgress {
public:
    static constexpr int Threshold = 100;

    TWorkProgress(QWidget *parent, const QString &label, int total);
    ~TWorkProgress();
    TWorkProgress(const TWorkProgress &) = delete;
    TWorkProgress &operator=(const TWorkProgress &) = delete;

    void Step(int done);
    // Step as a function for the work to call.
    std::function<void(int)> Stepper();

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

// Runs command; a cancellation inside it ends it without a word.
template <class F>
void UnlessCancelled(F &&command)
{
    try {
        std::forward<F>(command)();
    } catch (const ECancelled &) {
    }
}

} // namespace fl
