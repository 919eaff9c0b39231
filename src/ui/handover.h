#pragma once

#include "form.h"

#include <QPointer>

#include <functional>
#include <utility>

namespace fl {

// What an opener does with a dialog's result of type Result.
template <class Result>
using TTakeOver = std::function<void(const Result &)>;

// A dialog that hands a result back to the window that opened it. The result
// belongs to the window that opened the dialog last: only it takes the result
// over, when it is the active window again; any other window that becomes
// active meanwhile never sees it. Cancel, the frame and Escape hand nothing
// back.
class THandOverForm : public TForm {
    Q_OBJECT

public:
    explicit THandOverForm(QWidget *parent = nullptr);

protected:
    // As the window base's, with the fixed frame of a dialog once the layout exists.
    void Create();

    // Shows the dialog modeless for a new hand-over to opener. A result that
    // an earlier opener has not taken over yet is dropped first, so that it
    // cannot be taken over as the answer to an entry it no longer waits for.
    void OpenFor(TForm *opener);

    // OK: takeOver, which carries the result the dialog confirmed, is handed
    // to the opener, and the dialog hides. A result confirmed while its opener
    // has gone (closed or hidden) is dropped. Cancel hides with no result.
    // Both give activation back.
    void Confirmed(std::function<void()> takeOver);
    void Cancelled();
    // OK with result for the opener's takeOver (none: nothing to hand).
    template <class Result>
    void Confirmed(const TTakeOver<Result> &takeOver, Result result)
    {
        if (!takeOver) {
            Confirmed(std::function<void()>());
            return;
        }
        Confirmed([takeOver, result = std::move(result)] { takeOver(result); });
    }

private:
    // The window a result waits in, until it is taken over or withdrawn.
    QPointer<TForm> handedTo_;
};

} // namespace fl
