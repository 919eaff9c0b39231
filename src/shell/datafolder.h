#pragma once

#include <QString>
#include <QStringList>

namespace fl {

// The program keeps its files in a folder of its own, since a start from the
// desktop's menu leaves it in no particular working directory.

// The folder named by the first command-line argument (arguments as
// QApplication leaves them, the program's name first), made absolute against
// the working directory; without one, "Fairlark" in home.
QString ChooseDataFolder(const QStringList &arguments, const QString &home);

// Creates folder if it is missing and makes it the working directory, where
// the data files are found by bare name. A folder without a course file is
// given the delivered catalogue as "sample.hkc", which the program installs as
// its course file the first time it lists courses. Throws EFailure, naming
// the folder, when it cannot be used.
void PrepareDataFolder(const QString &folder);

} // namespace fl
