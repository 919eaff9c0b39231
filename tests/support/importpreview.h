#pragma once

#include "support/drive.h"
#include "ui/importpreview.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <stdexcept>

namespace fltest {

// The preview of an import shown in front of the program's windows, its
// controls found by their object names as a user finds them by their places.
struct TPreviewControls {
    TPreviewControls() : TPreviewControls(Shown()) {}
    explicit TPreviewControls(QWidget *w)
        : Dialog(w), Summary(Control<QLabel>(w, "SummaryLabel")), Format(Control<QLabel>(w, "FormatLabel")),
          FileForm(Control<QLabel>(w, "FileFormLabel")), Rows(Control<QTreeWidget>(w, "RowsList")),
          Import(Control<QPushButton>(w, "ImportButton")), Cancel(Control<QPushButton>(w, "CancelButton"))
    {
    }
    QWidget *Dialog;
    QLabel *Summary, *Format, *FileForm;
    QTreeWidget *Rows;
    QPushButton *Import, *Cancel;

    // Import or Cancel pressed.
    void Press(bool import) const { QTest::mouseClick(import ? Import : Cancel, Qt::LeftButton); }

private:
    static QWidget *Shown()
    {
        auto *dialog = qobject_cast<fl::TImportPreviewDlg *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            throw std::runtime_error("no import preview is shown");
        return dialog;
    }
};

} // namespace fltest
