#pragma once

#include <QPointer>

#include <cstddef>

namespace fl {

// A window that lives for the rest of the run once it is first used, and is
// built only then: a start of the program builds the main window alone. Used
// as a pointer to the window (it builds the window when it is used so);
// Existing() looks without building. A window deleted goes back to not built.
template <class T>
class TLazyForm {
public:
    T *get()
    {
        if (!form_)
            form_ = new T;
        return form_;
    }
    T *operator->() { return get(); }
    operator T *() { return get(); }
    T *Existing() const { return form_; }
    TLazyForm &operator=(std::nullptr_t)
    {
        form_ = nullptr;
        return *this;
    }

private:
    QPointer<T> form_;
};

} // namespace fl
