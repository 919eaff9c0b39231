#pragma once

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace fltest {

// The series of that object name on any chart of a window, or none.
template <class T>
T *FindSeries(QWidget *window, const char *name)
{
    for (QChartView *view : window->findChildren<QChartView *>()) {
        for (QAbstractSeries *series : view->chart()->series()) {
            if (series->objectName() == QLatin1String(name))
                return qobject_cast<T *>(series);
        }
    }
    return nullptr;
}

// The same, failing the test loudly when the window draws no such series.
template <class T>
T *Series(QWidget *window, const char *name)
{
    T *found = FindSeries<T>(window, name);
    if (!found)
        throw std::runtime_error(std::string("no series named ") + name);
    return found;
}

} // namespace fltest
