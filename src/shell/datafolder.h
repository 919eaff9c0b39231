#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace fl {

// The program keeps its files in one folder, the data folder the file layer
// finds the data files in; the working directory is left as it was.

// The folder, in this order: the one named by the first command-line
// argument (arguments as QApplication leaves them, the program's name first),
// made absolute against the working directory; else the working directory
// when it holds any of the program's data files (HoldsDataFiles: how
// existing users keep them); else lastUsed, the folder used last, when it is
// still a folder; else "Fairlark" in home.
QString ChooseDataFolder(const QStringList &arguments, const QString &workingDirectory, const QString &lastUsed,
                         const QString &home);

// Whether folder holds a roster, a course file or a score file, in any
// letter case (the delivered "sample.hkc" alone makes no data folder).
bool HoldsDataFiles(const QString &folder);

// The folder used last, as remembered in the program's settings; empty
// when none is.
QString LastDataFolder();

// Creates folder if it is missing, takes its one-instance lock, makes it the
// data folder in use (the windows' modules forget what they kept of the one
// before) and gives it the delivered catalogue as "sample.hkc" when
// it has no course file (the program installs it as its course file the
// first time it lists courses). The lock ("fairlark.lock" in the folder,
// which Qt's lock file marks with the holder's host and process) is held
// until another folder is prepared or the program ends; a lock whose holder
// is gone is taken over. Throws EFailure naming the folder when it cannot be
// used, or naming the holder when another instance of the program holds it:
// nothing in the folder is touched then, and the folder in use and its lock
// stay as they were.
void PrepareDataFolder(const QString &folder);

// PrepareDataFolder, then the folder remembered as the one used last.
void OpenDataFolder(const QString &folder);

// Asks for a folder (the platform's folder dialog), starting at current; the
// empty text when the user cancels. Tests set their own; an empty one
// restores the dialog.
using TFolderChooser = std::function<QString(QWidget *parent, const QString &current)>;
void SetFolderChooser(TFolderChooser chooser);
QString ChooseFolder(QWidget *parent, const QString &current);

} // namespace fl
